// The mouse over the text: placing the caret, selecting by dragging and from
// the left margin, dragging selected words to another place, and telling the
// host when the pointer rests on the caret word.
#include <algorithm>

#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/selection.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "platform/caret/caret.h"
#include "platform/numeric/numeric.h"

namespace {

constexpr int16_t LeftButton = 1;
constexpr int32_t DragMarkOffset = 10;
constexpr int32_t DragMarkSize = 8;

const aWordInfo& wordAt(const DocumentState& d, int32_t k) { return d.WordInfo.at(static_cast<size_t>(k)); }
const aLineInfo& lineAt(const DocumentState& d, int32_t k) { return d.LineList.at(static_cast<size_t>(k)); }

}  // namespace

std::pair<plat::Currency, plat::Currency> EventKeyBoardMouse::pageOrigin(int32_t page) const {
    const DocumentState& d = control_.document();
    using plat::Currency;
    const MyScrollInfo& scroll = d.ScrollInfo;
    const double pitch = static_cast<double>(d.PageInfo.nScale) * d.PageHeightPx + scroll.PageSpaceY();
    return {scroll.FristPageScrollX() + Currency(scroll.PageSpaceX()),
            scroll.FristPageScrollY() + Currency(scroll.PageSpaceY()) + Currency::fromDouble(page * pitch)};
}

EventKeyBoardMouse::PagePoint EventKeyBoardMouse::pointOnPage(float X, float Y, int32_t page) const {
    using plat::Currency;
    const auto [left, top] = pageOrigin(page);
    const Currency x = Currency(static_cast<int32_t>(plat::roundEven(X))) - left;
    const Currency y = Currency(static_cast<int32_t>(plat::roundEven(Y))) - top;
    return {page, x.toDouble(), y.toDouble()};
}

EventKeyBoardMouse::PagePoint EventKeyBoardMouse::pagePoint(float X, float Y) const {
    const auto px = static_cast<int32_t>(plat::roundEven(X));
    const auto py = static_cast<int32_t>(plat::roundEven(Y));
    return pointOnPage(X, Y, control_.document().ScrollInfo.MousePageY(px, py));
}

aMouseHit EventKeyBoardMouse::HitTest(int16_t Button, int16_t, float X, float Y) {
    const DocumentState& d = control_.document();
    aMouseHit hit;
    if (d.DocReady == VbFalse) return hit;
    hit.HitArea = NameLessborder;
    // Without a button the pointer beyond the client area is nowhere; with
    // one it still selects from outside.
    if (Button == 0 && (X > d.ScrollInfo.ClientWidth() || Y > d.ScrollInfo.ClientHeight())) return hit;
    const PagePoint p = pagePoint(X, Y);
    if (p.page < 0 || p.page >= d.PageCount) return hit;
    const double s = d.PageInfo.nScale;
    const aPageInfo& page = d.PageList.at(static_cast<size_t>(p.page));
    if (page.LengthLine <= 0) return hit;
    const int32_t first = page.StartLine;
    const int32_t last = first + page.LengthLine - 1;
    const double top = lineAt(d, first).Top * s;
    const double bottom = lineAt(d, last).Bottom * s;
    if (p.y >= 0 && p.y <= top - 1) {
        hit.HitLine = first;
    } else if (p.y >= top && p.y <= bottom) {
        // A point in the spacing between two lines belongs to the lower one.
        hit.HitLine = last;
        for (int32_t j = first; j <= last; ++j) {
            if (p.y <= lineAt(d, j).Bottom * s) {
                hit.HitLine = j;
                break;
            }
        }
    } else if (p.y >= bottom + 1 && p.y <= s * d.PageHeightPx) {
        hit.HitLine = last;
    } else {
        return hit;
    }
    hitWord(hit, Button, p.x);
    return hit;
}

