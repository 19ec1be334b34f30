// The mouse state machine as sequences of input and what each step raises
// and draws: "hover", "pressed" and "normal" name the look drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "button/control/Button.h"
#include "button/support/skin_log.h"

namespace {

using skin_test::SkinLog;
using Log = std::vector<std::string>;

// Each value stands for one direct call on the button, made in run, so these sequences pass no Qt
// events through the widget.
enum class Input { Down, Move, Up, ExitFocus, MouseUpLook, Refresh };

// One input with the exact entries it must leave, order included. An empty list means the input
// must neither draw a look nor raise an event.
struct Step {
    Input input;
    // A mask rather than a button number: a move can carry L | R, which is 3. For Down and Up it
    // is the button that changed, for Move the buttons held.
    int16_t button = 0;
    // The defaults are the centre of the button, 360 / 2 and 480 / 2.
    float x = 180, y = 240;  // twips; the button is 360 x 480
    Log expected;
};

struct Case {
    const char* name;
    bool toggle;
    std::vector<Step> steps;
};

constexpr int16_t L = 1, R = 2;

ButtonProperties symbolButton(bool toggle) {
    ButtonProperties p;
    // This family suits the test because its three looks start differently: the normal one with a
    // fill, hover with background picture 102 and pressed with 103. A family without that
    // difference would break the translation in run.
    p.ButtonType = MunButtom;
    p.PressDownType = toggle;
    return p;
}

// A symbol button whose looks and events land in one log.
class Machine {
  public:
    // The handlers keep a reference to the log inside this object, so a Machine has to stay where
    // it was built. A copied or moved one would carry handlers that still write to the first log.
    explicit Machine(bool toggle) : logged_(symbolButton(toggle)) {
        ButtonEvents& e = logged_.button.events;
        SkinLog& log = logged_.log;
        e.Click = [&log] { log.add("Click"); };
        e.MouseEnter = [&log] { log.add("MouseEnter"); };
        e.MouseExit = [&log] { log.add("MouseExit"); };
        // The mouse handlers get their arguments by reference and could change them. Here they log
        // just the name; the values are checked in the test that sends real window events.
        e.MouseDown = [&log](int16_t&, int16_t&, float&, float&) { log.add("MouseDown"); };
        e.MouseMove = [&log](int16_t&, int16_t&, float&, float&) { log.add("MouseMove"); };
        e.MouseUp = [&log](int16_t&, int16_t&, float&, float&) { log.add("MouseUp"); };
    }

    Button& button() { return logged_.button; }

    // Plays one step and returns what it caused. State stays in the button between calls, so the
    // result depends on the steps run before. The expected list in the step is not read here;
    // comparing is left to the caller.
    Log run(const Step& s) {
        Button& b = logged_.button;
        switch (s.input) {
            case Input::Down:
                b.UserControl_MouseDown(s.button, 0, s.x, s.y);
                break;
            case Input::Move:
                b.UserControl_MouseMove(s.button, 0, s.x, s.y);
                break;
            case Input::Up:
                b.UserControl_MouseUp(s.button, 0, s.x, s.y);
                break;
            case Input::ExitFocus:
                b.UserControl_ExitFocus();
                break;
            case Input::MouseUpLook:
                b.UserControlMouseUp();
                break;
            case Input::Refresh:
                b.RefreshDraw();
                break;
        }
        // One look takes several drawing calls, so it is reduced to one word taken from its first
        // call. Hovering a symbol button logs a VAL_BK 102 image, a show, the icon and a second
        // show, and becomes a single "hover". Event names pass through unchanged, which keeps
        // their order relative to the drawing.
        Log seen;
        // Taking the entries also empties the log, so each step is judged by its own output alone.
        for (const std::string& entry : logged_.log.take()) {
            // The two background pictures have to be matched before the last branch, which drops
            // the remaining images and shows. A new background number would be dropped there
            // silently and the look would go missing from the result.
            if (entry.starts_with("fill"))
                seen.push_back("normal");
            else if (entry.starts_with("image VAL_BK 102"))
                seen.push_back("hover");
            else if (entry.starts_with("image VAL_BK 103"))
                seen.push_back("pressed");
            else if (!entry.starts_with("image") && !entry.starts_with("show"))
                seen.push_back(entry);
        }
        return seen;
    }

