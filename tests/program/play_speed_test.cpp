// The tempo chooser and the tempo-change command that opens it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "button/control/Button.h"
#include "program/dialogs/play_speed.h"
#include "support/symbol_fixture.h"

namespace {

using symbol_test::Sent;
using symbol_test::SentLog;
using symbol_test::SymbolTest;

// Acts on the open dialog once it runs modally.
void whileOpen(std::function<void(PlaySpeed&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = dynamic_cast<PlaySpeed*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

void custom(PlaySpeed& d, const char* keys) {
    d.List1->setCurrentRow(PlaySpeed::kCustom);
    QTest::keyClicks(d.Text1, keys);
}

}  // namespace

TEST(PlaySpeed, ResultsFollowOkAndSurviveCancel) {
    QWidget owner;
    PlaySpeed dialog(&owner);
    // Cancel before any OK leaves 0 and 0.
    whileOpen([](PlaySpeed& d) { d.Command2->click(); });
    EXPECT_FALSE(dialog.ShowModal());
    EXPECT_EQ(dialog.IntPlaySpeed, 0);
    EXPECT_EQ(dialog.PlaySpeedIndexType, 0);

    whileOpen([](PlaySpeed& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("音速"));
        EXPECT_EQ(d.List1->count(), 15);
        EXPECT_EQ(d.List1->item(13)->text(), QStringLiteral("极急=208拍/分钟"));
        EXPECT_FALSE(d.Text1->isEnabled());
        d.Command1->click();
    });
    EXPECT_TRUE(dialog.ShowModal());
    EXPECT_EQ(dialog.IntPlaySpeed, 40);
    EXPECT_EQ(dialog.PlaySpeedIndexType, 163);

    // Only digits reach the box: Backspace, letters, the sign and the point are dropped.
    whileOpen([](PlaySpeed& d) {
        custom(d, "9a-.6");
        QTest::keyClick(d.Text1, Qt::Key_Backspace);
        EXPECT_EQ(d.Text1->text(), QStringLiteral("96"));
        EXPECT_TRUE(d.Text1->isEnabled());
        EXPECT_TRUE(d.Label1->isEnabled());
        // Another entry turns the box off and keeps its text.
        d.List1->setCurrentRow(3);
        EXPECT_FALSE(d.Text1->isEnabled());
        EXPECT_EQ(d.Text1->text(), QStringLiteral("96"));
        d.List1->setCurrentRow(PlaySpeed::kCustom);
        d.Command1->click();
    });
    EXPECT_TRUE(dialog.ShowModal());
    EXPECT_EQ(dialog.IntPlaySpeed, 96);
    EXPECT_EQ(dialog.PlaySpeedIndexType, 37);

    // A later Cancel keeps the last OK's results; the close box is a Cancel too.
    whileOpen([](PlaySpeed& d) {
        EXPECT_TRUE(d.Text1->text().isEmpty());
        d.List1->setCurrentRow(9);
        d.Command2->click();
    });
    EXPECT_FALSE(dialog.ShowModal());
    whileOpen([](PlaySpeed& d) { d.close(); });
    EXPECT_FALSE(dialog.ShowModal());
    EXPECT_EQ(dialog.IntPlaySpeed, 96);
    EXPECT_EQ(dialog.PlaySpeedIndexType, 37);

    // An empty box gives 0; Enter in the box is OK.
    whileOpen([](PlaySpeed& d) {
        custom(d, "");
        QTest::keyClick(d.Text1, Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.ShowModal());
    EXPECT_EQ(dialog.IntPlaySpeed, 0);
    EXPECT_EQ(dialog.PlaySpeedIndexType, 37);
}

TEST(PlaySpeed, ATempoPastSixteenBitsIsRefusedAndTheDialogStays) {
    QWidget owner;
    PlaySpeed dialog(&owner);
    whileOpen([](PlaySpeed& d) {
        custom(d, "32768");
        const int beeps = plat::beepCount();
        d.Command1->click();
        EXPECT_EQ(plat::beepCount(), beeps + 1);
        EXPECT_TRUE(d.isVisible());
        // Mended: the last digit typed over.
        d.Text1->selectAll();
        QTest::keyClicks(d.Text1, "32767");
        d.Command1->click();
    });
    EXPECT_TRUE(dialog.ShowModal());
    EXPECT_EQ(dialog.IntPlaySpeed, 32767);
}

TEST_F(SymbolTest, TempoChangeSendsTheChoiceAndNothingOnCancel) {
    MainForm form(u"");
    notes(form);
    SentLog log(form);
    whileOpen([](PlaySpeed& d) { d.Command2->click(); });
    form.SymbolItems.at(u"SpeedWord").at(4)->trigger();
    EXPECT_TRUE(log.sent.empty());
    EXPECT_EQ(form.VOVudi1->SelLength(), 2);

    whileOpen([](PlaySpeed& d) { d.Command1->click(); });
    form.SymbolItems.at(u"SpeedWord").at(4)->trigger();
    EXPECT_EQ(log.sent, (std::vector<Sent>{{EM_ChangSpeed, 65554, 163, {}}}));
    EXPECT_EQ(form.VOVudi1->SelLength(), 0);
    EXPECT_TRUE(mark(form, 1, 163));

    // A later Cancel, from the tool button, sends nothing either.
    whileOpen([](PlaySpeed& d) { d.Command2->click(); });
    form.MunButton[5]->events.Click();
    EXPECT_EQ(log.sent.size(), 1u);

    form.VOVudi1->SelStart(2);
    whileOpen([](PlaySpeed& d) {
        custom(d, "96");
        d.Command1->click();
    });
    form.MunButton[5]->events.Click();
    EXPECT_EQ(log.sent.back(), (Sent{EM_Custom_ChangSpeed, 65554, 96, {}}));
    EXPECT_TRUE(mark(form, 2, 37));
}

// The tool button still holds the mouse from the hover when its click opens
// the dialog: the dialog's entries and buttons must answer clicks all the same.
// The mouse goes through the windows, as the system delivers it.
TEST_F(SymbolTest, TheTempoDialogFromAHoveredButtonAnswersTheMouse) {
    MainForm form(u"");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    notes(form);
    SentLog log(form);
    Button* tempo = form.MunButton[5];
    const QPoint onTempo = tempo->mapTo(&form, tempo->rect().center());
    QTest::mouseMove(form.windowHandle(), onTempo);
    ASSERT_EQ(QWidget::mouseGrabber(), tempo);

    bool closedByMouse = false;
    QWidget* holderWhileOpen = tempo;
    whileOpen([&closedByMouse, &holderWhileOpen](PlaySpeed& d) {
        // On a desktop the window holding the mouse takes every click.
        holderWhileOpen = QWidget::mouseGrabber();
        QListWidget* list = d.List1;
        const QPoint onEntry = list->viewport()->mapTo(&d, list->visualItemRect(list->item(9)).center());
        QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {}, onEntry);
        QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {},
                          d.Command1->mapTo(&d, d.Command1->rect().center()));
        closedByMouse = !d.isVisible();
        // Lost clicks leave it open: close it so the test goes on.
        if (d.isVisible()) d.reject();
    });
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, onTempo);
    EXPECT_EQ(holderWhileOpen, nullptr);
    EXPECT_TRUE(closedByMouse);
    EXPECT_EQ(log.sent, (std::vector<Sent>{{EM_ChangSpeed, 65554, 172, {}}}));
}
