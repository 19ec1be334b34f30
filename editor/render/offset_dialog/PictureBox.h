// A box that shows a picture of its own: what is drawn on its canvas stays
// until drawn over, and the box shows it at every paint.
#pragma once

#include <QWidget>

#include "platform/canvas/qt_canvas.h"

class PictureBox : public QWidget {
  public:
    explicit PictureBox(QSize size, QWidget* parent = nullptr);

    plat::Canvas& canvas() { return surface_.canvas(); }
    const QImage& picture() const { return surface_.image(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    plat::Surface surface_;
};
