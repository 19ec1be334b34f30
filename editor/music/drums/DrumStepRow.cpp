/*
 * Draws a row of step cells and turns a mouse press into a label number and an offset across it.
 * setSteps and setMarker store the state that paintEvent reads, and ask for a repaint only when it
 * changed. Drawing, size and hit test share labelWidth and the pixel constants, so a change of
 * layout belongs there. A press does not touch the steps itself; whoever receives it has to send
 * the new ones through setSteps.
 */
#include "editor/music/drums/DrumStepRow.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int CellPx = 14;
constexpr int LabelGap = 4;  // between labels, so the beats stand apart
constexpr int RowPx = 22;
}  // namespace

DrumStepRow::DrumStepRow(int row, QWidget* parent) : QWidget(parent), row_(row) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void DrumStepRow::setSteps(const std::array<bool, Steps>& steps) {
    if (steps == steps_) return;
    steps_ = steps;
    update();
}

void DrumStepRow::setMarker(int step) {
    if (step == marker_) return;
    marker_ = step;
    update();
}

int DrumStepRow::labelWidth() const { return CellsPerLabel * CellPx + LabelGap; }

QSize DrumStepRow::sizeHint() const { return {Steps / CellsPerLabel * labelWidth(), RowPx}; }

// Each label takes 4 * 14 + 4 = 60 pixels, so step 6 starts at 60 + 2 * 14 = 88.
int DrumStepRow::cellLeft(int step) const {
    return step / CellsPerLabel * labelWidth() + step % CellsPerLabel * CellPx;
}

void DrumStepRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const bool on = isEnabled();
    const QColor lit = on ? QColor(0xD0, 0x50, 0x20) : pal.color(QPalette::Disabled, QPalette::Text);
    const QColor unlit = on ? pal.color(QPalette::Base) : pal.color(QPalette::Disabled, QPalette::Base);
    const QColor edge = pal.color(on ? QPalette::Active : QPalette::Disabled, QPalette::Mid);
    const int top = (height() - CellPx) / 2;
    for (int x = 0; x < Steps; ++x) {
        const QRectF cell(cellLeft(x) + 1.5, top + 0.5, CellPx - 3, CellPx - 1);
        p.setPen(QPen(edge, 1));
        p.setBrush(steps_[size_t(x)] ? lit : unlit);
        p.drawRoundedRect(cell, 2, 2);
    }
    // Marker 4 falls in the gap at 42 + 14 + 2 = 58, marker 6 on the cell edge at 88. Marker 32
    // lands at 478, still inside the 480-pixel row; 0 and −1 draw nothing.
    if (marker_ > 0 && marker_ <= Steps) {
        // After the bar's last step, in the gap or the cell boundary that follows it.
        const int x =
            marker_ % CellsPerLabel == 0 ? cellLeft(marker_ - 1) + CellPx + LabelGap / 2 : cellLeft(marker_);
        p.setPen(QPen(on ? QColor(0x20, 0x40, 0xC0) : edge, 2));
        p.drawLine(QPointF(x, 1), QPointF(x, height() - 1));
    }
}

void DrumStepRow::mousePressEvent(QMouseEvent* event) {
    const int x = static_cast<int>(event->position().x());
    const int k = std::clamp(x / labelWidth(), 0, Steps / CellsPerLabel - 1);
    // Within the label's cells; the gap after them counts as its last cell.
    const int across = std::clamp(x - k * labelWidth(), 0, CellsPerLabel * CellPx - 1);
    // In row 1, x = 130 is label 8 + 2 = 10 and 10 pixels across, which gives 10 * 480 / 56 = 85
    // twips. The clamp to 55 keeps the result at 471 or less.
    if (pressed) pressed(row_ * 8 + k, across * LabelTwips / (CellsPerLabel * CellPx));
    event->accept();
}
