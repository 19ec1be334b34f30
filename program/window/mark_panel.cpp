// The attached-mark panel: the list of the caret character's marks, the
// buttons each picked mark enables, and deleting the picked mark.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <array>
#include <functional>

#include "button/control/Button.h"
#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/messages.h"
#include "program/panels/mark_panel_tables.h"
#include "program/status/status_texts.h"
#include "program/window/MainForm.h"
#include "tools/records/Enums.h"

namespace {

// Hands every typed character of a widget to a key-press handler, which may
// drop it by setting it to 0.
class KeyPressFilter : public QObject {
  public:
    // The parent owns the filter, so it is deleted together with the widget it watches.
    KeyPressFilter(QObject* parent, std::function<void(int16_t&)> onKey)
        : QObject(parent), onKey_(std::move(onKey)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the first UTF-16 unit of the key's text is passed on. Units above 0x7FFF turn
        // negative in 16 bits (0x8000 becomes -32768) but stay nonzero, so they do not count as
        // dropped. Keys without text, such as the arrows, bypass the handler and reach the widget
        // as usual.
        int16_t ascii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ascii = 13;
        else if (!key->text().isEmpty())
            ascii = int16_t(key->text().at(0).unicode());
        else
            return false;
        onKey_(ascii);
        // Returning true stops the event, so a character the handler set to 0 never reaches the
        // widget.
        return ascii == 0;
    }

  private:
    std::function<void(int16_t&)> onKey_;
};

// Marks spanning characters, deleted as a pair by the control.
bool DeletesAsPair(int32_t type) {
    // CmdDelExtralWd_Click picks the delete message by this list: type 72 goes out as
    // EM_DelAreaExtralStr, type 73 as EM_DelExtralStr.
    static constexpr int32_t kPairTypes[] = {72, 74, 89, 90, 91, 92, 121, 144, 146, 148, 150, 152};
    return std::find(std::begin(kPairTypes), std::end(kPairTypes), type) != std::end(kPairTypes);
}

}  // namespace

void MainForm::ConnectMarkPanel() {
    // `activated` fires for the user's choices only, not for setCurrentIndex; that is why
    // PickExtralItem calls the click handler itself.
    QObject::connect(ExtralValCombo, &QComboBox::activated, this, [this] { ExtralValCombo_Click(); });
    for (int i = 0; i < int(CmdChangExtralValue.size()); ++i)
        CmdChangExtralValue[i]->events.Click = [this, i] { CmdChangExtralValue_Click(i); };
    CmdDelExtralWd->events.Click = [this] { CmdDelExtralWd_Click(); };
    for (int i = 0; i < int(CmdInfo.size()); ++i) CmdInfo[i]->events.Click = [this, i] { CmdInfo_Click(i); };
    RichTextBox1->installEventFilter(
        new KeyPressFilter(RichTextBox1, [this](int16_t& KeyAscii) { RichTextBox1_KeyPress(KeyAscii); }));
}

// Rebuilds the list from the document, not from the last status record, so it also shows a change
// that was just made.
void MainForm::GetCurrIndexType() {
    std::array<int16_t, ExtralSlotCount> types{};
    const int32_t caret = VOVudi1->SelStart();
    // With the caret outside the text the types all stay 0 and no slot is queried.
    if (caret >= 0 && caret < VOVudi1->document().FileInfo.WordCount)
        for (int16_t slot = 0; slot < ExtralSlotCount; ++slot)
            types[size_t(slot)] = VOVudi1->ExtralType(caret, slot);
    ExtralValCombo->clear();
    const std::vector<MarkListItem> items = MarkListItems(types, WinProc.ExtralWordNames, MarkListing::Panel);
    for (const MarkListItem& item : items)
        ExtralValCombo->addItem(QString::fromStdU16String(item.text), int(item.slot));
    if (items.size() == ExtralSlotCount)
        plat::msgBox(u"一个字符只允许最多8个附加符号！", plat::MbIconInformation);
    // Picks the last entry. An empty list gives index -1, which clears the selection and switches
    // the panel's buttons off.
    PickExtralItem(ExtralValCombo->count() - 1);
}

