// A canvas for tests: it logs every drawing call with all it carries (texts and
// glyph codes with their boxes, points and fonts; pens, brushes, clips, raster
// operations) and, when given a target, paints through to it as well.
#pragma once

#include <utility>
#include <vector>

#include "platform/canvas/canvas.h"

namespace plat {

class RecordingCanvas : public Canvas {
  public:
    // Records only; answers as an image target of this size and resolution would.
    explicit RecordingCanvas(QSize size = {800, 600}, int dpi = 96);
    // Records and passes every call on to the target, which must outlive this canvas.
    explicit RecordingCanvas(Canvas& target);

    QSize size() const override;
    int dpi() const override;
    const QImage* image() const override;

    void draw(const TextOp& op) override;
    void draw(const ShapeOp& op) override;
    void draw(const ImageOp& op) override;
    void draw(const BlitOp& op) override;
    void draw(const FocusRectOp& op) override;

    const std::vector<CanvasCall>& calls() const { return calls_; }
    // The calls of one kind, in order.
    template <typename Op>
    std::vector<Op> callsOf() const {
        std::vector<Op> found;
        for (const auto& call : calls_)
            if (const auto* op = std::get_if<Op>(&call)) found.push_back(*op);
        return found;
    }
    std::vector<TextOp> texts() const { return callsOf<TextOp>(); }
    std::vector<ShapeOp> shapes() const { return callsOf<ShapeOp>(); }
    void clear() { calls_.clear(); }
    // The calls so far, handed over; the log starts empty again.
    std::vector<CanvasCall> takeCalls() { return std::exchange(calls_, {}); }

  private:
    template <typename Op>
    void record(const Op& op);

    Canvas* target_ = nullptr;
    QSize size_;
    int dpi_ = 96;
    std::vector<CanvasCall> calls_;
};

}  // namespace plat
