/*
 * Encodes an image as a GIF held in memory, using giflib. The pixels are converted to RGB32, a
 * palette is chosen, and each row is turned into palette indexes for giflib, which hands the
 * encoded data back through appendBytes. An exact palette finds an index by hash lookup, while the
 * cube computes it from the colour. A failure at any step gives nothing rather than part of a
 * file.
 */
#include "platform/gdiplus/gif_writer.h"

#include <gif_lib.h>

#include <memory>
#include <vector>

#include "platform/gdiplus/palette.h"

namespace plat::gdiplus {
namespace {

// Levels of red, green and blue in the fixed cube (6 x 7 x 6 = 252 colours).
constexpr int kRed = 6, kGreen = 7, kBlue = 6;

// Adding 127 before the division rounds to the nearest step instead of down: 128 with 6 levels
// gives (640 + 127) / 255 = 3.
int level(int value, int levels) { return (value * (levels - 1) + 127) / 255; }

Palette cubePalette() {
    Palette palette;
    for (int r = 0; r < kRed; ++r)
        for (int g = 0; g < kGreen; ++g)
            for (int b = 0; b < kBlue; ++b)
                palette.colours.push_back(
                    qRgb(r * 255 / (kRed - 1), g * 255 / (kGreen - 1), b * 255 / (kBlue - 1)));
    return palette;
}

// Must match the push order of cubePalette(), red outermost and blue innermost. The largest index
// is (5 * 7 + 6) * 6 + 5 = 251, the last entry of the cube.
int cubeIndex(QRgb colour) {
    return (level(qRed(colour), kRed) * kGreen + level(qGreen(colour), kGreen)) * kBlue +
           level(qBlue(colour), kBlue);
}

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

std::optional<QByteArray> encodeGif(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const std::optional<Palette> exact = exactPalette(pixels);
    const Palette palette = exact ? *exact : cubePalette();

    // giflib takes colour maps whose size is a power of two, so the table is padded with black: 3
    // colours need 2 bits and 4 entries, the cube 8 bits and 256. A single colour still gets 1
    // bit.
    int bits = 1;
    while ((1u << bits) < palette.colours.size()) ++bits;
    std::vector<GifColorType> entries(size_t(1) << bits, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.colours.size(); ++i)
        entries[i] =
            GifColorType{GifByteType(qRed(palette.colours[i])), GifByteType(qGreen(palette.colours[i])),
                         GifByteType(qBlue(palette.colours[i]))};
    const std::unique_ptr<ColorMapObject, MapFreer> map(
        GifMakeMapObject(int(entries.size()), entries.data()));
    if (!map) return std::nullopt;

    // Declared before gif so that it is destroyed after it: on an early return the closer may
    // still write through appendBytes into these bytes.
    QByteArray bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, appendBytes, &error));
    if (!gif) return std::nullopt;
    if (EGifPutScreenDesc(gif.get(), pixels.width(), pixels.height(), bits, 0, map.get()) == GIF_ERROR ||
        EGifPutImageDesc(gif.get(), 0, 0, pixels.width(), pixels.height(), false, nullptr) == GIF_ERROR)
        return std::nullopt;
    std::vector<GifPixelType> row(size_t(pixels.width()));
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // The keys of indexOf carry a full alpha byte, so the pixel needs one too; a missed
            // lookup would quietly give index 0.
            const QRgb colour = line[x] | 0xFF000000u;
            row[size_t(x)] = GifPixelType(exact ? exact->indexOf.value(colour) : cubeIndex(colour));
        }
        if (EGifPutLine(gif.get(), row.data(), pixels.width()) == GIF_ERROR) return std::nullopt;
    }
    // Closing writes the trailer; the file is complete only if that succeeds.
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) return std::nullopt;
    return bytes;
}

}  // namespace plat::gdiplus
