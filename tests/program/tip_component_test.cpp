/*
 * Puts balloons up through a TipComponent over real widgets and finds them from outside, by
 * searching the application's top-level windows. One test overrides the pointer position and
 * compares the balloon's geometry with the point it should sit above. The other shows a fresh
 * balloon for each entry of a table, checks that a mouse move leaves it up, then runs the entry's
 * action and expects no balloon.
 */
#include "program/window/tip_component.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <functional>

#include "platform/window/input.h"

namespace {

// The balloon now standing (a top-level tooltip window), or nullptr.
QWidget* standingBalloon() {
    // Qt::ToolTip shares bits with the other window types, so the masked flags are compared with
    // the whole value; a non-zero test would match any top-level label.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QLabel*>(w) && w->isVisible() && (w->windowFlags() & Qt::ToolTip) == Qt::ToolTip)
            return w;
    return nullptr;
}

TEST(TipComponent, TheBalloonPointsAtThePointerOnTheControlElseAtTheControlsTop) {
    QWidget editor;
    editor.setGeometry(100, 300, 600, 400);
    editor.show();
    TipComponent tips;
    // Middle of the top edge: 300 is half of the 600 width.
    const QPoint top = editor.mapToGlobal(QPoint(300, 0));

    {
        const QPoint on = editor.mapToGlobal(QPoint(420, 250));
        plat::CursorPosOverride pointer({on.x(), on.y()});
        tips.ShowBalloon(&editor, QStringLiteral("轻声"), QStringLiteral("弱"));
        QWidget* balloon = standingBalloon();
        ASSERT_NE(balloon, nullptr);
        // The pointer is 250 below the control's top, so a balloon placed at the top would miss
        // this 10-pixel band.
        EXPECT_LE(balloon->geometry().bottom(), on.y());
        EXPECT_GE(balloon->geometry().bottom(), on.y() - 10);
        EXPECT_NEAR(balloon->geometry().center().x(), on.x(), 1);
    }
    {
        plat::CursorPosOverride pointer({5, 5});  // outside the control
        tips.ShowBalloon(&editor, QStringLiteral("轻声"), QStringLiteral("弱"));
        QWidget* balloon = standingBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_LE(balloon->geometry().bottom(), top.y());
        EXPECT_NEAR(balloon->geometry().center().x(), top.x(), 1);
    }
    tips.ShowBalloon(&editor, QString(), QString());
    EXPECT_EQ(standingBalloon(), nullptr);
}

// Resting on a word the balloon covers the lines around it: it goes as soon
// as the user does anything else.
TEST(TipComponent, TheBalloonGoesWhenThePointerLeavesOnAKeyAClickADialogOrAnotherWindow) {
    QWidget window;
    window.setGeometry(100, 100, 700, 500);
    QWidget* editor = new QWidget(&window);
    editor->setGeometry(0, 0, 600, 400);
    editor->setFocusPolicy(Qt::StrongFocus);
    QWidget* panel = new QWidget(&window);
    panel->setGeometry(600, 0, 100, 400);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    TipComponent tips;

    const struct {
        const char* action;
        std::function<void()> act;
    } cases[] = {
        {"a key", [&] { QTest::keyClick(editor, Qt::Key_3); }},
        {"a click", [&] { QTest::mouseClick(panel, Qt::LeftButton); }},
        {"the pointer leaving",
         [&] {
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(editor, &leave);
         }},
        {"a dialog",
         [&] {
             // Shown with show(), not exec(), so the check below runs while the dialog stands; the
             // loop's own check comes only after it is destroyed.
             QDialog dialog(&window);
             dialog.setModal(true);
             dialog.show();
             EXPECT_EQ(standingBalloon(), nullptr) << "while the dialog is open";
         }},
        {"another window",
         [&] {
             QWidget other;
             other.setGeometry(300, 300, 200, 100);
             other.show();
             other.activateWindow();
             // A failure here returns from the lambda alone, and the loop goes on to its own
             // check.
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
    };
    for (const auto& c : cases) {
        // An action may have moved activation elsewhere, so each round first takes it back.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        tips.ShowBalloon(editor, QStringLiteral("每行的字对齐"), QStringLiteral("对齐"));
        ASSERT_NE(standingBalloon(), nullptr) << c.action;
        // Moving on the word leaves it standing.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), editor->mapToGlobal(QPointF(10, 10)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &move);
        ASSERT_NE(standingBalloon(), nullptr) << c.action;
        c.act();
        EXPECT_EQ(standingBalloon(), nullptr) << c.action;
    }
}

}  // namespace
