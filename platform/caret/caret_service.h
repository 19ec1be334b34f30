// The caret's back ends. CaretService keeps what the system's caret keeps
// (owner, box, hide count) and answers the calls of caret.h; the Qt back end,
// in force unless a test installs another, blinks it on a timer and repaints
// its window where it changed; RecordingCaret logs every call for tests and
// never blinks.
#pragma once

#include <optional>
#include <vector>

#include "platform/caret/caret.h"

namespace plat {

// One call on the caret and whether it succeeded.
struct CaretCall {
    enum Op { Create, Destroy, SetPos, Show, Hide };
    Op op;
    Hwnd hwnd = 0;  // Create, Show and Hide
    int a = 0;      // Create: width; SetPos: x
    int b = 0;      // Create: height; SetPos: y
    bool ok = false;
    bool operator==(const CaretCall&) const = default;
};

class CaretService {
  public:
    struct State {
        Hwnd owner = 0;  // 0: there is no caret
        CaretBox box;
        int hidden = 0;  // hide count; shown at 0
        bool operator==(const State&) const = default;
    };

    virtual ~CaretService() = default;

    bool create(Hwnd hwnd, int width, int height);
    bool destroy();
    bool setPos(int x, int y);
    bool show(Hwnd hwnd);
    bool hide(Hwnd hwnd);

    const State& state() const { return state_; }
    // The box while the window owns the caret and it is shown.
    std::optional<CaretBox> shownOn(Hwnd hwnd) const;
    virtual std::optional<CaretBox> toDraw(Hwnd hwnd) const { return shownOn(hwnd); }

  protected:
    // After every call, with its outcome.
    virtual void called(const CaretCall& call) {}

  private:
    bool done(CaretCall call);

    State state_;
};

// The service the caret calls go to now.
CaretService& activeCaret();

// Installed while alive; the newest answers the caret calls. Starts without
// a caret.
class RecordingCaret : public CaretService {
  public:
    RecordingCaret();
    ~RecordingCaret() override;
    RecordingCaret(const RecordingCaret&) = delete;
    RecordingCaret& operator=(const RecordingCaret&) = delete;

    const std::vector<CaretCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

  protected:
    void called(const CaretCall& call) override { calls_.push_back(call); }

  private:
    std::vector<CaretCall> calls_;
    RecordingCaret* previous_;
};

}  // namespace plat
