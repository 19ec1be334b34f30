// Scripted choices for popup menus, so tests run without showing any.
//
// While a MenuScript is alive, trackPopupMenu logs each opening (the items as
// they stood, the point and the owner) and takes the script's next choice in
// place of the user's: an item's identifier, or none for a menu closed
// without a choice. As in a real menu, choosing a grey item or a separator
// sends no command.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/window/popup_menu.h"

namespace plat {

struct MenuOpening {
    Hmenu menu = 0;
    int x = 0;
    int y = 0;
    Hwnd owner = 0;
    std::vector<MenuItem> items;
};

class MenuScript {
  public:
    // Installs the script; scripts nest, the newest chooses.
    MenuScript();
    ~MenuScript();
    MenuScript(const MenuScript&) = delete;
    MenuScript& operator=(const MenuScript&) = delete;

    // The next opening chooses the item.
    MenuScript& choose(int id);
    // The next opening is closed without a choice.
    MenuScript& close();

    const std::vector<MenuOpening>& openings() const { return openings_; }
    // Choices queued and not yet taken.
    std::size_t pending() const { return choices_.size(); }

    static MenuScript* active();

    // Logs the opening and takes the next choice. Throws std::logic_error
    // when the script has run out of choices.
    std::optional<int> take(MenuOpening opening);

  private:
    std::deque<std::optional<int>> choices_;
    std::vector<MenuOpening> openings_;
    MenuScript* previous_;
};

}  // namespace plat
