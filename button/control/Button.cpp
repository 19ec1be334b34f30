/*
 * Keeps a button's picture in an image, surface_, and copies that image to the window on every
 * paint. Construction sizes the button through Move, then ReadProperties fills the fields, takes
 * the window handle and draws. Later changes of state, colour or size go through RefreshDraw,
 * which draws from the stored type, state and index. Sizes are kept in twips and turned into
 * pixels at the system DPI. Several setters also tell the owner through events.PropertyChanged.
 */
#include "button/control/Button.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <optional>

#include "platform/dialogs/dialogs.h"
#include "platform/gdiplus/gdiplus_types.h"
#include "platform/numeric/numeric.h"
#include "platform/window/screen.h"

namespace {

// The largest ButtonIndex each family accepts; families not listed take any index.
std::optional<int32_t> largestIndex(int32_t type) {
    // An empty result means no upper limit, which ButtonIndex tells apart from a limit of 0.
    switch (type) {
        case Pic1_Yc:
        case Pic1_Yg:
        case Pic_Yc:
        case Pic_Yg:
            return 9;
        case Pic_dq:
            return 6;
        case Pic_val:
            return 8;
        case Pic_info:
            return 3;
        case Pic_Font:
            return 4;
        case Pic_BKColor:
        case Pic_FrColor:
            return 1;
        default:
            return std::nullopt;
    }
}

// Red goes in the low byte: red 255, green 128, blue 0 gives 0x0080FF. RGBtoARGB reads the same
// order.
int32_t oleColour(const QColor& c) { return c.red() | c.green() << 8 | c.blue() << 16; }

}  // namespace

Button::Button(QWidget* parent, const ButtonProperties& properties, CanvasFactory canvases)
    : QWidget(parent), canvases_(std::move(canvases)) {
    m_Enabled = true;
    // Uses the member, not the parameter, which has already been moved from.
    m_GDIPlus = std::make_unique<cGDIPlus>(canvases_);
    m_Scale = float(GetDpi()) / 96.0f;
    setFocusPolicy(Qt::ClickFocus);
    // Moves without a button held arrive too, as the system delivers them.
    setMouseTracking(true);
    // A control is sized when it is placed on its form, before its properties are read.
    Move(0, 0, properties.Width, properties.Height);
    ReadProperties(properties);
}

Button::~Button() { ReleaseCapture(); }

void Button::ReadProperties(const ButtonProperties& properties) {
    if (m_GDIPlus->m_uLastStatus == plat::gdiplus::Ok)
        m_GDIPlus->CreateGraphicsWithImage(m_Width / 15, m_Height / 15, PixelFormat32bppARGB);
    if (m_GDIPlus->m_uLastStatus == plat::gdiplus::Ok)
        m_GDIPlus->SetSmoothingMode(plat::gdiplus::SmoothingModeHighQuality);
    const QWidget* site = parentWidget() ? parentWidget() : this;
    // With no colour given, the button takes its parent's background, or its own when it has no
    // parent.
    m_BackColor = properties.BackColor.value_or(oleColour(site->palette().color(site->backgroundRole())));
    m_ButtonType = properties.ButtonType;
    m_State = Normal;
    m_ButtonIndex = properties.ButtonIndex;
    m_PressDownType = properties.PressDownType;
    m_ForeColor = properties.ForeColor;
    m_hWnd = plat::createWindow(this);
    // Set without a redraw of its own: the resize below draws the first look.
    m_Enabled = properties.Enabled;
    setEnabled(m_Enabled);
    if (!m_Enabled) m_State = Disabled;
    // Needs m_hWnd from above, because SetRgnForm finds the widget to mask through that handle.
    RgnForm(properties.RgnForm);
    UserControl_Resize();
}

void Button::UserControl_Resize() {
    // 15 twips make a pixel at 96 DPI (1440 / 96), so these are 96-DPI pixels whatever the screen:
    // 1500 twips give 100 here, while the window at 144 DPI is 150 wide.
    m_PxWidth = plat::toInt32(m_Width / 15.0);
    m_PxHeight = plat::toInt32(m_Height / 15.0);
    RefreshDraw();
}

void Button::Move(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    // Compared before the fields are overwritten. The surface is checked as well, since the same
    // twips can come to other pixels.
    const bool sameTwips = Width == m_Width && Height == m_Height;
    m_Width = Width;
    m_Height = Height;
    // Must come before FitSurface, which reads the new size() from the widget.
    setGeometry(TwipsToPixels(Left), TwipsToPixels(Top), TwipsToPixels(Width), TwipsToPixels(Height));
    // Only a new size redraws; a button moved shows the picture it has.
    if (sameTwips && surface_.size() == size()) return;
    FitSurface();
    UserControl_Resize();
}

