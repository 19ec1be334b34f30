// The character spacing dialog: spacings shown at the screen's DPI, values
// sent only after an edit, the stacking options and their box.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "editor/document/document_state.h"
#include "format_dialog_fixture.h"
#include "program/dialogs/FontExSeting.h"
#include "program/widgets/up_down.h"

namespace {

using format_dialog_test::EditorTap;
using format_dialog_test::FormatDialogTest;
using format_dialog_test::retype;
using format_dialog_test::whileOpen;

// Stands for "no change" in a field of FontExInfo: SetUp sends it for the raise while it sets only
// the spacing, and the tests expect it in a field whose box was left alone.
constexpr float kMixed = -10001.0f;

// Four lyric letters, the first two spaced 5.0 apart.
class SpacingDialog : public FormatDialogTest {
  protected:
    MainForm form{u""};

    // The letters are typed in input mode 1 and the spacing is set by message, not through the
    // dialog, so the tests don't lean on the code they check. The last line reads the spacing
    // back; if it fails, GoogleTest skips the test body instead of running it on a wrong start.
    void SetUp() override {
        FormatDialogTest::SetUp();
        form.InputState_Click(1);
        type(form, u"abcd");
        select(form, 0, 2);
        const FontExInfo spaced{5.0f, kMixed, {}};
        plat::sendMessage(form.VOVudi1->hwnd(), EM_SetFontExInfo, 0, reinterpret_cast<plat::LParam>(&spaced));
        ASSERT_EQ(spacing().SelWdSpace, 5.0f);
    }
    // Opens the dialog through the form's own menu handler, runs the work on it and names cmdOK as
    // the button that closes it. Tests that must leave by Cancel use whileOpen instead.
    void okAfter(const std::function<void(FontExSeting&)>& work) {
        format_dialog_test::okAfter<FontExSeting>([&] { form.munFontExSeting_Click(); }, &FontExSeting::cmdOK,
                                                  work);
    }
    // The editor answers with the address of a FontExInfo. It is copied at once, so the result
    // does not change when a later message does.
    FontExInfo spacing() {
        return *reinterpret_cast<const FontExInfo*>(
            plat::sendMessage(form.VOVudi1->hwnd(), EM_GetFontExInfo, 0, 0));
    }
};

}  // namespace

// The spacing of 5.0 is shown as 5.0 * 96 / 254 = 1.89, rounded to 1.9. Sending the rounded text
// back would give 1.9 * 254 / 96 = 5.03, so an OK without an edit must send nothing at all.
TEST_F(SpacingDialog, AnUntouchedOkChangesNothing) {
    EditorTap tap(*form.VOVudi1);
    okAfter([](FontExSeting& dialog) {
        EXPECT_EQ(dialog.txt[0]->text(), "1.9");
        EXPECT_EQ(dialog.txt[1]->text(), "0.0");
    });
    EXPECT_TRUE(tap.spacings.empty());
    EXPECT_EQ(spacing().SelWdSpace, 5.0f);
}

