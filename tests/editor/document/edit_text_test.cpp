// Typing, backspace, delete, cut, paste and drag and drop with their undo
// steps, selection rules and the spanning marks they cut.
#include <gtest/gtest.h>

#include <functional>

#include "editor/support/undo_fixture.h"
#include "platform/window/window.h"

using namespace undo_test;

namespace {

class TextEdits : public UndoDoc {
  protected:
    void SetUp() override { load("1234|5678|"); }
};

// The type of a start mark; its end mark carries the type plus one, so a slur is 72 and 73 and a
// tuplet 74 and 75.
constexpr int32_t Slur = 72;
constexpr int32_t Tuplet = 74;
constexpr int32_t AlignCenter = 1;

}  // namespace

// The three typed letters join into one step and the backspace opens a second, so the first undo
// returns just the c and the next takes out all of abc.
TEST_F(TextEdits, TypingThenBackspaceGivesTwoSteps) {
    select(1, 0);
    type("abc");
    backspace();
    EXPECT_EQ(text(), "1ab234|5678|");
    EXPECT_EQ(log.StepIndex, 2);
    log.UserUndo();
    EXPECT_EQ(text(), "1abc234|5678|");
    EXPECT_EQ(d.m_selstart, 3);  // the backspaced word comes back selected
    EXPECT_EQ(d.m_sellength, 1);
    log.UserUndo();
    EXPECT_EQ(text(), "1234|5678|");
    EXPECT_EQ(d.m_selstart, 1);
}

// Backspaces in a row remove words 3, 2 and 1 in that order but share one step. Undo has to put
// them back in document order, not in the order they went, and selects the three from word 1.
TEST_F(TextEdits, ThreeBackspacesComeBackInOrderAndSelected) {
    select(4, 0);
    backspace();
    backspace();
    backspace();
    EXPECT_EQ(text(), "1|5678|");
    EXPECT_EQ(log.StepIndex, 1);
    log.UserUndo();
    EXPECT_EQ(text(), "1234|5678|");
    EXPECT_EQ(d.m_selstart, 1);
    EXPECT_EQ(d.m_sellength, 3);
    log.UserRedo();
    EXPECT_EQ(text(), "1|5678|");
    expectLayoutConsistent();
}

TEST_F(TextEdits, BackspaceOverAParagraphMarkJoinsAndUndoRestoresExactly) {
    // The alignment sits on the mark that is about to be deleted. The joined paragraph ends at the
    // other mark, which moves from word 9 to 8 and must take the centring over, or the first
    // paragraph would lose its look. Undo has to give that second mark its own attributes back,
    // hence the comparison of whole words, and redo has to carry the centring over again.
    slot(4, 0) = {AlignmentMark, AlignCenter, 0, {}};
    relayoutAll();
    const auto before = wordsOf(d);
    select(5, 0);
    backspace();
    EXPECT_EQ(text(), "12345678|");
    EXPECT_EQ(d.WordInfo[8].ExtralWordInfo[0].ExtralWordVal1, AlignCenter);
    EXPECT_EQ(d.PartCount, 1);
    log.UserUndo();
    EXPECT_EQ(wordsOf(d), before);
    expectLayoutConsistent();
    log.UserRedo();
    EXPECT_EQ(text(), "12345678|");
    EXPECT_EQ(d.WordInfo[8].ExtralWordInfo[0].IndexType, AlignmentMark);
    EXPECT_EQ(d.WordInfo[8].ExtralWordInfo[0].ExtralWordVal1, AlignCenter);
}

TEST_F(TextEdits, JoiningBeforeAnEmptyParagraphKeepsTheLayoutWhole) {
    load("1234||5678|");
    // Removes mark 4, so the text joins a paragraph that holds nothing but its mark.
    select(5, 0);
    backspace();
    EXPECT_EQ(text(), "1234|5678|");
    expectLayoutConsistent();
    log.UserUndo();
    EXPECT_EQ(text(), "1234||5678|");
    expectLayoutConsistent();
}

TEST_F(TextEdits, BackspaceAfterAnEmptyParagraphRemovesItsMark) {
    load("12||56|");
    // Word 3, before the caret, is the mark of the empty paragraph. Steps are stored from entry 1,
    // so StepTable[1] is this first edit, and it is kept as an ordinary backspace step.
    select(4, 0);
    backspace();
    EXPECT_EQ(text(), "12|56|");
    EXPECT_EQ(log.StepTable[1].StepType, StepBackSpace);
}

