// The song's bars in a row of cells, each with its bar number, the letter of
// its opening bar line and, in red, the play block it belongs to: what the
// user reads to write a track's play order.
#pragma once

#include <QWidget>
#include <span>
#include <vector>

#include "tools/records/MusicRecords.h"

class BarDisplay : public QWidget {
  public:
    explicit BarDisplay(QWidget* parent = nullptr);
    // Keeps a copy of the bars.
    void setBars(std::span<const aXjInfo> bars);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<aXjInfo> bars_;
};