// The word part of the hit test, on the line found; x from the page's left edge.
void EventKeyBoardMouse::hitWord(aMouseHit& hit, int16_t Button, double x) const {
    DocumentState& d = control_.document();
    const double s = d.PageInfo.nScale;
    const aLineInfo& line = lineAt(d, hit.HitLine);
    const int32_t g = line.Start;
    const int32_t e = g + line.Length - 1;
    const int32_t selStart = d.m_selstart;
    const int32_t selEnd = d.m_selstart + d.m_sellength;
    auto centre = [&](int32_t i) { return (wordAt(d, i).Left + wordAt(d, i).Right) / 2 * s; };
    auto selectedAt = [&](int32_t w) { return selStart <= w && w < selEnd ? inSelected : inEdit; };
    // Only a press or a drag moves the caret's place at a line end; the
    // pointer passing over the text leaves it.
    auto lineEnd = [&](int16_t value) {
        if (Button != 0) d.CaretAtLineEnd = value;
    };
    const double margin = s * d.WriteLeftPx;
    if (line.Length <= 0 || x < 0) return;
    if (x <= margin - 1) {
        hit.HitWord = g;
        hit.HitArea = inLborder;
    } else if (x >= margin && x <= centre(g)) {
        hit.HitWord = g;
        hit.HitArea = selectedAt(g);
        lineEnd(VbFalse);
    } else if (x > centre(g) && x <= centre(e)) {
        int32_t i = g;
        while (i < e - 1 && !(centre(i) <= x && x <= centre(i + 1))) ++i;
        hit.HitWord = i + 1;
        hit.HitArea = selectedAt(hit.HitWord);
        if (d.m_sellength >= 1) {
            // The right half of the last selected word still drags the selection.
            if (!(Button & LeftButton) && hit.HitWord == selEnd && centre(selEnd - 1) <= x &&
                x <= wordAt(d, selEnd).Left * s)
                hit.HitArea = inSelected;
            if (hit.HitWord == selStart && x < wordAt(d, selStart).Left * s) hit.HitArea = inEdit;
        }
    } else if (x > centre(e) && x <= s * d.PageWidthPx) {
        hit.HitWord = e + 1;
        if (line.LineIsCtl != VbFalse) {
            hit.HitWord = e;
            lineEnd(VbFalse);
        } else if (Button & LeftButton) {
            lineEnd(VbTrue);
        }
        hit.HitArea =
            d.m_sellength >= 1 && selStart <= hit.HitWord && hit.HitWord <= selEnd ? inSelected : inEdit;
    }
}

void EventKeyBoardMouse::MouseDownText(int16_t Button, int16_t Shift, float X, float Y) {
    DocumentState& d = control_.document();
    // A press starts afresh: a flag left by a release outside the pages must
    // not turn this press's drag into a selection or a move.
    MouseSelecting = false;
    MouseDragging = false;
    MouseHit = HitTest(Button, Shift, X, Y);
    switch (MouseHit.HitArea) {
        case inLborder: {
            d.m_selstart = MouseHit.HitWord;
            d.CurrentLine = MouseHit.HitLine;
            d.CaretAtLineEnd = VbFalse;
            d.m_sellength = 0;
            if (Button & LeftButton) {
                // The whole line, but never the document's last word.
                d.m_sellength = lineAt(d, MouseHit.HitLine).Length;
                if (d.m_selstart + d.m_sellength >= d.FileInfo.WordCount) --d.m_sellength;
            }
            control_.Refresh(SelColorRefresh);
            break;
        }
        case inEdit:
            d.m_selstart = MouseHit.HitWord;
            d.m_sellength = 0;
            d.CurrentLine = MouseHit.HitLine;
            MouseSelecting = true;
            control_.view().RefreshEdit(MouseHit.HitWord, 0, SelColorRefresh);
            break;
        case inSelected:
            MouseDragging = true;
            break;
        default:
            break;
    }
}

