#include "platform/gdiplus/palette.h"

namespace plat::gdiplus {

std::optional<Palette> exactPalette(const QImage& image) {
    Palette palette;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Runs of one colour are the rule on a page: each run is looked up once.
        QRgb last = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = line[x] | 0xFF000000u;
            if (x > 0 && colour == last) continue;
            last = colour;
            if (palette.indexOf.contains(colour)) continue;
            if (palette.colours.size() == 256) return std::nullopt;
            palette.indexOf.insert(colour, int(palette.colours.size()));
            palette.colours.push_back(colour);
        }
    }
    return palette;
}

}  // namespace plat::gdiplus
