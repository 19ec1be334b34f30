/*
 * Finds a colour or font in the document's tables, appending it when absent, and returns its
 * index. Existing entries keep their places, so indexes handed out earlier stay valid. Each
 * table's length is kept twice, as a count in FileInfo and as the vector's size, and an append
 * brings the two into line.
 */
#include "editor/document/tables.h"

#include <QString>
#include <array>

#include "editor/document/document_state.h"
#include "platform/numeric/numeric.h"

namespace {

// Page background presets: white, red, green, orange, yellow, as an RGB value
// and as the opaque entry the page drawing asks for (their reds differ). Both
// are in the colour table's own 0xAABBGGRR form, so pure red is 0xFF0000FF.
constexpr std::array<uint32_t, 5> PresetRgb{0x00FFFFFF, 0x004040FF, 0x0040FF40, 0x000080FF, 0x0000FFFF};
constexpr std::array<uint32_t, 5> PresetArgb{0xFFFFFFFF, 0xFF0000FF, 0xFF40FF40, 0xFF0080FF, 0xFF00FFFF};

bool sameFaceIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // The lengths are passed because a string view need not end in a zero.
    return QString::fromUtf16(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf16(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
}

}  // namespace

int16_t ColorTblIndex(DocumentState& d, uint32_t colour) {
    // Stops at the shorter of the count and the vector, in case they disagree.
    for (int16_t i = 0; i < d.FileInfo.ColorTblCount && i < static_cast<int32_t>(d.ColorTbl.size()); ++i)
        if (d.ColorTbl[static_cast<size_t>(i)] == colour) return i;
    const int16_t index = d.FileInfo.ColorTblCount;
    d.FileInfo.ColorTblCount = plat::narrow16(int64_t{index} + 1);
    // Sized from the count and not by push_back, so the new entry lands at the index returned: a
    // count of 3 gives index 3 and a size of 4.
    d.ColorTbl.resize(static_cast<size_t>(d.FileInfo.ColorTblCount));
    d.ColorTbl[static_cast<size_t>(index)] = colour;
    return index;
}

int16_t PresetColorIndex(DocumentState& d, int16_t preset, bool argb) {
    // An unknown preset gives index 0 and adds nothing, so the caller gets whatever colour stands
    // first in the table.
    if (preset < 0 || preset >= static_cast<int16_t>(PresetRgb.size())) return 0;
    // The two forms of a preset are different values, so white asked for both ways takes two
    // entries, 0x00FFFFFF and 0xFFFFFFFF.
    return ColorTblIndex(d, (argb ? PresetArgb : PresetRgb)[static_cast<size_t>(preset)]);
}

int16_t FontTblIndex(DocumentState& d, std::u16string_view faceName) {
    // The match is exact, so names differing only in case get separate entries, though the charset
    // test below ignores case.
    for (int16_t i = 0; i < d.FileInfo.FontTblCount && i < static_cast<int32_t>(d.FontTbl.size()); ++i)
        if (d.FontTbl[static_cast<size_t>(i)].FontName == faceName) return i;
    const int16_t index = d.FileInfo.FontTblCount;
    d.FileInfo.FontTblCount = plat::narrow16(int64_t{index} + 1);
    aFontTbl entry;
    entry.FontName = std::u16string(faceName);
    entry.hYg = 15;
    entry.hYc = 3;
    // Relies on NotationFontName, which FormatAll sets from the base font's entry.
    entry.fcharset = sameFaceIgnoringCase(faceName, d.NotationFontName) ? SymbolCharset : Gb2312Charset;
    d.FontTbl.resize(static_cast<size_t>(d.FileInfo.FontTblCount));
    d.FontTbl[static_cast<size_t>(index)] = entry;
    return index;
}
