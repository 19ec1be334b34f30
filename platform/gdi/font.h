// A logical font made from its record: the resolved Qt font, its metrics and its
// text measure. Text in a glyph font (symbol charset or the notation face) is
// glyph codes and is measured and drawn as their code points.
#pragma once

#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/gdi/gdi_types.h"

namespace plat::gdi {

class Font {
  public:
    explicit Font(const LogFont& logFont = {});

    const LogFont& logFont() const { return logFont_; }
    const FontSpec& spec() const { return spec_; }
    bool isGlyphFont() const { return glyphFont_; }

    const TextMetrics& metrics() const { return metrics_; }
    // Width of the text (rounded to whole pixels) by the cell height.
    Size textExtent(std::u16string_view text) const;
    // The characters drawn for the text: code points of glyph codes, or the text itself.
    QString drawnText(std::u16string_view text) const;

  private:
    LogFont logFont_;
    FontSpec spec_;
    bool glyphFont_ = false;
    TextMetrics metrics_;
};

}  // namespace plat::gdi
