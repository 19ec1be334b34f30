// The main window with a document typed into its editor, a tap on the
// editor's window that records the records the dialogs send (and may answer
// their requests with a record of the test's own), and a way to work a
// modal dialog while it is open.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/main_form_fixture.h"
#include "tools/records/Enums.h"

namespace format_dialog_test {

// Records the set messages; answers a get message from the record given
// for it, or passes it on to the editor.
struct EditorTap {
    explicit EditorTap(VOVudi& editor) : hwnd(editor.hwnd()) {
        previous =
            plat::setWindowProc(hwnd, [this](plat::Hwnd h, uint32_t msg, plat::WParam w, plat::LParam l) {
                switch (msg) {
                    case EM_GetPageSeting:
                        if (page) return reinterpret_cast<plat::LResult>(&*page);
                        break;
                    case EM_GetPartInfo:
                        if (part) return reinterpret_cast<plat::LResult>(&*part);
                        break;
                    case EM_GetFontExInfo:
                        if (spacing) return reinterpret_cast<plat::LResult>(&*spacing);
                        break;
                    case EM_SetPageSeting:
                        pages.push_back(*reinterpret_cast<const AboutPageInfo*>(l));
                        break;
                    case EM_SetPartInfo:
                        parts.push_back(*reinterpret_cast<const aPartInfo*>(l));
                        break;
                    case EM_SetFontExInfo:
                        spacings.push_back(*reinterpret_cast<const FontExInfo*>(l));
                        break;
                }
                return plat::callWindowProc(previous, h, msg, w, l);
            });
    }
    ~EditorTap() { plat::setWindowProc(hwnd, previous); }
    EditorTap(const EditorTap&) = delete;
    EditorTap& operator=(const EditorTap&) = delete;

    plat::Hwnd hwnd;
    plat::WindowProcRef previous;
    std::optional<AboutPageInfo> page;
    std::optional<aPartInfo> part;
    std::optional<FontExInfo> spacing;
    std::vector<AboutPageInfo> pages;
    std::vector<aPartInfo> parts;
    std::vector<FontExInfo> spacings;
};

// Runs open(), which shows a modal dialog, and works the dialog with
// work() once it is up. A dialog that work() leaves open is cancelled and
// the test fails.
template <class Dialog>
void whileOpen(const std::function<void()>& open, const std::function<void(Dialog&)>& work) {
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog open";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        work(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
    open();
}

// Opens a dialog with open(), works it with work() and presses its OK button.
template <class Dialog>
void okAfter(const std::function<void()>& open, QPushButton* Dialog::*ok,
             const std::function<void(Dialog&)>& work) {
    whileOpen<Dialog>(open, [&](Dialog& dialog) {
        work(dialog);
        (dialog.*ok)->click();
    });
}

// Replaces a box's text as the user would: select all, then type or delete.
inline void retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    box->del();
    box->insert(text);
}

class FormatDialogTest : public main_form_test::MainFormTest {
  protected:
    // Types text into the editor at the caret.
    static void type(MainForm& form, const std::u16string& text) {
        for (char16_t c : text) plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, c, 0);
    }
    static void select(MainForm& form, int32_t start, int32_t length) {
        form.VOVudi1->SelStart(start);
        form.VOVudi1->SelLength(length);
    }
};

}  // namespace format_dialog_test
