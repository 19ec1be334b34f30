// The mouse in brace input: a press picks a staff brace by one of its eight
// handles or its inside and frames it, a left-button drag moves the edges of
// the handle pressed, and the release stores the moved or resized brace as
// one undo step, on the page where it is seen.
#include <algorithm>
#include <utility>

#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/brace_pages.h"

namespace {

constexpr int16_t LeftButton = 1;

enum Edge : unsigned { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8 };
constexpr unsigned AllEdges = EdgeLeft | EdgeTop | EdgeRight | EdgeBottom;

// A handle: the edges a drag of it moves and the pointer shape over it.
struct BraceHandle {
    int16_t code;
    unsigned edges;
    int16_t pointer;
};
constexpr BraceHandle kHandles[] = {
    {11, EdgeTop | EdgeLeft, 8},
    {12, EdgeTop, 7},
    {13, EdgeTop | EdgeRight, 6},
    {21, EdgeLeft, 9},
    {22, AllEdges, 5},
    {23, EdgeRight, 9},
    {31, EdgeBottom | EdgeLeft, 6},
    {32, EdgeBottom, 7},
    {33, EdgeBottom | EdgeRight, 8},
};
constexpr BraceHandle Outside{0, 0, 0};

const BraceHandle& handleOf(int16_t code) {
    for (const BraceHandle& handle : kHandles)
        if (handle.code == code) return handle;
    return Outside;
}

// One axis of the handle code: 1, 2 or 3 units for the near edge's band, the
// inner band and the far edge's band, tested in that order so that a point
// on two bands takes the first; -100 outside.
int16_t band(float v, float nearEdge, float farEdge, int16_t unit) {
    if (nearEdge - 1 <= v && v <= nearEdge + 1) return unit;
    if (nearEdge + 1 <= v && v <= farEdge - 1) return static_cast<int16_t>(2 * unit);
    if (farEdge - 1 <= v && v <= farEdge + 1) return static_cast<int16_t>(3 * unit);
    return -100;
}

int32_t whole(double v) { return static_cast<int32_t>(plat::roundEven(v)); }

// The brace's frame in whole screen pixels from its page's corner.
plat::gdi::Rect frameOf(const aHwWordInfo& brace, double s) {
    const int32_t left = whole(brace.X * s), top = whole(brace.Y * s);
    return {left, top, whole(left + brace.Width * s), whole(top + brace.Height * s)};
}

}  // namespace

int16_t EventKeyBoardMouse::HwHitArea(float x, float y, float left, float right, float top, float bottom) {
    const auto code = static_cast<int16_t>(band(x, left, right, 1) + band(y, top, bottom, 10));
    EditMousePointer = handleOf(code).pointer;
    return code;
}

// The handle bands are one page pixel wide here, so zoom widens them on screen.
void EventKeyBoardMouse::MouseDownHw(int16_t, int16_t, float X, float Y) {
    DocumentState& d = control_.document();
    UndoRedo& undo = control_.undoRedo();
    undo.CurrentHwFocus = -1;
    EditMousePointer = 0;
    const PagePoint p = pagePoint(X, Y);
    const double s = d.PageInfo.nScale;
    const double x = plat::roundEven(p.x);
    const double y = plat::roundEven(p.y);
    for (int32_t i = 0; i < d.FileInfo.HwWordCount; ++i) {
        const aHwWordInfo& brace = d.HwWordInfo.at(static_cast<size_t>(i));
        if (ShownPageOf(d, brace) != p.page) continue;
        HwHitCode = HwHitArea(static_cast<float>(x / s), static_cast<float>(y / s), brace.X,
                              brace.X + brace.Width, brace.Y, brace.Y + brace.Height);
        if (HwHitCode <= 0) continue;
        undo.CurrentHwFocus = i;
        HwLastMouseX = whole(x);
        HwLastMouseY = whole(y);
        FrameFocusedBrace();
        return;
    }
}

void EventKeyBoardMouse::FrameFocusedBrace() {
    DocumentState& d = control_.document();
    UndoRedo& undo = control_.undoRedo();
    if (!undo.hasBraceFocus()) return;
    const aHwWordInfo& brace = d.HwWordInfo.at(static_cast<size_t>(undo.CurrentHwFocus));
    HwWordAtDown = brace;
    d.HwWordEdit = brace;
    HwFocusRect = frameOf(brace, d.PageInfo.nScale);
    showHwFocusRect();
}