// Deleting one end of a pair must clear the other, or a start without an end would stay behind at
// word 1. That word lies outside the deleted 5 to 7, so the undo image has to begin at 1 for undo
// to restore it, while the selection that comes back is still 5 to 7.
TEST_F(TextEdits, DeletingPartOfATupletClearsItAndUndoRestoresIt) {
    pair(1, 6, Tuplet, 7);
    const auto before = wordsOf(d);
    select(5, 3);  // holds the tuplet's end, not its start
    del();
    EXPECT_EQ(text(), "1234|8|");
    EXPECT_EQ(slot(1, 0).IndexType, 0);
    EXPECT_EQ(log.LoadedBefore.FirstWord, 1);  // the undo image reaches the start mark
    log.UserUndo();
    EXPECT_EQ(wordsOf(d), before);
    EXPECT_EQ(d.m_selstart, 5);
    EXPECT_EQ(d.m_sellength, 3);
    log.UserRedo();
    EXPECT_EQ(slot(1, 0).IndexType, 0);
}

TEST_F(TextEdits, BackspaceOverASlurStartClearsItsEndAndUndoRestoresBoth) {
    pair(1, 3, Slur, 2);
    const auto before = wordsOf(d);
    select(2, 0);
    backspace();
    EXPECT_EQ(text(), "134|5678|");
    // The slur's end was at word 3 and moved to 2 when word 1 went, so the cleared slot is looked
    // for there.
    EXPECT_EQ(slot(2, 0).IndexType, 0);
    log.UserUndo();
    EXPECT_EQ(wordsOf(d), before);
}

// The slur goes away whole with words 1 and 2, which needs no clearing elsewhere. The tuplet's end
// merely shifts from word 3 to 1.
TEST_F(TextEdits, APairLyingInsideTheDeletedWordsIsNotTouchedOutside) {
    pair(1, 2, Slur, 3);
    pair(0, 3, Tuplet, 4);
    select(1, 2);
    del();
    EXPECT_EQ(text(), "14|5678|");
    // The tuplet around the deleted slur lost nothing: its ends lie outside.
    EXPECT_EQ(slot(0, 0).IndexType, Tuplet);
    EXPECT_EQ(slot(1, 0).IndexType, Tuplet + 1);
}

TEST_F(TextEdits, BackwardSelectionsCutAndPasteAsForwardOnes) {
    for (int32_t sign : {1, -1}) {
        load("1234|5678|");
        // Both forms cover words 1 and 2: two forward from 1, or two back from 3.
        select(sign > 0 ? 1 : 3, sign * 2);
        edit([&] { log.CutWord(); });
        EXPECT_EQ(text(), "14|5678|");
        EXPECT_EQ(d.m_selstart, 1);
        EXPECT_EQ(d.m_sellength, 0);
        ASSERT_TRUE(log.CanPaste());
        // After the cut the 7 and 8 stand at words 5 and 6. The paste replaces them with the 2 and
        // 3, and the caret ends at 5 + 2 = 7.
        select(sign > 0 ? 5 : 7, sign * 2);
        edit([&] { log.PasteWord(); });
        EXPECT_EQ(text(), "14|5623|");
        EXPECT_EQ(d.m_selstart, 7);
        log.UserUndo();
        log.UserRedo();
        EXPECT_EQ(d.m_selstart, 7);  // redo leaves the caret after the pasted words
    }
}

// Words leave the document only once the clipboard has taken them. When it fails, the cut beeps,
// keeps the text and records no step, since the user would otherwise lose the words.
TEST_F(TextEdits, ACutThatCannotReachTheClipboardKeepsTheWords) {
    host.clipboardWorks = false;
    const int beeps = plat::beepCount();
    select(1, 2);
    edit([&] { log.CutWord(); });
    EXPECT_EQ(text(), "1234|5678|");
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    EXPECT_FALSE(log.CanUndo());
}

TEST_F(TextEdits, PasteNeverReadsPastItsBuffer) {
    d.InputWords = makeWords("abcde");
    d.PasteWordCount = 5;
    select(0, 0);
    // InputWords now holds one word, so a paste that still counted five would read four past its
    // end. The paste inserts that single x again.
    type("x");  // typing reuses the buffer
    edit([&] { log.PasteWord(); });
    EXPECT_EQ(text(), "xx1234|5678|");
}

TEST_F(TextEdits, TypingOrPastingInsideAGraceGroupBeeps) {
    for (const int32_t first : {1, 0}) {  // the group may start the document
        SCOPED_TRACE(first);
        load("1234|5678|");
        // The first value is the group's size and the second the note's place in it, so the caret
        // at first + 1 falls between the two notes. Text put there would split the group; typing
        // and pasting each beep once and record nothing.
        slot(first, 0) = {GraceMark, 2, 1, {}};
        slot(first + 1, 0) = {GraceMark, 2, 2, {}};
        const int beeps = plat::beepCount();
        select(first + 1, 0);
        d.InputWords = makeWords("a");
        d.PasteWordCount = 1;
        EXPECT_FALSE(log.InputWord());
        log.PasteWord();
        EXPECT_EQ(plat::beepCount(), beeps + 2);
        EXPECT_EQ(text(), "1234|5678|");
        EXPECT_FALSE(log.CanUndo());
    }
}

