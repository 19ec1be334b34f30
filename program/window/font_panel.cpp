// The font panel's commands: font name and size (Chinese size names
// included), bold, italic, underline and strike-out, the text colour from the
// colour dialog and the character background from the swatch popup.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "button/control/Button.h"
#include "editor/control/VOVudi.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "platform/dialogs/dialogs.h"
#include "platform/numeric/numeric.h"
#include "program/dialogs/word_bk_colour.h"
#include "program/layout/twips.h"
#include "program/panels/panel_tables.h"
#include "program/status/conversions.h"
#include "program/window/MainForm.h"
#include "program/window/event_hook.h"

namespace {

// The colour-table value of an opaque OLE colour.
uint32_t opaque(int32_t ole) { return 0xFF000000u | (uint32_t(ole) & 0xFFFFFF); }

// Runs a box's command when the user chooses an entry or presses Enter. An
// editable box reports one Enter twice (as pressed and as the edit finished),
// and reports its text again when it loses the focus, which each command
// hands to the editor: one choice runs the command once, or the same format
// would go in as two undo steps. The second report comes after a message the
// command shows is closed, so the choice ends only once the command is done.
// A box that keeps its list as it is reports an Enter over a text of no entry,
// or over an emptied box, only as its line's.
void onChosen(QComboBox* box, std::function<void()> run) {
    auto handled = std::make_shared<bool>(false);
    auto once = [box, handled, run = std::move(run)] {
        if (*handled) return;
        *handled = true;
        run();
        QTimer::singleShot(0, box, [handled] { *handled = false; });
    };
    QObject::connect(box, &QComboBox::activated, box, once);
    if (box->insertPolicy() == QComboBox::NoInsert)
        QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, box, once);
}

// Runs the box's key-release command for a key pressed in the box: not for
// the Enter that chose a size, whose press was the whole command, nor for a
// key pressed elsewhere and let go here.
void onKeyUpAfterPress(QComboBox* box, std::function<void()> run) {
    auto down = std::make_shared<std::set<int>>();
    OnEvent(box->lineEdit(), QEvent::KeyPress, [down](QEvent* event) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) down->insert(key);
    });
    OnEvent(box->lineEdit(), QEvent::KeyRelease, [down, run = std::move(run)](QEvent* event) {
        if (down->erase(static_cast<QKeyEvent*>(event)->key()) > 0) run();
    });
}

// Bold, italic, underline and strike-out, in the order of the style buttons.
using StyleSetter = void (VOVudi::*)(bool);
const std::array<StyleSetter, 4> kStyleSetters{&VOVudi::SelFontBold, &VOVudi::SelFontItalic,
                                               &VOVudi::SelFontUnderline, &VOVudi::SelFontStrikeOut};

}  // namespace

void MainForm::cmbFontName_Click() {
    VOVudi1->SelFontName(cmbFontName->currentText().toStdU16String());
    VOVudi1->SetFocus();
}

// A size name gives its points to the input font, fractions kept ("五号" 10.5),
// and rounded to the selected characters. The box and the bar then show the
// size as chosen, reported once it is all set. What the key releases sized
// on the way goes first, so the size chosen is one undo step; a text that
// names no size a letter can have leaves the song and the size as they were.
void MainForm::CmbFontSize_Click() {
    const std::u16string typed = CmbFontSize->currentText().toStdU16String();
    const std::optional<float> size = TypedFontSize(typed);
    {
        const AboutSendMsg::Action chosen(VOVudi1->sendMsg());
        TakeBackSizeTyping();
        if (size) {
            VOVudi1->SelFontSize(plat::toInt16(*size));
            WinProc.EditStatus.StdFont.Size = *size;
            VOVudi1->sendMsg().SetInputFontSize(*size);
        }
        VOVudi1->sendMsg().SendStatus();
    }
    if (!size)
        plat::msgBox(u"无法使用字号“" + typed + u"”：请输入 1 到 512 之间的磅值，或选择列表中的字号。",
                     plat::MbIconExclamation);
    VOVudi1->SetFocus();
}

