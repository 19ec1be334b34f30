// The font panel: font name and size with the Chinese size names, the style
// buttons, the text colour dialog and the background swatch popup.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "button/control/Button.h"
#include "platform/dialogs/colour_dialog.h"
#include "platform/dialogs/dialogs.h"
#include "program/dialogs/word_bk_colour.h"
#include "program/layout/twips.h"
#include "program/status/conversions.h"
#include "support/typed_form_fixture.h"

namespace {

using plat::DialogScript;

// The notes "12" and the lyrics "abc", the lyrics selected.
class FontPanelTest : public main_form_test::TypedFormTest {
  protected:
    void SetUp() override {
        TypedFormTest::SetUp();
        open(u"12", u"abc");
        selectLyrics();
    }
    void selectLyrics() { select(kLyrics, 3); }
    uint32_t colour(int16_t index) { return uint32_t(form->VOVudi1->GetColorLng(index)); }
    QLineEdit* sizeBox() { return form->CmbFontSize->lineEdit(); }
    // Types a text into a box and presses Enter, as one choice.
    static void choose(QComboBox* box, const QString& text) {
        box->lineEdit()->setText(text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Every lyric's size and the input font's size.
    void expectSizes(float lyrics, float input) {
        for (int k = kLyrics; k < kLyrics + 3; ++k) EXPECT_EQ(word(k).SelSize, lyrics) << k;
        EXPECT_EQ(form->VOVudi1->document().SendMsgInfo.StdFont.Size, input);
    }

    static constexpr int32_t kLyrics = 2;
};

}  // namespace

TEST_F(FontPanelTest, SizeNamesKeepTheirFractionsForTyping) {
    const std::pair<const char*, float> names[] = {{"五号", 10}, {"六号", 8}, {"小四", 12}, {"13", 13}};
    for (const auto& [name, sent] : names) {
        selectLyrics();
        form->cmbFontName->setFocus();
        choose(form->CmbFontSize, QString::fromUtf8(name));
        const float points = FontNameToSize(QString::fromUtf8(name).toStdU16String());
        expectSizes(sent, points);
        EXPECT_EQ(form->WinProc.EditStatus.StdFont.Size, points) << name;
        EXPECT_TRUE(editorHasFocus()) << name;
    }
    // Typed after "五号", a lyric takes its 10.5 points.
    select(kLyrics + 3, 0);
    choose(form->CmbFontSize, QStringLiteral("五号"));
    type(u"d");
    EXPECT_EQ(word(kLyrics + 3).SelSize, 10.5f);
    EXPECT_EQ(word(kLyrics + 3).WdAsc, 'd');
}

// Each key release sends the number typed so far; a size name being typed,
// an emptied box, a size of 0 or less or one past 16 bits sends nothing.
TEST_F(FontPanelTest, KeyReleasesSendTheNumberSoFar) {
    const int32_t typing = steps();
    sizeBox()->clear();
    QTest::keyClick(sizeBox(), Qt::Key_1);
    expectSizes(1, 1);
    QTest::keyClick(sizeBox(), Qt::Key_2);
    expectSizes(12, 12);

    const int32_t before = steps();
    sizeBox()->clear();
    for (const QString& c : {QStringLiteral("小"), QStringLiteral("四")})
        QTest::sendKeyEvent(QTest::Click, sizeBox(), Qt::Key_unknown, c, Qt::NoModifier);
    EXPECT_EQ(sizeBox()->text(), QStringLiteral("小四"));
    // Texts that are no size: a key release over each sends nothing.
    for (const char* text : {"小", "", "0.4", "-5", "abc", "99999"}) {
        sizeBox()->setText(QString::fromUtf8(text));
        QTest::keyClick(sizeBox(), Qt::Key_Shift);
    }
    EXPECT_EQ(steps(), before);
    expectSizes(12, 12);

    // The sizes tried on the way and the one chosen are one step.
    choose(form->CmbFontSize, QStringLiteral("小四"));
    expectSizes(12, 12);
    EXPECT_EQ(steps(), typing + 1);
}

// A size typed into the box and confirmed with Enter, its fraction too, is
// the size the box and the bar show and the letters take: at the caret the
// next typed letter, over a selection the selected letters. The Enter's
// release reaches the box and applies nothing more.
TEST_F(FontPanelTest, ATypedSizeIsWhatTheBoxTheBarAndTheLettersShow) {
    const struct {
        const char* typed;
        int32_t start, length;
        float letters;
    } cases[] = {{"13.5", kLyrics + 3, 0, 13.5f}, {"20", kLyrics, 3, 20}};
    for (const auto& c : cases) {
        select(c.start, c.length);
        form->VOVudi1->SendSelStatus();
        QTest::mouseClick(sizeBox(), Qt::LeftButton);
        ASSERT_TRUE(sizeBox()->hasFocus());
        // Keys go where the focus is; the release of the Enter that chose the
        // size reaches the box's text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyRelease(sizeBox(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(editorHasFocus()) << c.typed;
        EXPECT_EQ(form->CmbFontSize->currentText(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(form->StatusBar1[1]->text().startsWith(QStringLiteral("  字号：%1  ").arg(c.typed)))
            << form->StatusBar1[1]->text().toStdString();
        if (c.length == 0) type(u"d");
        for (int k = c.start; k < c.start + std::max(c.length, 1); ++k)
            EXPECT_EQ(word(k).SelSize, c.letters) << c.typed;
    }
}

// What is typed into the size box and confirmed with Enter is the size: a
// digit is that many points, not the first size of the list starting with
// it, and a size typed after 512 is not completed to it. A text that is no
// size, or an emptied box, is refused with the message and the box shows the
// size the letters have; nothing typed joins the list.
TEST_F(FontPanelTest, WhatIsTypedIsTheSizeAndTheListStaysAsItIs) {
    const QStringList list = [&] {
        QStringList items;
        for (int k = 0; k < form->CmbFontSize->count(); ++k) items << form->CmbFontSize->itemText(k);
        return items;
    }();
    const auto typeIn = [&](const char* text) {
        QTest::mouseClick(sizeBox(), Qt::LeftButton);
        EXPECT_TRUE(sizeBox()->hasFocus());
        QTest::keyClick(sizeBox(), Qt::Key_A, Qt::ControlModifier);
        if (*text)
            QTest::keyClicks(sizeBox(), QString::fromUtf8(text));
        else
            QTest::keyClick(sizeBox(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        selectLyrics();
    };
    const auto expectSize = [&](const char* size) {
        EXPECT_EQ(form->CmbFontSize->currentText(), QString::fromUtf8(size));
        EXPECT_TRUE(form->StatusBar1[1]->text().startsWith(QStringLiteral("  字号：%1  ").arg(size)))
            << form->StatusBar1[1]->text().toStdString();
        expectSizes(QString::fromUtf8(size).toFloat(), QString::fromUtf8(size).toFloat());
    };
    DialogScript script;
    for (const char* typed : {"1", "3", "7", "2", "4"}) {
        SCOPED_TRACE(typed);
        typeIn(typed);
        expectSize(typed);
    }
    for (const char* refused : {"0", "-5", "abc", "2000", ""}) {
        SCOPED_TRACE(refused);
        script.then(plat::IdOk);
        typeIn(refused);
        EXPECT_EQ(script.requests().back().text, u"无法使用字号“" +
                                                     QString::fromUtf8(refused).toStdU16String() +
                                                     u"”：请输入 1 到 512 之间的磅值，或选择列表中的字号。");
        expectSize("4");
    }
    EXPECT_EQ(script.requests().size(), 5u);
    for (const char* typed : {"512", "5"}) {
        SCOPED_TRACE(typed);
        typeIn(typed);
        expectSize(typed);
    }
    QStringList now;
    for (int k = 0; k < form->CmbFontSize->count(); ++k) now << form->CmbFontSize->itemText(k);
    EXPECT_EQ(now, list);
}

TEST_F(FontPanelTest, FontNameAndStyleButtons) {
    // One choice is one step, though choosing hands the focus to the editor.
    const int32_t before = steps();
    choose(form->cmbFontName, QStringLiteral("黑体"));
    EXPECT_EQ(form->VOVudi1->SelFontName(), u"黑体");
    EXPECT_EQ(steps(), before + 1);
    EXPECT_TRUE(editorHasFocus());

    auto styles = [this] {
        const mLogFont& f = word(kLyrics + 1).nLogFont;
        return std::array<bool, 4>{f.lfWeight == 700, f.lfItalic != 0, f.lfUnderline != 0,
                                   f.lfStrikeOut != 0};
    };
    for (int i = 0; i < 4; ++i) {
        std::array<bool, 4> expected = styles();
        expected[size_t(i)] = true;
        QTest::mouseClick(form->CmdFont[size_t(i)], Qt::LeftButton);
        EXPECT_TRUE(form->CmdFont[size_t(i)]->ButtonDown()) << i;
        EXPECT_EQ(styles(), expected) << i;
    }
    QTest::mouseClick(form->CmdFont[0], Qt::LeftButton);
    EXPECT_EQ(styles(), (std::array<bool, 4>{false, true, true, true}));
    EXPECT_TRUE(editorHasFocus());
}

TEST_F(FontPanelTest, TextColourFromTheDialog) {
    DialogScript script;
    script.then(std::optional<plat::ColourDialogAnswer>(plat::ColourDialogAnswer{0x0000FF, {}}));
    QTest::mouseClick(form->CmdFrColor, Qt::LeftButton);
    ASSERT_EQ(script.requests().size(), 1u);
    const auto request = std::any_cast<plat::ColourDialogRequest>(script.requests()[0].details);
    EXPECT_EQ(request.initial, 0u);  // black, the colour the lyrics had
    EXPECT_TRUE(request.preventFullOpen);
    EXPECT_FALSE(request.fullOpen);
    for (int k = kLyrics; k < kLyrics + 3; ++k) EXPECT_EQ(colour(word(k).cf), 0xFF0000FFu) << k;
    EXPECT_EQ(form->CmdFrColor->ForeColor(), 0x0000FF);

    // Cancel changes nothing; the dialog starts from the red the lyrics have now.
    const int32_t before = steps();
    script.then(std::optional<plat::ColourDialogAnswer>());
    form->CmdFrColor_Click();
    EXPECT_EQ(std::any_cast<plat::ColourDialogRequest>(script.requests()[1].details).initial, 0x0000FFu);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(colour(word(kLyrics).cf), 0xFF0000FFu);
    EXPECT_EQ(form->CmdFrColor->ForeColor(), 0x0000FF);
}

// Any mouse button on a swatch applies its colour and closes the popup; the
// button shows the ARGB colour, the editor gets its colour-table value.
TEST_F(FontPanelTest, EverySwatchAppliesItsColour) {
    const uint32_t tableValues[] = {0x508080FF, 0x5080FF80, 0x5080C0FF, 0x50FF80FF,
                                    0x50FF8080, 0x5000FFFF, 0x50FFFF80, 0};
    for (int i = 0; i < kBkSwatches; ++i) {
        form->CmdBkColor_Click();
        FrmSetWordBkColor* popup = form->WordBkColorForm;
        ASSERT_TRUE(popup && popup->isVisible());
        QTest::mouseClick(popup->Picture1[size_t(i)], i % 2 ? Qt::RightButton : Qt::LeftButton);
        EXPECT_FALSE(popup->isVisible()) << i;
        EXPECT_EQ(colour(word(kLyrics).cb), tableValues[i]) << i;
        EXPECT_EQ(colour(word(kLyrics + 2).cb), tableValues[i]) << i;
        EXPECT_EQ(uint32_t(form->CmdBkColor->BackColor()),
                  i == kNoBkSwatch ? uint32_t(kPanelColour) : BkSwatches()[size_t(i)].applied)
            << i;
    }
    EXPECT_EQ(form->WordBkColorForm->Picture1[kNoBkSwatch]->toolTip(), QStringLiteral("无背景颜色"));
}

// The status record after a caret move shows the background in the colour
// that was applied, not with red and blue exchanged.
TEST_F(FontPanelTest, StatusShowsTheAppliedBackground) {
    form->CmdBkColor_Click();
    QTest::mouseClick(form->WordBkColorForm->Picture1[0], Qt::LeftButton);
    select(0, 0);
    form->VOVudi1->SendSelStatus();
    QCoreApplication::processEvents();
    form->VOVudi1->SelStart(kLyrics + 1);
    form->VOVudi1->SendSelStatus();
    QCoreApplication::processEvents();
    EXPECT_EQ(uint32_t(form->CmdBkColor->BackColor()), 0x50FF8080u);
}

TEST_F(FontPanelTest, EscUnloadsThePopupAndEachClickLoadsItAfresh) {
    form->CmdBkColor_Click();
    QPointer<FrmSetWordBkColor> first = form->WordBkColorForm;
    const QPoint place = first->pos();
    form->CmdBkColor_Click();
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(form->WordBkColorForm);
    EXPECT_EQ(form->WordBkColorForm->pos(), place);

    const int32_t before = steps();
    QTest::keyClick(form->WordBkColorForm, Qt::Key_A);
    EXPECT_TRUE(form->WordBkColorForm->isVisible());
    QTest::keyClick(form->WordBkColorForm, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form->WordBkColorForm.isNull());
    EXPECT_EQ(steps(), before);
}

TEST_F(FontPanelTest, PopupHidesWhenTheMainWindowIsActivated) {
    form->CmdBkColor_Click();
    FrmSetWordBkColor* popup = form->WordBkColorForm;
    ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 2000));
}

// Right of the button, two and a half button heights below its top, counted
// in twips from the window's corner; placed and sized for the screen's DPI.
TEST_F(FontPanelTest, PopupPlaceAt96And144Dpi) {
    struct Case {
        int32_t dpi;
        double scale;
        QSize size;
    };
    for (const Case& c : {Case{96, 1.0, {128, 64}}, Case{144, 1.5, {193, 97}}}) {
        form->WinProc.ScreenDpi = c.dpi;
        const TwipsRect& panel = form->layout.FaceFrame[0].rect;
        const int32_t x = (1380 + panel.Left + PixelsToTwips(form->x(), c.dpi) + 300) / 15;
        const int32_t y = (2400 + panel.Top + PixelsToTwips(form->y(), c.dpi) + 1200) / 15;
        form->CmdBkColor_Click();
        FrmSetWordBkColor* popup = form->WordBkColorForm;
        EXPECT_EQ(popup->pos(), QPoint(int(std::nearbyint(x * c.scale)), int(std::nearbyint(y * c.scale))))
            << c.dpi;
        EXPECT_EQ(popup->size(), c.size) << c.dpi;
    }
}

TEST(Conversions, SwapRedBlueTurnsArgbIntoColourTableValuesAndBack) {
    EXPECT_EQ(SwapRedBlue(0x50FFC080), 0x5080C0FFu);
    EXPECT_EQ(SwapRedBlue(0x5080C0FF), 0x50FFC080u);
    EXPECT_EQ(SwapRedBlue(0), 0u);
}

// Ctrl+B, I, U and K on the selected lyrics: each style button follows its
// key, on and off again.
TEST_F(FontPanelTest, StyleKeysSetTheStyleButtons) {
    form->VOVudi1->setFocus();
    QWidget* editor = QApplication::focusWidget();
    const Qt::Key keys[] = {Qt::Key_B, Qt::Key_I, Qt::Key_U, Qt::Key_K};
    for (bool on : {true, false}) {
        for (size_t i = 0; i < std::size(keys); ++i) {
            QTest::sendKeyEvent(QTest::Click, editor, keys[i], QChar(keys[i] - Qt::Key_A + 1),
                                Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_EQ(form->CmdFont[i]->ButtonDown(), on) << i;
        }
    }
}
