#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
#include "platform/window/timers.h"
#include "support/run_loop.h"

namespace {

using plat::Hwnd;
using plat::LParam;
using plat::LResult;
using plat::WParam;

struct Received {
    Hwnd hwnd;
    uint32_t msg;
    WParam wParam;
    LParam lParam;
    bool operator==(const Received&) const = default;
};

// A window that lives for one test.
class TestWindow {
  public:
    explicit TestWindow(QWidget* widget = nullptr) : hwnd(plat::createWindow(widget)) {}
    ~TestWindow() { plat::destroyWindow(hwnd); }
    const Hwnd hwnd;
};

TEST(Window, SendIsReentrantBackToTheSender) {
    TestWindow a, b;
    constexpr uint32_t kAsk = plat::WM_USER + 1, kRelay = plat::WM_USER + 2, kAnswer = plat::WM_USER + 3;
    int depthInA = 0;
    plat::setWindowProc(a.hwnd, [&](Hwnd h, uint32_t msg, WParam w, LParam l) -> LResult {
        if (msg == kAsk) {
            ++depthInA;
            // B answers by sending back to A while A is still handling kAsk.
            const LResult r = plat::sendMessage(b.hwnd, kRelay, w + 1, h);
            --depthInA;
            return r + 1000;
        }
        if (msg == kAnswer) return depthInA * 10 + w * 2;
        return plat::defWindowProc(h, msg, w, l);
    });
    plat::setWindowProc(b.hwnd, [&](Hwnd h, uint32_t msg, WParam w, LParam sender) -> LResult {
        if (msg == kRelay) return plat::sendMessage(static_cast<Hwnd>(sender), kAnswer, w, 0) + 100;
        return plat::defWindowProc(h, msg, w, sender);
    });
    // 5 -> relay 6 -> answer 1*10 + 12 = 22 -> +100 -> +1000.
    EXPECT_EQ(plat::sendMessage(a.hwnd, kAsk, 5, 0), 1122);
    EXPECT_EQ(depthInA, 0);
}

TEST(Window, SubclassChainCallsPreviousAndRestores) {
    TestWindow w;
    std::vector<std::string> calls;
    auto layer = [&](const char* name, uint32_t handled, plat::WindowProcRef& previous) {
        return [&calls, name, handled, &previous, &w](Hwnd h, uint32_t msg, WParam wp, LParam lp) -> LResult {
            calls.push_back(name);
            if (msg == handled) return 7;
            return plat::callWindowProc(previous, h, msg, wp, lp) + 1;
        };
    };
    plat::WindowProcRef base, inner, outer;
    base = plat::setWindowProc(w.hwnd, [&](Hwnd h, uint32_t msg, WParam wp, LParam lp) -> LResult {
        calls.push_back("base");
        return plat::defWindowProc(h, msg, wp, lp);
    });
    ASSERT_TRUE(base);
    // Each layer calls the procedure it replaced, held in the variable it refers to.
    inner = plat::setWindowProc(w.hwnd, layer("inner", plat::WM_USER + 1, inner));
    outer = plat::setWindowProc(w.hwnd, layer("outer", plat::WM_USER + 2, outer));

    EXPECT_EQ(plat::sendMessage(w.hwnd, plat::WM_USER, 0, 0), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "base"}));
    calls.clear();
    EXPECT_EQ(plat::sendMessage(w.hwnd, plat::WM_USER + 1, 0, 0), 8);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));

    // Restoring in reverse order leaves the first installed procedure.
    plat::setWindowProc(w.hwnd, outer);
    plat::setWindowProc(w.hwnd, inner);
    calls.clear();
    EXPECT_EQ(plat::sendMessage(w.hwnd, plat::WM_USER + 2, 0, 0), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"base"}));
    EXPECT_EQ(plat::setWindowProc(Hwnd{12345}, base), nullptr);
}

