/*
 * Keeps the live scripts as a stack linked through previous_, so they must be destroyed in reverse
 * order of creation, and serves answers from their queues.
 */
#include "platform/dialogs/dialog_script.h"

namespace plat {
namespace {

DialogScript* activeScript = nullptr;

// Indexed by the enum's value, so the names must keep DialogKind's order.
const char* kindName(DialogKind kind) {
    static constexpr const char* names[] = {"message box", "open file", "save file",  "colour",
                                            "font",        "print",     "page setup", "input box"};
    return names[static_cast<int>(kind)];
}

}  // namespace

DialogScript::DialogScript() : previous_(activeScript) { activeScript = this; }

DialogScript::~DialogScript() { activeScript = previous_; }

DialogScript* DialogScript::active() { return activeScript; }

std::any DialogScript::takeAny(DialogRequest request, const std::type_info& expected) {
    const DialogKind kind = request.kind;
    // Logged before the checks, so a request that ends in a throw still shows in requests().
    requests_.push_back(std::move(request));
    // Returned as a copy, so the fallback can serve again.
    if (answers_.empty() && otherwise_.has_value() && otherwise_.type() == expected) return otherwise_;
    if (answers_.empty()) throw std::logic_error(std::string("no scripted answer for a ") + kindName(kind));
    // A mismatched answer stays queued.
    if (answers_.front().type() != expected)
        throw std::logic_error(std::string("scripted answer of the wrong type for a ") + kindName(kind));
    std::any answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

}  // namespace plat
