// The control's client area: the window the editor's messages arrive at. It
// shows the image the renderer composed with the caret over it, or the text
// an input method is composing at the caret, and reports its size changes.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

class EditArea : public QWidget {
  public:
    explicit EditArea(QWidget* parent);

    std::function<const QImage&()> image;
    // The dotted frame of a drag or of the focused brace, painted over the image.
    std::function<std::optional<QRect>()> focusFrame;
    // Text being composed, shown over the page at the caret in place of it.
    struct Composing {
        // A part drawn in its own ink on its own background, as the input
        // method asks; a colour not given is the text's or the page's.
        struct Mark {
            int start;
            int length;
            std::optional<QColor> ink;
            std::optional<QColor> background;
        };
        QString text;
        std::optional<int> cursor;  // characters before the cursor; none: hidden
        QPoint at;                  // the caret's top
        QFont font;
        QColor ink;
        std::vector<Mark> marks;
    };
    std::function<std::optional<Composing>()> composing;
    std::function<void()> resized;

    // Puts the composed image on screen; only during a paint event.
    void paintImage();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tab and Ctrl+Tab are the editor's keys: they never move the focus on.
    bool focusNextPrevChild(bool) override { return false; }

  private:
    static void paintComposing(QPainter& painter, const Composing& text);
};
