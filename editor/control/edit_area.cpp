#include "editor/control/edit_area.h"

#include <QPainter>

#include "platform/caret/caret.h"

EditArea::EditArea(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void EditArea::paintImage() {
    if (!testAttribute(Qt::WA_WState_InPaintEvent)) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(100, 100, 100));
    if (image) painter.drawImage(0, 0, image());
    if (const auto frame = focusFrame ? focusFrame() : std::nullopt) {
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(frame->adjusted(0, 0, -1, -1));
    }
    if (const auto text = composing ? composing() : std::nullopt) return paintComposing(painter, *text);
    // The caret inverts what it covers.
    if (const auto caret = plat::caretToDraw(plat::windowOf(this))) {
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(caret->x, caret->y, caret->width, caret->height, Qt::white);
    }
}

// On paper, as a text field shows it: underlined, the parts the input method
// marks in its colours, with its own cursor.
void EditArea::paintComposing(QPainter& painter, const Composing& text) {
    const QFontMetrics metrics(text.font);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRect box(text.at, QSize(metrics.horizontalAdvance(text.text), metrics.height()));
    painter.fillRect(box, Qt::white);
    painter.setFont(text.font);
    auto drawIn = [&](const QColor& ink, const QRect& clip) {
        painter.save();
        painter.setClipRect(clip);
        painter.setPen(ink);
        painter.drawText(box.left(), box.top() + metrics.ascent(), text.text);
        painter.restore();
    };
    drawIn(text.ink, box);
    for (const Composing::Mark& mark : text.marks) {
        const int from = metrics.horizontalAdvance(text.text.left(mark.start));
        const int to = metrics.horizontalAdvance(text.text.left(mark.start + mark.length));
        const QRect part(box.left() + from, box.top(), to - from, box.height());
        if (mark.background) painter.fillRect(part, *mark.background);
        // The whole text is drawn clipped to the part, so its letters keep their places.
        drawIn(mark.ink.value_or(text.ink), part);
    }
    if (text.cursor)
        painter.fillRect(box.left() + metrics.horizontalAdvance(text.text.left(*text.cursor)), box.top(), 1,
                         box.height(), text.ink);
}

// Reached only when the editor passes a paint on (while a document loads):
// the last composed picture stays.
void EditArea::paintEvent(QPaintEvent*) { paintImage(); }

void EditArea::resizeEvent(QResizeEvent*) {
    if (resized) resized();
}
