// Where the caret stands and when it shows: its edge by the caret word and
// CaretAtLineEnd, its height by the line and the zoom, its place on the
// second visible page and its width with Insert.
#include <gtest/gtest.h>

#include "editor/document/word_lookup.h"
#include "editor/support/render_fixture.h"
#include "platform/caret/caret_service.h"

namespace {

using render_test::RenderTest;

class Caret : public RenderTest {
  protected:
    // Paragraphs of 12 and 3 words: line 0 holds words 0 to 9, line 1 words
    // 10, 11 and the mark 12; then enough lines for a second page.
    void SetUp() override {
        RenderTest::SetUp();
        build({12, 3, 100, 100, 100});
        ASSERT_GE(d.PageCount, 2);
    }

    aPosXy at(int32_t caret, bool atLineEnd) {
        d.m_selstart = caret;
        d.CaretAtLineEnd = atLineEnd ? VbTrue : VbFalse;
        return view.CalcCaretPos();
    }
    float lineHeight(int32_t word) {
        const aLineInfo& l = d.LineList.at(static_cast<size_t>(LineOfWord(d, word)));
        return l.Bottom - l.Top;
    }
    float gapX() { return static_cast<float>(d.ScrollInfo.PageSpaceX()); }
    float gapY() { return static_cast<float>(d.ScrollInfo.PageSpaceY()); }
};

TEST_F(Caret, StandsAtTheLeftEdgeOrAfterTheWordBefore) {
    ASSERT_EQ(LineOfWord(d, 10), 1);
    ASSERT_EQ(d.WordInfo[12].IsJpGcCtl, KindPartEnd);
    const struct {
        int32_t caret;
        bool atLineEnd;
        int32_t word;  // the word whose edge it takes
        bool right;
    } cases[] = {
        {0, true, 0, false},  // nothing before the first word
        {0, false, 0, false},   {5, false, 5, false},
        {10, true, 9, true},                            // shown at the end of the wrapped line
        {10, false, 10, false}, {12, true, 12, false},  // a paragraph mark keeps its own edge
        {13, true, 12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caret);
        const aPosXy box = at(c.caret, c.atLineEnd);
        const aWordInfo& w = word(c.word);
        EXPECT_FLOAT_EQ(box.X, (c.right ? w.Right : w.Left) + gapX());
        EXPECT_FLOAT_EQ(box.Y, w.Top + gapY());
        EXPECT_FLOAT_EQ(box.H, lineHeight(c.word) + 4);
        EXPECT_FLOAT_EQ(box.W, 2);
    }
}

TEST_F(Caret, ZoomScrollAndTheSecondPage) {
    d.PageInfo.nScale = 2;
    relayoutView();
    for (bool atLineEnd : {false, true}) {
        const aPosXy box = at(10, atLineEnd);
        EXPECT_FLOAT_EQ(box.H, 2 * lineHeight(atLineEnd ? 9 : 10) + 4);
        EXPECT_FLOAT_EQ(box.X, 2 * (atLineEnd ? word(9).Right : word(10).Left) + gapX());
    }
    // The first word of the second page stands one zoomed page and one gap
    // below the first word of the first, less what the view scrolled.
    const int32_t second = d.PageList[1].StartWord;
    ASSERT_EQ(word(second).Top, word(0).Top);
    d.ScrollInfo.FristPageScrollY(plat::Currency(30));  // scrolled down by 30
    const aPosXy top = at(0, false);
    const aPosXy next = at(second, false);
    EXPECT_FLOAT_EQ(next.Y - top.Y, 2 * d.PageHeightPx + gapY());
    EXPECT_FLOAT_EQ(top.Y, 2 * word(0).Top + gapY() - 30);
}

TEST_F(Caret, InsertNarrowsIt) {
    d.InsertKeyOn = true;
    EXPECT_FLOAT_EQ(at(3, false).W, 1);
}

// The caret is created at every showing and shown only without a selection
// and outside brace input; a refresh during playback leaves it hidden.
TEST_F(Caret, ShowsOnlyWithoutSelectionOutsideBraceInputAndPlayback) {
    plat::RecordingCaret caret;
    d.EditHwnd = plat::createWindow();
    bool playing = false;
    view.hooks.hideCaret = [&] { plat::hideCaret(d.EditHwnd); };
    view.hooks.showEditCaret = [&] { view.ShowEditCaret(); };
    view.hooks.isPlaying = [&] { return playing; };
    const struct {
        int32_t length;
        InputState state;
        bool play;
        bool shown;
    } cases[] = {{0, JpState, false, true},
                 {0, GcState, false, true},
                 {2, JpState, false, false},
                 {0, LpxState, false, false},
                 {0, JpState, true, false}};
    for (const auto& c : cases) {
        d.m_selstart = 3;
        d.m_sellength = c.length;
        d.SendMsgInfo.cInputState = c.state;
        playing = c.play;
        view.RefreshEdit(3, c.length, SelColorRefresh);
        EXPECT_EQ(plat::caretToDraw(d.EditHwnd).has_value(), c.shown) << c.length << c.state << c.play;
    }
    // A direct showing creates it anew at the box it keeps.
    d.m_sellength = 0;
    d.SendMsgInfo.cInputState = JpState;
    caret.clear();
    view.ShowEditCaret();
    const aPosXy box = view.CaretPos;
    using plat::CaretCall;
    EXPECT_EQ(caret.calls(), (std::vector<CaretCall>{
                                 {CaretCall::Create, d.EditHwnd, 2, plat::toInt32(box.H), true},
                                 {CaretCall::SetPos, 0, plat::toInt32(box.X), plat::toInt32(box.Y), true},
                                 {CaretCall::Show, d.EditHwnd, 0, 0, true},
                                 {CaretCall::Show, d.EditHwnd, 0, 0, true},
                             }));
    plat::destroyWindow(d.EditHwnd);
}

}  // namespace
