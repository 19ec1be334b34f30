// The input box on QInputDialog, or the script's answer in tests.
#include "platform/dialogs/input_box.h"

#include <QApplication>
#include <QInputDialog>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/modal.h"

namespace plat {

// Cancelling and accepting an empty line give the same "", so a caller cannot tell them apart.
std::u16string inputBox(const std::u16string& prompt, const std::u16string& title,
                        const std::u16string& defaultText) {
    // Tests must queue a std::u16string: a bare u"..." literal would be stored as a pointer and
    // fail the type check.
    if (auto answer = scriptedAnswer<std::u16string>({DialogKind::InputBox, prompt, 0, title, defaultText}))
        return *answer;

    // No owner is passed in, so the active window, if there is one, becomes the parent.
    QInputDialog box(QApplication::activeWindow());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title.empty() ? QStringLiteral("Sorvela") : QString::fromStdU16String(title));
    box.setLabelText(QString::fromStdU16String(prompt));
    box.setTextValue(QString::fromStdU16String(defaultText));
    if (execModal(box) != QDialog::Accepted) return {};
    return box.textValue().toStdU16String();
}

}  // namespace plat
