// A logical font made from its record: the resolved Qt font, its metrics and its
// text measure. Text in a glyph font (symbol charset or the notation face) is
// glyph codes and is measured and drawn as their code points.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Width of the text (rounded to whole pixels) by the cell height; each
    // text is measured once, and copies of the font share what was measured.
    Size textExtent(std::u16string_view text) const;
    // The characters drawn for the text: code points of glyph codes, or the text itself.
    QString drawnText(std::u16string_view text) const;

  private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    using Widths = std::unordered_map<std::u16string, int32_t, TextHash, std::equal_to<>>;

    LogFont logFont_;
    FontSpec spec_;
    bool glyphFont_ = false;
    TextMetrics metrics_;
    std::shared_ptr<Widths> widths_;
};

}  // namespace plat::gdi
