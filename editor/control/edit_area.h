// The control's client area: the window the editor's messages arrive at. It
// shows the image the renderer composed with the caret over it and reports
// its size changes.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class EditArea : public QWidget {
  public:
    explicit EditArea(QWidget* parent);

    std::function<const QImage&()> image;
    // The dotted frame of a drag or of the focused brace, painted over the image.
    std::function<std::optional<QRect>()> focusFrame;
    std::function<void()> resized;

    // Puts the composed image on screen; only during a paint event.
    void paintImage();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tab and Ctrl+Tab are the editor's keys: they never move the focus on.
    bool focusNextPrevChild(bool) override { return false; }
};
