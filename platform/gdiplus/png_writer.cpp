/*
 * Encodes an image without an alpha channel as a PNG in memory, using libpng. rowsOf() picks the
 * smallest pixel form that loses nothing, trying grey, then a palette, then full colour, and packs
 * the pixels into one buffer described by Rows. writePng() then streams that buffer through libpng
 * into a byte array. The row functions share the Rows object and depend on the order in which
 * rowsOf() calls them.
 */
#include "platform/gdiplus/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "platform/gdiplus/palette.h"

namespace plat::gdiplus {
namespace {

// Measured on song pages: level 3 is several times faster than the default 6
// and, on grey and palette pages, no larger than the colour files it replaces.
constexpr int kLevel = 3;

// The rows in the bytes the colour type takes.
struct Rows {
    // The defaults describe grey rows, so greyRows() sets only the data; the other two forms
    // override what differs.
    int colourType = PNG_COLOR_TYPE_GRAY;
    int filter = PNG_FILTER_NONE;  // long runs of one byte compress well as they are
    std::vector<png_color> palette;
    int bytesPerPixel = 1;
    // Rows lie end to end without padding, each width * bytesPerPixel long.
    std::vector<png_byte> data;
};

// The grey rows, while every pixel is grey.
bool greyRows(const QImage& pixels, Rows& rows) {
    // Stops at the first pixel that is not grey. The buffer then holds partly written rows but
    // keeps its size of one byte per pixel, which paletteRows() relies on.
    const int width = pixels.width(), height = pixels.height();
    rows.data.resize(size_t(width) * size_t(height));
    png_byte* out = rows.data.data();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) return false;
            *out++ = png_byte(qRed(c));
        }
    }
    return true;
}

// Overwrites the buffer left by greyRows() and does not size it, so it must run after that
// function. The palette must come from the same pixels, or lookups would miss and give index 0.
void paletteRows(const QImage& pixels, const Palette& palette, Rows& rows) {
    rows.colourType = PNG_COLOR_TYPE_PALETTE;
    for (QRgb c : palette.colours)
        rows.palette.push_back({png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
    const int width = pixels.width(), height = pixels.height();
    png_byte* out = rows.data.data();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        QRgb last = 0;
        png_byte index = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            // A run of one colour is looked up once. The index fits a byte because exactPalette()
            // gives up beyond 256 colours.
            if (x == 0 || c != last) index = png_byte(palette.indexOf.value(c));
            last = c;
            *out++ = index;
        }
    }
}

void colourRows(const QImage& pixels, Rows& rows) {
    rows.colourType = PNG_COLOR_TYPE_RGB;
    rows.filter = PNG_FILTER_SUB;  // the cheap filter that keeps colour pages small
    rows.bytesPerPixel = 3;
    const int width = pixels.width(), height = pixels.height();
    // Grows the buffer from one byte per pixel to three. The write pointer is taken afterwards,
    // since resizing may move the data.
    rows.data.resize(size_t(width) * size_t(height) * 3);
    png_byte* out = rows.data.data();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            *out++ = png_byte(qRed(line[x]));
            *out++ = png_byte(qGreen(line[x]));
            *out++ = png_byte(qBlue(line[x]));
        }
    }
}

// Grey is tried first because it needs neither a palette nor lookups; a page of three greys is
// thus written as grey, not as a palette. Full colour remains for images of more than 256 colours.
Rows rowsOf(const QImage& pixels) {
    Rows rows;
    if (greyRows(pixels, rows)) return rows;
    if (const std::optional<Palette> exact = exactPalette(pixels))
        paletteRows(pixels, *exact, rows);
    else
        colourRows(pixels, rows);
    return rows;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// The output goes to memory, so there is nothing to flush.
void flushNothing(png_structp) {}

// libpng reports its errors by a long jump back here; nothing with a
// destructor lives between this frame and libpng's.
bool writePng(QByteArray& bytes, const Rows& rows, int width, int height) {
    // With no error handlers given, libpng uses its own, which print the message and jump to the
    // point set below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // The jump point needs a valid png and must be set before the calls that follow. setjmp first
    // returns 0; after an error it returns again with another value, and both structs are released
    // here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, rows.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A palette must be set after the header and before png_write_info(), which writes both. Grey
    // and full colour rows leave it empty.
    if (!rows.palette.empty()) png_set_PLTE(png, info, rows.palette.data(), int(rows.palette.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, rows.filter);
    png_set_compression_level(png, kLevel);
    png_write_info(png, info);
    // For a colour image 10 pixels wide the stride is 30 bytes, so row 2 starts at byte 60.
    const size_t stride = size_t(width) * size_t(rows.bytesPerPixel);
    for (int y = 0; y < height; ++y) png_write_row(png, rows.data.data() + size_t(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<QByteArray> encodePng(const QImage& image) {
    // The test concerns the format, not the pixel values: an ARGB32 image is refused even when all
    // its pixels are opaque.
    if (image.isNull() || image.hasAlphaChannel()) return std::nullopt;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const Rows rows = rowsOf(pixels);
    QByteArray bytes;
    // Only a first guess to save reallocations, and the array grows if needed: 1600 x 1000 grey
    // pixels reserve 100,000 bytes.
    bytes.reserve(qsizetype(rows.data.size() / 16));
    if (!writePng(bytes, rows, pixels.width(), pixels.height())) return std::nullopt;
    return bytes;
}

}  // namespace plat::gdiplus
