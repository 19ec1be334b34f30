// The caret: counted hiding and showing, ownership by one window, and the Qt
// back end's blink.
#include "platform/caret/caret.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

#include "platform/caret/caret_service.h"
#include "support/run_loop.h"

namespace {

using plat::CaretBox;
using plat::CaretCall;

// Gives each test two window handles, a and b. The widgets are declared before the handles because
// members are initialised in declaration order, and createWindow takes their addresses.
class Windows : public testing::Test {
  protected:
    QWidget widgetA, widgetB;
    plat::Hwnd a = plat::createWindow(&widgetA);
    plat::Hwnd b = plat::createWindow(&widgetB);
};

TEST_F(Windows, HidingCountsAndShowingAShownCaretChangesNothing) {
    plat::RecordingCaret caret;
    ASSERT_TRUE(plat::createCaret(a, 2, 20));
    EXPECT_FALSE(plat::caretToDraw(a)) << "a new caret is hidden";
    EXPECT_TRUE(plat::setCaretPos(5, 6));
    EXPECT_TRUE(plat::showCaret(a));
    EXPECT_TRUE(plat::showCaret(a));
    // The second show added nothing to the count. Had it been banked, the two hides that follow
    // would be cancelled out by the single show after them, and the caret would be visible where
    // the test expects it hidden.
    EXPECT_EQ(plat::caretToDraw(a), (CaretBox{5, 6, 2, 20}));
    plat::hideCaret(a);
    plat::hideCaret(a);
    plat::showCaret(a);
    EXPECT_FALSE(plat::caretToDraw(a)) << "hidden twice, shown once";
    plat::showCaret(a);
    EXPECT_TRUE(plat::caretToDraw(a));
    EXPECT_EQ(caret.calls().front(), (CaretCall{CaretCall::Create, a, 2, 20, true}));
}

TEST_F(Windows, TheCaretBelongsToOneWindow) {
    plat::RecordingCaret caret;
    EXPECT_FALSE(plat::setCaretPos(1, 1)) << "no caret yet";
    EXPECT_FALSE(plat::destroyCaret());
    // A window handle of 0 is refused, so there is still no caret when a takes it.
    EXPECT_FALSE(plat::createCaret(0, 2, 20));
    plat::createCaret(a, 2, 20);
    plat::showCaret(a);
    EXPECT_FALSE(plat::hideCaret(b));
    EXPECT_TRUE(plat::caretToDraw(a)) << "a call for another window changes nothing";
    EXPECT_FALSE(plat::caretToDraw(b));
    // Creating it for b takes it from a.
    plat::createCaret(b, 1, 10);
    plat::showCaret(b);
    EXPECT_FALSE(plat::caretToDraw(a));
    // The new caret starts at 0, 0 with its own size, and one show is enough to make it visible.
    EXPECT_EQ(plat::caretToDraw(b), (CaretBox{0, 0, 1, 10}));
    EXPECT_TRUE(plat::destroyCaret());
    EXPECT_FALSE(plat::caretToDraw(b));
    // Destroying leaves no trace of owner, size or hide count: the state equals a
    // default-constructed one.
    EXPECT_EQ(caret.state(), plat::CaretService::State{});
}

TEST_F(Windows, RecordingCaretsNestAndLeaveTheSystemCaretAlone) {
    plat::RecordingCaret outer;
    {
        plat::RecordingCaret inner;
        plat::createCaret(a, 2, 20);
        EXPECT_EQ(inner.calls().size(), 1u);
    }
    // The call went to the innermost recorder alone, and the outer one neither logged it nor took
    // its owner.
    EXPECT_TRUE(outer.calls().empty());
    EXPECT_EQ(outer.state().owner, 0);
}

// A redraw hides the caret, creates it afresh and shows it again at the same
// place: that must not restart the blink, or a caret redrawn at every paint
// would never blink off.
TEST_F(Windows, TheSystemCaretBlinksAndOnlyAMoveRestartsItVisible) {
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flash = hints->cursorFlashTime();
    // Qt's flash time covers one whole on and off cycle, so the caret changes about every 50 ms
    // and the waits below stay short. The hint belongs to the whole application, hence the old
    // value put back at the end.
    hints->setCursorFlashTime(100);
    const auto redraw = [this](int x) {
        plat::hideCaret(a);
        plat::createCaret(a, 2, 20);
        plat::setCaretPos(x, 6);
        plat::showCaret(a);
        QCoreApplication::processEvents();
    };
    redraw(5);
    EXPECT_EQ(plat::caretToDraw(a), (CaretBox{5, 6, 2, 20}));
    EXPECT_TRUE(runLoopUntil([&] { return !plat::caretToDraw(a); })) << "blinks off";
    redraw(5);
    // This redraw falls in the dark half of the cycle. A restarted blink would show the caret
    // here.
    EXPECT_FALSE(plat::caretToDraw(a)) << "a redraw in place keeps the blink";
    EXPECT_TRUE(runLoopUntil([&] { return plat::caretToDraw(a).has_value(); })) << "blinks on";
    // Wait for the dark half again, so that a caret seen after the next redraw can only come from
    // the move from x 5 to x 7.
    EXPECT_TRUE(runLoopUntil([&] { return !plat::caretToDraw(a); }));
    redraw(7);
    EXPECT_EQ(plat::caretToDraw(a), (CaretBox{7, 6, 2, 20})) << "a move shows it at once";
    plat::destroyCaret();
    QCoreApplication::processEvents();
    EXPECT_FALSE(plat::caretToDraw(a));
    hints->setCursorFlashTime(flash);
}

}  // namespace
