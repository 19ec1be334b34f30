// The caret on the Qt event loop: it blinks at the platform's cursor flash
// rate and has its window repaint the caret's box whenever what shows of it
// changes. Changes are looked at once the current work returns, so a caret
// hidden and shown again within one redraw neither flickers nor restarts its
// blink.
#pragma once

#include <QPointer>
#include <QTimer>
#include <optional>

#include "platform/caret/caret_service.h"

namespace plat {

class QtCaret : public CaretService {
  public:
    std::optional<CaretBox> toDraw(Hwnd hwnd) const override;

  protected:
    void called(const CaretCall& call) override;

  private:
    struct Shown {
        Hwnd owner;
        CaretBox box;
        bool operator==(const Shown&) const = default;
    };

    void sync();
    void blink();
    void repaint(const std::optional<Shown>& shown) const;
    QTimer* timer();

    std::optional<Shown> shown_;  // what the window was last told to show
    bool on_ = true;              // the visible half of the blink
    bool syncPending_ = false;
    QPointer<QTimer> timer_;
};

QtCaret& qtCaret();

}  // namespace plat
