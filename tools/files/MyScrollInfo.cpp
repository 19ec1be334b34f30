#include "tools/files/MyScrollInfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kEditFrameGap = 40;
constexpr int32_t kPlainGap = 10;

// The scroll-bar actions of a scroll message; 8 and above do nothing.
enum ScrollCode : int32_t {
    SbLineUp,
    SbLineDown,
    SbPageUp,
    SbPageDown,
    SbThumbPosition,
    SbThumbTrack,
    SbTop,
    SbBottom
};

// How many whole slots lie before a coordinate; a grid whose slots have no
// size (before the first layout) has everything in slot 0.
int32_t slotOf(plat::Currency coordinate, int32_t slot) {
    if (slot <= 0) return 0;
    double n = std::floor(coordinate.toDouble() / slot);
    return static_cast<int32_t>(std::clamp(n, -2147483648.0, 2147483647.0));
}

// The length of count slots, exactly.
plat::Currency slots(int32_t length, int32_t count) {
    return plat::Currency::fromRaw(plat::Currency(length).raw() * count);
}

}  // namespace

void MyScrollInfo::hwnd(bool IsEditCtlFrm, ScrollWindow* window) {
    editFrame_ = IsEditCtlFrm;
    window_ = window;
}

void MyScrollInfo::computeGaps() {
    if (editFrame_) {
        gapY_ = kEditFrameGap;
        gapX_ = std::max(kEditFrameGap, static_cast<int32_t>(plat::roundEven((clientW_ - pageW_) / 2.0)));
    } else {
        gapX_ = gapY_ = kPlainGap;
    }
    virtualW_ = Currency(gapX_) + slots(gapX_ + pageW_, cols_);
    virtualH_ = Currency(gapY_) + slots(gapY_ + pageH_, rows_);
}

void MyScrollInfo::InitPageScrollInfo(int32_t PageCx, int32_t PageCy, int32_t PageCountX,
                                      int32_t PageCountY) {
    if (PageCx != -1) pageW_ = PageCx;
    if (PageCy != -1) pageH_ = PageCy;
    if (PageCountX != -1) cols_ = PageCountX;
    if (PageCountY != -1) rows_ = PageCountY;
    if (window_) {
        clientH_ = window_->clientHeight();
        clientW_ = window_->clientWidth();
    }
    computeGaps();
    fitToSurface();
}

// The view back within a surface that shrank or a client that grew: a view
// left past the end would show blank with no bar to scroll back.
void MyScrollInfo::fitToSurface() {
    posX_ = clamped(horizontal(), posX_);
    posY_ = clamped(vertical(), posY_);
    updateBar(vertical());
    updateBar(horizontal());
    computeVisiblePages();
}

int32_t MyScrollInfo::thumbOf(const Axis& axis) const {
    if (axis.virtualSize <= Currency()) return 0;
    return static_cast<int32_t>(
        plat::roundEven(ScrollWindow::kRange * axis.pos.toDouble() / axis.virtualSize.toDouble()));
}

void MyScrollInfo::updateBar(const Axis& axis) {
    if (!window_) return;
    bool shown = axis.virtualSize > Currency(axis.client);
    int32_t page = 0;
    if (shown)
        page = static_cast<int32_t>(
            plat::roundEven(double{ScrollWindow::kRange} * axis.client / axis.virtualSize.toDouble()));
    window_->setBar(axis.vertical, shown, page, shown ? thumbOf(axis) : 0);
}

void MyScrollInfo::setPosition(const Axis& axis, Currency pos) {
    axis.pos = pos;
    if (window_) window_->setThumb(axis.vertical, thumbOf(axis));
    computeVisiblePages();
}

// Between 0 and the largest position, which shows the end of the surface.
MyScrollInfo::Currency MyScrollInfo::clamped(const Axis& axis, Currency pos) const {
    return std::max(Currency(), std::min(pos, axis.virtualSize - Currency(axis.client)));
}

