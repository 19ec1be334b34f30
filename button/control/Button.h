// The skinned push button: a caption-less button painted wholly from the
// library's skin pictures, chosen by its ButtonType (skin family), ButtonIndex
// (icon) and draw state. It tracks hover by capturing the mouse, can latch
// down in toggle mode, can give its window a rounded region, and enlarges its
// picture by the screen scale.
//
// Every redraw composes the picture in the off-screen image of its cGDIPlus
// and copies it onto the button's window surface (hDC), which the widget
// shows. Sizes are in twips, as the host places its controls; the picture is
// composed in pixels of a 96 DPI screen (twips / 15).
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "button/control/button_types.h"
#include "button/gdiplus/cGDIPlus.h"
#include "platform/window/window.h"

class Button : public QWidget {
  public:
    // Creates the button on its parent, sized and set up from the record.
    // Tests pass a canvas factory that records the drawing calls.
    explicit Button(QWidget* parent, const ButtonProperties& properties = {},
                    CanvasFactory canvases = paintingCanvas);
    ~Button() override;

    ButtonEvents events;

    plat::Hwnd hwnd() const { return m_hWnd; }
    // The device context of the button's window surface.
    plat::Canvas& hDC() { return *surfaceCanvas_; }
    // What the window surface holds: the picture shown on screen.
    const QImage& picture() const { return surface_; }

    // Draws the normal look; the draw state is kept for the next redraw.
    void UserControlMouseUp();
    // Draws the look of the current draw state.
    void RefreshDraw();

    bool Enabled() const { return m_Enabled; }
    void Enabled(bool value);
    // Above the largest icon of the family the index is refused with "超出范围";
    // a new index shows at the next redraw.
    int32_t ButtonIndex() const { return m_ButtonIndex; }
    void ButtonIndex(int32_t value);
    // A new family shows at the next redraw.
    int32_t ButtonType() const { return m_ButtonType; }
    void ButtonType(int32_t value);
    // True gives the window a rounded region; False leaves any region as it is.
    bool RgnForm() const { return m_RgnForm; }
    void RgnForm(bool value);
    // The colour bar of Pic_FrColor, an OLE colour.
    int32_t ForeColor() const { return m_ForeColor; }
    void ForeColor(int32_t value);
    // The latch: True draws the pressed look, False the normal one.
    bool ButtonDown() const { return m_ButtonDown; }
    void ButtonDown(bool value);
    // An OLE colour made opaque, except for Pic_BKColor, where it is ARGB as it is.
    int32_t BackColor() const { return m_BackColor; }
    void BackColor(int32_t value);
    // The ARGB colour under Pic_BKColor and Pic_FrColor.
    int32_t TranColor() const { return m_TranColor; }
    void TranColor(int32_t value);
    // Toggle mode: a press latches the button down or lets it up.
    bool PressDownType() const { return m_PressDownType; }
    void PressDownType(bool value);

    // Alpha, red, green and blue from an OLE colour's low three bytes; the top
    // byte is dropped, so system colours are not translated.
    static int32_t RGBtoARGB(uint8_t alpha, int32_t rgbValue);
    // The screen's logical dots per inch.
    static int32_t GetDpi();

    // Size in twips; Move places the button in its parent's twips.
    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }
    void Move(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
    // The inner size in twips, the scale of the mouse events.
    float ScaleWidth() const;
    float ScaleHeight() const;

    // The button's own mouse and focus handlers: Qt's events arrive here, with
    // Button 1 left, 2 right, 4 middle (held buttons combined for a move),
    // Shift 1 shift, 2 ctrl, 4 alt, and x, y in twips.
    void UserControl_MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void UserControl_MouseMove(int16_t Button, int16_t Shift, float x, float y);
    void UserControl_MouseUp(int16_t Button, int16_t Shift, float x, float y);
    void UserControl_ExitFocus();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void ReadProperties(const ButtonProperties& properties);
    void UserControl_Resize();
    void SetRgnForm(plat::Hwnd hWnd, int32_t w, int32_t h);
    void DrawButton(int32_t ButtonType, int32_t State, int16_t Index);
    void Refresh();
    void report(const char* name);
    void SetColour(int32_t& field, int32_t value, const char* name);

    // The steps every skin is made of (DrawButton.cpp).
    void Fill(uint32_t argb);
    void DrawImage(std::u16string_view set, int id);
    void Show();
    void DrawIconSkin(int32_t ButtonType, int32_t State, int16_t Index);
    void DrawWideSkin(int32_t ButtonType, int32_t State, int16_t Index);
    void DrawColourBar();
    void DrawHuXian();

    // Mouse capture of the button's window.
    bool HasCapture() const;
    void SetCapture();
    void ReleaseCapture();
    int32_t TwipsToPixels(int32_t twips) const;
    void FitSurface();

    CanvasFactory canvases_;
    std::unique_ptr<cGDIPlus> m_GDIPlus;
    QImage surface_;
    std::unique_ptr<plat::Canvas> surfaceCanvas_;

    float m_Scale = 1;
    plat::Hwnd m_hWnd = 0;
    bool m_Enabled = true;
    int32_t m_State = 0;
    int32_t m_ButtonType = 0;
    int32_t m_ButtonIndex = 0;
    int32_t m_BackColor = 0;
    bool m_RgnForm = false;
    bool m_ButtonDown = false;
    bool m_PressDownType = false;
    int32_t m_ForeColor = 0;
    int32_t m_TranColor = 0;
    int32_t m_PxWidth = 0;
    int32_t m_PxHeight = 0;
    bool m_Hover = false;
    int16_t m_PressFlag = 0;
    int16_t HuXianDrawCount = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};
