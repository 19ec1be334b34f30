#include "editor/render/page_surfaces.h"

// The resolution an image of the page would report, so that the calls are
// those a MemDC's drawing makes.
RecordedLayer::RecordedLayer(QSize size) : LayerTarget(size, QImage(1, 1, QImage::Format_RGB32).logicalDpiX()) {}

std::unique_ptr<MemDC> CreateMemDC(QSize size) {
    return std::make_unique<MemDC>(size.expandedTo(QSize(1, 1)));
}

void PageLayers::reset(QSize pageSize) {
    pageSize_ = pageSize;
    for (auto& slot : layers_)
        for (auto& layer : slot) layer.reset();
}

MemDC& PageLayers::layer(int slot, Layer which) {
    auto& made = layers_[static_cast<size_t>(slot)][static_cast<size_t>(which)];
    if (!made) made = CreateMemDC(pageSize_);
    return *made;
}
