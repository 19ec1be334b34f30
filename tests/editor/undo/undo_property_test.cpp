// Thousands of random edit sequences: undoing every step gives back the
// document as it was, word for word, and redoing every step gives the edited
// document again; no edit leaves part of a grace-note group behind; the
// incremental layout always equals a full one.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "editor/document/mark_slots.h"
#include "editor/document/word_lookup.h"
#include "editor/support/undo_fixture.h"

using namespace undo_test;

namespace {

// Types that open a spanning pair; the closing mark has the type one higher, so 72 is closed by
// 73.
constexpr int32_t PairTypes[] = {72, 74, 121};

// Builds a random document from a seed and applies random edits to it through the undo log. All
// randomness comes from the one generator, so a seed reported by a failure replays the same
// sequence. The marks are written straight into the words after the log was reset, so undoing
// everything leads back to the document with its marks.
class RandomEdits : public UndoDoc {
  protected:
    // Both ends are included, and lo must not exceed hi; callers check the word count before
    // drawing from a range that could turn out empty.
    int32_t pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // Notes and words in a few paragraphs, with spanning pairs, a stack and
    // a grace-note group.
    void makeDocument() {
        std::string text;
        const int paragraphs = pick(2, 5);
        for (int p = 0; p < paragraphs; ++p) {
            // Zero gives a paragraph that is nothing but its mark, so the smallest document is
            // "||".
            const int n = pick(0, 14);
            for (int i = 0; i < n; ++i)
                text += static_cast<char>(chance(80) ? '1' + pick(0, 6) : 'a' + pick(0, 5));
            text += '|';
        }
        load(text);
        const int32_t words = d.FileInfo.WordCount;
        for (int i = 0; i < 3 && words > 3; ++i) {
            const int32_t a = pick(0, words - 3);
            // The end lies after the start and at most on the word before the final mark. With
            // four words, a is 0 or 1 and b at most 2.
            const int32_t b = pick(a + 1, words - 2);
            const int free1 = FreeExtralSlot(d, a);
            const int free2 = FreeExtralSlot(d, b);
            // A word without a free slot makes the pair fall away whole, since a start without its
            // end would be invalid.
            if (free1 < 0 || free2 < 0) continue;
            const int32_t type = PairTypes[pick(0, 2)];
            slot(a, free1) = {type, 0, ++serial, {}};
            slot(b, free2) = {type + 1, 0, serial, {}};
        }
        if (words > 6) {
            const int32_t s = pick(0, words - 5);
            for (int16_t k = 0; k < 3; ++k)
                d.WordInfo[static_cast<size_t>(s + k)].ShuPai = {1, int16_t(k + 1)};
        }
        if (words > 8) {
            const int32_t g = pick(0, words - 4);
            // Both words must have room and neither may be a paragraph mark, or no group is placed
            // at all; half a group would fail groupsWhole() before any edit.
            const bool fits = FreeExtralSlot(d, g) >= 0 && FreeExtralSlot(d, g + 1) >= 0 &&
                              !IsPartCtlWord(d, g) && !IsPartCtlWord(d, g + 1);
            for (int32_t k = 0; k < 2 && fits; ++k)
                slot(g + k, FreeExtralSlot(d, g + k)) = {GraceMark, 2, k + 1, {}};
        }
        // load() laid the text out before the marks were there, so the layout has to be made
        // again.
        relayoutAll();
    }

    // A selection inside the document, made forwards or backwards; it may
    // end on a paragraph mark, the final one too.
    void randomSelection(bool allowEmpty) {
        const int32_t last = d.FileInfo.WordCount - 1;  // the final mark
        const int32_t start = pick(0, last);
        // The selection reaches at most just past the final mark: with last 9 and start 7 the
        // length is 0 to 3. It can be zero even when allowEmpty is false.
        const int32_t length = allowEmpty && chance(40) ? 0 : pick(0, last - start + 1);
        // The control keeps the caret on the document, so a selection of the
        // final mark is made forwards.
        if (chance(50) || start + length > last)
            select(start, length);
        else
            select(start + length, -length);
    }

    // The clipboard's pairs get numbers of their own, as the control's
    // clipboard read gives them.
    void renumberPastedPairs() {
        std::map<int32_t, int32_t> fresh;
        for (aWordInfo& w : d.InputWords)
            for (aExtralWordInfo& e : w.ExtralWordInfo)
                if (isSpanStart(e.IndexType) || isSpanEnd(e.IndexType)) {
                    // Start and end of a pair share their old number, so the second one met finds
                    // the entry of the first and gets the same new number. With serial at 5, a
                    // pasted pair 2 and 2 becomes 6 and 6.
                    auto [it, added] = fresh.try_emplace(e.ExtralWordVal2, serial + 1);
                    if (added) ++serial;
                    e.ExtralWordVal2 = it->second;
                }
    }

