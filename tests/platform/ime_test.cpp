// The input method's composition window opens below the box a window sets;
// the widget keeps answering the other queries itself.
#include "platform/ime/ime.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodQueryEvent>
#include <QWidget>

#include "platform/ime/fake_input_method.h"

TEST(Ime, TheCompositionWindowOpensBelowTheBoxTheWindowSets) {
    QWidget widget;
    widget.setAttribute(Qt::WA_InputMethodEnabled);
    const plat::Hwnd hwnd = plat::createWindow(&widget);
    plat::FakeInputMethod ime(&widget);
    plat::setCompositionWindow(hwnd, 40, 30, 2, 24);
    EXPECT_EQ(ime.compositionWindowAt(), QPoint(40, 54));
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(&widget, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
    EXPECT_EQ(query.value(Qt::ImCursorRectangle).toRect(), QRect(40, 30, 2, 24));
}
