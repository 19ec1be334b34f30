// Which items of the Edit and symbol menus can be used, decided when a menu
// opens, and the Edit shortcuts that follow the editor between openings.
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "support/symbol_fixture.h"

namespace {

using symbol_test::SymbolTest;

// The lookups go through at(), which in the standard containers throws for an unknown name or
// index, so a wrong entry in the tables below fails the test instead of checking another item.
QAction* item(MainForm& form, const char16_t* array, int index) {
    return form.SymbolItems.at(array).at(size_t(index));
}

// The items enabled by a selection of more than one character forwards.
const std::pair<const char16_t*, int> kRangeItems[] = {
    {u"TFZ", 0},       {u"TFZ", 1},       {u"HuXian", 0},    {u"HuXian", 1},   {u"HuaYng", 8},
    {u"GFHuHao", 3},   {u"GFHuHao", 5},   {u"HQHuaYing", 7}, {u"HQHuaYing", 8}, {u"HQHuaYing", 9}};
// The items enabled by any selection.
const std::pair<const char16_t*, int> kSelectionItems[] = {
    {u"ZhuYing", 8}, {u"ZhuYing", 9}, {u"ZhuYing", 10}, {u"YG", 0}, {u"YG", 2}, {u"YG", 3},
    {u"YG", 4},      {u"YG", 6},      {u"YG", 7},       {u"YG", 8}, {u"FYC", 0}, {u"FYC", 3}};

// Runs the click handlers of both menus, which work out the enabled state from the selection in
// force at that moment. Set the selection first; items checked without this call would still show
// the previous case.
void openSymbolMenus(MainForm& form) {
    form.Common_Click();
    form.YueQi_Click();
}

}  // namespace

