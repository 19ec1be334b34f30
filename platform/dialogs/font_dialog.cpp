// The font dialog on QFontDialog, or the script's answer in tests.
#include "platform/dialogs/font_dialog.h"

#include <QFontDialog>
#include <cmath>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/modal.h"
#include "platform/numeric/numeric.h"

namespace plat {

std::optional<FontChoice> fontDialog(const FontDialogRequest& request) {
    if (auto answer =
            scriptedAnswer<std::optional<FontChoice>>({DialogKind::Font, request.font.face, 0, u"", request}))
        return *answer;

    const FontChoice& in = request.font;
    QFont initial(QString::fromStdU16String(in.face));
    // Zero or less leaves Qt's default size; 105 sets 10.5 points.
    if (in.pointSizeTenths > 0) initial.setPointSizeF(in.pointSizeTenths / 10.0);
    // QFont takes weights from 1 to 1000 only, so a 0 becomes 1.
    initial.setWeight(QFont::Weight(std::clamp(in.weight, 1, 1000)));
    initial.setItalic(in.italic);
    initial.setUnderline(in.underline);
    initial.setStrikeOut(in.strikeOut);
    QFontDialog dialog(initial, widgetOf(request.owner));
    if (execModal(dialog) != QDialog::Accepted) return std::nullopt;

    QFont chosen = dialog.selectedFont();
    // Copied first so that the colour, which nothing below sets, comes back with the answer.
    FontChoice out = in;
    out.face = chosen.family().toStdU16String();
    out.pointSizeTenths = static_cast<int32_t>(roundEven(chosen.pointSizeF() * 10));
    out.weight = chosen.weight();
    out.italic = chosen.italic();
    // Without effects both come back false, even when the request's font had them set.
    out.underline = request.effects && chosen.underline();
    out.strikeOut = request.effects && chosen.strikeOut();
    // The dialog is not told the limits, so the choice is pulled into them afterwards: with
    // minSize 8, a choice of 7.5 points (75) becomes 80.
    if (request.minSize > 0 || request.maxSize > 0) {
        int32_t lo = request.minSize * 10, hi = request.maxSize > 0 ? request.maxSize * 10 : INT32_MAX;
        // The inner max keeps the clamp's bounds in order: with minSize 10 and maxSize 8, both
        // become 100.
        out.pointSizeTenths = std::clamp(out.pointSizeTenths, lo, std::max(lo, hi));
    }
    return out;
}

}  // namespace plat