int32_t Button::TwipsToPixels(int32_t twips) const {
    return plat::toInt32(twips * double(GetDpi()) / 1440.0);
}

float Button::ScaleWidth() const { return float(width() * 1440.0 / GetDpi()); }

float Button::ScaleHeight() const { return float(height() * 1440.0 / GetDpi()); }

// The window surface follows the window's size and keeps what it shows.
void Button::FitSurface() {
    if (surface_.size() == size() && surfaceCanvas_) return;
    // At least 1 x 1, because an empty QImage cannot be painted on.
    QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!surface_.isNull()) QPainter(&grown).drawImage(0, 0, surface_);
    // The canvas was made over surface_, so it is dropped before that image is replaced and made
    // anew afterwards.
    surfaceCanvas_.reset();
    surface_ = std::move(grown);
    surfaceCanvas_ = canvases_(surface_);
}

void Button::UserControlMouseUp() { DrawButton(m_ButtonType, Normal, int16_t(m_ButtonIndex)); }

void Button::RefreshDraw() { DrawButton(m_ButtonType, m_State, int16_t(m_ButtonIndex)); }

void Button::Enabled(bool value) {
    m_Enabled = value;
    setEnabled(value);
    // Disabling a window cancels its mouse capture.
    if (!value) ReleaseCapture();
    // Enabling lands on Normal even if the button was Pressed before.
    m_State = value ? Normal : Disabled;
    RefreshDraw();
    report("Enabled");
}

void Button::ButtonIndex(int32_t value) {
    // The limit is that of the current type, so set ButtonType first when changing both: index 7
    // is refused under Pic_info (3) but accepted under Pic_Yc (9). A refused value leaves the old
    // index; an accepted one shows at the next redraw.
    const std::optional<int32_t> largest = largestIndex(m_ButtonType);
    if (largest && value > *largest) {
        plat::msgBox(u"超出范围", plat::MbIconInformation);
        return;
    }
    m_ButtonIndex = value;
}

void Button::ButtonType(int32_t value) { m_ButtonType = value; }

void Button::RgnForm(bool value) {
    m_RgnForm = value;
    if (value) SetRgnForm(m_hWnd, 10, 10);
    report("RgnForm");
}

void Button::ForeColor(int32_t value) { SetColour(m_ForeColor, value, "ForeColor"); }

void Button::ButtonDown(bool value) {
    m_ButtonDown = value;
    m_State = value ? Pressed : Normal;
    RefreshDraw();
}

void Button::BackColor(int32_t value) { SetColour(m_BackColor, value, "BackColor"); }

void Button::TranColor(int32_t value) { SetColour(m_TranColor, value, "TranColor"); }

void Button::SetColour(int32_t& field, int32_t value, const char* name) {
    // Stored and drawn before the report, so a handler already finds the new colour in place.
    field = value;
    RefreshDraw();
    report(name);
}

void Button::PressDownType(bool value) {
    m_PressDownType = value;
    report("PressDownType");
}

int32_t Button::RGBtoARGB(uint8_t alpha, int32_t rgbValue) {
    // Swaps red and blue: alpha 255 with 0x0080FF gives 0xFFFF8000. The work is unsigned because
    // alpha reaches the sign bit; from 128 up the result is negative.
    const uint32_t red = uint32_t(rgbValue) & 0xFF;
    const uint32_t green = uint32_t(rgbValue) >> 8 & 0xFF;
    const uint32_t blue = uint32_t(rgbValue) >> 16 & 0xFF;
    return int32_t(uint32_t(alpha) << 24 | red << 16 | green << 8 | blue);
}

int32_t Button::GetDpi() { return plat::systemDpi(); }

// A rounded rectangle over the whole window, with a corner ellipse of w x h pixels.
void Button::SetRgnForm(plat::Hwnd hWnd, int32_t w, int32_t h) {
    QWidget* window = plat::widgetOf(hWnd);
    if (!window) return;
    QPainterPath outline;
    // addRoundedRect takes radii, hence the halves: a 10 x 10 ellipse rounds each corner by 5
    // pixels.
    outline.addRoundedRect(QRectF(0, 0, TwipsToPixels(m_Width), TwipsToPixels(m_Height)), w / 2.0, h / 2.0);
    window->setMask(QRegion(outline.toFillPolygon().toPolygon()));
    window->update();
}

void Button::Refresh() { update(); }

void Button::report(const char* name) {
    // The owner may leave the handler unset; the change is then simply not announced.
    if (events.PropertyChanged) events.PropertyChanged(name);
}

void Button::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, surface_); }