TEST(Window, ProcedureRemovingItselfWhileRunningStaysValid) {
    TestWindow w;
    plat::WindowProcRef previous;
    auto state = std::make_shared<std::vector<uint32_t>>();
    previous = plat::setWindowProc(w.hwnd, [&previous, state](Hwnd h, uint32_t msg, WParam wp, LParam lp) {
        plat::setWindowProc(h, previous);  // drops the window's hold on this very lambda
        state->push_back(msg);             // captured state must still be alive
        return plat::callWindowProc(previous, h, msg, wp, lp);
    });
    plat::sendMessage(w.hwnd, plat::WM_USER, 0, 0);
    plat::sendMessage(w.hwnd, plat::WM_USER + 1, 0, 0);
    EXPECT_EQ(*state, std::vector<uint32_t>{plat::WM_USER});
}

TEST(Window, PostedMessagesArriveFromTheLoopInOrder) {
    TestWindow w;
    std::vector<Received> got;
    plat::setWindowProc(w.hwnd, [&](Hwnd h, uint32_t msg, WParam wp, LParam lp) -> LResult {
        got.push_back({h, msg, wp, lp});
        return 0;
    });
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(plat::postMessage(w.hwnd, plat::WM_USER + i, i, -i));
    EXPECT_TRUE(got.empty()) << "posting must not deliver at once";
    plat::pumpNonInputEvents();
    EXPECT_EQ(got, (std::vector<Received>{{w.hwnd, plat::WM_USER, 0, 0},
                                          {w.hwnd, plat::WM_USER + 1, 1, -1},
                                          {w.hwnd, plat::WM_USER + 2, 2, -2}}));
}

TEST(Window, DestroyedWindowGetsNothing) {
    int calls = 0;
    Hwnd hwnd = plat::createWindow();
    plat::setWindowProc(hwnd, [&](Hwnd, uint32_t, WParam, LParam) -> LResult { return ++calls; });
    EXPECT_TRUE(plat::postMessage(hwnd, plat::WM_USER, 0, 0));
    plat::destroyWindow(hwnd);
    plat::pumpNonInputEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(plat::isWindow(hwnd));
    EXPECT_EQ(plat::sendMessage(hwnd, plat::WM_USER, 0, 0), 0);
    EXPECT_FALSE(plat::postMessage(hwnd, plat::WM_USER, 0, 0));
    EXPECT_EQ(plat::sendMessage(0, plat::WM_USER, 0, 0), 0);
    EXPECT_NE(plat::createWindow(), hwnd) << "handles are not reused";
}

TEST(Timers, WindowTimerSendsWmTimerUntilKilled) {
    TestWindow w;
    std::vector<WParam> ticks;
    plat::setWindowProc(w.hwnd, [&](Hwnd h, uint32_t msg, WParam wp, LParam lp) -> LResult {
        if (msg == plat::WM_TIMER) {
            ticks.push_back(wp);
            if (ticks.size() == 2) {
                EXPECT_TRUE(plat::killTimer(h, wp));  // from inside its own tick
            }
        }
        return 0;
    });
    EXPECT_EQ(plat::setTimer(w.hwnd, 7, 10), 7u);
    EXPECT_TRUE(runLoopUntil([&] { return ticks.size() >= 2; }));
    runLoopUntil([] { return false; }, 100);  // further periods: nothing more arrives
    EXPECT_EQ(ticks, (std::vector<WParam>{7, 7}));
    EXPECT_FALSE(plat::killTimer(w.hwnd, 7));
}

TEST(Timers, CallbackTimerWithoutWindowAndRefusals) {
    int fired = 0;
    const uintptr_t id = plat::setTimer(0, 0, 10, [&](Hwnd, uintptr_t) { ++fired; });
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(runLoopUntil([&] { return fired > 0; }));
    EXPECT_TRUE(plat::killTimer(0, id));

    EXPECT_EQ(plat::setTimer(0, 1, 10), 0u) << "no window and no procedure";
    EXPECT_EQ(plat::setTimer(Hwnd{54321}, 1, 10), 0u) << "no such window";
}

