// Staff braces in brace input: inserting, pasting, recolouring, moving,
// cutting and deleting the focused brace, each one undo step. A focus index
// outside the list (after the last brace was removed) means no focus.
#include <optional>
#include <stdexcept>

#include "editor/document/UndoRedo.h"
#include "editor/document/brace_pages.h"
#include "editor/document/document_state.h"
#include "editor/document/edit_host.h"
#include "editor/document/tables.h"
#include "platform/numeric/numeric.h"
#include "platform/window/window.h"

namespace {

constexpr float NewBraceHeight = 120;
constexpr float NewBraceWidth = 30;
constexpr int32_t FixedBracePosition = 120;

// The page under a client point and the point on it in page pixels at zoom 1.
struct PagePoint {
    int32_t page;
    float x;
    float y;
};

// Nothing when no page lies under the point or the page has no zoom.
std::optional<PagePoint> pagePointOf(const DocumentState& d, int32_t x, int32_t y, bool fixed) {
    using plat::Currency;
    const MyScrollInfo& scroll = d.ScrollInfo;
    const int32_t page = scroll.MousePageY(x, y);
    const double scale = d.PageInfo.nScale;
    if (page == -1 || !(scale > 0)) return std::nullopt;
    const Currency pageStep = Currency::fromDouble(scale * d.PageHeightPx) + Currency(scroll.PageSpaceY());
    double px =
        plat::toInt16((Currency(x) - scroll.FristPageScrollX() - Currency(scroll.PageSpaceX())).toDouble());
    double py = plat::toInt16((Currency(y) - scroll.FristPageScrollY() - Currency(scroll.PageSpaceY()) -
                               pageStep * static_cast<double>(page))
                                  .toDouble());
    if (fixed) px = py = FixedBracePosition;
    return PagePoint{page, static_cast<float>(px / scale), static_cast<float>(py / scale)};
}

// At the point, moved in as far as its whole box needs to lie on the page:
// a point beside the page, in the gap or past the last page would put it
// where it is drawn nowhere.
void place(const DocumentState& d, aHwWordInfo& brace, const PagePoint& at) {
    brace.iPage = at.page;
    brace.X = at.x;
    brace.Y = at.y;
    PutBraceWhollyOnPage(d, brace);
}

}  // namespace

bool UndoRedo::hasBraceFocus() const {
    return CurrentHwFocus >= 0 && CurrentHwFocus < d.FileInfo.HwWordCount;
}

aHwWordInfo& UndoRedo::focusedBrace() {
    if (!hasBraceFocus()) throw std::out_of_range("no focused brace");
    return d.HwWordInfo.at(static_cast<size_t>(CurrentHwFocus));
}

JpColor UndoRedo::HwWordColor() const {
    if (!hasBraceFocus()) throw std::out_of_range("no focused brace");
    return d.ColorTbl.at(static_cast<size_t>(d.HwWordInfo.at(static_cast<size_t>(CurrentHwFocus)).cf));
}

void UndoRedo::SetHwWordColor(JpColor colour) {
    if (!hasBraceFocus()) return;
    const int16_t index = ColorTblIndex(d, colour);
    if (index == focusedBrace().cf) return;
    RecordGuard guard(*this);
    EndPendingStep();
    SaveUndoData(StepHwWord);
    focusedBrace().cf = index;
    SaveRedoData(StepHwWord);
}

// The caller decides whether the moved or resized copy differs.
void UndoRedo::ChangHwWordInfo() {
    if (!hasBraceFocus()) return;
    RecordGuard guard(*this);
    EndPendingStep();
    SaveUndoData(StepHwWord);
    focusedBrace() = d.HwWordEdit;
    SaveRedoData(StepHwWord);
}

// Appends the brace, placed on the page InsertPage; it takes the focus.
void UndoRedo::addBrace(const aHwWordInfo& brace) {
    RecordGuard guard(*this);
    EndPendingStep();
    SaveUndoData(StepAddHwWord);
    int32_t last = d.FileInfo.HwWordCount;
    int32_t one = 1;
    arrays_.AddHwWordInfo(last, one);
    CurrentHwFocus = d.FileInfo.HwWordCount - 1;
    d.HwWordInfo[static_cast<size_t>(CurrentHwFocus)] = brace;
    SaveRedoData(StepAddHwWord);
}

void UndoRedo::InsterHwWord(int32_t x, int32_t y, int16_t iType, bool IntupMun) {
    const std::optional<PagePoint> at = pagePointOf(d, x, y, IntupMun);
    if (!at) return;
    InsertPage = at->page;
    aHwWordInfo brace;
    brace.HwWordtype = iType;
    brace.cf = d.WordInfo.at(0).cf;
    brace.Height = NewBraceHeight;
    brace.Width = NewBraceWidth;
    place(d, brace, *at);
    addBrace(brace);
}

// The paste buffer keeps its shape, colour and size and takes the place.
void UndoRedo::PasteHwWord(int32_t x, int32_t y) {
    const std::optional<PagePoint> at = pagePointOf(d, x, y, false);
    if (!at) return;
    InsertPage = at->page;
    place(d, d.PasteHwWord, *at);
    addBrace(d.PasteHwWord);
}

// The focus stays on the index, which now names the brace that followed.
void UndoRedo::removeFocusedBrace() {
    RecordGuard guard(*this);
    EndPendingStep();
    SaveUndoData(StepDelHwWord);
    int32_t at = CurrentHwFocus;
    int32_t one = 1;
    arrays_.DelHwWordInfo(at, one);
    SaveRedoData(StepDelHwWord);
    // After the last brace nothing follows to take the focus.
    if (!hasBraceFocus()) CurrentHwFocus = -1;
}

void UndoRedo::DelHwWord() {
    if (hasBraceFocus()) removeFocusedBrace();
}

// A brace that did not reach the clipboard is not taken away.
void UndoRedo::CutHwWord() {
    if (!hasBraceFocus()) return;
    d.PasteHwWord = focusedBrace();
    if (host_ && !host_->CopyToClipboard(d.m_selstart, d.m_sellength)) {
        plat::beep();
        return;
    }
    removeFocusedBrace();
}