void EventKeyBoardMouse::MouseMoveHw(int16_t Button, int16_t, float X, float Y) {
    DocumentState& d = control_.document();
    UndoRedo& undo = control_.undoRedo();
    if (!undo.hasBraceFocus()) return;
    const aHwWordInfo& brace = d.HwWordInfo.at(static_cast<size_t>(undo.CurrentHwFocus));
    // Measured from the brace's own page: over the next page the pointer's
    // travel goes on rather than starting again from that page's corner.
    const PagePoint p = pointOnPage(X, Y, ShownPageOf(d, brace));
    if (Button == 0) {
        // Only the pointer's shape: the next press tests again. The brace as
        // it is drawn now, in screen pixels, so the bands are one pixel wide.
        const double s = d.PageInfo.nScale;
        HwHitCode =
            HwHitArea(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(brace.X * s),
                      static_cast<float>((brace.X + brace.Width) * s), static_cast<float>(brace.Y * s),
                      static_cast<float>((brace.Y + brace.Height) * s));
    } else if (Button & LeftButton) {
        const double dx = p.x - HwLastMouseX;
        const double dy = p.y - HwLastMouseY;
        const unsigned edges = handleOf(HwHitCode).edges;
        if (edges == 0) EditMousePointer = 0;
        auto move = [&](unsigned edge, int32_t& value, double by) {
            if (edges & edge) value = whole(value + by);
        };
        move(EdgeLeft, HwFocusRect.left, dx);
        move(EdgeRight, HwFocusRect.right, dx);
        move(EdgeTop, HwFocusRect.top, dy);
        move(EdgeBottom, HwFocusRect.bottom, dy);
        showHwFocusRect();
    }
    HwLastMouseX = whole(p.x);
    HwLastMouseY = whole(p.y);
}

void EventKeyBoardMouse::MouseUpHw(int16_t Button, int16_t, float, float) {
    DocumentState& d = control_.document();
    UndoRedo& undo = control_.undoRedo();
    if (!undo.hasBraceFocus()) {
        control_.Refresh(LpxRefresh);
        return;
    }
    if (Button != LeftButton) return;
    const double s = d.PageInfo.nScale;
    // A click only picks the brace: it keeps the place and size stored, off
    // whole pixels too, and records nothing.
    if (!(HwFocusRect == frameOf(HwWordAtDown, s))) {
        // An edge dragged past the opposite one turns the rectangle over; the
        // brace keeps a positive size, so that its inside can still be grabbed.
        if (HwFocusRect.right < HwFocusRect.left) std::swap(HwFocusRect.left, HwFocusRect.right);
        if (HwFocusRect.bottom < HwFocusRect.top) std::swap(HwFocusRect.top, HwFocusRect.bottom);
        aHwWordInfo& edit = d.HwWordEdit;
        edit.X = static_cast<float>(HwFocusRect.left / s);
        edit.Y = static_cast<float>(HwFocusRect.top / s);
        edit.Width = static_cast<float>(HwFocusRect.width() / s);
        edit.Height = static_cast<float>(HwFocusRect.height() / s);
        // Moved, a brace shown for a page past the song's end takes the page
        // it is seen on. Dragged off its page it would be drawn nowhere: it
        // goes where its top lies, and the frame with it.
        edit.iPage = ShownPageOf(d, edit);
        if (BringBraceOntoPage(d, edit)) HwFocusRect = frameOf(edit, s);
        if (!(edit == HwWordAtDown)) undo.ChangHwWordInfo();
    }
    control_.Refresh(LpxRefresh);
    showHwFocusRect();
}

void EventKeyBoardMouse::showHwFocusRect() {
    const DocumentState& d = control_.document();
    const auto [left, top] = pageOrigin(ShownPageOf(d, d.HwWordEdit));
    auto client = [](int32_t v, plat::Currency origin) {
        return whole((plat::Currency(v) + origin).toDouble());
    };
    // A frame whose edges crossed is shown the right way round.
    const auto [x0, x1] = std::minmax(HwFocusRect.left, HwFocusRect.right);
    const auto [y0, y1] = std::minmax(HwFocusRect.top, HwFocusRect.bottom);
    control_.view().SetFocusFrame(
        plat::gdi::Rect{client(x0, left), client(y0, top), client(x1, left), client(y1, top)});
}
