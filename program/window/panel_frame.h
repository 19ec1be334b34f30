// A tool panel: a captioned frame on the main window whose children are
// placed in twips. Side panels start a drag when pressed and take drops of
// a dragged panel on their own surface; the main window's client area does
// the same through DropSurface.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <functional>

inline const QString kPanelMime = QStringLiteral("application/x-sorvela-panel");

class PanelFrame : public QGroupBox {
  public:
    PanelFrame(const QString& caption, QWidget* parent);
    // Set on side panels: pressed with any mouse button, the panel is dragged.
    std::function<void()> onPress;
    // A dragged panel dropped on the frame's own surface, y in pixels.
    std::function<void(int y)> onDrop;
    // The pointer moved over the frame's own surface, x in pixels.
    std::function<void(int x)> onMouseMove;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// Starts dragging a panel from the widget; returns when it is dropped.
void DragPanel(QWidget* source);
// Whether a drag or drop event carries a panel and lands on the widget's own
// surface (not on one of its children).
bool IsPanelDropOnSurface(QWidget* target, const QDropEvent* event);

// A label that reports clicks: the arrow of a side panel.
class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> onClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The main window's client area: takes drops of a dragged panel on its own surface.
class ClientArea : public QWidget {
  public:
    using QWidget::QWidget;
    std::function<void(int y)> onDrop;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
