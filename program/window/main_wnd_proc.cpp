#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "button/control/Button.h"
#include "editor/control/VOVudi.h"
#include "editor/document/tables.h"
#include "platform/window/messages.h"
#include "program/status/conversions.h"
#include "program/status/status_texts.h"
#include "program/window/MainForm.h"
#include "tools/records/Enums.h"

namespace {

constexpr uint32_t EM_LINESCROLL = 0xB6;

// Redraws a button's latch only when it changes: records follow every caret move.
void setDown(Button* button, bool down) {
    if (button->ButtonDown() != down) button->ButtonDown(down);
}

int32_t valueAt(plat::LParam lParam) { return lParam ? *reinterpret_cast<const int32_t*>(lParam) : 0; }

// Shows a text in an editable box with its list entry made current, matched
// as the box itself matches (letter case aside), so that the focus leaving the
// box or its list closing finds no other entry to report as chosen.
void showInBox(QComboBox* box, const QString& text) {
    const int entry = box->findText(text, Qt::MatchFixedString);
    box->setCurrentIndex(entry);
    if (entry < 0) box->setEditText(text);
}

}  // namespace

plat::LResult MainForm::MainWndProc(plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam) {
    switch (msg) {
        case plat::WM_NCACTIVATE: {
            int32_t zero = 0;
            plat::sendMessage(VOVudi1->hwnd(), wParam ? plat::WM_SETFOCUS : EM_KillCaret, 0,
                              reinterpret_cast<plat::LParam>(&zero));
            break;
        }
        case EM_SendMsg:
            if (lParam) ShowStatus(*reinterpret_cast<const aSendMsg*>(lParam));
            break;
        case EM_SetScrollBars:
            VOVudi1->ScrollBars(valueAt(lParam));
            break;
        case EM_ReShowForm:
            ReShowForm();
            break;
        case EM_RunPre:
            ShowProgress(QString::fromStdU16String(ProgressText(valueAt(lParam))));
            break;
        case EM_PlayInfo:
            if (wParam == 0 || wParam == 1) EnableCtrl(wParam == 1);
            break;
        case EM_Command_CustomWord:
            CustomWord_Click();
            break;
        case EM_OnWord:
            ShowInfo(wParam == 1 ? ExtralValCombo->currentText().toStdU16String() : std::u16string());
            break;
        case EM_SetHwColor: {
            int32_t colour = 0;
            if (WinProc.ComDlg->VBChooseColor(colour, true, false, true, hWnd_, 0))
                plat::sendMessage(VOVudi1->hwnd(), EM_SetHwColor, 0, reinterpret_cast<plat::LParam>(&colour));
            break;
        }
        default:
            break;
    }
    return plat::callWindowProc(WinProc.OldMainProc, hwnd, msg, wParam, lParam);
}

plat::LResult MainForm::RichBoxWndProc(plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam,
                                       plat::LParam lParam) {
    if (msg == plat::WM_MOUSEWHEEL) {
        const int32_t delta = HiWord(int32_t(wParam));
        if (delta == -120 || delta == 120) plat::sendMessage(hwnd, EM_LINESCROLL, 0, delta < 0 ? 1 : -1);
    } else if (msg == EM_LINESCROLL) {
        QScrollBar* bar = RichTextBox1->verticalScrollBar();
        bar->setValue(bar->value() + int(lParam));
    }
    return plat::callWindowProc(WinProc.OldRichBoxProc, hwnd, msg, wParam, lParam);
}

// Drawn at once, and only when it changes: the printing or reading that
// reports it keeps the event loop from running until it ends.
void MainForm::ShowProgress(const QString& text) {
    if (StatusBar1[0]->text() == text) return;
    StatusBar1[0]->setText(text);
    StatusBar1[0]->repaint();
}

// Shows the editor's status record: status bar, font panel, input-mode menu,
// attached-mark list and alignment buttons.
void MainForm::ShowStatus(const aSendMsg& status) {
    WinProc.EditStatus = status;
    const StatusTexts texts = StatusTextsOf(status, WinProc.ScreenDpi);
    for (int i = 0; i < kStatusPanels; ++i)
        if (!texts.panels[i].empty()) StatusBar1[i]->setText(QString::fromStdU16String(texts.panels[i]));
    if (status.cInputState == JpState) OptJpGc[0]->setChecked(true);
    if (status.cInputState == GcState) OptJpGc[1]->setChecked(true);
    StatusBar1[4]->setToolTip(QString::fromStdU16String(kInputStateTip));

    if (texts.fontName) showInBox(cmbFontName, QString::fromStdU16String(*texts.fontName));
    const StdFont& font = status.StdFont;
    const bool flags[] = {font.Bold, font.Italic, font.Underline, font.Strikethrough};
    for (int i = 0; i < 4; ++i) setDown(CmdFont[i], flags[i]);
    showInBox(CmbFontSize, QString::fromStdU16String(texts.fontSize));

    CmdFrColor->ForeColor(VOVudi1->GetColorLng(status.cf));
    // The background button draws ARGB; the colour table holds 0xAABBGGRR.
    CmdBkColor->BackColor(status.cb == -1 ? RgbToArgb(255, kPanelColour)
                                          : int32_t(SwapRedBlue(uint32_t(VOVudi1->GetColorLng(status.cb)))));

    for (QAction* item : InputStateItems) item->setChecked(false);
    const int stateItem = status.cInputState == JpState    ? 0
                          : status.cInputState == GcState  ? 1
                          : status.cInputState == LpxState ? 3
                                                           : -1;
    if (stateItem >= 0) InputStateItems[stateItem]->setChecked(true);

    ExtralValCombo->clear();
    for (const MarkListItem& item : MarkListItems(status, WinProc.ExtralWordNames))
        ExtralValCombo->addItem(QString::fromStdU16String(item.text), int(item.slot));
    if (WinProc.OpenedFromCmdLine)
        ExtralValCombo->setCurrentIndex(-1);
    else if (ExtralValCombo->count() > 0)
        PickExtralItem(ExtralValCombo->count() - 1);
    WinProc.OpenedFromCmdLine = false;
    if (ExtralValCombo->currentText().isEmpty()) {
        ShowInfo(u"");
        RichTextBox1->clear();
    }
    if (std::all_of(status.SelIndexType.begin(), status.SelIndexType.end(),
                    [](int16_t t) { return t == 0; })) {
        for (Button* button : CmdChangExtralValue) button->Enabled(false);
        CmdDelExtralWd->Enabled(false);
    }

    // An alignment without a button (-1, or above the six) releases them all.
    const int alignment = status.PartAlignment;
    if (alignment == -1 || alignment >= 0) ShowAlignment(alignment);
}

void MainForm::ShowAlignment(int32_t alignment) {
    for (int i = 0; i < int(CmdFoamatDq.size()); ++i) setDown(CmdFoamatDq[i], i == alignment);
}
