// Moving the caret and extending the selection with the navigation keys.
#include <algorithm>

#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/document/clamp16.h"
#include "editor/document/word_lookup.h"
#include "platform/window/messages.h"

namespace {

// at() throws for a line outside the list, so the key handlers clamp CurrentLine before they look
// a line up.
const aLineInfo& lineAt(const DocumentState& d, int32_t line) {
    return d.LineList.at(static_cast<size_t>(line));
}

// Edits elsewhere may have shortened the layout since the caret's line was kept.
void clampCurrentLine(DocumentState& d) {
    d.CurrentLine = std::clamp(d.CurrentLine, 0, std::max(0, d.LineCount - 1));
}

}  // namespace

// Stores the left edge of a word as the column that Up and Down later look for with WordAtX. The
// index is clamped because callers pass positions such as caret - 1, which can be -1.
void EventKeyBoardMouse::keepX(int32_t word) {
    DocumentState& d = control_.document();
    word = std::clamp(word, 0, std::max(0, d.FileInfo.WordCount - 1));
    d.CaretKeepX = clamp16(d.WordInfo.at(static_cast<size_t>(word)).Left);
}

void EventKeyBoardMouse::showMove(int32_t visibleWord) {
    DocumentState& d = control_.document();
    control_.view().EnsureWordVisible(std::clamp(visibleWord, 0, std::max(0, d.FileInfo.WordCount - 1)));
    control_.Refresh(AutoRefresh);
    control_.SendSelStatus();
}

// caret refers to m_selstart itself, so each case moves the document's caret at once. Length is
// stored only after the switch: a case that returns early leaves the selection as it was.
void EventKeyBoardMouse::KeyMove(int16_t KeyCode, int32_t Length) {
    DocumentState& d = control_.document();
    clampCurrentLine(d);
    int32_t& caret = d.m_selstart;
    const aLineInfo& line = lineAt(d, d.CurrentLine);
    switch (KeyCode) {
        case plat::VK_PRIOR:
        case plat::VK_NEXT:
            // Paging scrolls the view only; caret, selection and kept column stay.
            d.ScrollInfo.ScrollByPgDw(KeyCode == plat::VK_NEXT);
            control_.Refresh(AutoRefresh);
            control_.SendSelStatus();
            return;
        case plat::VK_END:
            // With Start 10 and Length 5, a line with LineIsCtl set puts the caret before its last
            // word, at 14. Any other line puts it past that word, at 15, and CaretAtLineEnd ties
            // that position to this line.
            if (line.LineIsCtl != VbFalse) {
                caret = line.Start + line.Length - 1;
                d.CaretAtLineEnd = VbFalse;
                keepX(caret);
            } else {
                caret = line.Start + line.Length;
                d.CaretAtLineEnd = VbTrue;
                keepX(caret - 1);
            }
            break;
        case plat::VK_HOME:
            caret = line.Start;
            d.CaretAtLineEnd = VbFalse;
            keepX(caret);
            break;
        case plat::VK_LEFT:
        case plat::VK_RIGHT:
            d.CaretAtLineEnd = VbFalse;
            // The caret stops before the document's last word, so it is a valid word index.
            caret = KeyCode == plat::VK_LEFT ? std::max(caret - 1, 0)
                                             : std::min(caret + 1, d.FileInfo.WordCount - 1);
            keepX(caret);
            d.CurrentLine = LineOfWord(d, caret);
            break;
        case plat::VK_UP:
        case plat::VK_DOWN: {
            const int32_t step = KeyCode == plat::VK_UP ? -1 : 1;
            const int32_t target = d.CurrentLine + step;
            if (target < 0 || target >= d.LineCount) return;
            // The caret shown at a wrapped line's end belongs to that line.
            if (d.CaretAtLineEnd != VbFalse) {
                // A caret at 15 that closes a line of words 10 to 14 steps back to 14, so the kept
                // column comes from this line.
                caret = std::max(caret - 1, 0);
                keepX(caret);
                d.CaretAtLineEnd = VbFalse;
            }
            d.CurrentLine = target;
            // CaretKeepX is not renewed from the word found, so repeated steps hold their column
            // across shorter lines.
            caret = WordAtX(d, target, d.CaretKeepX);
            break;
        }
        default:
            return;
    }
    d.m_sellength = Length;
    showMove(caret);
}

// The length is signed: anchor 10 with length -3 puts the moving end at 7. m_selstart is never
// written here.
void EventKeyBoardMouse::KeyShiftSelect(int16_t KeyCode) {
    DocumentState& d = control_.document();
    clampCurrentLine(d);
    const int32_t anchor = d.m_selstart;
    int32_t& length = d.m_sellength;
    const int32_t end = anchor + length;
    const int32_t lastEnd = d.FileInfo.WordCount - 1;  // the keys never take the last word
    const aLineInfo& line = lineAt(d, d.CurrentLine);
    int32_t visible = anchor;
    switch (KeyCode) {
        case plat::VK_END:
            length = line.Start + line.Length - anchor;
            break;
        case plat::VK_HOME:
            length = line.Start - anchor;
            break;
        case plat::VK_LEFT:
            keepX(anchor);
            if (end <= 0) return;
            --length;
            d.CurrentLine = LineOfWord(d, anchor + length);
            break;
        case plat::VK_RIGHT:
            if (end >= lastEnd) return;
            ++length;
            // end was taken before the step, so it is the index of the word just added: anchor 5
            // and length 2 add word 7.
            keepX(end);
            d.CurrentLine = LineOfWord(d, anchor);
            visible = end;
            break;
        case plat::VK_UP:
            if (d.CurrentLine > 0) {
                --d.CurrentLine;
                // The moving end goes just past the word found: anchor 20 and word 12 give length
                // -7, an end of 13.
                length = WordAtX(d, d.CurrentLine, d.CaretKeepX) - anchor + 1;
            } else {
                if (end <= 0) return;
                --length;
            }
            break;
        case plat::VK_DOWN:
            if (d.CurrentLine < d.LineCount - 1) {
                ++d.CurrentLine;
                // The cap leaves out the last word: with 50 words, anchor 40 and word 49 found,
                // the length is 9.
                length = std::min(WordAtX(d, d.CurrentLine, d.CaretKeepX) + 1, lastEnd) - anchor;
            } else {
                if (end + 1 > lastEnd) return;
                ++length;
            }
            visible = anchor + length - 1;
            break;
        default:
            return;
    }
    showMove(visible);
}

void EventKeyBoardMouse::KeyCtrlShiftSelect(int16_t KeyCode) {
    DocumentState& d = control_.document();
    const int32_t anchor = d.m_selstart;
    if (KeyCode == plat::VK_END) {
        // With 50 words and anchor 10 the length is 39: the end lies at 49, before the last word,
        // and the column comes from word 48.
        d.m_sellength = d.FileInfo.WordCount - anchor - 1;
        d.CurrentLine = LineOfWord(d, anchor + d.m_sellength);
        keepX(anchor + d.m_sellength - 1);
    } else if (KeyCode == plat::VK_HOME) {
        d.m_sellength = -anchor;
        d.CurrentLine = 0;
        keepX(0);
    } else {
        return;
    }
    d.CaretAtLineEnd = VbFalse;
    showMove(d.m_selstart);
}
