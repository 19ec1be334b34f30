// A monotonic millisecond clock and the timers that run on it, on the UI
// thread. The real clock follows the system's steady time with precise Qt
// timers; a test installs a FakeClock, whose time moves only when told, and
// whose advance fires every due timer in order, each at its due time.
//
// A FakeClock may also be told to fire each timer late, by a random few
// milliseconds drawn from a seed, as a loaded system does.
//
// A Timer's Enabled and Interval are independent: the next Timer event comes
// Interval milliseconds after the interval was last set (0 or below: as soon
// as the loop runs), and the interval stays in force for later events; a
// timer enabled again after being disabled waits a whole interval. A
// handler is never re-entered by its own timer; the timer may be changed or
// destroyed inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace plat {

class Timer;

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
    // Asks for timer.fire() at due (clock time), replacing an earlier request.
    virtual void arm(Timer& timer, int64_t due) = 0;
    virtual void disarm(Timer& timer) = 0;
};

// The clock in use: the system's unless a test installed one.
Clock& clock();
// Installs a clock (nullptr: the system's again); the caller keeps it alive.
void setClock(Clock* clock);

class Timer {
  public:
    explicit Timer(std::function<void()> handler);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void Enabled(bool value);
    void Interval(int32_t ms);

    // Called by the clock when the timer is due.
    void fire();

  private:
    void rearm();

    std::function<void()> handler_;
    Clock& clock_;
    bool enabled_ = false;
    bool running_ = false;
    bool rearmed_ = false;  // the handler set Enabled or Interval
    int32_t interval_ = 0;
    int64_t setAt_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A clock for tests: time starts at 0 and moves by advance().
class FakeClock : public Clock {
  public:
    FakeClock();
    ~FakeClock() override;
    int64_t nowMs() const override { return now_; }
    void arm(Timer& timer, int64_t due) override;
    void disarm(Timer& timer) override;
    // Moves time on by ms, firing due timers in order of due time (then of
    // arming); each sees the clock at its due time.
    void advance(int64_t ms);
    // Runs until no timer is armed or limitMs have passed; the time reached.
    int64_t runUntilIdle(int64_t limitMs = 3'600'000);
    bool idle() const;
    // From now on each timer armed fires a random 0 … maxMs milliseconds
    // after it is due, the same for the same seed.
    void fireLate(uint32_t seed, int maxMs);

  private:
    struct Armed {
        Timer* timer;
        int64_t due;
        uint64_t order;
    };
    std::vector<Armed> armed_;
    int64_t now_ = 0;
    uint64_t order_ = 0;
    std::mt19937 late_;
    int lateMaxMs_ = 0;
};

}  // namespace plat