TEST_F(TextEdits, EnterTakesTheBaseNotationFont) {
    d.FileInfo.BaseFontTblIndex = 0;
    select(2, 0);
    aWordInfo mark = makeWord('|');
    // The typed mark comes with font 1 to show that Enter replaces it with the base font, entry 0.
    mark.nLogFont.FontTblIndex = 1;
    d.InputWords = {mark};
    edit([&] { log.InputWord(); });
    EXPECT_EQ(text(), "12|34|5678|");
    EXPECT_EQ(d.WordInfo[2].nLogFont.FontTblIndex, 0);
    expectLayoutConsistent();
}

TEST_F(TextEdits, ADragLandsTwoBeforeTheTargetAndStaysSelected) {
    load("12345678|");
    select(1, 2);
    // The target counts words before the move. Taking out the two dragged words ahead of it shifts
    // it from 6 to 4, which is where they land and stay selected.
    edit([&] { log.DragDropWord(6); });
    EXPECT_EQ(text(), "14562378|");
    EXPECT_EQ(d.m_selstart, 4);
    EXPECT_EQ(d.m_sellength, 2);
    log.UserUndo();
    EXPECT_EQ(text(), "12345678|");
    EXPECT_EQ(d.m_selstart, 1);
    log.UserRedo();
    EXPECT_EQ(text(), "14562378|");
    expectLayoutConsistent();
}

TEST_F(TextEdits, ADropInsideTheSelectionDoesNothing) {
    select(1, 2);
    // Target 2 lies between the selected words 1 and 2, so there is nothing to move and no step is
    // recorded.
    edit([&] { log.DragDropWord(2); });
    EXPECT_EQ(text(), "1234|5678|");
    EXPECT_FALSE(log.CanUndo());
}

// Both ends travel with the words, from 1 and 2 to 4 and 5, so the pair is still whole and must
// not be cleared as a cut one would be.
TEST_F(TextEdits, ADraggedSlurOverExactlyTheMovedWordsStaysIntact) {
    load("12345678|");
    pair(1, 2, Slur, 5);
    select(1, 2);
    edit([&] { log.DragDropWord(6); });
    EXPECT_EQ(slot(4, 0).IndexType, Slur);
    EXPECT_EQ(slot(5, 0).IndexType, Slur + 1);
}

// The move takes the start from word 1 to 5 - 2 = 3 and leaves the end at 7, so the slur is cut
// and both its marks are cleared. Redo has to repeat the clearing as well as the move, or it would
// bring the slur back.
TEST_F(TextEdits, RedoOfADragClearsTheSlurItCut) {
    load("12345678|");
    pair(1, 7, Slur, 5);
    const auto before = wordsOf(d);
    select(1, 2);
    edit([&] { log.DragDropWord(5); });
    const auto dragged = wordsOf(d);
    EXPECT_EQ(slot(3, 0).IndexType, 0);
    EXPECT_EQ(slot(7, 0).IndexType, 0);
    log.UserUndo();
    EXPECT_EQ(wordsOf(d), before);
    log.UserRedo();
    EXPECT_EQ(wordsOf(d), dragged);
}

// The dragged words 1 to 3 are the 2, a mark and the 3, so the paragraphs are split anew at both
// the old and the new place. The second drag carries mark 5 to the front of the document, which
// then opens with an empty paragraph.
TEST_F(TextEdits, DraggingAParagraphMarkKeepsTheLayoutWhole) {
    load("12|34|56|78|");
    select(1, 3);
    edit([&] { log.DragDropWord(8); });
    EXPECT_EQ(text(), "14|562|3|78|");
    expectLayoutConsistent();
    log.UserUndo();
    expectLayoutConsistent();
    select(5, 3);
    edit([&] { log.DragDropWord(0); });
    expectLayoutConsistent();
}

TEST_F(TextEdits, AvailabilityOfTheEditCommands) {
    select(9, 0);  // the final paragraph mark
    EXPECT_FALSE(log.CanDel());
    EXPECT_FALSE(log.CanCut());
    EXPECT_FALSE(log.CanCopy());
    // One word selected backwards, word 1, is enough for both commands; the LpxState set next
    // turns them off with the selection unchanged.
    select(2, -1);
    EXPECT_TRUE(log.CanCut());
    EXPECT_TRUE(log.CanDel());
    d.SendMsgInfo.cInputState = LpxState;
    EXPECT_FALSE(log.CanCut());
    EXPECT_FALSE(log.CanDel());
    load("|");
    select(0, 0);
    EXPECT_FALSE(log.CanDel());
}

