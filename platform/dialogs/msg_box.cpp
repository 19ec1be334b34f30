// The message box: the script's answer in tests, else the one the widgets
// library shows (msg_box_widget.cpp).
#include <any>
#include <cstdio>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/msg_box_backend.h"
#include "platform/text/text.h"

namespace plat {
namespace {

MsgBoxBackend& backend() {
    static MsgBoxBackend show = nullptr;
    return show;
}

}  // namespace

void setMsgBoxBackend(MsgBoxBackend show) { backend() = show; }

MsgBoxResult msgBox(const std::u16string& text, int style, const std::u16string& title) {
    return msgBox(text, style, title, {});
}

MsgBoxResult msgBox(const std::u16string& text, int style, const std::u16string& title,
                    const std::vector<std::u16string>& buttonNames) {
    std::any details;
    if (!buttonNames.empty()) details = buttonNames;
    if (auto answer = scriptedAnswer<MsgBoxResult>({DialogKind::MessageBox, text, style, title, details}))
        return *answer;
    if (backend()) return backend()(text, style, title, buttonNames);
    // A process without widgets has no one to ask: the text goes to the
    // error stream, and the box counts as closed without a button.
    std::fprintf(stderr, "%s\n", utf8(text).c_str());
    return IdCancel;
}

}  // namespace plat