    void randomEdit(std::ostringstream& trace) {
        const int op = pick(0, 15);
        // Written before the edit runs, so the trace names the operation and selection even when
        // it throws.
        trace << op << "@" << d.m_selstart << "," << d.m_sellength << " ";
        switch (op) {
            case 0:
            case 1: {  // typing, often continuing a run
                // In the other cases the caret stays where the last operation left it, which lets
                // runs continue.
                if (chance(40)) randomSelection(true);
                std::string chars;
                for (int i = pick(1, 2); i > 0; --i)
                    chars += chance(10) ? '|' : static_cast<char>('1' + pick(0, 6));
                d.InputWords = makeWords(chars);
                edit([&] { log.InputWord(); });
                break;
            }
            case 2:
            case 3:
                if (chance(50)) randomSelection(true);
                backspace();
                break;
            case 4:
                randomSelection(true);
                // Without a selection, delete is tried only where CanDel() allows it.
                if (d.m_sellength != 0 || log.CanDel()) del();
                break;
            case 5:
                randomSelection(false);
                edit([&] { log.CutWord(); });
                break;
            case 6:
                if (!log.CanPaste()) break;
                renumberPastedPairs();
                randomSelection(true);
                edit([&] { log.PasteWord(); });
                break;
            case 7: {
                randomSelection(false);
                // The mouse drops only where a line may break.
                const int32_t t = pick(0, d.FileInfo.WordCount - 1);
                if (CanBreakAt(d, t)) edit([&] { log.DragDropWord(t); });
                break;
            }
            case 8:
            case 9: {
                if (chance(50)) randomSelection(false);
                // A backward selection hands over its negative length as it is.
                const int32_t s = d.m_selstart, n = d.m_sellength;
                edit([&] { log.SetWordSpace(s, n, static_cast<int16_t>(pick(-1, 1))); });
                break;
            }
            case 10: {
                if (chance(50)) randomSelection(false);
                const int32_t s = d.m_selstart, n = d.m_sellength;
                edit([&] { log.SetUpSpace(s, n, static_cast<float>(pick(-3, 3))); });
                break;
            }
            case 11:
                randomSelection(false);
                edit([&] {
                    log.SetShuPai({static_cast<float>(pick(0, 2)), static_cast<int16_t>(pick(-1, 1))});
                });
                break;
            case 12: {
                randomSelection(false);
                ::FontExInfo info = log.FontExInfo();
                // The remaining fields keep what the log reported for the selection.
                info.SelWdSpace = chance(50) ? -10001 : static_cast<float>(pick(0, 4));
                info.SelWdUpSpace = static_cast<float>(pick(-2, 2));
                edit([&] { log.SetFontExInfo(info); });
                break;
            }
            case 13:
                // Undo and redo run outside edit(): the layout is compared right afterwards, so
                // they have to re-lay out the words themselves. They are also called with nothing
                // to undo or redo.
                log.UserUndo();
                break;
            case 14:
                log.UserRedo();
                break;
            default:
                // The answer is ignored; the call is made because it closes a typing run.
                log.Modified();
                break;
        }
    }

    std::mt19937 rng;
    // Last pair number given out, shared by the document's pairs and the pasted ones so that no
    // two pairs get the same.
    int32_t serial = 0;
};

}  // namespace

TEST_F(RandomEdits, UndoingEverythingRestoresTheDocumentAndRedoRepeatsIt) {
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        rng.seed(seed);
        serial = 0;
        // Words left from the previous seed would make this one depend on it.
        host.clipboard.clear();
        makeDocument();
        const auto original = wordsOf(d);
        std::ostringstream trace;
        for (int i = pick(5, 30); i > 0; --i) {
            try {
                randomEdit(trace);
            } catch (const std::exception& e) {
                FAIL() << "seed " << seed << ": " << e.what() << " after " << trace.str();
            }
            trace << "[" << text() << "] ";
            ASSERT_TRUE(text().ends_with('|')) << "seed " << seed << ": " << trace.str();
            ASSERT_TRUE(groupsWhole()) << "seed " << seed << ": " << trace.str();
            expectLayoutConsistent();
            // The layout check may record a failure without ending the test, so it is turned into
            // a stop that names the seed and the edits.
            if (HasFailure()) FAIL() << "seed " << seed << ": " << trace.str();
        }
        while (log.CanRedo()) log.UserRedo();
        log.Modified();  // closes an open run
        // Steps that random undos had left open were redone first, so this is the state at the end
        // of the log, the same one that redoing everything reaches below.
        const auto edited = wordsOf(d);
        const LaidOut editedLayout = laidOut(d);

        while (log.CanUndo()) {
            log.UserUndo();
            expectLayoutConsistent();
        }
        ASSERT_EQ(wordsOf(d), original) << "seed " << seed << ": " << trace.str();
        while (log.CanRedo()) {
            log.UserRedo();
            expectLayoutConsistent();
        }
        ASSERT_EQ(wordsOf(d), edited) << "seed " << seed << ": " << trace.str();
        ExpectSameLayout(laidOut(d), editedLayout);
        if (HasFailure()) FAIL() << "seed " << seed << ": " << trace.str();
    }
}
