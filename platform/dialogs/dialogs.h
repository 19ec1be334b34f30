// Message boxes; in tests a DialogScript (dialog_script.h) answers them.
#pragma once

#include <string>
#include <vector>

namespace plat {

// Buttons and icon of a message box, combined as flags with the usual values.
enum MsgBoxStyle : int {
    MbOk = 0,
    MbOkCancel = 1,
    MbAbortRetryIgnore = 2,
    MbYesNoCancel = 3,
    MbYesNo = 4,
    MbRetryCancel = 5,
    MbIconCritical = 16,
    MbIconQuestion = 32,
    MbIconExclamation = 48,
    MbIconInformation = 64,
};

// The button that closed a message box.
enum MsgBoxResult : int {
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7
};

// Shows a modal message box; the title "" shows the program's name.
MsgBoxResult msgBox(const std::u16string& text, int style = MbOk, const std::u16string& title = u"");

// The same, its buttons named for what they do, in the order the style gives
// them (Yes, No, Cancel for MbYesNoCancel); each still answers as its usual
// button. A script sees the names as the request's details.
MsgBoxResult msgBox(const std::u16string& text, int style, const std::u16string& title,
                    const std::vector<std::u16string>& buttonNames);

}  // namespace plat
