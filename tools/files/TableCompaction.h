// Compaction of a document's font and colour tables before it is saved: the
// entries nothing uses are dropped and every index is renumbered. Both document
// writers use it, so both formats keep and renumber the same entries.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/records/DocumentRecords.h"

class CompactedTables {
  public:
    // Builds the written tables of the document's counted characters and braces.
    // Throws DocFileError when a character, brace or header index lies outside
    // its table.
    explicit CompactedTables(const JpDocItems& doc);

    // The kept entries in their old order; a font entry has character set 2
    // when it is the notation font and 134 otherwise.
    const std::vector<aFontTbl>& FontTbl() const { return fonts_; }
    const std::vector<JpColor>& ColorTbl() const { return colors_; }

    // The new index of an old one: a font by its name ignoring letter case, a
    // colour by its value, each the first written entry that matches; 0 when
    // nothing matches or the old index names no entry.
    int16_t font(int oldIndex) const { return lookup(fontMap_, oldIndex); }
    int16_t color(int oldIndex) const { return lookup(colorMap_, oldIndex); }

  private:
    static int16_t lookup(const std::vector<int16_t>& map, int i) {
        return i >= 0 && static_cast<size_t>(i) < map.size() ? map[static_cast<size_t>(i)] : 0;
    }

    std::vector<aFontTbl> fonts_;
    std::vector<JpColor> colors_;
    std::vector<int16_t> fontMap_;
    std::vector<int16_t> colorMap_;
};

// Face names are equal ignoring letter case.
bool sameFontName(std::u16string_view a, std::u16string_view b);
