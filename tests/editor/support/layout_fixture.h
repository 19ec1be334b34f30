// Small documents built in code for the layout suites: words with their sizes
// set by hand (no measuring), paragraph marks carrying their attributes, and a
// writing area chosen so that indents and limits are easy numbers.
#pragma once

#include <initializer_list>

#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/layout/layout.h"
#include "editor/layout/pagination.h"
#include "editor/layout/part_info.h"

namespace layout_test {

struct Word {
    float cx = 10;
    int32_t lfHeight = -16;
    int16_t stack = 0;
    float space = 0;
    int16_t code = 49;  // the digit 1
    int32_t grace = 0;  // grace group kind (ExtralWordVal1), 0 for none
};

struct Para {
    Alignment align = AlignmentNear;
    int16_t firstIndent = 0;
    int16_t leftIndent = 0;
    int16_t rightIndent = 0;
    int16_t lineSpace = 0;
    int16_t before = 0;
    int16_t after = 0;
};

// A document with the notation and text fonts, a writing area from left to
// left + width, and one pixel per 0.1 mm.
inline void initDoc(DocumentState& d, int32_t left = 0, float width = 100, float height = 1000) {
    d.FontTbl = {{u"sorvanum", SymbolCharset, 14, 4}, {u"宋体", Gb2312Charset, 14, 2}};
    d.FileInfo.FontTblCount = 2;
    d.ColorTbl = {0xFFFFFFFF, 0xFF000000, 0};
    d.FileInfo.ColorTblCount = 3;
    d.NotationFontName = u"sorvanum";
    d.PxPerTenthMm = 1;
    d.WriteLeftPx = left;
    d.WriteWidth = width;
    d.WriteTopPx = 0;
    d.WriteHeight = height;
    d.WordInfo.clear();
    d.FileInfo.WordCount = 0;
}

inline aWordInfo makeWord(const Word& w) {
    aWordInfo word;
    word.WdAsc = w.code;
    word.WdSize = {w.cx, 20};
    word.SelSize = 12;
    word.WdSpace = w.space;
    word.ShuPai.Number = w.stack;
    word.nLogFont.lfHeight = w.lfHeight;
    word.nLogFont.lfWeight = 400;
    word.IsJpGcCtl = KindNote;
    if (w.grace != 0) word.ExtralWordInfo[0] = {GraceMark, w.grace, 1, {}};
    return word;
}

inline void add(DocumentState& d, const Word& w, int count = 1) {
    for (int i = 0; i < count; ++i) d.WordInfo.push_back(makeWord(w));
    d.FileInfo.WordCount = static_cast<int32_t>(d.WordInfo.size());
}

inline void addMark(DocumentState& d, const Para& p = {}, float cx = 0) {
    aWordInfo mark = makeWord({.cx = cx, .code = PartEndCode});
    mark.IsJpGcCtl = KindPartEnd;
    const std::initializer_list<std::pair<int32_t, int32_t>> attrs = {{LeftIndentMark, p.leftIndent},
                                                                      {RightIndentMark, p.rightIndent},
                                                                      {FirstLineIndentMark, p.firstIndent},
                                                                      {SpacingBeforeMark, p.before},
                                                                      {SpacingAfterMark, p.after},
                                                                      {LineSpaceMark, p.lineSpace},
                                                                      {AlignmentMark, p.align}};
    int slot = 0;
    for (const auto& [type, value] : attrs)
        mark.ExtralWordInfo[static_cast<size_t>(slot++)] = {type, value, 0, {}};
    d.WordInfo.push_back(mark);
    d.FileInfo.WordCount = static_cast<int32_t>(d.WordInfo.size());
}

// Paragraph list, lines and pages from the sizes as they stand.
inline void layoutWithoutMeasuring(DocumentState& d) {
    MakePartList(d);
    FormatAllLines(d);
    FormatPages(d);
}

}  // namespace layout_test
