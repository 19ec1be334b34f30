// The note-value, octave and alignment buttons with their menu twins, the
// input-mode options, the alignment target lines, digits turned into notes
// and the octave-dot offset dialog.
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include "button/control/Button.h"
#include "platform/window/input.h"
#include "support/typed_form_fixture.h"
#include "tools/records/Enums.h"

namespace {

// The notes "1234" and, in their own paragraph, the lyrics "ab".
class FormatTest : public main_form_test::TypedFormTest {
  protected:
    void SetUp() override {
        TypedFormTest::SetUp();
        // The carriage return takes an index of its own: the notes are words 0 to 3, the return is
        // word 4 and the lyrics are words 5 and 6.
        open(u"1234\r", u"ab");
    }
};

constexpr int32_t kNotes = 0;
constexpr int32_t kLyrics = 5;

}  // namespace

// The button and the menu item ask the same question and write the same
// value; only the button beeps when refused and gives the focus back.
TEST_F(FormatTest, NoteValueButtonAndMenu) {
    select(kNotes, 4);
    // Focus is parked in the font box first, so finding it in the editor afterwards shows that the
    // button moved it there.
    form->cmbFontName->setFocus();
    form->CmdFormatYc[1]->events.Click();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(word(k).Yc, 八分音符);
    EXPECT_TRUE(editorHasFocus());

    // Only the first two notes are selected, so word 2 keeping its earlier value shows that the
    // menu item stays within the selection.
    select(kNotes, 2);
    form->FYC_Click(2);
    EXPECT_EQ(word(0).Yc, 十六分音符);
    EXPECT_EQ(word(2).Yc, 八分音符);

    // A backwards selection can take no note value.
    select(4, -4);
    // The beep counter is a running total, so the checks compare against its value here.
    const int beeps = plat::beepCount();
    const int32_t before = steps();
    form->cmbFontName->setFocus();
    // The menu item has to run before the button: focus is still in the font box, and the button
    // would move it to the editor.
    form->FYC_Click(3);
    EXPECT_EQ(plat::beepCount(), beeps);
    EXPECT_FALSE(editorHasFocus());
    form->CmdFormatYc_Click(3);
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    EXPECT_TRUE(editorHasFocus());
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(word(0).Yc, 十六分音符);
}

TEST_F(FormatTest, OctaveButtonsAndMenuMapTheirIndexes) {
    const int32_t buttons[] = {超低音, 倍低音, 低音, 中音, 高音, 倍高音, 超高音};
    for (int i = 0; i < 7; ++i) {
        // The seven buttons share four notes, so button 4 is back on word 0. Each result is
        // therefore checked before a later button overwrites it.
        select(kNotes + i % 4, 1);
        form->CmdFormatYg[size_t(i)]->events.Click();
        EXPECT_EQ(word(i % 4).YG, buttons[i]) << "button " << i;
    }
    // Indexes 1 and 5 are left out because they are separators. Word 1 arrives here with 倍高音 from
    // button 5, so item 0 has a real change to make.
    const std::pair<int, int32_t> items[] = {{0, 中音}, {2, 高音},   {3, 倍高音}, {4, 超高音},
                                             {6, 低音}, {7, 倍低音}, {8, 超低音}};
    for (const auto& [index, octave] : items) {
        select(kNotes + 1, 1);
        form->YG_Click(index);
        EXPECT_EQ(word(1).YG, octave) << "item " << index;
    }
    // The separators do nothing.
    const int32_t before = steps();
    form->YG_Click(1);
    form->YG_Click(5);
    EXPECT_EQ(steps(), before);
}

TEST_F(FormatTest, LyricsTakeNoOctave) {
    select(kLyrics, 2);
    const int beeps = plat::beepCount();
    const int32_t before = steps();
    form->CmdFormatYg_Click(4);
    form->YG_Click(2);
    // Here the menu item beeps as well, unlike the note-value menu item, which is refused
    // silently.
    EXPECT_EQ(plat::beepCount(), beeps + 2);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(word(kLyrics).YG, 中音);
}

TEST_F(FormatTest, ExactlyOneAlignmentButtonStaysDown) {
    select(kNotes, 1);
    // Button 2 is put down by hand, so the click on button 4 has a different button to release.
    form->CmdFoamatDq[2]->ButtonDown(true);
    form->cmbFontName->setFocus();
    form->CmdFoamatDq[4]->events.Click();
    EXPECT_EQ(form->VOVudi1->Alignment(), AlignmentCpDq);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form->CmdFoamatDq[size_t(i)]->ButtonDown(), i == 4) << i;
    EXPECT_TRUE(editorHasFocus());
    form->CmdFoamatDq_Click(1);
    EXPECT_EQ(form->VOVudi1->Alignment(), AlignmentCenter);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form->CmdFoamatDq[size_t(i)]->ButtonDown(), i == 1) << i;
}

