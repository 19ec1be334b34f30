/*
 * Keeps the active scripts as a chain through previous_, with activeScript at its newest end;
 * scripts must therefore end in the reverse order of their making.
 */
#include "platform/printing/print_script.h"

#include <algorithm>

namespace plat {
namespace {

PrintScript* activeScript = nullptr;

}  // namespace

PrintScript::PrintScript() : previous_(activeScript) { activeScript = this; }

PrintScript::~PrintScript() { activeScript = previous_; }

PrintScript* PrintScript::active() { return activeScript; }

PrintScript& PrintScript::refuse(PrintCall call, int nth) {
    refused_.emplace_back(call, nth);
    return *this;
}

bool PrintScript::allows(PrintCall call) {
    // Refused calls count too: refuse(StartPage, 2) stops the second attempt and lets the third
    // through.
    const int nth = ++made_[call];
    return std::find(refused_.begin(), refused_.end(), std::pair(call, nth)) == refused_.end();
}

bool PrintScript::log(PrintCall call, bool result) {
    calls_.push_back({call, result});
    return result;
}

}  // namespace plat