// A box the user left alone asks for no change, so it records no undo step.
TEST_F(SpacingDialog, EditedBoxesSendTheirValuesAndUntouchedOnesNoChange) {
    // The space and raise are the values expected in the message, in the editor's unit. A box
    // value becomes one by * 254 / dpi: 2.5 at 96 DPI gives 6.61.
    struct Case {
        const char* name;
        int dpi;
        std::function<void(FontExSeting&)> edit;
        float space, raise;
    };
    // One step up from the shown 1.9 gives 2.0, which is sent as 5.29. A typed 5000 is cut to 1000
    // before it is converted. A cleared box still counts as an edit, so a message goes out, but
    // with no change in either field.
    const Case cases[] = {
        {"typed spacing", 96, [](FontExSeting& d) { retype(d.txt[0], "2.5"); }, 2.5f * 254 / 96, kMixed},
        {"typed raise", 96, [](FontExSeting& d) { retype(d.txt[1], "1"); }, kMixed, 254.0f / 96},
        {"cleared spacing", 96, [](FontExSeting& d) { retype(d.txt[0], ""); }, kMixed, kMixed},
        {"stepped spacing", 96, [](FontExSeting& d) { d.UpDowns[0]->UpArrow()->click(); },
         20 / (96 / 254.0f) / 10, kMixed},
        {"typed spacing beyond the up-down", 96, [](FontExSeting& d) { retype(d.txt[0], "5000"); },
         1000.0f * 254 / 96, kMixed},
        {"typed raise at 144 DPI", 144, [](FontExSeting& d) { retype(d.txt[1], "1"); }, kMixed, 254.0f / 144},
    };
    for (const Case& c : cases) {
        // Each case starts from the same selection: spacing 5.0, raise 0.
        select(form, 0, 2);
        // The raise is a real 0 here and not kMixed as in SetUp, because a raise typed in an
        // earlier case has to be taken back.
        const FontExInfo reset{5.0f, 0, {}};
        plat::sendMessage(form.VOVudi1->hwnd(), EM_SetFontExInfo, 0, reinterpret_cast<plat::LParam>(&reset));
        form.WinProc.ScreenDpi = c.dpi;
        // Made after the reset message, so the one spacing counted below is the one OK sends.
        EditorTap tap(*form.VOVudi1);
        okAfter(c.edit);
        ASSERT_EQ(tap.spacings.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(tap.spacings[0].SelWdSpace, c.space) << c.name;
        EXPECT_FLOAT_EQ(tap.spacings[0].SelWdUpSpace, c.raise) << c.name;
        // With kMixed expected there is no new spacing to read back from the document.
        if (c.space != kMixed) {
            EXPECT_FLOAT_EQ(spacing().SelWdSpace, c.space) << c.name;
        }
    }
}

TEST_F(SpacingDialog, TheShownValueFollowsTheScreen) {
    form.WinProc.ScreenDpi = 144;
    whileOpen<FontExSeting>([&] { form.munFontExSeting_Click(); },
                            [](FontExSeting& dialog) {
                                // 5.0 * 144 / 254 = 2.83, shown with one decimal.
                                EXPECT_EQ(dialog.txt[0]->text(), "2.8");
                                dialog.cmdCancel->click();
                            });
}

// A single letter is selected, which leaves nothing to stack: the two stacking options and the
// third box with its up-down are disabled, and that box is empty instead of showing 0.0.
TEST_F(SpacingDialog, ASelectionThatCannotStackOffersOnlyNoStacking) {
    select(form, 0, 1);
    EditorTap tap(*form.VOVudi1);
    okAfter([](FontExSeting& dialog) {
        EXPECT_TRUE(dialog.Option1[0]->isChecked());
        EXPECT_FALSE(dialog.Option1[1]->isEnabled());
        EXPECT_FALSE(dialog.Option1[2]->isEnabled());
        EXPECT_EQ(dialog.txt[2]->text(), "");
        EXPECT_FALSE(dialog.txt[2]->isEnabled());
        EXPECT_FALSE(dialog.UpDowns[2]->isEnabled());
        // An untouched OK sends no message, so a raise is typed just to get one whose stacking
        // number can be checked.
        retype(dialog.txt[1], "1");
    });
    ASSERT_EQ(tap.spacings.size(), 1u);
    EXPECT_EQ(tap.spacings[0].SelShuPai.Number, 0);

    // A selection that can be stacked is offered every option again.
    select(form, 0, 3);
    okAfter([](FontExSeting& dialog) {
        EXPECT_TRUE(dialog.Option1[1]->isEnabled());
        EXPECT_TRUE(dialog.Option1[2]->isEnabled());
    });
}

TEST_F(SpacingDialog, TheOptionsStackTheSelection) {
    struct Case {
        int option;
        // Letters in a stack are numbered from 1 in order, positive for option 1 and negative for
        // option 2. The last two letters lie outside the selection and must stay 0.
        std::vector<int16_t> numbers;  // of the four letters
    };
    // The order matters: option 0 comes last so that it has a stack to remove, and the undo after
    // the loop then brings back the numbers of option 2.
    const Case cases[] = {{1, {1, 2, 0, 0}}, {2, {-1, -2, 0, 0}}, {0, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        select(form, 0, 2);
        EditorTap tap(*form.VOVudi1);
        okAfter([&](FontExSeting& dialog) {
            dialog.Option1[c.option]->click();
            EXPECT_EQ(dialog.txt[2]->isEnabled(), c.option != 0);
            // The gap is stepped up only for a stacking option, since the box and its up-down
            // serve no purpose for option 0. Option and gap still go out in one message.
            if (c.option) dialog.UpDowns[2]->UpArrow()->click();
        });
        ASSERT_EQ(tap.spacings.size(), 1u) << c.option;
        EXPECT_EQ(tap.spacings[0].SelShuPai.Number, c.option);
        EXPECT_EQ(tap.spacings[0].SelWdSpace, kMixed) << "the spacing was left alone";
        EXPECT_EQ(tap.spacings[0].SelWdUpSpace, kMixed);
        std::vector<int16_t> numbers;
        for (int k = 0; k < 4; ++k)
            numbers.push_back(form.VOVudi1->document().WordInfo[size_t(k)].ShuPai.Number);
        EXPECT_EQ(numbers, c.numbers) << c.option;
    }
    // One OK, one undo step: the last one gives back the downward stack.
    form.Undo_Click();
    EXPECT_EQ(form.VOVudi1->document().WordInfo[1].ShuPai.Number, -2);
    EXPECT_EQ(spacing().SelWdSpace, 5.0f);
}

TEST_F(SpacingDialog, TheStackingBoxIgnoresKeysAndStepsHalfAMillimetreUpToThree) {
    select(form, 0, 2);
    whileOpen<FontExSeting>([&] { form.munFontExSeting_Click(); },
                            [](FontExSeting& dialog) {
                                dialog.Option1[1]->click();
                                QLineEdit* box = dialog.txt[2];
                                EXPECT_EQ(box->text(), "0.0");
                                // Neither digits nor Backspace may change this box; its value
                                // moves by the arrows alone.
                                QTest::keyClicks(box, "12");
                                QTest::keyClick(box, Qt::Key_Backspace);
                                EXPECT_EQ(box->text(), "0.0");
                                dialog.UpDowns[2]->DownArrow()->click();
                                EXPECT_EQ(box->text(), "0.0");
                                // Seven steps of 0.5 would reach 3.5, so the last one must stop at
                                // the upper limit. The step down before it checked the lower limit
                                // of 0.
                                for (int i = 0; i < 7; ++i) dialog.UpDowns[2]->UpArrow()->click();
                                EXPECT_EQ(box->text(), "3.0");
                                dialog.UpDowns[2]->DownArrow()->click();
                                EXPECT_EQ(box->text(), "2.5");
                                // The other boxes take a number only.
                                dialog.txt[0]->clear();
                                // The letter, the second point and the minus after the digits are
                                // dropped, which leaves 1.5.
                                QTest::keyClicks(dialog.txt[0], "a1.5.-");
                                EXPECT_EQ(dialog.txt[0]->text(), "1.5");
                                dialog.cmdCancel->click();
                            });
}