TEST_F(SymbolTest, SelectionDecidesTheRangeSelectionAndGraceItems) {
    MainForm form(u"");
    notes(form, u"12345");
    struct Case {
        int32_t length;
        bool range, selection, grace;
    };
    // One character counts as a selection but not as a range, so {1} leaves the range items off.
    // Grace stops after three characters in either direction: 3 and -3 have it, 4 and -4 do not.
    // Backwards selections leave the range items off at each length tried.
    const Case cases[] = {{0, false, false, false}, {1, false, true, true},  {2, true, true, true},
                          {3, true, true, true},    {4, true, true, false},  {-2, false, true, true},
                          {-3, false, true, true},  {-4, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // A negative length selects towards the start, so it needs notes before it: from 5, behind
        // the five typed notes, -4 reaches back to 1. Forward cases begin at 0 and have the whole
        // text ahead.
        form.VOVudi1->SelStart(c.length < 0 ? 5 : 0);
        form.VOVudi1->SelLength(c.length);
        openSymbolMenus(form);
        for (auto [array, index] : kRangeItems) EXPECT_EQ(item(form, array, index)->isEnabled(), c.range);
        for (auto [array, index] : kSelectionItems) EXPECT_EQ(item(form, array, index)->isEnabled(), c.selection);
        EXPECT_EQ(item(form, u"ZhuagSeYing", 10)->isEnabled(), c.grace);
    }
}

TEST_F(SymbolTest, BraceInputLeavesOnlyTheBracesAndBrackets) {
    MainForm form(u"");
    notes(form);
    const char16_t* listed[] = {u"JPH",     u"AboutXJX", u"XZH",          u"LSXL",  u"FormatYC", u"FDYF",
                                u"SPEEDWD", u"YcH",      u"AboutHuXian",  u"FormatYG", u"AboutDiaoHao",
                                u"BHY",     u"LDJH",     u"BaDu",         u"ZSYH",  u"m_ZhuYing", u"HQ",
                                u"JqYf",    u"FYHH",     u"HuaYng1",      u"PY",    u"CustomWord"};
    // Brace input comes first and normal input second, so the second round also proves that the
    // items come back and were not disabled for another reason.
    for (bool brace : {true, false}) {
        form.InputState_Click(brace ? 3 : 0);
        form.Common_Click();
        form.FileEdit_Click();
        for (const char16_t* name : listed)
            EXPECT_EQ(form.SymbolEntries.at(name)->isEnabled(), !brace) << QString::fromStdU16String(name).toStdString();
        // MyLPX runs against the rest: enabled in brace input, disabled in normal input. KuoHao
        // below stays enabled in both.
        EXPECT_EQ(form.SymbolEntries.at(u"MyLPX")->isEnabled(), brace);
        EXPECT_TRUE(form.SymbolEntries.at(u"KuoHao")->isEnabled());
        EXPECT_EQ(form.SelAll->isEnabled(), !brace);
    }
    // The string-instrument menu does not look at the input state.
    form.InputState_Click(3);
    // GFHuHao 3 is one of the range items, so it needs at least two characters selected forwards.
    // Without this selection it would be disabled whatever the input state.
    form.VOVudi1->SelStart(0);
    form.VOVudi1->SelLength(2);
    form.YueQi_Click();
    EXPECT_TRUE(item(form, u"GFHuHao", 3)->isEnabled());
}

TEST_F(SymbolTest, EditItemsFollowTheEditorWhenTheMenuOpens) {
    MainForm form(u"");
    // popup() emits the menu's aboutToShow as a real opening does, which is what refreshes the
    // items here; no click handler is called.
    form.FileEdit->popup(QPoint(0, 0));
    EXPECT_FALSE(form.Undo->isEnabled());
    EXPECT_FALSE(form.ReDo->isEnabled());
    form.FileEdit->hide();
    notes(form);
    // Closed, the menu keeps what it showed.
    EXPECT_FALSE(form.Undo->isEnabled());
    form.FileEdit->popup(QPoint(0, 0));
    EXPECT_TRUE(form.Undo->isEnabled());
    EXPECT_EQ(form.WordCut->isEnabled(), form.VOVudi1->CanCut());
    // Keeps the comparison above from passing with both sides false.
    EXPECT_TRUE(form.WordCut->isEnabled());
    form.FileEdit->hide();
}

// A shortcut works whenever its item would be enabled now, whatever the menu
// showed when last open; the playback lock still holds it off.
TEST_F(SymbolTest, UndoShortcutWorksAfterTheMenuShowedNothingToUndo) {
    MainForm form(u"");
    form.show();
    form.activateWindow();
    // Qt delivers shortcuts to the active window, so without this wait Ctrl+Z could be lost and
    // the test would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.InputState_Click(0);
    // Leaves Undo disabled from an opening with nothing to undo. That outdated state is what the
    // first Ctrl+Z has to get past.
    form.FileEdit->popup(QPoint(0, 0));
    ASSERT_FALSE(form.Undo->isEnabled());
    form.FileEdit->hide();

    form.VOVudi1->SetFocus();
    // Keys go to the widget that really took the focus, which need not be the VOVudi1 object
    // itself.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_1);
    const int32_t typed = wordCount(form);
    ASSERT_GT(typed, 1);

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_LT(wordCount(form), typed);

    // The first undo took the typed note away, so another is typed to give the locked Ctrl+Z
    // something it could undo.
    QTest::keyClick(editor, Qt::Key_2);
    const int32_t again = wordCount(form);
    form.EnableCtrl(false);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(form.Undo->isEnabled());
    EXPECT_GE(wordCount(form), again);
    form.EnableCtrl(true);
}

TEST_F(SymbolTest, TargetLineCaptionsAndAlignmentItems) {
    MainForm form(u"");
    notes(form, u"12\r34");
    struct Case {
        int32_t lyric, bars;
    };
    for (const Case& c : {Case{0, -1}, Case{-1, 1}}) {
        form.VOVudi1->CPdqLine(c.lyric);
        form.VOVudi1->XjdqLine(c.bars);
        form.Setting_Click();
        auto caption = [](int32_t line) {
            return line >= 0 ? QStringLiteral("目标行：") + QString::number(line) : QStringLiteral("目标行：无");
        };
        EXPECT_EQ(form.Mydq[0]->text(), caption(c.lyric));
        EXPECT_EQ(form.Mydq[1]->isEnabled(), c.lyric >= 0);
        EXPECT_EQ(form.MyXjdq[0]->text(), caption(c.bars));
        EXPECT_EQ(form.MyXjdq[1]->isEnabled(), c.bars >= 0);
    }
    EXPECT_EQ(form.Mydq[0]->text(), QStringLiteral("目标行：无"));
    // Brace input turns the alignment items off and leaves the captions.
    form.InputState_Click(3);
    // Cleared while brace input is on: the caption must go on showing 1 from the last case, and
    // turns to none at the first opening after brace input ends.
    form.VOVudi1->XjdqLine(-1);
    form.Setting_Click();
    EXPECT_FALSE(form.LINE999->menuAction()->isEnabled());
    EXPECT_FALSE(form.LINE888->menuAction()->isEnabled());
    EXPECT_FALSE(form.YGYCPos->isEnabled());
    EXPECT_EQ(form.MyXjdq[0]->text(), QStringLiteral("目标行：1"));
    form.InputState_Click(0);
    form.Setting_Click();
    EXPECT_TRUE(form.YGYCPos->isEnabled());
    EXPECT_EQ(form.MyXjdq[0]->text(), QStringLiteral("目标行：无"));
}
