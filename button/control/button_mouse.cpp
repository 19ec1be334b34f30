// The button's mouse state machine: hover with mouse capture, press, release
// and the toggle latch, and the events raised on the way.
#include <QFocusEvent>
#include <QMouseEvent>

#include "button/control/Button.h"

namespace {

constexpr int16_t LeftButton = 1;

// A single button converts to a set too, so one function serves presses, releases and moves. Left
// and right held together give 1 + 2 = 3, so a comparison with LeftButton holds only while left is
// the only one of the three down.
int16_t buttonCode(Qt::MouseButtons buttons) {
    return int16_t((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                   (buttons & Qt::MiddleButton ? 4 : 0));
}

int16_t shiftCode(Qt::KeyboardModifiers modifiers) {
    return int16_t((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                   (modifiers & Qt::AltModifier ? 4 : 0));
}

// Where the pointer is, in twips.
QPointF twips(const QMouseEvent& event) { return event.position() * (1440.0 / Button::GetDpi()); }

// The handler gets references to this function's own copies, so what it writes into them does not
// reach the caller. The test is needed because calling an empty std::function throws.
void raiseEvent(const std::function<void(int16_t&, int16_t&, float&, float&)>& event, int16_t Button,
                int16_t Shift, float x, float y) {
    if (event) event(Button, Shift, x, y);
}

void raiseEvent(const std::function<void()>& event) {
    if (event) event();
}

}  // namespace

// In toggle mode Click is raised here, on the press; otherwise UserControl_MouseUp raises it on
// the release.
void Button::UserControl_MouseDown(int16_t Button, int16_t Shift, float x, float y) {
    if (Button == LeftButton) {
        m_PressFlag = 1;
        m_State = Pressed;
        if (m_PressDownType) {
            // The latch flips before the host hears the click, so its handler reads the new state.
            m_ButtonDown = !m_ButtonDown;
            raiseEvent(events.Click);
        }
        // Drawn after Click, so a family or index set by the handler is already used.
        DrawButton(m_ButtonType, Pressed, int16_t(m_ButtonIndex));
    }
    raiseEvent(events.MouseDown, Button, Shift, x, y);
}

void Button::UserControl_MouseMove(int16_t Button, int16_t Shift, float x, float y) {
    // A latched button keeps its pressed picture: moves over it neither redraw it nor raise an
    // event.
    if (m_ButtonDown) return;
    if (Button == LeftButton) {
        // A left drag keeps the current picture, and the capture lets the button hear the release
        // even when it happens outside.
        if (m_PressFlag == 1 && !HasCapture()) SetCapture();
        raiseEvent(events.MouseMove, Button, Shift, x, y);
        return;
    }
    // The edges count as inside here, while UserControl_MouseUp counts them as outside.
    const bool inside = x >= 0 && x <= ScaleWidth() && y >= 0 && y <= ScaleHeight();
    if (!inside) {
        m_Hover = false;
        ReleaseCapture();
        m_State = Normal;
        DrawButton(m_ButtonType, Normal, int16_t(m_ButtonIndex));
        raiseEvent(events.MouseExit);
    } else if (!m_Hover) {
        m_Hover = true;
        m_State = Hover;
        DrawButton(m_ButtonType, Hover, int16_t(m_ButtonIndex));
        // Without the capture, moves beyond the window would not arrive here, and the branch above
        // could not notice the pointer leaving.
        SetCapture();
        raiseEvent(events.MouseEnter);
    }
    raiseEvent(events.MouseMove, Button, Shift, x, y);
}

void Button::UserControl_MouseUp(int16_t Button, int16_t Shift, float x, float y) {
    // The press that latched the button has already drawn it and raised Click, so its release must
    // not replace the pressed look.
    if (m_ButtonDown) return;
    const bool inside = x > 0 && x < ScaleWidth() && y > 0 && y < ScaleHeight();
    if (Button == LeftButton && m_PressFlag == 1 && inside) {
        // The hover look is drawn, but the flag is cleared so that the next move inside counts as
        // an entry and takes the capture again.
        m_Hover = false;
        m_PressFlag = 0;
        m_State = Hover;
        DrawButton(m_ButtonType, Hover, int16_t(m_ButtonIndex));
        if (!m_PressDownType) raiseEvent(events.Click);
    } else if (Button == LeftButton && m_PressFlag == 1) {
        // Letting go outside abandons the press: the normal look returns and no Click is raised.
        m_State = Normal;
        DrawButton(m_ButtonType, Normal, int16_t(m_ButtonIndex));
        m_PressFlag = 0;
        m_Hover = false;
    } else {
        m_PressFlag = 0;
        m_Hover = false;
    }
    raiseEvent(events.MouseUp, Button, Shift, x, y);
}

void Button::UserControl_ExitFocus() {
    m_PressFlag = 1;
    m_Hover = false;
    m_State = Normal;
}

bool Button::HasCapture() const { return QWidget::mouseGrabber() == this; }

void Button::SetCapture() {
    // Only a shown window can hold the mouse.
    if (isVisible()) grabMouse();
}

void Button::ReleaseCapture() {
    if (HasCapture()) releaseMouse();
}

void Button::mousePressEvent(QMouseEvent* event) {
    const QPointF at = twips(*event);
    UserControl_MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(at.x()),
                          float(at.y()));
}

void Button::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = twips(*event);
    // A move has no button of its own, so the held ones are passed, unlike in a press or release.
    UserControl_MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), float(at.x()),
                          float(at.y()));
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = twips(*event);
    UserControl_MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), float(at.x()),
                        float(at.y()));
    // The window gives up the mouse once no button is held, so the next move
    // over it is a new entry.
    if (event->buttons() == Qt::NoButton) ReleaseCapture();
}

void Button::focusOutEvent(QFocusEvent*) { UserControl_ExitFocus(); }
