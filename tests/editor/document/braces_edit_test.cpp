// Staff braces: where an inserted or pasted brace lands, the focus it takes,
// recolouring and moving the focused brace, cut and delete, undo of each, and
// a focus left past the end of the list acting on nothing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/support/undo_fixture.h"

using namespace undo_test;

namespace {

constexpr JpColor Blue = 0xFFFF0000;

class Braces : public UndoDoc {
  protected:
    void SetUp() override {
        load("12|");
        // An A4 page: every point the tests put a brace at holds it whole.
        d.PageWidthPx = 794;
        d.PageHeightPx = 1123;
        d.PageInfo.nScale = 1;
        d.WordInfo[0].cf = 1;
        d.SendMsgInfo.cInputState = LpxState;
    }
    const aHwWordInfo& brace(int32_t k) const { return d.HwWordInfo.at(static_cast<size_t>(k)); }
    void insertAt(float x, float y) {
        log.InsterHwWord(static_cast<int32_t>(x), static_cast<int32_t>(y), 1, false);
    }
};

}  // namespace

TEST_F(Braces, TheWindowCommandPlacesABraceAtAFixedPointWhateverTheZoom) {
    d.PageInfo.nScale = 1.5f;
    log.InsterHwWord(120, 120, 3, true);
    ASSERT_EQ(d.FileInfo.HwWordCount, 1);
    EXPECT_EQ(brace(0), (aHwWordInfo{0, 3, 1, 80, 80, 120, 30}));
    EXPECT_EQ(log.CurrentHwFocus, 0);
    log.InsterHwWord(30, 45, 2, false);
    EXPECT_EQ(brace(1).X, 20);
    EXPECT_EQ(brace(1).Y, 30);
    EXPECT_EQ(log.CurrentHwFocus, 1);
}

TEST_F(Braces, UndoOfInsertAndDeleteRestoresTheIndexes) {
    for (float x : {10.0f, 20.0f, 30.0f}) insertAt(x, 5);
    log.CurrentHwFocus = 1;
    log.DelHwWord();
    EXPECT_EQ(d.FileInfo.HwWordCount, 2);
    EXPECT_EQ(brace(1).X, 30);
    EXPECT_EQ(log.CurrentHwFocus, 1);  // now the brace that followed
    log.UserUndo();
    EXPECT_EQ(d.FileInfo.HwWordCount, 3);
    EXPECT_EQ(brace(1).X, 20);
    EXPECT_EQ(brace(2).X, 30);
    log.UserUndo();
    EXPECT_EQ(d.FileInfo.HwWordCount, 2);
    EXPECT_EQ(brace(1).X, 20);
    log.UserRedo();
    log.UserRedo();
    EXPECT_EQ(d.FileInfo.HwWordCount, 2);
    EXPECT_EQ(brace(1).X, 30);
}

TEST_F(Braces, ACutBracePastesTwiceAtOnePlace) {
    insertAt(10, 10);
    log.CutHwWord();
    EXPECT_EQ(d.FileInfo.HwWordCount, 0);
    EXPECT_EQ(host.clipboard.size(), 0u);  // the control copies the brace, not words
    log.PasteHwWord(50, 60);
    log.PasteHwWord(50, 60);
    ASSERT_EQ(d.FileInfo.HwWordCount, 2);
    EXPECT_EQ(brace(0), brace(1));
    EXPECT_EQ(brace(1).X, 50);
    EXPECT_EQ(brace(1).Height, 120);
    EXPECT_EQ(log.CurrentHwFocus, 1);
    host.clipboardWorks = false;
    log.CutHwWord();
    EXPECT_EQ(d.FileInfo.HwWordCount, 2);  // kept: it never reached the clipboard
}

TEST_F(Braces, RecolouringAndMovingTheFocusedBrace) {
    insertAt(10, 10);
    const int32_t steps = log.StepIndex;
    log.SetHwWordColor(d.ColorTbl[1]);
    EXPECT_EQ(log.StepIndex, steps);
    log.SetHwWordColor(Blue);
    EXPECT_EQ(log.HwWordColor(), Blue);
    d.HwWordEdit = brace(0);
    d.HwWordEdit.X = 44;
    d.HwWordEdit.Height = 200;
    log.ChangHwWordInfo();
    EXPECT_EQ(brace(0).Height, 200);
    log.UserUndo();
    EXPECT_EQ(brace(0).X, 10);
    log.UserUndo();
    EXPECT_EQ(log.HwWordColor(), d.ColorTbl[1]);
    EXPECT_EQ(host.refreshes.back(), LpxRefresh);
}

TEST_F(Braces, AFocusPastTheLastBraceActsOnNothing) {
    log.CutHwWord();
    log.DelHwWord();
    EXPECT_FALSE(log.CanUndo());
    insertAt(10, 10);
    log.DelHwWord();
    EXPECT_EQ(log.CurrentHwFocus, -1);
    log.UserUndo();
    log.UserRedo();  // replay leaves the index past the end
    ASSERT_EQ(log.CurrentHwFocus, 0);
    ASSERT_EQ(d.FileInfo.HwWordCount, 0);
    EXPECT_FALSE(log.CanDel());
    EXPECT_FALSE(log.CanCut());
    const int32_t steps = log.StepIndex;
    log.SetHwWordColor(Blue);
    log.ChangHwWordInfo();
    log.DelHwWord();
    log.CutHwWord();
    EXPECT_EQ(log.StepIndex, steps);
    EXPECT_THROW(log.HwWordColor(), std::out_of_range);
}
