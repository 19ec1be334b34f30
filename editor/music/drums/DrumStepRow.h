// One row of the drum editor's step grid: 32 sixteenth steps in eight labels
// of four cells, a cell lit where the row sounds. A press of any button
// reports the label under the pointer and the position across it in twips
// (480 across a label), as the editor's model takes it. The first row also
// carries the bar-end marker.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class DrumStepRow : public QWidget {
  public:
    static constexpr int Steps = 32;
    static constexpr int CellsPerLabel = 4;
    static constexpr int LabelTwips = 480;

    explicit DrumStepRow(int row, QWidget* parent = nullptr);

    void setSteps(const std::array<bool, Steps>& steps);
    // The marker stands after this many steps; −1 shows none.
    void setMarker(int step);
    const std::array<bool, Steps>& steps() const { return steps_; }

    // (label r * 8 + k, x in twips across that label)
    std::function<void(int label, int xTwips)> pressed;

    QSize sizeHint() const override;
    // The left edge of a step's cell in pixels; step 32 gives the right end.
    int cellLeft(int step) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int labelWidth() const;

    int row_;
    std::array<bool, Steps> steps_{};
    int marker_ = -1;
};
