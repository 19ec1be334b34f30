/*
 * Draws a strip of equal cells, one per bar. setBars copies the bars and resizes the widget to fit
 * them. paintEvent finds each cell from its index alone, so size and drawing have to share the
 * cell constants.
 */
#include "editor/music/settings/BarDisplay.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int CellWidth = 34;
constexpr int CellHeight = 46;
}  // namespace

BarDisplay::BarDisplay(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(CellHeight + 1);
}

void BarDisplay::setBars(std::span<const aXjInfo> bars) {
    bars_.assign(bars.begin(), bars.end());
    resize(sizeHint());
    update();
}

// The extra pixel holds the right and bottom border, which drawRect puts one pixel beyond the
// cell: 3 bars need 3 * 34 + 1 = 103 pixels.
QSize BarDisplay::sizeHint() const { return {static_cast<int>(bars_.size()) * CellWidth + 1, CellHeight + 1}; }

void BarDisplay::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    QFont big = font();
    big.setBold(true);
    for (size_t i = 0; i < bars_.size(); ++i) {
        const QRect cell(static_cast<int>(i) * CellWidth, 0, CellWidth, CellHeight);
        // Cells outside the area to repaint are skipped, which keeps scrolling a long song cheap.
        if (!cell.intersects(event->rect())) continue;
        p.setPen(QColor(160, 160, 160));
        p.drawRect(cell);
        p.setPen(Qt::black);
        p.setFont(small);
        const QChar letter(static_cast<char16_t>(bars_[i].OrderType));
        p.drawText(cell.adjusted(2, 1, -2, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(i + 1));
        p.drawText(cell.adjusted(2, 1, -3, 0), Qt::AlignRight | Qt::AlignTop, letter.isPrint() ? QString(letter) : "");
        p.setPen(Qt::red);
        p.setFont(big);
        p.drawText(cell.adjusted(0, CellHeight / 3, 0, 0), Qt::AlignCenter, QString::number(bars_[i].PlayBlock));
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
