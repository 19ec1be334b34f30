#include "editor/music/settings/RunPlaySettings.h"

#include "editor/music/settings/SetPlayInfo.h"
#include "platform/dialogs/modal.h"

bool RunPlaySettings(DocumentState& doc, QWidget* owner, std::function<void()> applyMeter,
                     const DrumEditorRun& drumEditor, bool drumsFirst) {
    PlayInfoEdit edit(doc, std::move(applyMeter));
    edit.Form_Load();
    if (drumsFirst) {
        if (!edit.CmdDrumEdit_Click()) return false;
        if (drumEditor) drumEditor(edit);
    }
    SetPlayInfo window(edit, owner);
    // 编辑>> ends the window's run keeping its state; after the drum editor
    // the same window runs again, once, as the user left it.
    for (;;) {
        const int outcome = plat::execModal(window);
        if (outcome != SetPlayInfo::EditDrums) return outcome == SetPlayInfo::Committed;
        if (drumEditor) drumEditor(edit);
    }
}
