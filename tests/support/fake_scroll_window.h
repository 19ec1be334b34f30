// A window of a fixed client size whose scroll bars go nowhere, for the
// tests, benchmarks and fuzz targets that lay out and draw without a screen.
#pragma once

#include <cstdint>

#include "tools/files/ScrollWindow.h"

class FakeScrollWindow : public ScrollWindow {
  public:
    int32_t width = 800;
    int32_t height = 600;
    int32_t clientWidth() const override { return width; }
    int32_t clientHeight() const override { return height; }
    void setBar(bool, bool, int32_t, int32_t) override {}
    void setThumb(bool, int32_t) override {}
    void showBar(bool, bool) override {}
};
