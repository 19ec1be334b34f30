// A modal input box: a prompt, a title and a line of text to type. In tests
// a DialogScript answers it (DialogKind::InputBox, text the prompt, details
// the default text as std::u16string, answer the typed std::u16string).
#pragma once

#include <string>

namespace plat {

// The text typed, or "" when the box was cancelled or closed. The title ""
// shows the program's name.
std::u16string inputBox(const std::u16string& prompt, const std::u16string& title = u"",
                        const std::u16string& defaultText = u"");

}  // namespace plat
