// The members through which the host formats the selection, reads and sets
// marks and asks what the selection allows.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editor/document/UndoRedo.h"
#include "editor/support/hosted_control.h"

namespace {

// Direct access to the live document lets a test place marks in any slot without recording an undo
// step, then ask the control about them through its host members.
struct HostMembersTest : HostedControlTest {
    DocumentState& doc() { return control->document(); }
    // A negative index becomes a huge size_t, so at() throws instead of reading in front of the
    // array.
    aWordInfo& word(int32_t w) { return doc().WordInfo.at(size_t(w)); }
    // The length is signed: select(7, -7) covers words 0 to 6, the same words as select(0, 7),
    // with the start given at the right end.
    void select(int32_t start, int32_t length) {
        control->SelStart(start);
        control->SelLength(length);
    }
    // Two paragraphs of four notes before the new document's text: words
    // 0-3, the mark 4, words 5-8.
    void twoParagraphs() {
        // The notation state comes first because it makes the typed digits notes; the \r becomes
        // word 4 and splits them into 0-3 and 5-8.
        control->InputState(JpState);
        type(u"1234\r5671");
        ASSERT_EQ(word(4).IsJpGcCtl, KindPartEnd);
        ASSERT_EQ(word(7).IsJpGcCtl, KindNote);
    }
    // Overwrites the whole slot, its string included. For paired marks val2 carries the pair
    // number; single marks keep their value in val1.
    void mark(int32_t w, int16_t slot, int32_t type, int32_t val1, int32_t val2 = 0) {
        word(w).ExtralWordInfo.at(size_t(slot)) = {type, val1, val2, {}};
    }
};

}  // namespace

// A check answers true when the mark at the caret ends a pair whose start is not in the caret's
// paragraph. With an end on word 7 and its start on word 1, the paragraph mark at 4 lies between
// them, so the answer is true; with the start on word 5 it is false. In the first paragraph a
// missing start still gives false.
TEST_F(HostMembersTest, PairingChecksSeekTheStartWithinTheParagraph) {
    struct Mark {
        int32_t word;
        int16_t slot;
        int32_t type;
        // Stored as val2. A start matches an end only with the same number and the same family, so
        // 74 does not open a 73.
        int32_t pair;
    };
    const struct {
        const char* name;
        // A member pointer lets one table drive all the checks, which share this signature.
        bool (VOVudi::*check)() const;
        std::vector<Mark> marks;
        int32_t caret;
        bool answer;
    } cases[] = {
        {"start in the same paragraph", &VOVudi::IsKhHuXianRight, {{5, 0, 72, 1}, {7, 0, 73, 1}}, 7, false},
        {"start in an earlier paragraph", &VOVudi::IsKhHuXianRight, {{1, 0, 72, 1}, {7, 0, 73, 1}}, 7, true},
        {"slur-like 121/122", &VOVudi::IsKhHuXianRight, {{1, 0, 121, 1}, {7, 0, 122, 1}}, 7, true},
        {"same pair number, other family", &VOVudi::IsKhHuXianRight, {{5, 0, 74, 1}, {7, 0, 73, 1}}, 7, true},
        {"only other pair numbers in the first paragraph",
         &VOVudi::IsKhHuXianRight,
         {{0, 0, 72, 2}, {2, 0, 73, 1}},
         2,
         false},
        {"caret on a paragraph mark", &VOVudi::IsKhHuXianRight, {{1, 0, 72, 1}, {3, 0, 73, 1}}, 4, false},
        {"no end mark at the caret", &VOVudi::IsKhHuXianRight, {{1, 0, 72, 1}, {7, 0, 73, 1}}, 6, false},
        {"found start in slot 0 answers first",
         &VOVudi::IsKhHuXianRight,
         {{5, 0, 72, 1}, {7, 0, 73, 1}, {7, 1, 73, 2}},
         7,
         false},
        {"missing start in slot 0 answers first",
         &VOVudi::IsKhHuXianRight,
         {{5, 0, 72, 1}, {7, 0, 73, 2}, {7, 1, 73, 1}},
         7,
         true},
        {"first paragraph: next slot tried", &VOVudi::IsKhHuXianRight, {{2, 0, 73, 2}, {2, 1, 73, 1}}, 2, false},
        {"tuplet", &VOVudi::IsKhLingYingRight, {{1, 0, 74, 3}, {6, 0, 75, 3}}, 6, true},
        {"tuplet, slur end", &VOVudi::IsKhLingYingRight, {{1, 0, 72, 3}, {6, 0, 73, 3}}, 6, false},
        {"volta", &VOVudi::IsKHTFZRight, {{5, 0, 89, 3}, {8, 0, 90, 3}}, 8, false},
        {"volta", &VOVudi::IsKHTFZRight, {{3, 0, 89, 3}, {8, 0, 90, 3}}, 8, true},
        {"open volta", &VOVudi::IsKfKhTFZRight, {{3, 0, 91, 3}, {8, 0, 92, 3}}, 8, true},
    };
    twoParagraphs();
    for (const auto& c : cases) {
        // Wipes every slot of every word, so a start left by the previous row cannot pair with an
        // end of this one.
        for (int32_t w = 0; w < doc().FileInfo.WordCount; ++w) word(w).ExtralWordInfo = {};
        for (const Mark& m : c.marks) mark(m.word, m.slot, m.type, 0, m.pair);
        select(c.caret, 0);
        EXPECT_EQ(((*control).*c.check)(), c.answer) << c.name;
    }
}

