/*
 * Carries scrolling both ways between Qt and a scroll handler. Slider signals are turned into a
 * code with the thumb position and passed to the handler, while the size and thumb setters let the
 * scroller write its results back to the bars. The widgets are held by guarded pointers, so once
 * one is destroyed its size reads as 0 and updates to it do nothing.
 */
#include "tools/files/QtScrollWindow.h"

#include <algorithm>

namespace {

constexpr int32_t kThumbPosition = 4;
constexpr int32_t kEndScroll = 8;

}  // namespace

QtScrollWindow::QtScrollWindow(QWidget* client, QScrollBar* horizontal, QScrollBar* vertical,
                               ScrollHandler onScroll)
    : client_(client), horizontal_(horizontal), vertical_(vertical), onScroll_(std::move(onScroll)) {
    connectBar(horizontal, false);
    connectBar(vertical, true);
}

int32_t QtScrollWindow::scrollCode(int sliderAction) {
    switch (sliderAction) {
        case QAbstractSlider::SliderSingleStepSub:
            return 0;
        case QAbstractSlider::SliderSingleStepAdd:
            return 1;
        case QAbstractSlider::SliderPageStepSub:
            return 2;
        case QAbstractSlider::SliderPageStepAdd:
            return 3;
        case QAbstractSlider::SliderMove:
            return 5;
        case QAbstractSlider::SliderToMinimum:
            return 6;
        case QAbstractSlider::SliderToMaximum:
            return 7;
        default:
            return -1;
    }
}

void QtScrollWindow::connectBar(QScrollBar* bar, bool vertical) {
    if (!bar) return;
    // The handler may set the thumb itself; the bar then keeps that position.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, vertical](int action) {
        int32_t code = scrollCode(action);
        if (code >= 0) send(bar, vertical, code);
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, vertical] {
        // Dragging sends code 5, for which HandleScrollMessage leaves the thumb alone; code 4 on
        // release makes it set the thumb from the clamped position.
        send(bar, vertical, kThumbPosition);
        send(bar, vertical, kEndScroll);
    });
}

void QtScrollWindow::send(QScrollBar* bar, bool vertical, int32_t code) {
    // Qt emits actionTriggered after moving sliderPosition but before updating value, so value
    // would still be the old place. Position 300 with code 5 gives 300 * 65536 + 5 = 19660805.
    if (onScroll_) onScroll_(code | (bar->sliderPosition() << 16), vertical);
}

int32_t QtScrollWindow::clientWidth() const { return client_ ? client_->width() : 0; }

int32_t QtScrollWindow::clientHeight() const { return client_ ? client_->height() : 0; }

void QtScrollWindow::setBar(bool vertical, bool shown, int32_t page, int32_t pos) {
    QScrollBar* b = bar(vertical);
    if (!b) return;
    b->setVisible(shown);
    if (!shown) return;
    // A thumb of size page over 0..kRange leaves kRange + 1 - page positions.
    b->setRange(0, std::max(0, kRange + 1 - page));
    b->setPageStep(page);
    // The range must be set first, because setValue clamps to the range in force.
    b->setValue(pos);
}

void QtScrollWindow::setThumb(bool vertical, int32_t pos) {
    if (QScrollBar* b = bar(vertical)) b->setValue(pos);
}

void QtScrollWindow::showBar(bool vertical, bool shown) {
    if (QScrollBar* b = bar(vertical)) b->setVisible(shown);
}
