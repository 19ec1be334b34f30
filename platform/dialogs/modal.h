// Runs a dialog modally, as the system dialogs do: whatever window holds the
// mouse capture (a hovered skinned button keeps it) loses it first, or the
// dialog could not be used with the mouse.
#pragma once

class QDialog;

namespace plat {

int execModal(QDialog& dialog);

}  // namespace plat