void MainForm::PickExtralItem(int index) {
    ExtralValCombo->setCurrentIndex(index);
    ExtralValCombo_Click();
}

void MainForm::ExtralValCombo_Click() {
    const int picked = ExtralValCombo->currentIndex();
    const std::u16string name =
        picked < 0 ? std::u16string() : MarkNameOfItem(ExtralValCombo->currentText().toStdU16String());
    const int16_t type = MarkTypeOfName(WinProc.ExtralWordNames, name);
    // Without a recognised mark the previous type and slot remain, so handlers that use them must
    // first check that an item is picked.
    if (type != 0 && !name.empty()) {
        CurExtralType = type;
        // The slot travels as the item's data because a position in the list need not equal the
        // slot number.
        CurExtralSlot = int16_t(ExtralValCombo->itemData(picked).toInt());
    }
    const std::u16string key = MarkHelpKey(name);
    RichTextBox1->setPlainText(key.empty() ? QString() : QString::fromStdU16String(ReadHelpInfo(key)));

    // One character per button, '1' meaning enabled: 0 to 5 are the step buttons, 6 is delete and
    // 7 is CmdAboutModifie. "10000010" enables the first step button and delete.
    const std::u16string mask = name.empty() ? u"00000000" : GetExtralButtonMask(CurExtralType);
    // A mask that is too short disables the buttons it does not reach.
    auto enabled = [&mask](size_t i) { return i < mask.size() && mask[i] == u'1'; };
    for (size_t i = 0; i < CmdChangExtralValue.size(); ++i) CmdChangExtralValue[i]->Enabled(enabled(i));
    CmdDelExtralWd->Enabled(enabled(6));
    CmdAboutModifie->Enabled(enabled(7));
    VOVudi1->SetFocus();
}

std::u16string MainForm::GetExtralButtonMask(int32_t type) {
    // ButtonMaskOf calls back for the editor's state when a type's mask depends on it; answers are
    // plain numbers, with true as 1.
    return ButtonMaskOf(type, [this](MaskQuery query, int32_t queried) -> int {
        switch (query) {
            case MaskQuery::None:
                return 0;
            case MaskQuery::CanDelYY: {
                const int16_t whole = VOVudi1->CanDelYY();
                // Folds the editor's answer into three cases: 0 stays 0, 1 and 2 become 1, and
                // anything else becomes 2.
                return whole == 0 ? 0 : whole == 1 || whole == 2 ? 1 : 2;
            }
            case MaskQuery::CanDelAreaInfo:
                return VOVudi1->CanDelAreaInfo(queried);
            case MaskQuery::IsKhHuXianRight:
                return VOVudi1->IsKhHuXianRight();
            case MaskQuery::IsKhLingYingRight:
                return VOVudi1->IsKhLingYingRight();
            case MaskQuery::IsKHTFZRight:
                return VOVudi1->IsKHTFZRight();
            case MaskQuery::IsKfKhTFZRight:
                return VOVudi1->IsKfKhTFZRight();
            case MaskQuery::SelLengthTwoOrMore:
                return VOVudi1->SelLength() >= 2;
        }
        return 0;
    });
}

void MainForm::CmdDelExtralWd_Click() {
    const int picked = ExtralValCombo->currentIndex();
    if (picked < 0) return;
    if (CurExtralType == 38) {
        // The grace-note group goes as a whole; its item stays until the next status.
        VOVudi1->DelYY();
        VOVudi1->RefreshAll();
    } else {
        // Removing the item does not run the click handler, so CurExtralType still names the
        // deleted mark for the message below.
        ExtralValCombo->removeItem(picked);
        int32_t zero = 0;
        plat::sendMessage(VOVudi1->hwnd(),
                          DeletesAsPair(CurExtralType) ? EM_DelAreaExtralStr : EM_DelExtralStr,
                          plat::WParam(CurExtralType), reinterpret_cast<plat::LParam>(&zero));
    }
    // Moves on to the first mark left. With none left, -1 empties the help text and disables the
    // buttons.
    PickExtralItem(ExtralValCombo->count() > 0 ? 0 : -1);
}