TEST(Timers, DestroyingTheWindowStopsItsTimers) {
    int ticks = 0;
    Hwnd hwnd = plat::createWindow();
    plat::setTimer(hwnd, 1, 10, [&](Hwnd, uintptr_t) { ++ticks; });
    plat::destroyWindow(hwnd);
    runLoopUntil([] { return false; }, 100);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(plat::killTimer(hwnd, 1));
}

TEST(Input, KeyStateOverrideNests) {
    {
        plat::KeyStateOverride ctrl{plat::VK_CONTROL, plat::VK_LBUTTON};
        EXPECT_TRUE(plat::keyIsDown(plat::VK_CONTROL));
        EXPECT_TRUE(plat::keyIsDown(plat::VK_LBUTTON));
        {
            plat::KeyStateOverride none{};
            EXPECT_FALSE(plat::keyIsDown(plat::VK_CONTROL));
        }
        EXPECT_TRUE(plat::keyIsDown(plat::VK_CONTROL));
        EXPECT_FALSE(plat::keyIsDown(plat::VK_SHIFT));
    }
    EXPECT_FALSE(plat::keyIsDown(plat::VK_INSERT));
}

TEST(Input, VirtualKeys) {
    const std::pair<int, int> cases[] = {
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_0, '0'},
        {Qt::Key_F1, plat::VK_F1},
        {Qt::Key_F12, 0x7B},
        {Qt::Key_Left, plat::VK_LEFT},
        {Qt::Key_PageDown, 34},
        {Qt::Key_Enter, plat::VK_RETURN},
        {Qt::Key_Backtab, plat::VK_TAB},
        {Qt::Key_Alt, plat::VK_MENU},
        {Qt::Key_Insert, plat::VK_INSERT},
        {Qt::Key_Eacute, 0},
    };
    for (auto [qt, vk] : cases) EXPECT_EQ(plat::virtualKey(qt), vk) << std::hex << qt;
}

TEST(Window, BeepsAreCounted) {
    const int before = plat::beepCount();
    plat::beep();
    EXPECT_EQ(plat::beepCount(), before + 1);
}

// A widget that tells whether Qt's own handling of its events ran.
class CountingWidget : public QWidget {
  public:
    int presses = 0;
    int keys = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

class BoundWidget : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<TestWindow>(&widget);
        previous = plat::setWindowProc(window->hwnd, [this](Hwnd h, uint32_t msg, WParam wp, LParam lp) {
            got.push_back({h, msg, wp, lp});
            return msg == swallowed ? 0 : plat::callWindowProc(previous, h, msg, wp, lp);
        });
    }
    void send(QEvent&& e) { QCoreApplication::sendEvent(&widget, &e); }
    std::vector<uint32_t> messages() const {
        std::vector<uint32_t> m;
        for (const auto& r : got) m.push_back(r.msg);
        return m;
    }

    CountingWidget widget;
    std::unique_ptr<TestWindow> window;
    plat::WindowProcRef previous;
    std::vector<Received> got;
    uint32_t swallowed = 0;
};

TEST_F(BoundWidget, HandleBelongsToTheWidget) {
    EXPECT_EQ(plat::widgetOf(window->hwnd), &widget);
    EXPECT_EQ(plat::windowOf(&widget), window->hwnd);
    EXPECT_EQ(plat::createWindow(&widget), window->hwnd);
    auto doomed = std::make_unique<QWidget>();
    const Hwnd h = plat::createWindow(doomed.get());
    doomed.reset();
    EXPECT_FALSE(plat::isWindow(h));
}

