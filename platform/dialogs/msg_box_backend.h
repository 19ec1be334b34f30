// The message box that msgBox shows when no script answers; the widgets
// library installs it as it loads.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"

namespace plat {

using MsgBoxBackend = MsgBoxResult (*)(const std::u16string& text, int style, const std::u16string& title,
                                       const std::vector<std::u16string>& buttonNames);

void setMsgBoxBackend(MsgBoxBackend show);

}  // namespace plat