// Of "a8907-9" only 0, 7 and the dash, words 3 to 5, become notation. The digits 8 and 9 are no
// notes and keep their kind, as the letter does.
TEST_F(HostMembersTest, TurnToYFWordMakesDigitsAndDashesNotationAsOneStep) {
    control->InputState(GcState);
    // Read before typing, since the new document already holds words of its own.
    const int32_t count = doc().FileInfo.WordCount;
    type(u"a8907-9");
    ASSERT_EQ(doc().FileInfo.WordCount, count + 7);
    // A copy, so the characters can still be compared after the command has worked on the live
    // words.
    const WordArray before = doc().WordInfo;
    select(7, -7);  // leftwards over every typed word
    control->TurnToYFWord();
    // The leftward selection comes back normalised, starting at its left end with a positive
    // length.
    EXPECT_EQ(control->SelStart(), 0);
    EXPECT_EQ(control->SelLength(), 7);
    std::string kinds;
    // Writes each kind as one digit, so the seven kinds compare as a single string.
    for (int32_t w = 0; w < 7; ++w) kinds += char('0' + word(w).IsJpGcCtl);
    EXPECT_EQ(kinds, "0001110");  // "8" and "9" stay lyrics
    for (int32_t w = 0; w < 7; ++w) EXPECT_EQ(word(w).WdAsc, before[size_t(w)].WdAsc) << w;
    EXPECT_TRUE(control->Modified());
    ASSERT_TRUE(control->CanUndo());
    // A single undo must bring back all three changed words; a step for each word would leave two
    // of them as notation.
    control->undoRedo().UserUndo();
    for (int32_t w = 0; w < 7; ++w) EXPECT_EQ(word(w).IsJpGcCtl, KindText) << w;
}

// Setting moves each mark by the value: twice 2 turns 10 into 14 and -3 into 1. Reading gives the
// last value set, 2, not the sum 4 and not a mark's position.
TEST_F(HostMembersTest, SelZhuYingPosYAddsEachValueAndReadsTheLast) {
    type(u"12");
    mark(0, 0, 133, 10);
    // Slot 2 rather than 0, so the setter has to look beyond a word's first slot.
    mark(1, 2, 139, -3);
    select(0, 2);
    control->SelZhuYingPosY(2);
    control->SelZhuYingPosY(2);
    EXPECT_EQ(control->SelZhuYingPosY(), 2);
    EXPECT_EQ(word(0).ExtralWordInfo[0].ExtralWordVal1, 14);
    EXPECT_EQ(word(1).ExtralWordInfo[2].ExtralWordVal1, 1);
}