TEST_F(BoundWidget, MouseMessagesCarryButtonsModifiersAndClientPoint) {
    send(QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 7), QPointF(105, 207), Qt::LeftButton,
                     Qt::LeftButton, Qt::ShiftModifier));
    send(QMouseEvent(QEvent::MouseButtonRelease, QPointF(-3, 9), QPointF(97, 209), Qt::RightButton,
                     Qt::NoButton, Qt::ControlModifier));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Received{window->hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON | plat::MK_SHIFT,
                                plat::packWords(5, 7)}));
    EXPECT_EQ(got[1].msg, plat::WM_RBUTTONUP);
    EXPECT_EQ(got[1].wParam, plat::MK_CONTROL);
    EXPECT_EQ(plat::lowWord(got[1].lParam), -3);
    EXPECT_EQ(plat::highWord(got[1].lParam), 9);
}

TEST_F(BoundWidget, WheelDeltaIsTheSignedHighWord) {
    send(QWheelEvent(QPointF(1, 2), QPointF(40, 50), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false));
    ASSERT_EQ(messages(), std::vector<uint32_t>{plat::WM_MOUSEWHEEL});
    EXPECT_EQ(plat::highWord(got[0].wParam), -120);
    EXPECT_EQ(plat::lowWord(got[0].wParam), plat::MK_CONTROL);
    EXPECT_EQ(got[0].lParam, plat::packWords(40, 50));
}

TEST_F(BoundWidget, KeysBecomeKeyDownAndCharacters) {
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    send(QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier));
    send(QKeyEvent(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, "", true));  // auto-repeat
    EXPECT_EQ(messages(),
              (std::vector<uint32_t>{plat::WM_KEYDOWN, plat::WM_CHAR, plat::WM_KEYUP, plat::WM_KEYDOWN}));
    EXPECT_EQ(got[0].wParam, 'A');
    EXPECT_EQ(got[1].wParam, 'a');
    EXPECT_EQ(got[3].wParam, plat::VK_LEFT);
}

TEST_F(BoundWidget, AltKeysTypeNothingButAltGrDoes) {
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, "f"));
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_E, Qt::AltModifier | Qt::ControlModifier, QString::fromUtf8("€")));
    EXPECT_EQ(messages(), (std::vector<uint32_t>{plat::WM_KEYDOWN, plat::WM_KEYDOWN, plat::WM_IME_CHAR, plat::WM_CHAR}));
    EXPECT_EQ(got[0].wParam, 'F');
}

TEST_F(BoundWidget, CommittedTextArrivesAsImeCharsThenOneChar) {
    const auto commit = [this](const char16_t* text) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf16(text));
        send(std::move(event));
    };
    commit(u"宋a");
    // Every character as an input-method one, then one typed character at
    // which the window takes them all.
    EXPECT_EQ(messages(), (std::vector<uint32_t>{plat::WM_IME_CHAR, plat::WM_IME_CHAR, plat::WM_CHAR}));
    EXPECT_EQ(got[0].wParam, 0xCBCE);
    EXPECT_EQ(got[1].wParam, 'a');
    EXPECT_EQ(got[2].wParam, 'a');
    // Typed text beyond ASCII goes the same way; a commit of nothing sends nothing.
    got.clear();
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(u"宋")));
    commit(u"");
    EXPECT_EQ(messages(), (std::vector<uint32_t>{plat::WM_IME_CHAR, plat::WM_CHAR}));
}

