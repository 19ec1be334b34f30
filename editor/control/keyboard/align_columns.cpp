// Alignment columns: the column lists taken from a source line, the column a
// word goes to, and the bar step of Ctrl+Tab.
#include "editor/control/keyboard/align_columns.h"

#include <cmath>
#include <utility>
#include <vector>

#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/mark_slots.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "platform/window/window.h"

namespace {

// Words that are columns: a kind and a range of its codes.
struct ColumnCodes {
    uint8_t kind;
    int16_t first;
    int16_t last;
};

// Notes "1" to "7" and "X" take a syllable.
constexpr ColumnCodes LyricColumns[] = {{KindNote, '1', '7'}, {KindNote, 'X', 'X'}};
// Tremolos and repeat signs, the tempo and free-time signs, slides, bar lines
// and repeat bar lines, accidentals and breath marks inserted as symbols;
// notes, "X" and dashes. A "|" typed as notation is no bar line.
constexpr ColumnCodes BarColumns[] = {
    {KindSymbol, 42, 48},  {KindSymbol, 65, 69}, {KindSymbol, 71, 72}, {KindSymbol, 89, 95},
    {KindSymbol, 97, 102}, {KindNote, '1', '7'}, {KindNote, 'X', 'X'}, {KindNote, '-', '-'},
};

constexpr int16_t TieEndMark = 73;

bool isColumn(const DocumentState& d, int32_t w, std::span<const ColumnCodes> codes) {
    const aWordInfo& word = d.WordInfo.at(static_cast<size_t>(w));
    for (const ColumnCodes& c : codes)
        if (word.IsJpGcCtl == c.kind && word.WdAsc >= c.first && word.WdAsc <= c.last) return true;
    return false;
}

// A grace note and the held second note of a tie take no syllable.
bool takesSyllable(const DocumentState& d, int32_t w) {
    return isColumn(d, w, LyricColumns) && GetExtralByType(d, w, GraceMark).IndexType == 0 &&
           GetExtralByType(d, w, TieEndMark).IndexType == 0;
}

bool takesBar(const DocumentState& d, int32_t w) { return isColumn(d, w, BarColumns); }

// The centres of the line's column words and the right edge; nothing when the
// line has no column word, or no such line exists.
std::vector<float> columnsOf(const DocumentState& d, int32_t line,
                             bool (*column)(const DocumentState&, int32_t)) {
    std::vector<float> columns;
    if (line < 0 || line >= d.LineCount) return columns;
    const aLineInfo& l = d.LineList[static_cast<size_t>(line)];
    for (int32_t w = l.Start; w < l.Start + l.Length; ++w)
        if (column(d, w)) columns.push_back(AlignWordCentre(d, w));
    if (!columns.empty()) columns.push_back(static_cast<float>(d.WriteRightPx));
    return columns;
}

// A line without columns leaves the list as it was.
bool takeColumns(const DocumentState& d, int32_t line, bool (*column)(const DocumentState&, int32_t),
                 std::vector<float>& list) {
    std::vector<float> columns = columnsOf(d, line, column);
    if (columns.empty()) return false;
    list = std::move(columns);
    return true;
}

}  // namespace

float AlignWordCentre(const DocumentState& d, int32_t word) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    return w.Left + w.WdSize.cx / 2;
}

size_t AlignColumnIndex(const DocumentState& d, std::span<const float> columns, int32_t word) {
    const size_t edge = columns.size() - 1;
    if (word == d.LineList.at(static_cast<size_t>(LineOfWord(d, word))).Start) return 0;
    const float x = std::floor(AlignWordCentre(d, word));
    for (size_t k = 0; k < edge; ++k)
        if (x <= std::floor(columns[k])) return k;
    return edge;
}

bool EventKeyBoardMouse::MakeCpDqColumns(int32_t Line) {
    return takeColumns(control_.document(), Line, takesSyllable, control_.document().LyricAlignCols);
}

bool EventKeyBoardMouse::MakeXjDqColumns(int32_t Line) {
    return takeColumns(control_.document(), Line, takesBar, control_.document().BarAlignCols);
}

// The word before the caret takes the spacing that puts the caret word's
// centre on its column. A line's first word has no word before it on its
// line: the spacing of the line above could not move it, so it stays.
void EventKeyBoardMouse::XjDqTab() {
    DocumentState& d = control_.document();
    const int32_t s = d.m_selstart;
    if (d.BarAlignCols.empty() || s <= 0 || s == d.LineList.at(static_cast<size_t>(LineOfWord(d, s))).Start) {
        plat::beep();
        return;
    }
    const aWordInfo& caret = d.WordInfo.at(static_cast<size_t>(s));
    const aWordInfo& before = d.WordInfo.at(static_cast<size_t>(s - 1));
    const float left = d.BarAlignCols[AlignColumnIndex(d, d.BarAlignCols, s)] - caret.WdSize.cx / 2;
    control_.undoRedo().SetSelWordSpace(s - 1, 0, left - (before.Left + before.WdSize.cx));
    FormatInput(d, d.InputDat);
}
