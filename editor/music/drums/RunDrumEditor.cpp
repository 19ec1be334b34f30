/*
 * Loads the model before the window is built on it; both last only for the call.
 */
#include "editor/music/drums/RunDrumEditor.h"

#include "editor/music/drums/DrumEditWindow.h"
#include "platform/dialogs/modal.h"

void RunDrumEditor(DocumentState& doc, PlayInfoEdit& settings, QWidget* owner) {
    DrumEdit edit(doc, settings);
    edit.Form_Load();
    鼓点编辑界面 window(edit, owner);
    plat::execModal(window);
}