// Every key release sends the number typed so far ("1" on the way to "12"); a
// text that is no size yet (a size name being typed, a box emptied) or no
// size a letter can have sends nothing, so no empty step enters the undo log.
void MainForm::CmbFontSize_KeyUp() {
    const double points = plat::roundEven(plat::vbVal(CmbFontSize->currentText().toStdU16String()));
    if (!IsFontSize(points)) return;
    if (!sizeTyping_) {
        UndoRedo& log = VOVudi1->undoRedo();
        log.EndPendingStep();
        sizeTyping_ = SizeTyping{log.StepIndex, VOVudi1->document().SendMsgInfo.StdFont.Size};
    }
    VOVudi1->SelFontSize(int16_t(points));
}

void MainForm::TakeBackSizeTyping() {
    if (!sizeTyping_) return;
    VOVudi1->undoRedo().TakeBack(sizeTyping_->step);
    VOVudi1->sendMsg().SetInputFontSize(sizeTyping_->inputSize);
    sizeTyping_.reset();
}

void MainForm::CmdFont_Click(int Index) {
    const StyleSetter set = kStyleSetters.at(size_t(Index));
    (VOVudi1->*set)(CmdFont[size_t(Index)]->ButtonDown());
    VOVudi1->SetFocus();
}

void MainForm::CmdFrColor_Click() {
    int32_t colour = int32_t(VOVudi1->SelForeColor() & 0xFFFFFF);
    if (!WinProc.ComDlg->VBChooseColor(colour, true, false, true, hWnd_, 0)) return;
    VOVudi1->SelForeColor(opaque(colour));
    CmdFrColor->ForeColor(colour);
}

// The popup opens afresh at the button's right edge, two and a half button
// heights below its top counted from the window's outer corner, which puts it
// just under the button.
void MainForm::CmdBkColor_Click() {
    delete WordBkColorForm.data();
    const ButtonSpec* button = nullptr;
    for (const auto& [spec, control] : buttons_)
        if (control == CmdBkColor) button = spec;
    const int32_t dpi = WinProc.ScreenDpi;
    const TwipsRect& panel = layout.FaceFrame[0].rect;
    const float left =
        float(button->left) + float(panel.Left) + float(PixelsToTwips(x(), dpi)) + float(button->width);
    const float top =
        float(button->top) + float(panel.Top) + float(PixelsToTwips(y(), dpi)) + 2.5f * float(button->height);
    WordBkColorForm = new FrmSetWordBkColor(this, dpi, [this](int Index) { SetWordBkColor(Index); });
    WordBkColorForm->GetXy(plat::toInt32(left) / 15, plat::toInt32(top) / 15);
    WordBkColorForm->Form_Load();
}

// The button shows the applied ARGB colour, or the panel's own colour
// (transparent) for no background; the editor takes colour-table values.
void MainForm::SetWordBkColor(int Index) {
    const uint32_t applied = BkSwatches().at(size_t(Index)).applied;
    CmdBkColor->BackColor(Index == kNoBkSwatch ? kPanelColour : int32_t(applied));
    VOVudi1->SelWordBkColor(SwapRedBlue(applied));
}

void MainForm::BuildFontPanel() {
    onChosen(cmbFontName, [this] { cmbFontName_Click(); });
    onChosen(CmbFontSize, [this] { CmbFontSize_Click(); });
    onKeyUpAfterPress(CmbFontSize, [this] { CmbFontSize_KeyUp(); });
    // Sizes tried by key releases and left with the focus stay as they are.
    OnEvent(CmbFontSize->lineEdit(), QEvent::FocusOut, [this](QEvent*) { sizeTyping_.reset(); });
    for (int i = 0; i < int(CmdFont.size()); ++i)
        CmdFont[size_t(i)]->events.Click = [this, i] { CmdFont_Click(i); };
    CmdFrColor->events.Click = [this] { CmdFrColor_Click(); };
    CmdBkColor->events.Click = [this] { CmdBkColor_Click(); };
}
