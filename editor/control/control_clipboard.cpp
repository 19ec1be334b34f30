// The control's clipboard: what undo and the edits ask of it, and the host's
// paste queries.
#include "editor/control/VOVudi.h"
#include "editor/control/clipboard/EventCopyPaste.h"
#include "editor/document/UndoRedo.h"

bool VOVudi::CopyToClipboard(int32_t start, int32_t length) {
    return copyPaste_->CopyToClipboard(start, length);
}

bool VOVudi::ReadClipboard() { return copyPaste_->ReadClipboard(); }

bool VOVudi::ClipboardHasText() { return copyPaste_->ClipboardHasText(); }

bool VOVudi::CanPaste() { return UndoRedoObj->CanPaste(); }

bool VOVudi::PasteOffered() {
    return CanPaste() || (InputState() != LpxState && copyPaste_->ClipboardTooLong());
}
