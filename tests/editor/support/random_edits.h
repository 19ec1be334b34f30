// One random edit of every kind a user makes, run as the control runs it:
// formatting, marks, pairs, grace groups, paragraphs, page settings, braces,
// typing, backspace, undo and redo, on selections made either way round.
// Each answers what the control shows afterwards.
#pragma once

#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "editor/document/selection.h"
#include "editor/support/undo_fixture.h"

namespace undo_test {

// The refresh the control asks for after an edit (none when the edit's undo
// replay asks for its own), or a new paper, which lays out and redraws all.
struct AfterEdit {
    std::optional<RefreshType> refresh;
    bool repage = false;
};

class RandomEditDoc : public UndoDoc {
  protected:
    int32_t pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // Every paragraph mark holds its attribute slots, as a file's do.
    void giveParagraphsTheirSlots() {
        for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
            d.WordInfo[static_cast<size_t>(k)].SelSize = 12;
            if (!IsPartCtlWord(d, k)) continue;
            for (int s = 0; s < 7; ++s) slot(k, s) = {155 + s, s == 3 || s == 4 ? 20 : 0, 0, {}};
        }
    }

    // A selection either way round; it may end on a paragraph mark, the
    // final one too.
    void randomSelection() {
        const int32_t last = d.FileInfo.WordCount - 1;
        const int32_t start = pick(0, last);
        const int32_t length = chance(25) ? 0 : pick(0, std::min(last - start + 1, 5));
        // The control keeps the caret on the document, so a selection of the
        // final mark is made forwards.
        if (chance(50) || start + length > last)
            select(start, length);
        else
            select(start + length, -length);
    }

    int32_t s() const { return d.m_selstart; }
    int32_t n() const { return d.m_sellength; }

    // A mark type present on the word, or 0; the control refuses the mark
    // commands on a paragraph mark, and grace marks belong to the group
    // operations.
    int32_t markOn(int32_t word) {
        if (IsPartCtlWord(d, word)) return 0;
        for (const aExtralWordInfo& e : d.WordInfo[static_cast<size_t>(word)].ExtralWordInfo)
            if (e.IndexType != 0 && e.IndexType != GraceMark) return e.IndexType;
        return 0;
    }
    int32_t markAtCaret() { return markOn(s()); }

