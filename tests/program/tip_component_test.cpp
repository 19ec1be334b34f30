#include "program/window/tip_component.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "platform/window/input.h"

namespace {

// The balloon now standing (a top-level tooltip window), or nullptr.
QWidget* standingBalloon() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QLabel*>(w) && w->isVisible() && (w->windowFlags() & Qt::ToolTip) == Qt::ToolTip) return w;
    return nullptr;
}

TEST(TipComponent, TheBalloonPointsAtThePointerOnTheControlElseAtTheControlsTop) {
    QWidget editor;
    editor.setGeometry(100, 300, 600, 400);
    editor.show();
    TipComponent tips;
    const QPoint top = editor.mapToGlobal(QPoint(300, 0));

    {
        const QPoint on = editor.mapToGlobal(QPoint(420, 250));
        plat::CursorPosOverride pointer({on.x(), on.y()});
        tips.ShowBalloon(&editor, QStringLiteral("轻声"), QStringLiteral("弱"));
        QWidget* balloon = standingBalloon();
        ASSERT_NE(balloon, nullptr);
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

}  // namespace
