/*
 * Stores the drag frame and requests a repaint; clearing none does nothing.
 */
#include "editor/render/draw_edit_win.h"

void DrawEditWin::SetDragFrame(std::optional<plat::gdi::Rect> frame) {
    if (!frame && !dragFrame_) return;
    dragFrame_ = frame;
    if (hooks.present) hooks.present();
}
