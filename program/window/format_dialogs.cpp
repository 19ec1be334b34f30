// The Setting menu's dialogs for the page, the paragraphs and the spacing of
// the selected characters.
#include "editor/control/VOVudi.h"
#include "program/dialogs/FontExSeting.h"
#include "program/dialogs/PageSeting.h"
#include "program/dialogs/PartSeting.h"
#include "program/window/MainForm.h"

void MainForm::UserSetPage_Click() {
    if (!PageSetingForm) PageSetingForm = new PageSeting(this);
    PageSetingForm->Show(VOVudi1->hwnd());
}

void MainForm::UserSetPart_Click() {
    if (!PartSetingForm)
        PartSetingForm = new PartSeting(this, [this](int32_t alignment) { ShowAlignment(alignment); });
    PartSetingForm->Show(VOVudi1->hwnd());
}

void MainForm::munFontExSeting_Click() {
    if (!FontExSetingForm) FontExSetingForm = new FontExSeting(this);
    FontExSetingForm->Show(VOVudi1->hwnd(), WinProc.ScreenDpi, VOVudi1->CanShuPaiWord());
}
