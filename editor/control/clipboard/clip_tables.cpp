/*
 * Reads colours out of the document's table for the copy, and tells the paste beforehand whether
 * the colour and font tables have room for what it brings. For each table the distinct newcomers
 * are counted and added to the entries in use; neither table is changed.
 */
#include "editor/control/clipboard/clip_tables.h"

#include <algorithm>
#include <limits>
#include <set>

#include "editor/document/document_state.h"

namespace {

// Distinct values not among the first count entries of the table.
template <class Value, class Entry, class Key>
size_t missing(const std::vector<Value>& values, const std::vector<Entry>& table, int32_t count, Key key) {
    std::set<Value> present;
    // A negative count is taken as 0 and one beyond the table as its size, so the loop stays
    // inside the table.
    const size_t n = std::min(table.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < n; ++i) present.insert(key(table[i]));
    std::set<Value> added;
    for (const Value& v : values)
        if (!present.contains(v)) added.insert(v);
    return added.size();
}

// The sum is made in 64 bits: 32760 entries take 7 more, reaching 32767, but not 8.
bool fits(int32_t count, size_t added) {
    return static_cast<int64_t>(count) + static_cast<int64_t>(added) <= std::numeric_limits<int16_t>::max();
}

}  // namespace

uint32_t ColourOf(const DocumentState& d, int16_t index) {
    return index >= 0 && static_cast<size_t>(index) < d.ColorTbl.size()
               ? d.ColorTbl[static_cast<size_t>(index)]
               : 0;
}

bool TablesTake(const DocumentState& d, const std::vector<uint32_t>& colours,
                const std::vector<std::u16string>& faces) {
    const AboutFileInfo& f = d.FileInfo;
    return fits(f.ColorTblCount,
                missing(colours, d.ColorTbl, f.ColorTblCount, [](uint32_t c) { return c; })) &&
           fits(f.FontTblCount,
                missing(faces, d.FontTbl, f.FontTblCount, [](const aFontTbl& e) { return e.FontName; }));
}
