// The up-down: a value kept within its range, stepped from what its buddy
// shows, reporting each change once.
#include "program/widgets/up_down.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

TEST(UpDown, KeepsToItsRangeAndReportsOnlyChanges) {
    QWidget parent;
    UpDown arrows(&parent);
    int changes = 0;
    arrows.Change = [&] { ++changes; };
    arrows.SetRange(-5, 20);
    arrows.SetIncrement(5);
    arrows.SetValue(30);
    EXPECT_EQ(arrows.Value(), 20);
    arrows.SetValue(20);
    EXPECT_EQ(changes, 1);
    arrows.UpArrow()->click();
    EXPECT_EQ(changes, 1);
    arrows.DownArrow()->click();
    arrows.DownArrow()->click();
    EXPECT_EQ(arrows.Value(), 10);
    for (int i = 0; i < 4; ++i) arrows.DownArrow()->click();
    EXPECT_EQ(arrows.Value(), -5);
    EXPECT_EQ(changes, 6);
}

TEST(UpDown, StepsOnFromWhatItsBuddyShows) {
    QWidget parent;
    QLineEdit box(&parent);
    UpDown arrows(&parent);
    arrows.SetBuddy(&box, 10);
    arrows.SetRange(0, 1000);
    arrows.Change = [&] { box.setText(QString::number(arrows.Value() / 10.0, 'f', 1)); };
    const struct {
        const char* shown;
        int direction;
        const char* after;
    } cases[] = {
        {"12.34", 1, "12.4"},                   // rounded to the up-down's units first
        {"250", 1, "100.0"},                    // beyond the range: the limit, set right in the box
        {"100.0", 1, "100.0"},                  // at the limit
        {"-3", 1, "0.1"},      {"", 1, "0.2"},  // no number: on from the value
        {"abc", -1, "0.1"},
    };
    for (const auto& c : cases) {
        box.setText(c.shown);
        arrows.Step(c.direction);
        EXPECT_EQ(box.text(), c.after) << c.shown;
    }
}