void MyScrollInfo::HandleScrollMessage(int32_t wParam, bool isVertical) {
    Axis axis = isVertical ? vertical() : horizontal();
    int32_t action = wParam & 0xFFFF;
    Currency line(axis.client / 10);
    Currency page(axis.client);
    // Every action stays between 0 and the largest position, also when a bar
    // forced visible scrolls a surface smaller than the client.
    switch (action) {
        case SbLineUp:
            return setPosition(axis, clamped(axis, axis.pos - line));
        case SbLineDown:
            return setPosition(axis, clamped(axis, axis.pos + line));
        case SbPageUp:
            return setPosition(axis, clamped(axis, axis.pos - page));
        case SbPageDown:
            return setPosition(axis, clamped(axis, axis.pos + page));
        case SbThumbPosition:
        case SbThumbTrack: {
            int32_t track = (wParam >> 16) & 0xFFFF;
            Currency pos = Currency::fromDouble(track * axis.virtualSize.toDouble() / ScrollWindow::kRange);
            axis.pos = clamped(axis, pos);
            computeVisiblePages();
            // While the thumb is dragged the bar moves it itself.
            if (action == SbThumbPosition && window_) window_->setThumb(axis.vertical, thumbOf(axis));
            return;
        }
        case SbTop:
            return setPosition(axis, Currency());
        case SbBottom:
            return setPosition(axis, clamped(axis, axis.virtualSize));
        default:
            return;
    }
}

void MyScrollInfo::pShowScrollBar(int16_t Values) {
    if (!window_ || Values < 1 || Values > 4) return;
    window_->showBar(false, Values == 2 || Values == 4);
    window_->showBar(true, Values == 3 || Values == 4);
}

void MyScrollInfo::OnSizeChanged(int32_t NewClientWidth, int32_t NewClientHeight) {
    clientW_ = NewClientWidth;
    clientH_ = NewClientHeight;
    fitToSurface();
}

void MyScrollInfo::EnsureVisible(Currency RectLeft, Currency RectTop, Currency RectRight,
                                 Currency RectBottom) {
    // The new position of one axis for the span, or the old one when it shows.
    auto placed = [](const Axis& axis, Currency start, Currency end) {
        Currency client(axis.client);
        if (start >= axis.pos && end <= axis.pos + client) return axis.pos;
        Currency extent = end - start;
        Currency pos = start;
        if (extent < client) pos -= (client - extent) / 2;
        pos = std::max(pos, Currency());
        if (pos + client > axis.virtualSize) pos = std::max(axis.virtualSize - client, Currency());
        return pos;
    };
    Currency newX = placed(horizontal(), RectLeft, RectRight);
    Currency newY = placed(vertical(), RectTop, RectBottom);
    if (newX == posX_ && newY == posY_) return;
    setPosition(horizontal(), newX);
    setPosition(vertical(), newY);
}

void MyScrollInfo::ScrollByMouseWheel(bool LineUp) {
    int32_t step = clientH_ * (LineUp ? -1 : 1) / 10;
    setPosition(vertical(), clamped(vertical(), posY_ - Currency(step)));
}

void MyScrollInfo::ScrollByMouseMove(float yInc) {
    setPosition(vertical(), clamped(vertical(), posY_ + Currency::fromDouble(yInc)));
}

void MyScrollInfo::ScrollByPgDw(bool IsPgDw) {
    Currency page(clientH_);
    setPosition(vertical(), clamped(vertical(), IsPgDw ? posY_ + page : posY_ - page));
}

void MyScrollInfo::FristPageScrollX(Currency value) {
    posX_ = value;
    computeVisiblePages();
}

void MyScrollInfo::FristPageScrollY(Currency value) {
    posY_ = value;
    computeVisiblePages();
}

void MyScrollInfo::computeVisiblePages() {
    int32_t slotW = gapX_ + pageW_;
    int32_t slotH = gapY_ + pageH_;
    firstCol_ = slotOf(posX_, slotW);
    firstRow_ = slotOf(posY_, slotH);
    // The renderer draws at most two pages along each axis.
    lastCol_ = std::min(firstCol_ + 1, cols_ - 1);
    lastRow_ = std::min(firstRow_ + 1, rows_ - 1);
    firstPageScrollX_ = slots(slotW, firstCol_) - posX_;
    firstPageScrollY_ = slots(slotH, firstRow_) - posY_;
}

int32_t MyScrollInfo::MousePageY(int32_t X, int32_t Y) const {
    return std::clamp(slotOf(Currency(Y) + posY_, gapY_ + pageH_), 0, std::max(0, rows_ - 1));
}

int32_t MyScrollInfo::MousePageX(int32_t X, int32_t Y) const {
    return std::clamp(slotOf(Currency(X) + posX_, gapX_ + pageW_), 0, std::max(0, cols_ - 1));
}