// A handler asks for the keys and buttons held as of the event it handles,
// whatever the keyboard and mouse hold by then; outside events the system's
// state answers. The window system may count a modifier key's own press
// without it and its release with it: the key is held from its press.
TEST_F(BoundWidget, HandlersReadKeysAndButtonsAsTheEventCarriedThem) {
    using plat::VK_CONTROL, plat::VK_LBUTTON, plat::VK_MENU, plat::VK_RBUTTON, plat::VK_SHIFT;
    std::vector<std::vector<int>> seen;
    plat::setWindowProc(window->hwnd, [&](Hwnd h, uint32_t msg, WParam wp, LParam lp) {
        std::vector<int> held;
        for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON, VK_RBUTTON})
            if (plat::keyIsDown(vk)) held.push_back(vk);
        seen.push_back(held);
        return plat::callWindowProc(previous, h, msg, wp, lp);
    });
    const auto mouse = [](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                          Qt::KeyboardModifiers modifiers) {
        return QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), button, buttons, modifiers);
    };
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<int> heldNow, heldAsOfEvent;
    };
    const Case cases[] = {
        {"Shift+End, Shift let go since",
         [&] { send(QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::ShiftModifier)); },
         {},
         {VK_SHIFT}},
        {"End, Shift pressed since",
         [&] { send(QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier)); },
         {VK_SHIFT},
         {}},
        {"Ctrl+Right let go, Ctrl let go since",
         [&] { send(QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier)); },
         {},
         {VK_CONTROL}},
        {"Shift's own press",
         [&] { send(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier)); },
         {},
         {VK_SHIFT}},
        {"Ctrl's own release",
         [&] { send(QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier)); },
         {VK_CONTROL},
         {}},
        {"Alt+F", [&] { send(QKeyEvent(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, "f")); }, {}, {VK_MENU}},
        {"a drag, the button let go since",
         [&] { send(mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::NoModifier)); },
         {},
         {VK_LBUTTON}},
        {"the left button let go, pressed again since",
         [&] { send(mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier)); },
         {VK_LBUTTON},
         {}},
        {"Shift+right click",
         [&] { send(mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier)); },
         {VK_CONTROL},
         {VK_SHIFT, VK_RBUTTON}},
        {"Ctrl+wheel, Ctrl let go since",
         [&] {
             send(QWheelEvent(QPointF(1, 2), QPointF(40, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false));
         },
         {},
         {VK_CONTROL}},
    };
    for (const Case& c : cases) {
        seen.clear();
        const plat::KeyStateOverride now(c.heldNow);
        c.send();
        ASSERT_FALSE(seen.empty()) << c.what;
        for (const auto& held : seen) EXPECT_EQ(held, c.heldAsOfEvent) << c.what;
        // After the event the system's state answers again.
        EXPECT_EQ(plat::keyIsDown(VK_SHIFT), std::ranges::count(c.heldNow, VK_SHIFT) > 0) << c.what;
    }
}

TEST_F(BoundWidget, EventReachesTheWidgetOnlyThroughDefaultProcessing) {
    const auto press = [] {
        return QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
    };
    send(press());
    EXPECT_EQ(widget.presses, 1);
    swallowed = plat::WM_LBUTTONDOWN;
    send(press());
    EXPECT_EQ(widget.presses, 1);

    // A handler that swallows Home but sends itself End, which reaches default
    // processing, must not hand the Home event to the widget.
    swallowed = 0;
    plat::setWindowProc(window->hwnd, [this](Hwnd h, uint32_t msg, WParam wp, LParam lp) -> LResult {
        if (msg != plat::WM_KEYDOWN || wp != plat::VK_HOME)
            return plat::callWindowProc(previous, h, msg, wp, lp);
        plat::sendMessage(h, plat::WM_KEYDOWN, plat::VK_END, lp);
        return 0;
    });
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier));
    EXPECT_EQ(widget.keys, 0);
}

TEST_F(BoundWidget, CursorShapeCodesBecomeTheWidgetsCursor) {
    const struct {
        int code;
        Qt::CursorShape shape;
    } cases[] = {{0, Qt::ArrowCursor},     {3, Qt::IBeamCursor},   {5, Qt::SizeAllCursor},
                 {6, Qt::SizeBDiagCursor}, {7, Qt::SizeVerCursor}, {8, Qt::SizeFDiagCursor},
                 {9, Qt::SizeHorCursor},   {4, Qt::ArrowCursor},   {10, Qt::ArrowCursor}};
    for (const auto& c : cases) {
        plat::setCursorShape(window->hwnd, 9 - c.code % 2);  // a different shape first
        plat::setCursorShape(window->hwnd, c.code);
        EXPECT_EQ(widget.cursor().shape(), c.shape) << c.code;
    }
}

}  // namespace