  private:
    skin_test::LoggedButton logged_;
};

// Entering draws first, then raises MouseEnter, then the MouseMove of the same input.
const Log kEnter{"hover", "MouseEnter", "MouseMove"};

TEST(ButtonMouse, EventSequences) {
    // Points worth tracing: a release counts as inside strictly between the edges, so x = 0 and x
    // = 360 give the normal look and no Click, while a move at either one enters and 360.5 leaves.
    // While the toggle is latched, releases and moves are silent; the second press raises Click
    // and still draws "pressed", and its release brings the hover without a Click. In the drag,
    // holding exactly L suppresses the exit, but L | R does not. ExitFocus draws nothing itself;
    // its effect shows at the Refresh.
    const Case cases[]{
        {"a click",
         false,
         {{Input::Move, 0, 180, 240, kEnter},
          {Input::Move, 0, 200, 240, {"MouseMove"}},
          {Input::Down, L, 180, 240, {"pressed", "MouseDown"}},
          {Input::Move, L, 190, 240, {"MouseMove"}},
          {Input::Up, L, 180, 240, {"hover", "Click", "MouseUp"}},
          // The release cleared the hover, so the next move enters anew.
          {Input::Move, 0, 180, 240, kEnter},
          {Input::Move, 0, 400, 240, {"normal", "MouseExit", "MouseMove"}}}},
        {"a toggle latches on the press and lets go on the next",
         true,
         {{Input::Move, 0, 180, 240, kEnter},
          {Input::Down, L, 180, 240, {"Click", "pressed", "MouseDown"}},
          {Input::Up, L, 180, 240, {}},
          {Input::Move, 0, 400, 240, {}},
          {Input::Move, L, 180, 240, {}},
          {Input::Up, R, 180, 240, {}},
          {Input::Down, L, 180, 240, {"Click", "pressed", "MouseDown"}},
          {Input::Up, L, 180, 240, {"hover", "MouseUp"}}}},
        {"a release on the border is outside, a move there inside",
         false,
         {{Input::Down, L, 180, 240, {"pressed", "MouseDown"}},
          {Input::Up, L, 0, 240, {"normal", "MouseUp"}},
          {Input::Move, 0, 0, 240, kEnter},
          {Input::Down, L, 180, 240, {"pressed", "MouseDown"}},
          {Input::Up, L, 360, 240, {"normal", "MouseUp"}},
          {Input::Move, 0, 360, 480, kEnter},
          {Input::Move, 0, 360.5f, 480, {"normal", "MouseExit", "MouseMove"}}}},
        {"a right press changes nothing and its release ends the hover",
         false,
         {{Input::Move, 0, 180, 240, kEnter},
          {Input::Down, R, 180, 240, {"MouseDown"}},
          {Input::Up, R, 180, 240, {"MouseUp"}},
          {Input::Move, 0, 180, 240, kEnter}}},
        {"a left drag outside only reports the moves",
         false,
         {{Input::Down, L, 180, 240, {"pressed", "MouseDown"}},
          {Input::Move, L, 900, 240, {"MouseMove"}},
          {Input::Move, L | R, 900, 240, {"normal", "MouseExit", "MouseMove"}},
          {Input::Up, L, 900, 240, {"normal", "MouseUp"}}}},
        {"the normal look of a host's click handler lasts until the next redraw",
         false,
         {{Input::Move, 0, 180, 240, kEnter},
          {Input::MouseUpLook, 0, 0, 0, {"normal"}},
          {Input::Refresh, 0, 0, 0, {"hover"}}}},
        {"losing the focus leaves a press pending and the normal look",
         false,
         {{Input::Move, 0, 180, 240, kEnter},
          {Input::ExitFocus, 0, 0, 0, {}},
          {Input::Refresh, 0, 0, 0, {"normal"}},
          {Input::Up, L, 180, 240, {"hover", "Click", "MouseUp"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case, so no hover or latch leaks from one sequence into the next.
        Machine m(c.toggle);
        // A failed step does not stop the sequence. Later steps then run from a wrong state, so
        // the first reported step is the one to look at.
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(m.run(c.steps[i]), c.steps[i].expected) << "step " << i;
    }
}

// The latch has to flip before Click is raised: a handler that asks for ButtonDown must see true
// on the first press and false on the second.
TEST(ButtonMouse, ClickHandlerReadsTheNewLatch) {
    Machine m(true);
    std::vector<bool> seen;
    // This replaces the logging handler for Click. The results of run are ignored below, so the
    // empty expected lists in those steps mean nothing.
    m.button().events.Click = [&] { seen.push_back(m.button().ButtonDown()); };
    m.run({Input::Down, L, 180, 240, {}});
    m.run({Input::Up, L, 180, 240, {}});
    m.run({Input::Down, L, 180, 240, {}});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(ButtonMouse, WindowEventsArriveInTwipsAndHoverCapturesTheMouse) {
    QWidget panel;
    panel.resize(100, 100);
    ButtonProperties p;
    Button b(&panel, p);
    // Shown after the button is made, because showing a parent shows the children it already has.
    // Qt lets only a visible widget grab the mouse, so the capture checks depend on this order.
    panel.show();
    std::vector<std::tuple<int16_t, int16_t, float, float>> downs;
    b.events.MouseDown = [&](int16_t& button, int16_t& shift, float& x, float& y) {
        downs.push_back({button, shift, x, y});
    };
    // At 96 dots per inch a pixel is 15 twips, so 12 x 15 = 180 and 16 x 15 = 240, the position
    // expected in the handler.
    const QPointF at(12, 16);
    QMouseEvent move(QEvent::MouseMove, at, b.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&b, &move);
    EXPECT_EQ(QWidget::mouseGrabber(), &b);
    QMouseEvent press(QEvent::MouseButtonPress, at, b.mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(&b, &press);
    // The right button arrives as 2, and Shift with Control as 3.
    EXPECT_EQ(downs, (std::vector<std::tuple<int16_t, int16_t, float, float>>{{2, 3, 180.f, 240.f}}));
    // The held buttons are given as none, which is what lets the capture go.
    QMouseEvent release(QEvent::MouseButtonRelease, at, b.mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&b, &release);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the mouse is given up once no button is held";

    // Hovering again takes the mouse back. The assertion matters: without a capture here, the
    // check after disabling would pass for nothing.
    QApplication::sendEvent(&b, &move);
    ASSERT_EQ(QWidget::mouseGrabber(), &b);
    b.Enabled(false);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "a disabled button holds no mouse";
}

}  // namespace