TEST_F(FormatTest, AnyMouseButtonOnAnInputOptionSwitchesMode) {
    // The indexes alternate, so from the second press on each one must leave the mode set by the
    // press before it.
    const std::pair<Qt::MouseButton, int> presses[] = {
        {Qt::RightButton, 0}, {Qt::RightButton, 1}, {Qt::MiddleButton, 0}, {Qt::LeftButton, 1}};
    for (const auto& [button, index] : presses) {
        // A Qt radio button checks itself only for the left button, so the right and middle
        // presses depend on the form's own handling.
        QTest::mousePress(form->OptJpGc[size_t(index)], button);
        QTest::mouseRelease(form->OptJpGc[size_t(index)], button);
        EXPECT_EQ(form->VOVudi1->InputState(), index == 0 ? JpState : GcState);
        EXPECT_TRUE(form->OptJpGc[size_t(index)]->isChecked());
        EXPECT_TRUE(editorHasFocus());
    }
}

TEST_F(FormatTest, TargetLinesFollowTheCaretLine) {
    ASSERT_EQ(form->VOVudi1->CurLine(), 1);
    {
        // WM_KEYDOWN carries no modifier state, so Ctrl is supplied through the key-state
        // override, and the block confines it to this one message.
        plat::KeyStateOverride ctrl({plat::VK_CONTROL});
        plat::sendMessage(form->VOVudi1->hwnd(), plat::WM_KEYDOWN, plat::VK_HOME, 1);
    }
    ASSERT_EQ(form->VOVudi1->CurLine(), 0);
    // The menu items run the handlers.
    form->Mydq[0]->trigger();
    form->MyXjdq[0]->trigger();
    EXPECT_EQ(form->VOVudi1->CPdqLine(), 0);
    EXPECT_EQ(form->VOVudi1->XjdqLine(), 0);
    // Lines count from 0 and -1 means no target. Clearing one target must leave the other at 0, as
    // the two are kept separately.
    form->Mydq[1]->trigger();
    EXPECT_EQ(form->VOVudi1->CPdqLine(), -1);
    EXPECT_EQ(form->VOVudi1->XjdqLine(), 0);
    form->MyXjdq_Click(1);
    EXPECT_EQ(form->VOVudi1->XjdqLine(), -1);
    EXPECT_EQ(form->Mydq[0]->text(), QStringLiteral("目标行：无"));
    EXPECT_EQ(form->LINE888->title(), QStringLiteral("词谱对齐设定"));
    EXPECT_EQ(form->LINE999->title(), QStringLiteral("小节对齐设定"));
}

TEST_F(FormatTest, DigitsTypedAsLyricsBecomeNotes) {
    type(u"5-");
    // The typed characters follow "ab" as words 7 and 8. They start as lyrics, with IsJpGcCtl 0,
    // and the command turns just these two into notes.
    select(kLyrics + 2, 2);
    ASSERT_EQ(word(kLyrics + 2).IsJpGcCtl, 0);
    form->TurnToYF->trigger();
    EXPECT_EQ(word(kLyrics + 2).IsJpGcCtl, 1);
    EXPECT_EQ(word(kLyrics + 3).IsJpGcCtl, 1);
    EXPECT_EQ(word(kLyrics).IsJpGcCtl, 0);
}

TEST_F(FormatTest, OffsetDialogItemAsksTheEditor) {
    std::vector<std::tuple<uint32_t, plat::WParam, int32_t>> sent;
    // The replacement procedure records each message and answers 0 without passing it on, so the
    // editor never acts on the request.
    auto previous = plat::setWindowProc(
        form->VOVudi1->hwnd(), [&](plat::Hwnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam) {
            // A null lParam is recorded as -1, so the 0 expected below proves that a real pointer
            // to a zero was sent.
            sent.emplace_back(msg, wParam, lParam ? *reinterpret_cast<const int32_t*>(lParam) : -1);
            return plat::LResult(0);
        });
    form->YGYCPos->trigger();
    // The lambda holds a reference to the local vector, so the earlier procedure must be back
    // before the test ends and later messages reach the window.
    plat::setWindowProc(form->VOVudi1->hwnd(), previous);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_tuple(uint32_t(EM_ShowFormSetYcYgPos), plat::WParam(0), 0));
    EXPECT_EQ(form->YGYCPos->text(), QStringLiteral("音高减时线位置..."));
}
