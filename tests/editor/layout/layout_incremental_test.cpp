// Incremental re-layout: the edit range, the splice of new lines, and that
// any run of edits leaves the same lines as a full layout of the result.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "editor/document/word_lookup.h"
#include "editor/support/fake_layout_host.h"
#include "editor/support/layout_compare.h"
#include "editor/support/layout_fixture.h"

using namespace layout_test;

namespace {

class Incremental : public testing::Test {
  protected:
    void SetUp() override {
        initDoc(d, 10, 100);
        d.Host = &host;
    }

    // Inserts words at start the way an edit operation does: range first,
    // then the change, then the re-layout.
    void insert(int32_t start, const std::vector<aWordInfo>& words) {
        SetReformatRange(d, start, 0, static_cast<int32_t>(words.size()));
        d.WordInfo.insert(d.WordInfo.begin() + start, words.begin(), words.end());
        d.FileInfo.WordCount = static_cast<int32_t>(d.WordInfo.size());
        FormatInput(d, d.InputDat);
    }

    void remove(int32_t start, int32_t count) {
        SetReformatRange(d, start, count, 0);
        d.WordInfo.erase(d.WordInfo.begin() + start, d.WordInfo.begin() + start + count);
        d.FileInfo.WordCount = static_cast<int32_t>(d.WordInfo.size());
        FormatInput(d, d.InputDat);
    }

    // Changes the word at the caret in place, as formatting it does.
    void replace(int32_t at, const aWordInfo& word) {
        SetReformatRange(d, at, 0, 0);
        d.WordInfo[static_cast<size_t>(at)] = word;
        FormatInput(d, d.InputDat);
    }

    FakeLayoutHost host;
    DocumentState d;
};

// Three paragraphs, marks at 5, 8 and 14: two lines, one line, two lines.
void threeParagraphs(DocumentState& d) {
    add(d, {.cx = 30}, 5);
    addMark(d);
    add(d, {.cx = 30}, 2);
    addMark(d);
    add(d, {.cx = 30}, 5);
    addMark(d);
}

}  // namespace

TEST_F(Incremental, TypingInsideAFittingLineOverwritesItsLines) {
    add(d, {.cx = 10}, 3);
    addMark(d);
    add(d, {.cx = 10}, 3);
    addMark(d);
    layoutWithoutMeasuring(d);
    SetReformatRange(d, 5, 0, 1);
    EXPECT_EQ(d.InputDat, (aInputDat{1, 1, 4, 7, 1, 0, 5}));
    insert(5, {makeWord({.cx = 10})});
    EXPECT_EQ(d.LineCount, 2);
    EXPECT_EQ(d.LineList[1].Start, 4);
    EXPECT_EQ(d.LineList[1].Length, 5);
    EXPECT_EQ(d.LineCountChanged, VbFalse);
}

TEST_F(Incremental, EditAtTheFirstWord) {
    threeParagraphs(d);
    layoutWithoutMeasuring(d);
    SetReformatRange(d, 0, 0, 1);
    EXPECT_EQ(d.InputDat.iWord1, 0);
    EXPECT_EQ(d.InputDat.iLine1, 0);
    EXPECT_EQ(d.InputDat.iWord2, 5);
}

TEST_F(Incremental, DeletingAParagraphMarkMergesTwoParagraphs) {
    threeParagraphs(d);
    layoutWithoutMeasuring(d);
    ASSERT_EQ(d.LineCount, 5);
    SetReformatRange(d, 5, 1, 0);
    EXPECT_EQ(d.InputDat.iWord1, 0);
    EXPECT_EQ(d.InputDat.iWord2, 8);  // the second paragraph's mark
    EXPECT_EQ(d.InputDat.iLine2, 2);
    remove(5, 1);
    EXPECT_EQ(d.LineCount, 4);  // seven words fit two lines: one line saved
    EXPECT_EQ(d.LineCountChanged, VbTrue);
    EXPECT_EQ(d.LineList[2].Start, 8);
}

TEST_F(Incremental, WiderIndentLengthensTheListFromTheParagraphOn) {
    threeParagraphs(d);
    layoutWithoutMeasuring(d);
    const aLineInfo lastBefore = d.LineList.back();
    SetReformatRange(d, 6, 1, 1);
    d.WordInfo[8].ExtralWordInfo[0].ExtralWordVal1 = 500;  // left indent of paragraph 1
    FormatFromLine(d, d.InputDat);
    EXPECT_EQ(d.LineCount, 6);
    EXPECT_EQ(d.LineList.back().Start, lastBefore.Start);
    EXPECT_EQ(d.LineList.back().Length, lastBefore.Length);
    EXPECT_EQ(d.LineCountChanged, VbTrue);
}

