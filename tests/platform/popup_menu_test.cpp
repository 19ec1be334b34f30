// Popup menus: items kept and rewritten by identifier, the chosen item posted
// to the owner as WM_COMMAND once the current message is handled, grey items
// and separators that cannot be chosen, and the real menu driven by keys.
#include "platform/window/popup_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <stdexcept>
#include <vector>

#include "platform/window/input.h"
#include "platform/window/menu_script.h"
#include "platform/window/messages.h"

namespace {

using plat::MenuItem;

// A window that keeps the commands it receives, and a menu of four items.
class PopupMenu : public testing::Test {
  protected:
    QWidget widget;
    plat::Hwnd owner = plat::createWindow(&widget);
    plat::Hmenu menu = plat::createPopupMenu();
    std::vector<plat::WParam> commands;
    std::vector<plat::LParam> commandParams;

    void SetUp() override {
        plat::setWindowProc(owner, [this](plat::Hwnd h, uint32_t msg, plat::WParam w, plat::LParam l) {
            if (msg == plat::WM_COMMAND) {
                commands.push_back(w);
                commandParams.push_back(l);
            }
            return plat::defWindowProc(h, msg, w, l);
        });
        for (const MenuItem& item : {MenuItem{0, u"撤销(&U)"}, MenuItem{1, {}, true},
                                     MenuItem{2, u"全选(&A)", false, true}, MenuItem{3, u"颜色"}})
            ASSERT_TRUE(plat::appendMenu(menu, item));
    }
    void TearDown() override { plat::destroyMenu(menu); }
};

TEST_F(PopupMenu, ItemsAreRewrittenByIdentifier) {
    ASSERT_TRUE(plat::modifyMenu(menu, 2, {2, u"复制(&C)"}));
    ASSERT_TRUE(plat::modifyMenu(menu, 0, {0, {}, true}));
    EXPECT_FALSE(plat::modifyMenu(menu, 9, {9, u"x"}));
    EXPECT_EQ(plat::menuItems(menu),
              (std::vector<MenuItem>{{0, {}, true}, {1, {}, true}, {2, u"复制(&C)"}, {3, u"颜色"}}));
    const plat::Hmenu gone = plat::createPopupMenu();
    EXPECT_NE(gone, menu);
    EXPECT_TRUE(plat::destroyMenu(gone));
    EXPECT_FALSE(plat::destroyMenu(gone));
    EXPECT_FALSE(plat::appendMenu(gone, {0, u"x"}));
    EXPECT_TRUE(plat::menuItems(gone).empty());
    EXPECT_FALSE(plat::trackPopupMenu(gone, 0, 0, owner));
    EXPECT_FALSE(plat::trackPopupMenu(menu, 0, 0, 0));
}

TEST_F(PopupMenu, TheChoiceArrivesAsACommandAfterTheCurrentMessage) {
    plat::MenuScript script;
    script.choose(3).close().choose(2).choose(1);
    for (int opening = 0; opening < 4; ++opening) ASSERT_TRUE(plat::trackPopupMenu(menu, 40, 50, owner));
    // Queued, not sent: the owner finishes what it is handling first.
    EXPECT_TRUE(commands.empty());
    QCoreApplication::processEvents();
    // The closed menu, the grey item and the separator send nothing.
    EXPECT_EQ(commands, std::vector<plat::WParam>{plat::packWords(3, 0)});
    EXPECT_EQ(commandParams, std::vector<plat::LParam>{0});
    ASSERT_EQ(script.openings().size(), 4u);
    const plat::MenuOpening& first = script.openings()[0];
    EXPECT_EQ(first.menu, menu);
    EXPECT_EQ(first.owner, owner);
    EXPECT_EQ(first.x, 40);
    EXPECT_EQ(first.y, 50);
    EXPECT_EQ(first.items, plat::menuItems(menu));
    EXPECT_THROW(plat::trackPopupMenu(menu, 0, 0, owner), std::logic_error);
}

// The desktop's menu, answered with keys from inside its own loop.
TEST_F(PopupMenu, TheRealMenuShowsTheItemsAndTakesTheChosenOne) {
    std::vector<QString> texts;
    std::vector<bool> enabled;
    // Should the menu not come up as the active popup, it is closed in time.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    fallback.start(3000);
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!shown) return;
        for (QAction* action : shown->actions()) {
            texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
            enabled.push_back(action->isEnabled());
        }
        shown->setActiveAction(shown->actions().at(3));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(shown, &enter);
    });
    ASSERT_TRUE(plat::trackPopupMenu(menu, 10, 10, owner));
    EXPECT_EQ(texts, (std::vector<QString>{"撤销(&U)", "-", "全选(&A)", "颜色"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, true}));
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, std::vector<plat::WParam>{plat::packWords(3, 0)});
}

TEST(CursorPos, AnOverridePlacesThePointerAndClientPointsFollowTheWidget) {
    QWidget widget;
    widget.move(30, 40);
    widget.show();
    const plat::Hwnd hwnd = plat::createWindow(&widget);
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    {
        plat::CursorPosOverride pointer({origin.x() + 7, origin.y() + 9});
        EXPECT_EQ(plat::cursorPos(), (plat::Point{origin.x() + 7, origin.y() + 9}));
        EXPECT_EQ(plat::screenToClient(hwnd, plat::cursorPos()), (plat::Point{7, 9}));
    }
    EXPECT_EQ(plat::screenToClient(0, {5, 6}), (plat::Point{5, 6}));
    plat::destroyWindow(hwnd);
}

}  // namespace
