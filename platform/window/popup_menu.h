// Popup menus: a list of items, each addressed by its identifier, shown at a
// point of the screen. The item the user chooses comes back to the owner
// window as a WM_COMMAND message with the identifier in the low word of
// wParam.
//
// The real back end shows a QMenu; a test installs a MenuScript
// (menu_script.h) that chooses in the user's place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/window.h"

namespace plat {

// A menu handle; 0 is no menu. Handles are never reused.
using Hmenu = intptr_t;

struct MenuItem {
    int id = 0;
    std::u16string text;  // "&" marks the key letter
    bool separator = false;
    bool grey = false;  // shown grey; it cannot be chosen
    bool operator==(const MenuItem&) const = default;
};

Hmenu createPopupMenu();

// False when the handle is no menu.
bool destroyMenu(Hmenu menu);

// Adds the item at the end; false when the handle is no menu.
bool appendMenu(Hmenu menu, const MenuItem& item);

// Replaces the first item with the identifier by the given one; false when
// the menu has no such item.
bool modifyMenu(Hmenu menu, int id, const MenuItem& item);

// The items in order; none for a handle that is no menu.
std::vector<MenuItem> menuItems(Hmenu menu);

// Shows the menu with its top-left corner at the screen point and returns
// when the user has chosen an item or closed the menu. The choice is posted
// to the owner as WM_COMMAND (wParam: the identifier in the low word, 0 in
// the high word; lParam 0), so it arrives after the message being handled
// now. False, and nothing shown, when the menu or the owner does not exist.
bool trackPopupMenu(Hmenu menu, int x, int y, Hwnd owner);

}  // namespace plat
