// The caret: where it stands for the caret word, its line, page, zoom and the
// scroll position, and showing it on the control's window.
#include "platform/caret/caret.h"

#include <algorithm>

#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"
#include "editor/render/draw_edit_win.h"
#include "platform/numeric/numeric.h"

namespace {

constexpr float ExtraHeight = 4;
constexpr float Width = 2;
constexpr float InsertWidth = 1;

}  // namespace

aPosXy DrawEditWin::CalcCaretPos() const {
    const int32_t words = std::min(d.FileInfo.WordCount, static_cast<int32_t>(d.WordInfo.size()));
    if (words <= 0 || d.LineCount <= 0) return {};
    const int32_t caret = std::clamp(d.m_selstart, 0, words - 1);
    // At a wrapped line's end the caret follows the word before it.
    const bool afterPrevious = d.CaretAtLineEnd != VbFalse && caret >= 1 &&
                               d.WordInfo[static_cast<size_t>(caret)].IsJpGcCtl != KindPartEnd;
    const int32_t r = afterPrevious ? caret - 1 : caret;
    const aWordInfo& ref = d.WordInfo[static_cast<size_t>(r)];
    const float edge = afterPrevious ? ref.Right : ref.Left;
    const aLineInfo& line = d.LineList.at(static_cast<size_t>(LineOfWord(d, r)));
    const double s = scale();
    const double gapX = d.ScrollInfo.PageSpaceX();
    const double gapY = d.ScrollInfo.PageSpaceY();
    aPosXy box;
    box.X = static_cast<float>(edge * s + d.ScrollInfo.FristPageScrollX().toDouble() + gapX);
    box.Y = static_cast<float>(ref.Top * s + (s * d.PageHeightPx + gapY) * PageOfWord(d, r) + gapY +
                               d.ScrollInfo.FristPageScrollY().toDouble());
    box.H = static_cast<float>((line.Bottom - line.Top) * s + ExtraHeight);
    box.W = d.InsertKeyOn ? InsertWidth : Width;
    return box;
}

void DrawEditWin::ShowEditCaret() {
    CaretPos = CalcCaretPos();
    plat::createCaret(d.EditHwnd, plat::toInt32(CaretPos.W), plat::toInt32(CaretPos.H));
    plat::setCaretPos(plat::toInt32(CaretPos.X), plat::toInt32(CaretPos.Y));
    // Once by the selection and once by the input state, as a hidden caret counts.
    const auto showIf = [this](bool shown) {
        if (shown)
            plat::showCaret(d.EditHwnd);
        else
            plat::hideCaret(d.EditHwnd);
    };
    showIf(d.m_sellength == 0);
    showIf(d.SendMsgInfo.cInputState != LpxState);
}
