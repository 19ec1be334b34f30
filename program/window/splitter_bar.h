// The bar between the editor and the reference picture: light grey at rest,
// blue and thin while it is dragged. It reports its mouse events with y in
// pixels inside the bar; the main window moves it.
#pragma once

#include <QWidget>
#include <functional>

class SplitterBar : public QWidget {
  public:
    explicit SplitterBar(QWidget* parent);

    // colour: an OLE colour 0x00BBGGRR.
    void SetBackColor(int32_t colour);
    int32_t BackColor() const { return colour_; }

    // button 1 the left one, 2 the right one, 4 the middle one.
    std::function<void(int button, int y)> onMouseDown;
    std::function<void(int y)> onMouseMove;
    std::function<void(int button)> onMouseUp;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int32_t colour_ = 0;
};

// The bar's colours, OLE.
inline constexpr int32_t kSplitterRest = 0xE0E0E0;
inline constexpr int32_t kSplitterDragged = 0xFF0000;
