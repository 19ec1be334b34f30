/*
 * Translates Qt keys to virtual-key codes and answers which keys and buttons are held and where
 * the pointer is. Three file-level pointers name the innermost live key override, pointer override
 * and event state. Each such object saves the previous pointer when built and restores it when
 * destroyed, so they must end in reverse order of creation, as scoped locals do.
 */
#include "platform/window/input.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <utility>

#include "platform/window/messages.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace {

// Null while no such object is alive. The pointers do not own their targets and have no lock, so
// the objects and the queries belong on one thread.
KeyStateOverride* activeOverride = nullptr;
CursorPosOverride* activePos = nullptr;
detail::EventKeyState* activeEvent = nullptr;

// Several Qt keys may share one code: Shift+Tab reaches Qt as Key_Backtab and the keypad's Enter
// as Key_Enter.
struct KeyPair {
    int qtKey;
    int vk;
};

// Keys whose codes differ; letters, digits and function keys are ranges below.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE},
};

}  // namespace

int virtualKey(int qtKey) {
    // Qt's letters and digits carry their ASCII codes, as the virtual keys do.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // Both ranges run without gaps, so the offset carries over: Key_F5 gives VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair& k : kKeys) {
        if (k.qtKey == qtKey) return k.vk;
    }
    return 0;
}

bool keyIsDown(int vk) {
    // The override counts only while no event state is alive; during an event, the modifiers and
    // buttons that it carried decide.
    if (!activeEvent && activeOverride) return activeOverride->isDown(vk);
    const Qt::KeyboardModifiers held =
        activeEvent ? activeEvent->modifiers() : QGuiApplication::keyboardModifiers();
    const Qt::MouseButtons pressed = activeEvent ? activeEvent->buttons() : QGuiApplication::mouseButtons();
    static constexpr std::pair<int, Qt::KeyboardModifier> modifiers[] = {
        {VK_SHIFT, Qt::ShiftModifier}, {VK_CONTROL, Qt::ControlModifier}, {VK_MENU, Qt::AltModifier}};
    static constexpr std::pair<int, Qt::MouseButton> buttons[] = {
        {VK_LBUTTON, Qt::LeftButton}, {VK_RBUTTON, Qt::RightButton}, {VK_MBUTTON, Qt::MiddleButton}};
    for (const auto& [key, modifier] : modifiers) {
        if (key == vk) return held.testFlag(modifier);
    }
    for (const auto& [key, button] : buttons) {
        if (key == vk) return pressed.testFlag(button);
    }
    return false;
}

KeyStateOverride::KeyStateOverride(std::initializer_list<int> heldKeys)
    : KeyStateOverride(std::vector<int>(heldKeys)) {}

// previous_ takes the old pointer before the body replaces it. An inner override hides the outer
// one's keys rather than adding to them.
KeyStateOverride::KeyStateOverride(const std::vector<int>& heldKeys)
    : held_(heldKeys.begin(), heldKeys.end()), previous_(activeOverride) {
    activeOverride = this;
}

KeyStateOverride::~KeyStateOverride() { activeOverride = previous_; }

namespace detail {

// If handling one event delivers another, the inner state answers until it ends, then the outer
// event's state applies again.
EventKeyState::EventKeyState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
    : modifiers_(modifiers), buttons_(buttons), previous_(activeEvent) {
    activeEvent = this;
}

EventKeyState::~EventKeyState() { activeEvent = previous_; }

}  // namespace detail

Point cursorPos() {
    // Unlike the key override, this one applies during events too.
    if (activePos) return activePos->pos();
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

// For a widget whose client corner is at screen 100, 50, the point 130, 70 becomes 30, 20.
Point screenToClient(Hwnd hwnd, Point screen) {
    const QWidget* widget = widgetOf(hwnd);
    if (!widget) return screen;
    const QPoint p = widget->mapFromGlobal(QPoint(screen.x, screen.y));
    return {p.x(), p.y()};
}

CursorPosOverride::CursorPosOverride(Point screen) : pos_(screen), previous_(activePos) { activePos = this; }

CursorPosOverride::~CursorPosOverride() { activePos = previous_; }

}  // namespace plat
