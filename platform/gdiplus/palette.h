// The colours of an image when it has few: what the palette-based encoders
// (GIF, and PNG for pages of few colours) write exactly.
#pragma once

#include <QHash>
#include <QImage>
#include <optional>
#include <vector>

namespace plat::gdiplus {

struct Palette {
    std::vector<QRgb> colours;
    QHash<QRgb, int> indexOf;  // exact palettes only
};

// The opaque colours of an RGB32 image in the order met, when there are no
// more than 256 of them.
std::optional<Palette> exactPalette(const QImage& image);

}  // namespace plat::gdiplus
