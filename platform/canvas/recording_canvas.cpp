/*
 * Keeps a log of the drawing calls made on it and, when built on a target, repeats each one there.
 * The draw overloads all go through record(), so log and target see the same calls in the same
 * order.
 */
#include "platform/canvas/recording_canvas.h"

namespace plat {

RecordingCanvas::RecordingCanvas(QSize size, int dpi) : size_(size), dpi_(dpi) {}

RecordingCanvas::RecordingCanvas(Canvas& target)
    : target_(&target), size_(target.size()), dpi_(target.dpi()) {}

QSize RecordingCanvas::size() const { return target_ ? target_->size() : size_; }
int RecordingCanvas::dpi() const { return target_ ? target_->dpi() : dpi_; }
const QImage* RecordingCanvas::image() const { return target_ ? target_->image() : nullptr; }

template <typename Op>
void RecordingCanvas::record(const Op& op) {
    // Logged before painting, so the call is in the log even if the target throws.
    calls_.emplace_back(op);
    if (target_) target_->draw(op);
}

void RecordingCanvas::draw(const TextOp& op) { record(op); }
void RecordingCanvas::draw(const ShapeOp& op) { record(op); }
void RecordingCanvas::draw(const ImageOp& op) { record(op); }
void RecordingCanvas::draw(const BlitOp& op) { record(op); }
void RecordingCanvas::draw(const FocusRectOp& op) { record(op); }

}  // namespace plat