// The next paragraph's first line carries the edited paragraph's spacing
// after; a grace group after its main note at a paragraph's start ties that
// word to the previous paragraph's mark. Edits that change either reach the
// neighbouring paragraph.
TEST_F(Incremental, EditsReachTheParagraphsTheirMarksAndTiesTouch) {
    auto markWith = [](int16_t after) {
        DocumentState scratch;
        addMark(scratch, {.before = 5, .after = after});
        return scratch.WordInfo[0];
    };
    const aWordInfo graceAfter = makeWord({.cx = 6, .space = 4, .grace = 4});
    const aWordInfo plain = makeWord({.cx = 30, .space = 4});
    const struct {
        const char* name;
        bool graceAtStart;  // the second paragraph begins with a grace note tied back
        std::function<void()> edit;
    } cases[] = {
        {"spacing after changed", false, [&] { replace(5, markWith(12)); }},
        {"paragraphs joined, the joined one taking the first one's attributes", false,
         [&] {
             d.WordInfo[8] = markWith(12);
             remove(5, 1);
         }},
        {"grace group made at a paragraph's start", false, [&] { replace(6, graceAfter); }},
        {"grace group typed at a paragraph's start", false, [&] { insert(6, {graceAfter}); }},
        {"grace group removed from a paragraph's start", true, [&] { replace(6, plain); }},
        {"grace group deleted at a paragraph's start", true, [&] { remove(6, 1); }},
        {"word typed before a grace group at a paragraph's start", true, [&] { insert(6, {plain}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        initDoc(d, 10, 100);
        add(d, {.cx = 30, .space = 4}, 5);
        addMark(d, {.before = 5, .after = 3});
        d.WordInfo[5].WdSpace = 4;  // counts only while no grace note ties to the mark
        d.WordInfo.push_back(c.graceAtStart ? graceAfter : plain);
        add(d, {.cx = 30, .space = 4});
        addMark(d, {.before = 5, .after = 3});
        add(d, {.cx = 30, .space = 4}, 5);
        addMark(d, {.before = 5, .after = 3});
        layoutWithoutMeasuring(d);
        c.edit();
        ExpectLayoutEqualsFull(d);
    }
}

// Random inserts, deletes and changes in place through the edit range and the
// incremental layout leave the same lines, pages and word boxes as a full
// layout of the resulting words: grace notes tie either way and paragraph
// marks differ in their spacing after.
TEST_F(Incremental, RandomEditsMatchAFullLayout) {
    std::mt19937 random(20261216);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const Alignment aligns[] = {AlignmentNear, AlignmentCenter, AlignmentDisperse, AlignmentFar,
                                AlignmentCpDq};
    auto randomMark = [&] {
        DocumentState scratch;
        addMark(scratch,
                {.align = aligns[pick(0, 4)],
                 .firstIndent = static_cast<int16_t>(pick(-20, 20)),
                 .lineSpace = static_cast<int16_t>(pick(0, 9)),
                 .before = 5,
                 .after = static_cast<int16_t>(pick(0, 9))},
                static_cast<float>(pick(0, 9)));
        return scratch.WordInfo[0];
    };
    auto randomNote = [&] {
        const int kind = pick(0, 9);
        return makeWord({.cx = static_cast<float>(pick(5, 40)),
                         .lfHeight = -pick(10, 30),
                         .stack = static_cast<int16_t>(kind == 0   ? 2
                                                       : kind == 1 ? 1
                                                                   : 0),
                         .space = static_cast<float>(pick(0, 4)),
                         .code = static_cast<int16_t>(kind == 2 ? 45 : 49),
                         .grace = kind == 3 ? pick(1, 6) : 0});
    };
    auto randomWord = [&] { return pick(0, 9) == 0 ? randomMark() : randomNote(); };

    initDoc(d, 10, 100, 300);
    for (int i = 0; i < 40; ++i) d.WordInfo.push_back(randomWord());
    addMark(d);
    layoutWithoutMeasuring(d);

    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const int32_t last = d.FileInfo.WordCount - 1;  // the final mark stays
        const int kind = pick(0, 5);
        if (kind == 0 && last > 0) {
            // A change in place keeps a mark a mark and a note a note.
            const int32_t at = pick(0, last - 1);
            replace(at, IsPartCtlWord(d, at) ? randomMark() : randomNote());
        } else if (kind > 2 || last < 2) {
            std::vector<aWordInfo> words(static_cast<size_t>(pick(1, 3)));
            for (aWordInfo& w : words) w = randomWord();
            insert(pick(0, last), words);
        } else {
            const int32_t start = pick(0, last - 1);
            remove(start, std::min(pick(1, 3), last - start));
        }
        ExpectLayoutEqualsFull(d);
        if (HasFailure()) return;
    }
}
