/*
 * Runs timers on either the system's steady time or a fake time moved by hand. A Timer works out
 * its due time from setAt_ and its interval and hands it to its clock through arm(); the clock
 * calls fire() when that time comes, and fire() arms the timer again after the handler. Timers
 * armed on the fake clock wait in a list from which advance() picks the earliest.
 */
#include "platform/clock/clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <unordered_map>

namespace plat {
namespace {

// Steady time with one precise single-shot Qt timer per armed timer.
class SystemClock : public Clock {
  public:
    SystemClock() { start_.start(); }
    int64_t nowMs() const override { return start_.elapsed(); }
    void arm(Timer& timer, int64_t due) override {
        // The Qt timer is made on first use and restarted on later calls, which replaces the
        // earlier request. Its lambda may hold the timer by reference because ~Timer disarms it.
        auto& q = timers_[&timer];
        if (!q) {
            q = std::make_unique<QTimer>();
            q->setSingleShot(true);
            q->setTimerType(Qt::PreciseTimer);
            QObject::connect(q.get(), &QTimer::timeout, [&timer] { timer.fire(); });
        }
        // Turns a clock time into a delay: due 1500 at time 1200 waits 300 ms, and an overdue
        // timer waits 0. The upper bound keeps the cast within int.
        q->start(static_cast<int>(std::clamp<int64_t>(due - nowMs(), 0, INT32_MAX)));
    }
    void disarm(Timer& timer) override {
        const auto at = timers_.find(&timer);
        if (at == timers_.end()) return;
        // The timer may be going inside its own timeout: let Qt delete it later.
        at->second->stop();
        at->second.release()->deleteLater();
        timers_.erase(at);
    }

  private:
    QElapsedTimer start_;
    std::unordered_map<Timer*, std::unique_ptr<QTimer>> timers_;
};

Clock* installed = nullptr;

}  // namespace

Clock& clock() {
    static SystemClock system;
    return installed ? *installed : system;
}

void setClock(Clock* c) { installed = c; }

// The clock is bound here for good, so a later setClock() does not move this timer, and the clock
// must outlive it.
Timer::Timer(std::function<void()> handler) : handler_(std::move(handler)), clock_(clock()) {}

Timer::~Timer() {
    *alive_ = false;
    clock_.disarm(*this);
}

void Timer::Enabled(bool value) {
    // Enabled again, the timer counts its interval afresh from now.
    if (value && !enabled_) setAt_ = clock_.nowMs();
    enabled_ = value;
    rearm();
}

void Timer::Interval(int32_t ms) {
    interval_ = ms;
    setAt_ = clock_.nowMs();
    rearm();
}

void Timer::rearm() {
    if (running_) {
        rearmed_ = true;  // armed again when the handler returns
        return;
    }
    if (enabled_)
        clock_.arm(*this, setAt_ + std::max(interval_, 0));
    else
        clock_.disarm(*this);
}

void Timer::fire() {
    if (!enabled_ || running_) return;
    running_ = true;
    rearmed_ = false;
    // A copy of the shared flag outlives the timer, so it can still be read after the handler
    // destroyed the object.
    const auto alive = alive_;
    handler_();
    if (!*alive) return;  // destroyed inside its handler
    running_ = false;
    // The interval stays in force: the next event one interval on.
    if (!rearmed_) setAt_ = clock_.nowMs();
    // running_ must be false by now, or rearm() would only set its flag. If the handler started at
    // 1000, took 30 ms and changed nothing, an interval of 100 gives 1130.
    rearm();
}

FakeClock::FakeClock() { setClock(this); }

FakeClock::~FakeClock() {
    // Leaves the clock alone if another one has been installed since.
    if (&clock() == this) setClock(nullptr);
}

void FakeClock::arm(Timer& timer, int64_t due) {
    // Keeps at most one entry per timer.
    disarm(timer);
    if (lateMaxMs_ > 0) due += std::uniform_int_distribution<int>(0, lateMaxMs_)(late_);
    armed_.push_back({&timer, due, order_++});
}

void FakeClock::fireLate(uint32_t seed, int maxMs) {
    late_.seed(seed);
    lateMaxMs_ = maxMs;
}

void FakeClock::disarm(Timer& timer) {
    std::erase_if(armed_, [&](const Armed& a) { return a.timer == &timer; });
}

void FakeClock::advance(int64_t ms) {
    const int64_t until = now_ + ms;
    for (;;) {
        auto next = std::min_element(armed_.begin(), armed_.end(), [](const Armed& a, const Armed& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == armed_.end() || next->due > until) break;
        Timer* timer = next->timer;
        // A due time already past must not turn the clock back.
        now_ = std::max(now_, next->due);
        // Removed before firing, since the handler may arm or disarm timers and so change armed_;
        // next is not used after this.
        armed_.erase(next);
        timer->fire();
    }
    now_ = until;
}

int64_t FakeClock::runUntilIdle(int64_t limitMs) {
    const int64_t limit = now_ + limitMs;
    while (!armed_.empty() && now_ < limit) {
        const auto next = std::min_element(armed_.begin(), armed_.end(),
                                           [](const Armed& a, const Armed& b) { return a.due < b.due; });
        // Jumps straight to the earliest due time; advance() settles the order of timers that
        // share it.
        advance(std::max<int64_t>(next->due - now_, 0));
    }
    return now_;
}

bool FakeClock::idle() const { return armed_.empty(); }

}  // namespace plat