// Number 0 answers -1000 whatever the space is. Otherwise the space is rounded to a whole number,
// halves to the even neighbour: 2.5 gives 2, 3.5 gives 4.
TEST_F(HostMembersTest, WordShuPaiSpaceOfTheCaretWord) {
    type(u"12");
    const struct {
        int16_t number;
        float space;
        int16_t answer;
    } cases[] = {{0, 7.0f, -1000}, {1, 2.5f, 2}, {2, 3.5f, 4}, {1, -1.2f, -1}};
    select(1, 0);
    for (const auto& c : cases) {
        word(1).ShuPai = {c.space, c.number};
        EXPECT_EQ(control->WordShuPaiSpace(), c.answer) << c.number << " " << c.space;
    }
}

TEST_F(HostMembersTest, SelectionQueries) {
    control->InputState(JpState);
    type(u"1235\r");
    control->InputState(GcState);
    type(u"ab");
    // Words: notes 0-3, the mark 4, lyrics 5-6, then the new document's text.
    ASSERT_EQ(word(5).IsJpGcCtl, KindText);
    // Word 2 gets a tie start in its second slot, which makes the selection of words 1 and 2 fail
    // where words 0 and 1 pass.
    mark(2, 1, 72, 0, 1);
    // Word 3 holds the 5. A caret there answers true, but a selection of -1 from the same place
    // covers word 2 instead and answers false.
    const struct {
        const char* name;
        bool (VOVudi::*query)() const;
        int32_t start, length;
        bool answer;
    } cases[] = {
        {"one word", &VOVudi::CanShuPaiWord, 0, 1, false},
        {"two words", &VOVudi::CanShuPaiWord, 0, 2, true},
        {"two words leftwards", &VOVudi::CanShuPaiWord, 2, -2, true},
        {"a tie start among two", &VOVudi::CanShuPaiWord, 1, 2, false},
        {"a paragraph mark among them", &VOVudi::CanShuPaiWord, 4, 2, false},
        {"caret on a 5", &VOVudi::CanSetWordYg, 3, 0, true},
        {"caret on a lyric", &VOVudi::CanSetWordYg, 5, 0, false},
        {"lyrics and a note", &VOVudi::CanSetWordYg, 3, 3, true},
        {"leftwards", &VOVudi::CanSetWordYg, 3, -1, false},
        {"caret on a paragraph mark", &VOVudi::CanSetWordYg, 4, 0, false},
    };
    for (const auto& c : cases) {
        select(c.start, c.length);
        EXPECT_EQ(((*control).*c.query)(), c.answer) << c.name;
    }
}