void EventKeyBoardMouse::MouseMoveText(int16_t Button, int16_t Shift, float X, float Y) {
    DocumentState& d = control_.document();
    MouseHit = HitTest(Button, Shift, X, Y);
    if (MouseHit.HitArea == NameLessborder) return;
    if (Button & LeftButton) {
        if (MouseSelecting) {
            const int32_t length = MouseHit.HitWord - d.m_selstart;
            // Shown now, not only at the next move.
            if (length != d.m_sellength) {
                d.m_sellength = length;
                control_.Refresh(AutoRefresh);
            }
        } else if (MouseDragging) {
            EditMousePointer = 0;
            const auto left = static_cast<int32_t>(plat::roundEven(X)) + DragMarkOffset;
            const auto top = static_cast<int32_t>(plat::roundEven(Y)) + DragMarkOffset;
            control_.view().SetFocusFrame(
                plat::gdi::Rect{left, top, left + DragMarkSize, top + DragMarkSize});
        }
    } else if (Button == 0) {
        EditMousePointer = MouseHit.HitArea == inEdit ? 3 : 0;
        hoverCaretWord(X, Y);
    }
}

// EM_OnWord once on entering the caret word's box and once on leaving it.
void EventKeyBoardMouse::hoverCaretWord(float X, float Y) {
    DocumentState& d = control_.document();
    if (d.m_selstart < 0 || d.m_selstart >= d.FileInfo.WordCount) return;
    const PagePoint p = pagePoint(X, Y);
    const double s = d.PageInfo.nScale;
    const aWordInfo& w = wordAt(d, d.m_selstart);
    // The box is on the caret word's own page, not at that place on every page.
    const bool inside = p.page == PageOfWord(d, d.m_selstart) && w.Left * s <= p.x && p.x <= w.Right * s &&
                        w.Top * s <= p.y && p.y <= w.Bottom * s;
    if (inside == MouseOnWord) return;
    MouseOnWord = inside;
    int32_t zero = 0;
    plat::sendMessage(d.m_hWndParent, EM_OnWord, inside ? 1 : 0, reinterpret_cast<plat::LParam>(&zero));
    if (d.m_sellength != 0) return;
    if (inside)
        plat::hideCaret(d.EditHwnd);
    else
        plat::showCaret(d.EditHwnd);
}

void EventKeyBoardMouse::MouseUpText(int16_t Button, int16_t Shift, float, float) {
    DocumentState& d = control_.document();
    control_.view().SetFocusFrame(std::nullopt);
    if (MouseHit.HitArea == NameLessborder) {
        NormaliseSelection(d.m_selstart, d.m_sellength);
        return;
    }
    if (Shift != 0 || Button != LeftButton) return;
    if (MouseSelecting) {
        d.CurrentLine = MouseHit.HitLine;
        d.m_sellength = MouseHit.HitWord - d.m_selstart;
        NormaliseSelection(d.m_selstart, d.m_sellength);
        MouseSelecting = false;
        control_.view().EnsureWordVisible(d.m_selstart);
        control_.Refresh(MainExtralRefresh);
    } else if (MouseDragging) {
        dropWords();
    }
    keepX(d.m_selstart);
}

// The end of a drag of the selection: dropped outside it the words move
// there; dropped inside it or just after it the drag was a click.
void EventKeyBoardMouse::dropWords() {
    DocumentState& d = control_.document();
    const int32_t b = MouseHit.HitWord;
    MouseDragging = false;
    if (b < d.m_selstart || b > d.m_selstart + d.m_sellength) {
        d.CurrentLine = MouseHit.HitLine;
        if (!CanBreakAt(d, b)) return;
        control_.undoRedo().DragDropWord(b);
        FormatInput(d, d.InputDat);
        // The words moved, and lines with them: the caret's line as it is now.
        d.CurrentLine = LineOfWord(d, d.m_selstart);
        control_.view().EnsureWordVisible(d.m_selstart);
        control_.Refresh(MainExtralRefresh);
    } else {
        d.m_sellength = 0;
        d.CurrentLine = MouseHit.HitLine;
        d.m_selstart = b;
        control_.view().EnsureWordVisible(d.m_selstart);
        control_.view().RefreshEdit(d.m_selstart, 0, MainExtralRefresh);
    }
}
