// Saving the control's document for the main window's close prompt and timed
// backup: the control's own SaveFile writes, reports a failure and keeps the
// document modified when the write does not happen.
#include "editor/control/VOVudi.h"
#include "program/window/MainForm.h"

DocumentSaver ControlSaver() {
    return [](VOVudi& editor, const std::u16string& name, plat::Hwnd parent) {
        return editor.SaveFile(name, parent);
    };
}
