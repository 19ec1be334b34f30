// The small borderless window of eight background swatches that opens beside
// the font panel's background button. A click with any mouse button on a
// swatch applies its colour and closes the window; Esc closes it without a
// colour, and so does clicking anywhere else. The main window stays usable
// while it is open.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

// One swatch: the colour it shows (OLE 0x00BBGGRR) and the ARGB colour it
// applies; the last swatch shows a checkerboard and applies no background.
struct BkSwatch {
    uint32_t shown;
    uint32_t applied;
};
inline constexpr int kBkSwatches = 8;
inline constexpr int kNoBkSwatch = 7;
const std::array<BkSwatch, kBkSwatches>& BkSwatches();

class FrmSetWordBkColor : public QWidget {
  public:
    // ScreenDpi: the screen's logical DPI. chosen(Index) applies swatch Index.
    FrmSetWordBkColor(QWidget* owner, int32_t ScreenDpi, std::function<void(int Index)> chosen);

    // The place of the next load, in pixels of a 96-DPI screen.
    void GetXy(int32_t x, int32_t y);
    // Sizes the window for the screen, places it where GetXy said and shows it.
    void Form_Load();

    std::array<QWidget*, kBkSwatches> Picture1{};

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Picture1_MouseDown(int Index);
    // Closes, the main window active again.
    void Dismiss(bool unload);

    int32_t ScreenDpi_;
    std::function<void(int)> chosen_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    bool hadFocus_ = false;
};
