// Popup menus kept as item lists behind handles; a QMenu is made from the
// list each time one is shown.
#include "platform/window/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/window/menu_script.h"
#include "platform/window/messages.h"

namespace plat {
namespace {

struct MenuRegistry {
    std::unordered_map<Hmenu, std::vector<MenuItem>> menus;
    // Apart from window handles, so the two are never confused.
    Hmenu nextHandle = 0x70000;
};

MenuRegistry& registry() {
    static MenuRegistry r;
    return r;
}

std::vector<MenuItem>* find(Hmenu menu) {
    auto& menus = registry().menus;
    auto it = menus.find(menu);
    return it == menus.end() ? nullptr : &it->second;
}

// The identifier of the item the user chose; none when the menu was closed.
std::optional<int> showMenu(const std::vector<MenuItem>& items, int x, int y) {
    QMenu menu;
    for (const MenuItem& item : items) {
        QAction* action =
            item.separator ? menu.addSeparator() : menu.addAction(QString::fromStdU16String(item.text));
        action->setEnabled(!item.grey);
        action->setData(item.id);
    }
    const QAction* chosen = menu.exec(QPoint(x, y));
    if (!chosen) return std::nullopt;
    return chosen->data().toInt();
}

}  // namespace

Hmenu createPopupMenu() {
    auto& reg = registry();
    const Hmenu menu = reg.nextHandle++;
    reg.menus.emplace(menu, std::vector<MenuItem>{});
    return menu;
}

bool destroyMenu(Hmenu menu) { return registry().menus.erase(menu) > 0; }

bool appendMenu(Hmenu menu, const MenuItem& item) {
    std::vector<MenuItem>* items = find(menu);
    if (!items) return false;
    items->push_back(item);
    return true;
}

bool modifyMenu(Hmenu menu, int id, const MenuItem& item) {
    std::vector<MenuItem>* items = find(menu);
    if (!items) return false;
    auto it = std::find_if(items->begin(), items->end(), [id](const MenuItem& m) { return m.id == id; });
    if (it == items->end()) return false;
    *it = item;
    return true;
}

std::vector<MenuItem> menuItems(Hmenu menu) {
    const std::vector<MenuItem>* items = find(menu);
    return items ? *items : std::vector<MenuItem>{};
}

bool trackPopupMenu(Hmenu menu, int x, int y, Hwnd owner) {
    const std::vector<MenuItem>* items = find(menu);
    if (!items || !isWindow(owner)) return false;
    // A copy: what runs while the menu is open may change or destroy it.
    const std::vector<MenuItem> shown = *items;
    const std::optional<int> choice =
        MenuScript::active() ? MenuScript::active()->take({menu, x, y, owner, shown}) : showMenu(shown, x, y);
    if (!choice) return true;
    auto chosen =
        std::find_if(shown.begin(), shown.end(), [&choice](const MenuItem& m) { return m.id == *choice; });
    if (chosen == shown.end() || chosen->separator || chosen->grey) return true;
    postMessage(owner, WM_COMMAND, packWords(*choice, 0), 0);
    return true;
}

}  // namespace plat
