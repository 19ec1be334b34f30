#include "platform/gdi/font.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cstdlib>

#include "platform/fonts/fonts.h"
#include "platform/fonts/glyphs.h"
#include "platform/numeric/numeric.h"

namespace plat::gdi {
namespace {

// The character height a logical height of 0 asks for: a 12-point font at 96 DPI.
constexpr int kDefaultEmPixels = 16;

QFont qtFontOf(const LogFont& lf, int emPixels) {
    return qtFont(lf.lfFaceName, emPixels, lf.lfWeight, lf.lfItalic != 0, lf.lfUnderline != 0,
                  lf.lfStrikeOut != 0, lf.lfCharSet);
}

// A negative height is the em itself; a positive one is the whole cell, so the em
// is that share of it which the font's em takes of its own cell.
int emPixelsOf(const LogFont& lf) {
    const double height = lf.lfHeight;
    if (height < 0) return emPixels(-height);
    if (height == 0) return kDefaultEmPixels;
    const QFontMetricsF metrics(qtFontOf(lf, emPixels(height)));
    const double cell = metrics.ascent() + metrics.descent();
    return emPixels(cell > 0 ? height * emPixels(height) / cell : height);
}

}  // namespace

Font::Font(const LogFont& logFont) : logFont_(logFont), widths_(std::make_shared<Widths>()) {
    glyphFont_ = plat::isGlyphFont(logFont.lfFaceName, logFont.lfCharSet);
    spec_.face = QString::fromStdU16String(logFont.lfFaceName);
    spec_.height = logFont.lfHeight;
    spec_.width = logFont.lfWidth;
    spec_.escapement = logFont.lfEscapement;
    spec_.weight = logFont.lfWeight == 0 ? 400 : logFont.lfWeight;
    spec_.italic = logFont.lfItalic != 0;
    spec_.underline = logFont.lfUnderline != 0;
    spec_.strikeOut = logFont.lfStrikeOut != 0;
    spec_.charset = logFont.lfCharSet;
    spec_.emPixels = emPixelsOf(logFont);
    spec_.qfont = qtFontOf(logFont, spec_.emPixels);

    const QFontMetrics metrics(spec_.qfont);
    const double naturalWidth = QFontMetricsF(spec_.qfont).averageCharWidth();
    if (logFont.lfWidth != 0 && naturalWidth > 0)
        spec_.stretch = std::abs(double(logFont.lfWidth)) / naturalWidth;

    metrics_.tmAscent = metrics.ascent();
    metrics_.tmDescent = metrics.descent();
    metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
    metrics_.tmInternalLeading = std::max(0, metrics_.tmHeight - spec_.emPixels);
    metrics_.tmExternalLeading = metrics.leading();
    metrics_.tmAveCharWidth = int32_t(roundEven(naturalWidth * spec_.stretch));
    metrics_.tmMaxCharWidth = int32_t(roundEven(metrics.maxWidth() * spec_.stretch));
}

QString Font::drawnText(std::u16string_view text) const { return plat::drawnText(text, glyphFont_); }

Size Font::textExtent(std::u16string_view text) const {
    // Far more than the distinct texts of any page.
    constexpr size_t MaxWidths = 4096;
    if (const auto found = widths_->find(text); found != widths_->end()) return {found->second, metrics_.tmHeight};
    const double advance = QFontMetricsF(spec_.qfont).horizontalAdvance(drawnText(text));
    const auto width = int32_t(roundEven(advance * spec_.stretch));
    if (widths_->size() >= MaxWidths) widths_->clear();
    widths_->emplace(text, width);
    return {width, metrics_.tmHeight};
}

}  // namespace plat::gdi
