// The message box on QMessageBox, shown by msgBox in every process that
// loads the widgets library.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/dialogs/modal.h"
#include "platform/dialogs/msg_box_backend.h"

namespace plat {
namespace {

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

// Indexed by the button bits of the style (0 to 5).
const ButtonSet kButtonSets[] = {
    {QMessageBox::Ok, QMessageBox::Ok},
    {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
    {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::NoButton},
    {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
    {QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton},
    {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel},
};

QMessageBox::Icon iconOf(int style) {
    // Indexed by the icon bits of the style: none, critical, question, exclamation, information.
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical,
                                                  QMessageBox::Question, QMessageBox::Warning,
                                                  QMessageBox::Information};
    const int index = (style & 0x70) >> 4;
    return index < 5 ? icons[index] : QMessageBox::NoIcon;
}

MsgBoxResult resultOf(QMessageBox::StandardButton button) {
    static constexpr std::pair<QMessageBox::StandardButton, MsgBoxResult> results[] = {
        {QMessageBox::Ok, IdOk},         {QMessageBox::Abort, IdAbort}, {QMessageBox::Retry, IdRetry},
        {QMessageBox::Ignore, IdIgnore}, {QMessageBox::Yes, IdYes},     {QMessageBox::No, IdNo},
    };
    for (const auto& [b, result] : results) {
        if (b == button) return result;
    }
    // Cancel, and a box closed without a button.
    return IdCancel;
}

MsgBoxResult showMessageBox(const std::u16string& text, int style, const std::u16string& title,
                            const std::vector<std::u16string>& buttonNames) {
    // Unknown button bits fall back to a plain OK box rather than no button at all.
    const int set = style & 0x0F;
    const ButtonSet& buttons = kButtonSets[set < 6 ? set : 0];
    QMessageBox box(iconOf(style),
                    title.empty() ? QStringLiteral("Sorvela") : QString::fromStdU16String(title),
                    QString::fromStdU16String(text), buttons.buttons, QApplication::activeWindow());
    if (buttons.escape != QMessageBox::NoButton) box.setEscapeButton(buttons.escape);
    // The buttons stand in the order of the style's name, whatever the platform's order.
    static constexpr QMessageBox::StandardButton kOrder[] = {
        QMessageBox::Ok,    QMessageBox::Yes,    QMessageBox::No,    QMessageBox::Abort,
        QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Cancel};
    size_t named = 0;
    for (QMessageBox::StandardButton b : kOrder)
        if ((buttons.buttons & b) && named < buttonNames.size())
            box.button(b)->setText(QString::fromStdU16String(buttonNames[named++]));
    execModal(box);
    return resultOf(box.standardButton(box.clickedButton()));
}

[[maybe_unused]] const bool kShown = (setMsgBoxBackend(&showMessageBox), true);

}  // namespace
}  // namespace plat
