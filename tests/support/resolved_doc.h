// Documents compared by what their indexes name, so documents whose tables
// were compacted or whose spanning pairs were renumbered compare equal. Used
// by the tests and the fuzz targets.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tools/records/DocumentRecords.h"
#include "tools/records/MarkTypes.h"

namespace doc_compare {

// The document with every font and colour index replaced by what it names and
// the spanning pairs numbered in text order, so documents whose tables were
// compacted or whose pairs were renumbered compare equal.
struct Resolved {
    JpDocItems doc;
    std::vector<std::u16string> wordFonts;
    std::vector<JpColor> colors;  // page, then cf and cb of each word, then each brace
    std::u16string baseFont;
    bool operator==(const Resolved&) const = default;
};

inline Resolved resolve(const JpDocItems& d) {
    Resolved r{d,
               {},
               {d.ColorTbl.at(static_cast<size_t>(d.FileInfo.m_cb))},
               d.FontTbl.at(static_cast<size_t>(d.FileInfo.BaseFontTblIndex)).FontName};
    for (aWordInfo& w : r.doc.WordInfo) {
        r.wordFonts.push_back(d.FontTbl.at(static_cast<size_t>(w.nLogFont.FontTblIndex)).FontName);
        r.colors.push_back(d.ColorTbl.at(static_cast<size_t>(w.cf)));
        r.colors.push_back(d.ColorTbl.at(static_cast<size_t>(w.cb)));
        w.nLogFont.FontTblIndex = w.cf = w.cb = 0;
    }
    std::vector<int32_t> starts;  // old number of each start, in text order
    for (aWordInfo& w : r.doc.WordInfo)
        for (aExtralWordInfo& m : w.ExtralWordInfo) {
            if (isSpanStart(m.IndexType)) {
                starts.push_back(m.ExtralWordVal2);
                m.ExtralWordVal2 = static_cast<int32_t>(starts.size());
            } else if (isSpanEnd(m.IndexType)) {
                auto at = std::find(starts.begin(), starts.end(), m.ExtralWordVal2);
                m.ExtralWordVal2 = at == starts.end() ? -1 : static_cast<int32_t>(at - starts.begin() + 1);
            }
        }
    for (aHwWordInfo& hw : r.doc.HwWordInfo) {
        r.colors.push_back(d.ColorTbl.at(static_cast<size_t>(hw.cf)));
        hw.cf = 0;
    }
    AboutFileInfo& f = r.doc.FileInfo;
    f.deffFont = f.BaseFontTblIndex = f.m_cb = f.FontTblCount = f.ColorTblCount = 0;
    r.doc.FontTbl.clear();
    r.doc.ColorTbl.clear();
    return r;
}

// The same, without the drum patterns beyond the counted ones: they are
// never played, and .JpDoc keeps only the counted ones.
inline Resolved resolveCounted(JpDocItems doc) {
    doc.XjDrum.resize(static_cast<size_t>(std::max<int16_t>(doc.PlayInfo.XjDrumCount, 0)));
    return resolve(doc);
}

// The code and kind of every word.
inline std::vector<std::pair<int16_t, uint8_t>> codesOf(const JpDocItems& d) {
    std::vector<std::pair<int16_t, uint8_t>> codes;
    for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
        const aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        codes.emplace_back(w.WdAsc, w.IsJpGcCtl);
    }
    return codes;
}

}  // namespace doc_compare