TEST_F(HostMembersTest, AlignmentSetToItsValueLaysOutNothingButNotifies) {
    twoParagraphs();
    std::vector<std::string> notices;
    control->events.PropertyChanged = [&](const char* name) { notices.emplace_back(name); };
    select(1, 0);
    const ::Alignment current = control->Alignment();
    const int32_t steps = control->undoRedo().StepIndex;
    // A sentinel placed behind the layout's back: if it survives the call, nothing was laid out.
    word(1).Left = 777;  // a layout would place the word again
    control->Alignment(current);
    EXPECT_EQ(word(1).Left, 777);
    EXPECT_EQ(control->undoRedo().StepIndex, steps);
    // The host is told even though no step was recorded and no word moved.
    EXPECT_EQ(notices, std::vector<std::string>{"Alignment"});

    control->Alignment(AlignmentCenter);
    EXPECT_NE(word(1).Left, 777);
    // A real change does all three: it lays out, records one step and sends a second notice.
    EXPECT_EQ(control->undoRedo().StepIndex, steps + 1);
    EXPECT_EQ(control->Alignment(), AlignmentCenter);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(HostMembersTest, LineSpaceOfTheSelectedParagraphs) {
    twoParagraphs();
    std::vector<std::string> notices;
    control->events.PropertyChanged = [&](const char* name) { notices.emplace_back(name); };
    // Nine words reach from 0 to 8, so both paragraphs get 5 before the second alone is set to 8.
    select(0, 9);
    control->LineSpace(5);
    EXPECT_EQ(control->LineSpace(), 5);
    select(6, 0);
    control->LineSpace(8);
    EXPECT_EQ(control->LineSpace(), 8);
    select(2, 5);
    // Words 2 to 6 touch both paragraphs, whose spacings 5 and 8 differ; -10001 is the answer for
    // a mixed selection.
    EXPECT_EQ(control->LineSpace(), -10001);
    // Two notices for two settings: reading the value sends none.
    EXPECT_EQ(notices, (std::vector<std::string>{"LineSpace", "LineSpace"}));
}

TEST_F(HostMembersTest, HostIndexesOutsideTheDocumentThrowAndChangeNothing) {
    type(u"12");
    mark(0, 0, 133, 4, 5);
    // The word count is the first index outside the document, so past - 1 is the last valid word.
    const int32_t past = doc().FileInfo.WordCount;
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"Val1 get, word -1", [&] { control->ExtralWordVal1(-1, 0); }},
        {"Val1 get, slot 8", [&] { control->ExtralWordVal1(0, 8); }},
        {"Val1 let, past the end", [&] { control->ExtralWordVal1(past, 0, 9); }},
        {"Val1 let, slot -1", [&] { control->ExtralWordVal1(0, -1, 9); }},
        {"Val2 get, past the end", [&] { control->ExtralWordVal2(past, 0); }},
        {"Val2 let, slot 8", [&] { control->ExtralWordVal2(0, 8, 9); }},
        {"Val3 get, slot 8", [&] { control->ExtralWordVal3(0, 8); }},
        {"Val3 let, word -1", [&] { control->ExtralWordVal3(-1, 0, u"x"); }},
        {"ExtralType get, slot 8", [&] { control->ExtralType(0, 8); }},
        {"ExtralType let, past the end", [&] { control->ExtralType(past, 0, 5); }},
        {"ExtralType let, slot -1", [&] { control->ExtralType(0, -1, 5); }},
        {"SelIsCtl, word -1", [&] { control->SelIsCtl(-1); }},
        {"SelIsCtl, past the end", [&] { control->SelIsCtl(past); }},
    };
    // Taken once, after the mark is placed, and compared after each call, so a setter that writes
    // before it checks its index would show.
    const WordArray before = doc().WordInfo;
    const int32_t steps = control->undoRedo().StepIndex;
    for (const auto& [name, call] : calls) {
        EXPECT_THROW(call(), std::out_of_range) << name;
        EXPECT_EQ(doc().WordInfo, before) << name;
        EXPECT_EQ(control->undoRedo().StepIndex, steps) << name;
    }
    // In range they reach the slot.
    control->ExtralWordVal2(0, 0, 9);
    EXPECT_EQ(control->ExtralWordVal2(0, 0), 9);
    EXPECT_EQ(control->ExtralType(0, 0), 133);
    EXPECT_TRUE(control->SelIsCtl(past - 1));
}

// The scale marks the document modified but is no undo step, so undo does not take it back.
TEST_F(HostMembersTest, ChangMingScaleMarksTheDocumentModified) {
    type(u"1");
    // Cleared first, so that the flag seen later can only come from the scale.
    control->Modified(false);
    ASSERT_FALSE(control->Modified());
    const int32_t steps = control->undoRedo().StepIndex;
    control->ChangMingScale(120);
    EXPECT_EQ(control->ChangMingScale(), 120);
    EXPECT_TRUE(control->Modified());
    EXPECT_EQ(control->undoRedo().StepIndex, steps);
    control->Modified(false);
    EXPECT_FALSE(control->Modified());
}
