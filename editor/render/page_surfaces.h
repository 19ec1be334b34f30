// The off-screen surfaces of the editor view: the three drawing layers of each
// of the two visible page slots, the back buffer they are composed into and the
// client-sized image the control shows. Page layers are made on first use, so
// a refresh that draws one page never pays for the surfaces of two. Each
// surface keeps the calls of its last drawing, so that a layer drawn again
// is painted only where its calls differ.
#pragma once

#include <QSize>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/canvas/recording_canvas.h"
#include "platform/canvas/retained_surface.h"
#include "platform/gdi/dc.h"
#include "platform/gdiplus/graphics.h"

// A drawing target with its DC (transparent text background, so coloured
// pages show between the strokes) and its graphics.
template <class Target>
struct LayerTarget {
    template <class... Args>
    explicit LayerTarget(Args&&... args) : surface(std::forward<Args>(args)...), dc(surface), graphics(surface) {
        dc.setBkMode(plat::gdi::Transparent);
    }
    LayerTarget(const LayerTarget&) = delete;
    LayerTarget& operator=(const LayerTarget&) = delete;

    Target surface;
    plat::gdi::Dc dc;
    plat::gdiplus::Graphics graphics;
};

// A memory device context: an image kept with the calls of its last drawing.
struct MemDC : LayerTarget<plat::RetainedSurface> {
    explicit MemDC(QSize size) : LayerTarget(size) {}

    // Handing the pixels out to be written makes the next drawing paint them whole.
    QImage& image() { return surface.pixels(); }
    const QImage& image() const { return surface.pixels(); }
};

// A new surface of the size, white.
std::unique_ptr<MemDC> CreateMemDC(QSize size);

enum class Layer { Main = 0, Mark = 1, Brace = 2 };  // A, C, B

// A layer drawn only as calls, for painting later on another thread.
struct RecordedLayer : LayerTarget<plat::RecordingCanvas> {
    explicit RecordedLayer(QSize size);
};

// A page's layers as the calls that draw them on white, by Layer; a layer
// without calls stays white.
struct PageCalls {
    QSize size;
    std::array<std::vector<plat::CanvasCall>, 3> layers;
};

class PageLayers {
  public:
    // Forgets every layer; later ones are made at the new page size.
    void reset(QSize pageSize);
    void release() { reset(QSize()); }

    QSize pageSize() const { return pageSize_; }
    bool exists(int slot, Layer layer) const { return slot_(slot, layer) != nullptr; }
    // The layer, made (white) when it does not exist yet.
    MemDC& layer(int slot, Layer layer);

  private:
    const std::unique_ptr<MemDC>& slot_(int slot, Layer layer) const {
        return layers_[static_cast<size_t>(slot)][static_cast<size_t>(layer)];
    }

    QSize pageSize_;
    std::array<std::array<std::unique_ptr<MemDC>, 3>, 2> layers_;
};
