// What the page-grid scroller needs of the window it scrolls: its client size
// and its two standard scroll bars, whose range is always 0 to 32767.
#pragma once

#include <cstdint>

class ScrollWindow {
  public:
    static constexpr int32_t kRange = 32767;

    virtual ~ScrollWindow() = default;

    virtual int32_t clientWidth() const = 0;
    virtual int32_t clientHeight() const = 0;

    // Shows or hides one bar; a shown bar gets its thumb size and position in
    // 0..kRange and stays visible even when it cannot scroll.
    virtual void setBar(bool vertical, bool shown, int32_t page, int32_t pos) = 0;
    virtual void setThumb(bool vertical, int32_t pos) = 0;
    virtual void showBar(bool vertical, bool shown) = 0;
};
