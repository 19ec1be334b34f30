// Which items of the Edit, Settings and symbol menus can be used: decided
// from fresh queries of the editor when a menu drops down. An Edit shortcut
// asks the same questions when it is pressed, so it works whenever its item
// would be enabled, whatever the menu showed when it was last open.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "editor/control/VOVudi.h"
#include "program/commands/symbol_table.h"
#include "program/window/MainForm.h"

namespace {

// Watches the keys about to be matched against the window's shortcuts.
class EditShortcutWatch : public QObject {
  public:
    explicit EditShortcutWatch(MainForm& form) : QObject(&form), form_(form) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &form_) return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* item : {form_.Undo, form_.ReDo, form_.WordCut, form_.CopyWord, form_.WordPaste,
                              form_.WordDel, form_.SelAll}) {
            if (item->shortcut() == pressed) {
                form_.EditShortcutPressed();
                break;
            }
        }
        return false;
    }

  private:
    MainForm& form_;
};

}  // namespace

void MainForm::BuildMenuEnabling() {
    connect(FileEdit, &QMenu::aboutToShow, this, [this] { FileEdit_Click(); });
    connect(Setting, &QMenu::aboutToShow, this, [this] { Setting_Click(); });
    connect(Common, &QMenu::aboutToShow, this, [this] { Common_Click(); });
    connect(YueQi, &QMenu::aboutToShow, this, [this] { YueQi_Click(); });
    new EditShortcutWatch(*this);
}

void MainForm::FileEdit_Click() {
    Undo->setEnabled(VOVudi1->CanUndo());
    ReDo->setEnabled(VOVudi1->CanRedo());
    WordCut->setEnabled(VOVudi1->CanCut());
    CopyWord->setEnabled(VOVudi1->CanCopy());
    WordPaste->setEnabled(VOVudi1->PasteOffered());
    WordDel->setEnabled(VOVudi1->CanDel());
    SelAll->setEnabled(VOVudi1->InputState() != LpxState);
}

// The alignment items apply to notation and lyrics; in brace input the
// target-line captions stay as they were.
void MainForm::Setting_Click() {
    const bool brace = VOVudi1->InputState() == LpxState;
    for (QAction* item : {LINE999->menuAction(), LINE888->menuAction(), YGYCPos}) item->setEnabled(!brace);
    if (brace) return;
    auto label = [](std::array<QAction*, 2>& items, int32_t line) {
        items[0]->setText(line >= 0 ? QStringLiteral("目标行：") + QString::number(line) : QStringLiteral("目标行：无"));
        items[1]->setEnabled(line >= 0);
    };
    label(Mydq, VOVudi1->CPdqLine());
    label(MyXjdq, VOVudi1->XjdqLine());
}

// While the music plays the lock holds the items off.
void MainForm::EditShortcutPressed() {
    if (locked_.empty()) FileEdit_Click();
}

namespace {

void enableSymbols(std::span<const SymbolEntry> menu, std::map<std::u16string, QAction*>& entries,
                   std::map<std::u16string, std::vector<QAction*>>& items, bool brace, int32_t selLength) {
    auto apply = [&](QAction* action, SymbolEnable rule) {
        action->setEnabled(SymbolEnabled(rule, brace, selLength, action->isEnabled()));
    };
    for (const SymbolEntry& entry : menu) {
        if (!entry.name) continue;
        apply(entries.at(entry.name), entry.enable);
        const std::vector<QAction*>& actions = items.at(entry.array);
        for (size_t i = 0; i < entry.items.size(); ++i) apply(actions[i], entry.items[i].enable);
    }
}

}  // namespace

void MainForm::Common_Click() {
    enableSymbols(CommonMenu(), SymbolEntries, SymbolItems, VOVudi1->InputState() == LpxState,
                  VOVudi1->SelLength());
}

void MainForm::YueQi_Click() {
    enableSymbols(YueQiMenu(), SymbolEntries, SymbolItems, VOVudi1->InputState() == LpxState,
                  VOVudi1->SelLength());
}
