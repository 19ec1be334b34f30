/*
 * Keeps a whole number in step with a line edit's text without writing that text itself. Step
 * reads the box, moves the number and calls Change, whose handler has to show the new value. The
 * value is stored before Change runs, so the handler can read it.
 */
#include "program/widgets/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "program/status/conversions.h"

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (auto [arrow, type, direction] :
         {std::tuple{&up_, Qt::UpArrow, 1}, std::tuple{&down_, Qt::DownArrow, -1}}) {
        *arrow = new QToolButton(this);
        (*arrow)->setArrowType(type);
        (*arrow)->setAutoRepeat(true);
        (*arrow)->setFocusPolicy(Qt::NoFocus);
        (*arrow)->setFixedSize(16, 11);
        column->addWidget(*arrow);
        connect(*arrow, &QToolButton::clicked, this, [this, step = direction] { Step(step); });
    }
}

UpDown::UpDown(QWidget* parent, QLineEdit* buddy, int scale, int minimum, int maximum, int increment)
    : UpDown(parent) {
    SetBuddy(buddy, scale);
    SetRange(minimum, maximum);
    SetIncrement(increment);
}

void UpDown::SetBuddy(QLineEdit* buddy, int scale) {
    buddy_ = buddy;
    scale_ = scale;
}

// Brings the value into the new range without calling Change; minimum must not exceed maximum, as
// std::clamp requires.
void UpDown::SetRange(int minimum, int maximum) {
    min_ = minimum;
    max_ = maximum;
    value_ = clamp(value_);
}

int UpDown::clamp(long long value) const { return int(std::clamp<long long>(value, min_, max_)); }

void UpDown::SetValue(int value) {
    const int next = clamp(value);
    if (next == value_) return;
    value_ = next;
    if (Change) Change();
}

void UpDown::Step(int direction) {
    // The buddy's number in the up-down's units; none when it shows no number.
    std::optional<long long> shown;
    if (buddy_) {
        // Bounded before the cast, since converting a double outside the range of long long is
        // undefined.
        if (const auto number = BoxNumber(buddy_->text().toStdU16String()))
            shown = (long long)std::clamp(std::nearbyint(*number * scale_), -1e15, 1e15);
    }
    // The start is clamped before the step: with range 0 to 100, scale 1 and increment 5, a typed
    // 250 stepped down gives 95, not 100.
    const int next = clamp(clamp(shown.value_or(value_)) + (long long)direction * increment_);
    // At a limit the value stays, but a buddy showing something else is set right.
    const bool buddyStale = buddy_ && shown != next;
    // A box without a number counts as stale too, since an empty optional differs from any number.
    if (next == value_ && !buddyStale) return;
    value_ = next;
    if (Change) Change();
}
