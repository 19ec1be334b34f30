/*
 * Stores the frame and calls the present hook if one is set; clearing an absent frame does
 * nothing.
 */
#include "editor/render/draw_edit_win.h"

void DrawEditWin::SetFocusFrame(std::optional<plat::gdi::Rect> frame) {
    if (!frame && !focusFrame_) return;
    focusFrame_ = frame;
    if (hooks.present) hooks.present();
}