// The document has to end in a paragraph mark. Selections of all ten words include that mark at 9,
// and each edit has to leave it out: deleting gives a lone mark, typing gives the letter and the
// mark.
TEST_F(TextEdits, NoEditTakesTheFinalParagraphMark) {
    struct Case {
        const char* name;
        std::function<void()> op;
        const char* expected;
    };
    const Case cases[] = {
        {"delete all",
         [&] {
             select(0, 10);
             del();
         },
         "|"},
        {"cut all",
         [&] {
             select(10, -10);
             edit([&] { log.CutWord(); });
         },
         "|"},
        {"type over all",
         [&] {
             select(0, 10);
             type("a");
         },
         "a|"},
        {"delete at the end",
         [&] {
             select(9, 0);
             del();
         },
         "1234|5678|"},
        {"drop after the end",
         [&] {
             // Position 10 lies behind the final mark, and words dropped there would follow it, so
             // the drop changes nothing.
             select(0, 2);
             edit([&] { log.DragDropWord(10); });
         },
         "1234|5678|"},
        {"backspace over the final mark alone",
         [&] {
             select(9, 1);
             backspace();
         },
         "1234|5678|"},
    };
    for (const Case& c : cases) {
        load("1234|5678|");
        c.op();
        EXPECT_EQ(text(), c.expected) << c.name;
        // In the cases that changed nothing, this undo must leave the text alone too.
        log.UserUndo();
        EXPECT_EQ(text(), "1234|5678|") << c.name;
    }
}

TEST_F(TextEdits, AnUnpairedMarkComesBackWithItsWordOnUndo) {
    slot(1, 0) = {Slur, 0, 9, {}};  // a slur start without its end
    const auto before = wordsOf(d);
    select(2, 0);
    backspace();
    EXPECT_EQ(text(), "134|5678|");
    log.UserUndo();
    EXPECT_EQ(wordsOf(d), before);
}

// A single forward delete comes back with the caret before the word and no selection, unlike a
// backspaced word. Were the word selected, the typed x would replace it.
TEST_F(TextEdits, UndoOfASingleDeletePutsOnlyTheCaretBack) {
    select(1, 0);
    del();
    EXPECT_EQ(text(), "134|5678|");
    log.UserUndo();
    EXPECT_EQ(d.m_selstart, 1);
    EXPECT_EQ(d.m_sellength, 0);
    type("x");  // goes in before the restored word, not over it
    EXPECT_EQ(text(), "1x234|5678|");
}

// A delete or backspace at a caret beside a note of a two-note grace group
// takes the whole group as one step, so no note of it is left behind; undo
// brings the group back selected.
TEST_F(TextEdits, ACaretEditBesideAGraceNoteTakesItsWholeGroup) {
    struct Case {
        const char* name;
        int32_t caret;
        bool forward;
    };
    const Case cases[] = {
        {"backspace after the group", 3, false},
        {"backspace between its notes", 2, false},
        {"delete before the group", 1, true},
        {"delete between its notes", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("1234|5678|");
        slot(1, 0) = {GraceMark, 2, 1, {}};
        slot(2, 0) = {GraceMark, 2, 2, {}};
        const auto before = wordsOf(d);
        // The group is words 1 and 2, and the four cases approach it from carets 1 to 3. They must
        // end alike: both notes gone, the caret at 1, one step.
        select(c.caret, 0);
        c.forward ? del() : backspace();
        EXPECT_EQ(text(), "14|5678|");
        EXPECT_EQ(d.m_selstart, 1);
        EXPECT_EQ(d.m_sellength, 0);
        expectLayoutConsistent();
        EXPECT_EQ(log.StepIndex, 1);
        log.UserUndo();
        EXPECT_EQ(wordsOf(d), before);
        EXPECT_EQ(d.m_selstart, 1);
        // Here undo selects the two notes, although the edit began from a bare caret.
        EXPECT_EQ(d.m_sellength, 2);
        expectLayoutConsistent();
    }
}

// A note whose group a file left broken widens onto nothing: the edit takes
// that note alone, and the caret stays on the document.
TEST_F(TextEdits, ANoteOfABrokenGroupGoesAlone) {
    struct Case {
        const char* name;
        int32_t word;
        aExtralWordInfo mark;
        const char* expected;
    };
    const Case cases[] = {
        {"second of two, first in the document", 0, {GraceMark, 2, 2, {}}, "234|5678|"},
        {"last of three after two plain notes", 2, {GraceMark, 3, 3, {}}, "124|5678|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("1234|5678|");
        slot(c.word, 0) = c.mark;
        select(c.word, 1);
        del();
        EXPECT_EQ(text(), c.expected);
        EXPECT_EQ(d.m_selstart, c.word);
        // Reads the font at the caret the delete left.
        EXPECT_NO_THROW(log.FontExInfo());
    }
}
