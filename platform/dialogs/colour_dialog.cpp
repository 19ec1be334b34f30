// The colour dialog on QColorDialog, or the script's answer in tests.
#include "platform/dialogs/colour_dialog.h"

#include <QColorDialog>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/modal.h"

namespace plat {
namespace {

QColor qtColour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

uint32_t bgrOf(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

}  // namespace

std::optional<ColourDialogAnswer> colourDialog(const ColourDialogRequest& request) {
    if (auto answer =
            scriptedAnswer<std::optional<ColourDialogAnswer>>({DialogKind::Colour, u"", 0, u"", request}))
        return *answer;

    // Qt keeps one set of custom colours for the process: load ours, read them back.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, qtColour(request.custom[static_cast<size_t>(i)]));
    QColorDialog dialog(qtColour(request.initial), widgetOf(request.owner));
    if (execModal(dialog) != QDialog::Accepted) return std::nullopt;
    ColourDialogAnswer answer;
    for (int i = 0; i < 16; ++i) answer.custom[static_cast<size_t>(i)] = bgrOf(QColorDialog::customColor(i));
    answer.colour = bgrOf(dialog.selectedColor());
    return answer;
}

}  // namespace plat