    AfterEdit randomEdit() {
        const int op = pick(0, 31);
        trace << op << "@" << s() << "," << n() << " ";
        // Formatting and mark commands redraw characters and marks: a mark
        // may change a line's height and so the places of the characters.
        AfterEdit after{.refresh = MainExtralRefresh};
        if (op != 30 && op != 31 && chance(70)) randomSelection();
        switch (op) {
            case 0:
                edit([&] { log.SetSelForeColor(s(), n(), 0xFF0000FFu + static_cast<uint32_t>(pick(0, 2))); });
                break;
            case 1:
                edit([&] { log.SetSelWordBkColor(s(), n(), 0xFF00FF00u); });
                break;
            case 2:
                edit([&] { log.SetBold(s(), n(), chance(50)); });
                break;
            case 3:
                edit([&] { log.SetUnderline(s(), n(), chance(50)); });
                break;
            case 4:
                edit([&] { log.SetSelFontName(s(), n(), chance(50) ? u"宋体" : u"黑体"); });
                break;
            case 5:
                edit([&] { log.SetSelFontSize(s(), n(), static_cast<float>(pick(8, 20))); });
                break;
            case 6:
                edit([&] {
                    log.SetStdFont(s(), n(), 0, {u"Sans", static_cast<float>(pick(9, 14)), chance(50)});
                });
                break;
            case 7:
                edit([&] { log.SetWordYg(s(), n(), pick(0, 6)); });
                break;
            case 8: {
                aPartInfo info = log.PartAtt(s(), n());
                info.LeftIndentation = static_cast<int16_t>(pick(0, 3) * 10);
                // Now and then a right indent past either edge of the paper.
                constexpr int16_t rightIndents[] = {0, 20, 3000, -150, -3000};
                info.RightIndentation = rightIndents[pick(0, 4)];
                info.LineSpace = static_cast<int16_t>(chance(50) ? -10001 : pick(0, 20));
                edit([&] { log.SetPartAtt(s(), n(), info); });
                break;
            }
            case 9:
                edit([&] { log.SetAlignment(s(), n(), pick(0, 3)); });
                break;
            case 10:
                edit([&] { log.SetSelSpacingBefore(s(), n(), pick(0, 40)); });
                break;
            case 11:
                edit([&] { log.SetSelParLineSpace(s(), n(), pick(0, 30)); });
                break;
            case 12:
                edit([&] { log.FormatWord(pick(1, 30), pick(-70000, 70000)); });
                break;
            case 13:
                edit([&] { log.FormatCustomWord(s(), n(), u"记号文字", pick(0, 9)); });
                break;
            case 14: {
                const int32_t type = markAtCaret();
                if (type != 0) edit([&] { log.ConChangInputWord(type, 39 + pick(0, 3)); });
                break;
            }
            case 15: {
                // Retypes a mark on the first selected word and often one on
                // the last as well.
                int32_t first = s();
                int32_t count = n();
                NormaliseSelection(first, count);
                const int32_t type = markOn(first);
                const int32_t lastType = count > 0 ? markOn(first + count - 1) : 0;
                const bool both = lastType != 0 && chance(60);
                if (type != 0)
                    edit([&] { log.ChangExtralType(type, pick(1, 30), both ? lastType : -1, pick(1, 30)); });
                break;
            }
            case 16: {
                const int16_t index = static_cast<int16_t>(pick(0, 7));
                const int32_t word = s();
                // A grace mark's values belong to the group operations.
                if (slot(word, index).IndexType == GraceMark) break;
                if (chance(50))
                    edit([&] { log.SetExtralWordVal1(word, index, pick(-5, 15)); });
                else
                    edit([&] { log.SetExtralWordVal3(word, index, u"1."); });
                break;
            }
            case 17:
                edit([&] { log.DelExtralType(s(), n(), static_cast<int16_t>(markAtCaret())); });
                break;
            case 18: {
                const int32_t types[] = {72, 121, 146, 150, 152};
                edit([&] { log.FormatHuXian(s(), n(), types[pick(0, 4)], pick(0, 70000)); });
                break;
            }
            case 19:
                edit([&] { log.FormatLinYing(u"3", 3); });
                break;
            case 20:
                edit([&] { chance(50) ? log.FormatTFZ(u"1.", 0, 89) : log.FormatKFTFZ(u"2.", 0, 91); });
                break;
            case 21:
                if (log.CanFormatYYInfo()) edit([&] { log.FormatYYInfo(38, std::abs(n()) * 10 + 1); });
                break;
            case 22:
                edit([&] { log.SetQianYY(chance(50)); });
                break;
            case 23:
                edit([&] { log.DelYY(s(), n()); });
                break;
            case 24: {
                const int which = pick(0, 2);
                edit([&] {
                    if (which == 0) log.FormatZhuYingWord(pick(0, 20));
                    if (which == 1) log.FormatZhuYingWordPosY(static_cast<int16_t>(pick(-3, 3)));
                    if (which == 2) log.DelSelZhuYing();
                });
                break;
            }
            case 25:
                after.refresh = LpxRefresh;
                switch (pick(0, 3)) {
                    case 0:
                        log.InsterHwWord(pick(0, 90), pick(0, 90), static_cast<int16_t>(pick(1, 5)),
                                         chance(30));
                        break;
                    case 1:
                        log.DelHwWord();
                        break;
                    case 2:
                        log.SetHwWordColor(0xFF123456u + static_cast<uint32_t>(pick(0, 1)));
                        break;
                    default:
                        if (log.CurrentHwFocus >= 0 && log.CurrentHwFocus < d.FileInfo.HwWordCount) {
                            d.HwWordEdit = d.HwWordInfo[static_cast<size_t>(log.CurrentHwFocus)];
                            d.HwWordEdit.X += 5;
                            log.ChangHwWordInfo();
                        }
                }
                break;
            case 26:
                after.refresh = MainRefresh;
                switch (pick(0, 3)) {
                    case 0:
                        log.SetPaperType(pick(0, 2));
                        after = {.refresh = std::nullopt, .repage = true};
                        break;
                    case 1:
                        log.SetBackGroundType(static_cast<int16_t>(pick(0, 5)));
                        break;
                    case 2:
                        log.SetPagePosIndexType(static_cast<int16_t>(pick(1, 5)));
                        break;
                    default:
                        log.SetPageNumberSize(static_cast<int16_t>(pick(0, 2)));
                }
                break;
            case 27: {
                RECT margins = d.PageInfo.PageMarginRect;
                margins.Left = pick(0, 2) * 5;
                log.SetPageWordRect(margins);
                // As the window command does: the whole document laid out anew.
                SetReformatRange(d, 0, d.FileInfo.WordCount - 1, d.FileInfo.WordCount - 1);
                SetPageMargin(d);
                FormatInput(d, d.InputDat);
                after.refresh = AllRefresh;
                break;
            }
            case 28:
            case 29:
                // Typing at the caret or over the selection, and backspace
                // or delete, which over a paragraph mark join two paragraphs.
                if (chance(70)) d.m_sellength = 0;
                after.refresh = OnePageRefresh;
                if (chance(25)) {
                    const bool back = chance(50);
                    trace << (back ? "backspace " : "delete ");
                    back ? backspace() : del();
                    break;
                }
                {
                    // Enter adds a line and redraws both pages.
                    const char typed = chance(20) ? '|' : static_cast<char>('1' + pick(0, 6));
                    if (typed == '|') after.refresh = MainExtralRefresh;
                    d.InputWords = makeWords(std::string(1, typed));
                }
                edit([&] { log.InputWord(); });
                break;
            case 30:
                log.UserUndo();
                after.refresh.reset();  // the step's replay asks for its own
                break;
            default:
                log.UserRedo();
                after.refresh.reset();
                break;
        }
        return after;
    }

    std::mt19937 rng;
    std::ostringstream trace;
};

}  // namespace undo_test
