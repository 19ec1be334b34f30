// The control's client area: the window the editor's messages arrive at. It
// shows the image the renderer composed with the caret over it and reports
// its size changes.
#pragma once

#include <QWidget>
#include <functional>

class EditArea : public QWidget {
  public:
    explicit EditArea(QWidget* parent);

    std::function<const QImage&()> image;
    std::function<void()> resized;

    // Puts the composed image on screen; only during a paint event.
    void paintImage();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
