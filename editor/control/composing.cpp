/*
 * Turns the input method's open composition into the values the view draws: the text and its
 * place, a font scaled to the zoom, the ink and the marked stretches.
 */
#include "editor/control/composing.h"

#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/document_state.h"
#include "editor/layout/measure.h"
#include "platform/fonts/fonts.h"
#include "platform/gdi/gdi_types.h"
#include "platform/ime/ime.h"
#include "platform/numeric/numeric.h"

std::optional<EditArea::Composing> ComposingAtCaret(DocumentState& d, AboutSendMsg& status,
                                                    const aPosXy& caret) {
    const plat::Composition composition = plat::compositionOf(d.EditHwnd);
    if (composition.text.empty() || d.SendMsgInfo.cInputState == LpxState) return std::nullopt;
    const StdFont font = status.TextInputFont(composition.text);
    // The log height is negated to give a positive size, which grows in step with nScale.
    const double em = -PointsToLogHeight(d, font.Size) * double(d.PageInfo.nScale);
    EditArea::Composing shown;
    shown.text = QString::fromStdU16String(composition.text);
    if (composition.cursorShown) shown.cursor = composition.cursor;
    shown.at = QPoint(plat::toInt32(caret.X), plat::toInt32(caret.Y));
    shown.font =
        plat::qtFont(font.Name, plat::toInt32(em), font.Weight, font.Italic, true, font.Strikethrough);
    // A negative index becomes a huge size_t and fails the same test as one past the end, so both
    // give black. The mask keeps the low 24 bits of the table's colour.
    const auto ink = static_cast<size_t>(d.SendMsgInfo.cf);
    shown.ink = ink < d.ColorTbl.size() ? plat::gdi::toQColor(d.ColorTbl[ink] & 0xFFFFFF) : QColor(Qt::black);
    // A mark without a colour of its own stays without one instead of turning black.
    auto colour = [](std::optional<uint32_t> rgb) -> std::optional<QColor> {
        if (!rgb) return std::nullopt;
        return QColor::fromRgb(*rgb);
    };
    for (const plat::CompositionMark& mark : composition.marks)
        shown.marks.push_back({mark.start, mark.length, colour(mark.ink), colour(mark.background)});
    return shown;
}
