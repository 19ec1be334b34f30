// A pair of arrows that steps a whole value within a range, bound to a line
// edit (its buddy) that shows the value. Stepping starts from the number the
// buddy shows, so a typed value is stepped on from where the user left it.
#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
  public:
    explicit UpDown(QWidget* parent);
    // Bound to buddy, which shows Value() / scale, with its range and increment.
    UpDown(QWidget* parent, QLineEdit* buddy, int scale, int minimum, int maximum, int increment);

    // The buddy shows Value() / scale; its text is read back the same way.
    void SetBuddy(QLineEdit* buddy, int scale);
    QLineEdit* Buddy() const { return buddy_; }
    void SetRange(int minimum, int maximum);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetIncrement(int increment) { increment_ = increment; }
    int Increment() const { return increment_; }
    int Value() const { return value_; }
    // Kept within the range; Change follows when the value changed.
    void SetValue(int value);
    // What a click on an arrow does: +1 the upper one, -1 the lower one.
    void Step(int direction);

    // Called after every change of the value.
    std::function<void()> Change;

    QToolButton* UpArrow() const { return up_; }
    QToolButton* DownArrow() const { return down_; }

  private:
    int clamp(long long value) const;

    QLineEdit* buddy_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int scale_ = 1;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int value_ = 0;
};
