// The editor's pages as a grid of equal slots on a grey surface: scroll
// positions, the window's scroll bars, scroll actions, and which pages are
// visible where. Lengths are client pixels; positions and the virtual size are
// fixed-point so they keep fractions.
#pragma once

#include <cstdint>

#include "platform/numeric/numeric.h"
#include "tools/files/ScrollWindow.h"

class MyScrollInfo {
  public:
    using Currency = plat::Currency;

    // The window whose bars are driven (kept, not owned) and the mode: the
    // editor frame centres its page and leaves 40-pixel gaps.
    void hwnd(bool IsEditCtlFrm, ScrollWindow* window);

    // Page slot size and grid; -1 keeps a value. Re-reads the client size.
    void InitPageScrollInfo(int32_t PageCx, int32_t PageCy, int32_t PageCountX, int32_t PageCountY);

    int32_t PageSpaceY() const { return gapY_; }
    int32_t PageSpaceX() const { return gapX_; }

    // A scroll-bar message: action in the low 16 bits (0..8 as the system's
    // scroll codes), the thumb's track position in the high 16 bits.
    void HandleScrollMessage(int32_t wParam, bool isVertical);

    // 1 no bars, 2 horizontal only, 3 vertical only, 4 both; other values do
    // nothing. The next bar update decides again by the virtual size.
    void pShowScrollBar(int16_t Values);

    void OnSizeChanged(int32_t NewClientWidth, int32_t NewClientHeight);
    void EnsureVisible(Currency RectLeft, Currency RectTop, Currency RectRight, Currency RectBottom);
    // LineUp moves the view down by a tenth of the client height.
    void ScrollByMouseWheel(bool LineUp);
    void ScrollByMouseMove(float yInc);
    void ScrollByPgDw(bool IsPgDw);

    int32_t FristVisiblelPageX() const { return firstCol_; }
    int32_t FristVisiblelPageY() const { return firstRow_; }
    int32_t SecondVisiblelPageX() const { return lastCol_; }
    int32_t SecondVisiblelPageY() const { return lastRow_; }
    Currency FristVisiblelPageScrollX() const { return firstPageScrollX_; }
    Currency FristVisiblelPageScrollY() const { return firstPageScrollY_; }

    // Minus the position; writing moves the view without moving the thumb.
    Currency FristPageScrollX() const { return Currency() - posX_; }
    Currency FristPageScrollY() const { return Currency() - posY_; }
    void FristPageScrollX(Currency value);
    void FristPageScrollY(Currency value);

    int32_t ClientHeight() const { return clientH_; }
    int32_t ClientWidth() const { return clientW_; }

    // The row or column of the grid under a client point.
    int32_t MousePageY(int32_t X, int32_t Y) const;
    int32_t MousePageX(int32_t X, int32_t Y) const;

  private:
    // One axis of the grid.
    struct Axis {
        Currency& pos;
        Currency virtualSize;
        int32_t client;
        bool vertical;
    };
    Axis horizontal() { return {posX_, virtualW_, clientW_, false}; }
    Axis vertical() { return {posY_, virtualH_, clientH_, true}; }

    void computeGaps();
    void fitToSurface();
    void updateBar(const Axis& axis);
    void setPosition(const Axis& axis, Currency pos);
    Currency clamped(const Axis& axis, Currency pos) const;
    int32_t thumbOf(const Axis& axis) const;
    void computeVisiblePages();

    ScrollWindow* window_ = nullptr;
    bool editFrame_ = false;
    int32_t clientW_ = 0, clientH_ = 0;
    int32_t pageW_ = 0, pageH_ = 0;
    int32_t cols_ = 0, rows_ = 0;
    int32_t gapX_ = 0, gapY_ = 0;
    Currency virtualW_, virtualH_;
    Currency posX_, posY_;
    int32_t firstCol_ = 0, firstRow_ = 0, lastCol_ = 0, lastRow_ = 0;
    Currency firstPageScrollX_, firstPageScrollY_;
};
