// Page fields, margins, the page record and font-table offsets as undo steps:
// an unchanged value records nothing, a changed one is one step that undo and
// redo take back and bring again.
#include <gtest/gtest.h>

#include <functional>

#include "editor/support/undo_fixture.h"
#include "platform/window/window.h"

using namespace undo_test;

namespace {

class PageSettings : public UndoDoc {
  protected:
    void SetUp() override { load("12|"); }
};

// One page field behind a uniform setter and getter. Values travel as int32_t whatever the field's
// own width, so one loop can drive them all and hand in numbers too large for a byte.
struct FieldCase {
    const char* name;
    std::function<void(UndoRedo&, int32_t)> set;
    std::function<int32_t(const UndoRedo&)> get;
    // Must differ from what the loaded document holds: an equal value records no step, and the
    // StepIndex check would fail.
    int32_t changed;
    UndoStepType step;
};

const FieldCase fieldCases[] = {
    {"paper", [](UndoRedo& u, int32_t v) { u.SetPaperType(v); },
     [](const UndoRedo& u) { return u.PaperType(); }, 1, StepPaper},
    {"background", [](UndoRedo& u, int32_t v) { u.SetBackGroundType(static_cast<int16_t>(v)); },
     [](const UndoRedo& u) { return int32_t{u.BackGroundType()}; }, 5, StepBackGround},
    {"page-number position", [](UndoRedo& u, int32_t v) { u.SetPagePosIndexType(static_cast<int16_t>(v)); },
     [](const UndoRedo& u) { return int32_t{u.PagePosIndexType()}; }, 4, StepPagePos},
    {"page-number size", [](UndoRedo& u, int32_t v) { u.SetPageNumberSize(static_cast<int16_t>(v)); },
     [](const UndoRedo& u) { return int32_t{u.PageNumberSize()}; }, 0, StepPageNumberSize},
};

}  // namespace

TEST_F(PageSettings, EachFieldRecordsOnlyAChangeAndUndoesIt) {
    for (const FieldCase& c : fieldCases) {
        SCOPED_TRACE(c.name);
        // Drops the previous field's step. Without this the second field would find CanUndo
        // already true, and its own step would not land at index 1.
        log.ZeroUnDoReDoVal();
        const int32_t before = c.get(log);
        c.set(log, before);
        EXPECT_FALSE(log.CanUndo());
        c.set(log, c.changed);
        EXPECT_EQ(c.get(log), c.changed);
        // Steps are numbered from 1, so the first one is read from StepTable[1]; the assertion
        // stops the test before that read if nothing was recorded.
        ASSERT_EQ(log.StepIndex, 1);
        EXPECT_EQ(log.StepTable[1].StepType, c.step);
        log.UserUndo();
        EXPECT_EQ(c.get(log), before);
        log.UserRedo();
        EXPECT_EQ(c.get(log), c.changed);
    }
}

// As a byte, 256 would wrap to 0 and -1 to 255. Both fit the int16_t casts in the table, so the
// setters receive them unaltered and must beep and keep the old value.
TEST_F(PageSettings, ByteFieldsRefuseValuesTheyCannotHold) {
    for (const FieldCase& c : fieldCases) {
        if (c.step == StepPageNumberSize) continue;  // a 16-bit field
        SCOPED_TRACE(c.name);
        const int32_t before = c.get(log);
        for (int32_t bad : {256, -1}) {
            const int beeps = plat::beepCount();
            c.set(log, bad);
            EXPECT_EQ(plat::beepCount(), beeps + 1);
            EXPECT_EQ(c.get(log), before);
        }
    }
    // The log is not cleared inside the loop, so this one check covers each refused value.
    EXPECT_FALSE(log.CanUndo());
}

TEST_F(PageSettings, A3ThenUndoRepagesBackToA4) {
    log.SetPaperType(1);
    SetPaperSize(d, static_cast<int16_t>(d.PageInfo.PaperType));  // as the host's re-page does
    const int32_t a3Width = d.PageWidthPx;
    log.UserUndo();
    EXPECT_EQ(host.repages, 1);
    EXPECT_EQ(d.PageInfo.PaperType, 0);
    // Undo has put PaperType back and asked the host to re-page; the pixel size is then recomputed
    // here in the host's place. In portrait the width falls from 1123 to 794.
    SetPaperSize(d, static_cast<int16_t>(d.PageInfo.PaperType));
    EXPECT_LT(d.PageWidthPx, a3Width);
    log.UserRedo();
    EXPECT_EQ(host.repages, 2);
    EXPECT_EQ(d.PageInfo.PaperType, 1);
}

TEST_F(PageSettings, MarginsRecordAnyDifferingSide) {
    RECT margins = d.PageInfo.PageMarginRect;
    log.SetPageWordRect(margins);
    EXPECT_FALSE(log.CanUndo());
    margins.Bottom += 30;  // not used by layout, yet a change of the record
    log.SetPageWordRect(margins);
    ASSERT_TRUE(log.CanUndo());
    // Read after the change, so it holds the raised Bottom, and undo must land 30 below it.
    const RECT before = d.PageInfo.PageMarginRect;
    log.UserUndo();
    EXPECT_EQ(d.PageInfo.PageMarginRect.Bottom, before.Bottom - 30);
    EXPECT_EQ(host.refreshes.back(), AllRefresh);
    expectLayoutConsistent();
}

TEST_F(PageSettings, ThePageRecordIsAStepEvenWhenUnchanged) {
    const AboutPageInfo same = d.PageInfo;
    log.SetPageSeting(same);
    // The record is not compared with the current one, so handing it back unchanged is already
    // step 1 and the edited record below is step 2. The single undo then takes back both edited
    // fields together.
    EXPECT_EQ(log.StepIndex, 1);
    AboutPageInfo page = d.PageInfo;
    page.BackGroundType = 3;
    page.PageMarginRect.Left = 120;
    log.SetPageSeting(page);
    EXPECT_EQ(d.PageInfo, page);
    log.UserUndo();
    EXPECT_EQ(d.PageInfo.BackGroundType, same.BackGroundType);
    EXPECT_EQ(d.PageInfo.PageMarginRect, same.PageMarginRect);
}

TEST_F(PageSettings, FontTableUndoPutsBackTheOffsetsOnly) {
    d.EditFontIndex = 1;
    // ChangFontTbl copies this over the entry that EditFontIndex picks. Both offsets are exact in
    // binary, so the float comparisons below need no tolerance.
    d.EditFontTbl = {u"黑体", 134, 9.5f, 1.25f};
    log.ChangFontTbl();
    EXPECT_EQ(d.FontTbl[1], d.EditFontTbl);
    log.UserUndo();
    EXPECT_EQ(d.FontTbl[1].hYg, 14);
    EXPECT_EQ(d.FontTbl[1].hYc, 2);
    EXPECT_EQ(d.FontTbl[1].FontName, u"黑体");
    log.UserRedo();
    EXPECT_EQ(d.FontTbl[1].hYg, 9.5f);
    EXPECT_EQ(d.FontTbl[1].hYc, 1.25f);

    const int steps = log.StepIndex;
    d.EditFontIndex = 7;  // no such entry
    log.ChangFontTbl();
    EXPECT_EQ(log.StepIndex, steps);
}
