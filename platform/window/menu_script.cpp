/*
 * Keeps live scripts as a stack through one global pointer and each script's previous_, so scripts
 * must be destroyed in the reverse order of their construction.
 */
#include "platform/window/menu_script.h"

#include <stdexcept>

namespace plat {
namespace {

MenuScript* activeScript = nullptr;

}  // namespace

MenuScript::MenuScript() : previous_(activeScript) { activeScript = this; }

MenuScript::~MenuScript() { activeScript = previous_; }

MenuScript* MenuScript::active() { return activeScript; }

MenuScript& MenuScript::choose(int id) {
    choices_.emplace_back(id);
    return *this;
}

MenuScript& MenuScript::close() {
    choices_.emplace_back(std::nullopt);
    return *this;
}

std::optional<int> MenuScript::take(MenuOpening opening) {
    // Logged before the check, so an opening that finds no choice still shows in openings() after
    // the throw.
    openings_.push_back(std::move(opening));
    if (choices_.empty()) throw std::logic_error("no scripted choice for a popup menu");
    const std::optional<int> choice = choices_.front();
    choices_.pop_front();
    return choice;
}

}  // namespace plat
