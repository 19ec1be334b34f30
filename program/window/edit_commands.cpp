// The Edit menu: the input mode, and the edit commands handed to the editor.
#include <QLabel>

#include "editor/control/VOVudi.h"
#include "platform/window/messages.h"
#include "program/window/MainForm.h"
#include "program/window/panel_frame.h"
#include "tools/records/Enums.h"

namespace {

constexpr int kBraceInput = 3;

}  // namespace

// Index is the position in InputStateItems. Index 2 has no case: its item is checked and the
// panels are enabled, but the editor's mode and the status text stay as they were.
void MainForm::InputState_Click(int Index) {
    for (QAction* item : InputStateItems) item->setChecked(false);
    InputStateItems[size_t(Index)]->setChecked(true);
    switch (Index) {
        case 0:
            VOVudi1->InputState(JpState);
            StatusBar1[4]->setText(QStringLiteral("简谱输入模式"));
            break;
        case 1:
            VOVudi1->InputState(GcState);
            StatusBar1[4]->setText(QStringLiteral("歌词输入模式"));
            break;
        case kBraceInput:
            // The selection is emptied while the previous mode is still set.
            VOVudi1->SelLength(0);
            VOVudi1->InputState(LpxState);
            StatusBar1[4]->setText(QStringLiteral("连谱线输入模式"));
            break;
        default:
            break;
    }
    // Staff braces take no character formatting and no symbols.
    const bool panels = Index != kBraceInput;
    // Set on every call, so choosing another mode enables again what the brace mode disabled.
    for (PanelFrame* frame : FaceFrame) frame->setEnabled(panels);
    TopFaceFrame->setEnabled(panels);
}

// The message carries the address of a local, valid only until this method returns, so the
// receiver must not keep it for later.
void MainForm::SendToEditor(uint32_t msg) {
    int32_t zero = 0;
    plat::sendMessage(VOVudi1->hwnd(), msg, 0, reinterpret_cast<plat::LParam>(&zero));
}

void MainForm::Undo_Click() {
    SendToEditor(EM_UNDO);
    VOVudi1->SetFocus();
}

void MainForm::ReDo_Click() {
    SendToEditor(EM_REDO);
    VOVudi1->SetFocus();
}

void MainForm::WordCut_Click() {
    SendToEditor(plat::WM_CUT);
    VOVudi1->SetFocus();
}

void MainForm::CopyWord_Click() {
    SendToEditor(plat::WM_COPY);
    VOVudi1->SetFocus();
}

void MainForm::WordPaste_Click() {
    SendToEditor(plat::WM_PASTE);
    VOVudi1->SetFocus();
}

// Unlike the other edit commands here, this one does not move the focus to the editor.
void MainForm::WordDel_Click() { SendToEditor(plat::WM_CLEAR); }

void MainForm::SelAll_Click() {
    VOVudi1->SelAll();
    VOVudi1->SetFocus();
}
