/*
 * Shows eight colour swatches in a frameless tool window and reports the index of the one pressed.
 * The caller sets a place with GetXy and then calls Form_Load, which sizes, moves and shows the
 * window. A press runs the chosen_ callback and hides the window for reuse, Esc closes and thereby
 * deletes it, and losing the focus hides it. The same index selects the widget, the table entry
 * and the callback's argument.
 */
#include "program/dialogs/word_bk_colour.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/numeric/numeric.h"
#include "program/layout/twips.h"

namespace {

// Client size and the swatches' place, in twips: two rows of four at a pitch
// a little smaller than a swatch, so neighbours overlap.
constexpr int32_t kFormWidth = 1932;
constexpr int32_t kFormHeight = 972;
constexpr int32_t kSwatchSize = 495;
// The last column ends at 3 * 480 + 495 = 1935 twips and the second row at 480 + 495 = 975, about
// the client size.
constexpr int32_t kSwatchPitch = 480;

// The two columns order their bytes differently: 0x00C0C0FF shows red FF, green C0, blue C0, while
// 0x50FF8080 applies alpha 50, red FF, green 80, blue 80. The entry without a background must stay
// at kNoBkSwatch.
const std::array<BkSwatch, kBkSwatches> kSwatches{{{0x00C0C0FF, 0x50FF8080},
                                                   {0x00C0FFC0, 0x5080FF80},
                                                   {0x00C0E0FF, 0x50FFC080},
                                                   {0x00FFC0FF, 0x50FF80FF},
                                                   {0x00FFC0C0, 0x508080FF},
                                                   {0x0080FFFF, 0x50FFFF00},
                                                   {0x00FFFFC0, 0x5080FFFF},
                                                   {0x00FFFFFF, 0}}};

// Red sits in the lowest byte: 0x0080FFFF gives red FF, green FF, blue 80.
QColor oleColour(uint32_t ole) {
    return QColor(int(ole & 0xFF), int(ole >> 8 & 0xFF), int(ole >> 16 & 0xFF));
}

// Paints the table entry of its index and passes a press of any mouse button to the callback.
class Swatch : public QWidget {
  public:
    Swatch(QWidget* parent, int index, std::function<void()> pressed)
        : QWidget(parent), index_(index), pressed_(std::move(pressed)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (index_ != kNoBkSwatch) {
            painter.fillRect(rect(), oleColour(kSwatches[size_t(index_)].shown));
        } else {
            // Grey and white squares: no background at all.
            const int cell = std::max(2, width() / 6);
            painter.fillRect(rect(), Qt::white);
            // Odd rows start one cell further right, which makes the checkerboard. The minimum
            // cell of 2 keeps the steps above zero; a swatch 33 pixels wide gets cells of 5.
            for (int y = 0; y < height(); y += cell)
                for (int x = (y / cell % 2) * cell; x < width(); x += 2 * cell)
                    painter.fillRect(x, y, cell, cell, QColor(0xC0, 0xC0, 0xC0));
        }
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // A one-pixel outline is drawn one pixel beyond the rectangle's right and bottom, hence
        // the shrinking.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent*) override { pressed_(); }

  private:
    int index_;
    std::function<void()> pressed_;
};

}  // namespace

const std::array<BkSwatch, kBkSwatches>& BkSwatches() { return kSwatches; }

FrmSetWordBkColor::FrmSetWordBkColor(QWidget* owner, int32_t ScreenDpi, std::function<void(int)> chosen)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), ScreenDpi_(ScreenDpi), chosen_(std::move(chosen)) {
    // close() therefore destroys the window, while hide() keeps it for another Form_Load.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kBkSwatches; ++i) {
        Picture1[size_t(i)] = new Swatch(this, i, [this, i] { Picture1_MouseDown(i); });
        // Swatch 5 lands in column 1 of row 1, at 480, 480 twips.
        Picture1[size_t(i)]->setGeometry(TwipsToPixels(
            TwipsRect{i % 4 * kSwatchPitch, i / 4 * kSwatchPitch, kSwatchSize, kSwatchSize}, ScreenDpi));
    }
    Picture1[kNoBkSwatch]->setToolTip(QStringLiteral("无背景颜色"));
    // Clicking outside, into the main window or elsewhere, takes the focus
    // away. Only a focus the popup had counts: the click that opened it may
    // still be activating the main window.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        // Dismiss hides the window before it activates the owner, so the focus change that follows
        // stops here.
        if (!isVisible()) return;
        if (focus == windowHandle())
            hadFocus_ = true;
        else if (hadFocus_)
            hide();
    });
}

void FrmSetWordBkColor::GetXy(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
}

void FrmSetWordBkColor::Form_Load() {
    // Twips per pixel: 15 at 96 DPI, where the whole-number division gives a window of 128 by 64
    // pixels.
    const int32_t k = plat::toInt32(1440.0 / ScreenDpi_);
    setFixedSize(kFormWidth / k, kFormHeight / k);
    // Scales from 96 DPI to the screen: 100 becomes 150 at 144 DPI.
    move(plat::toInt32(double(x_) * ScreenDpi_ / 96), plat::toInt32(double(y_) * ScreenDpi_ / 96));
    show();
    activateWindow();
    // Without the keyboard focus keyPressEvent would not receive Esc.
    setFocus();
}

void FrmSetWordBkColor::Picture1_MouseDown(int Index) {
    chosen_(Index);
    Dismiss(false);
}

void FrmSetWordBkColor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) Dismiss(true);
}

// After close() the deletion waits for the event loop, so parentWidget() can still be asked here.
void FrmSetWordBkColor::Dismiss(bool unload) {
    if (unload)
        close();
    else
        hide();
    if (QWidget* owner = parentWidget()) owner->activateWindow();
}
