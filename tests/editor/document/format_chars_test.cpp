// Character formatting: which words each let changes, what the gets report
// over differing words, the size rules, time-signature widths, and undo.
#include <gtest/gtest.h>

#include <functional>

#include "editor/layout/measure.h"
#include "editor/support/undo_fixture.h"
#include "platform/window/window.h"

using namespace undo_test;

namespace {

// Colours keep red in the low byte and opacity in the high one.
constexpr JpColor Red = 0xFF0000FF;

class CharFormat : public UndoDoc {
  protected:
    // Text "ab", notes "1" and "2", a notation symbol at 4, a paragraph mark.
    void SetUp() override {
        load("ab12x|cd|");
        // The kind and the notation font are set by hand after loading, so that one word of the
        // text behaves as a symbol.
        d.WordInfo[4].IsJpGcCtl = KindSymbol;
        d.WordInfo[4].nLogFont.FontTblIndex = 0;
    }
    const aWordInfo& w(int32_t k) const { return d.WordInfo[static_cast<size_t>(k)]; }
};

using Let = std::function<void(UndoRedo&, int32_t, int32_t)>;

// One entry for each let that is run over both a forward and a backward selection. Its value must
// differ from what the loaded text has, or the check that the words changed would fail.
const std::pair<const char*, Let> lets[] = {
    {"fore colour", [](UndoRedo& u, int32_t s, int32_t n) { u.SetSelForeColor(s, n, Red); }},
    {"word background", [](UndoRedo& u, int32_t s, int32_t n) { u.SetSelWordBkColor(s, n, Red); }},
    {"clear background", [](UndoRedo& u, int32_t s, int32_t n) { u.DelBackColor(s, n); }},
    {"bold", [](UndoRedo& u, int32_t s, int32_t n) { u.SetBold(s, n, true); }},
    {"underline", [](UndoRedo& u, int32_t s, int32_t n) { u.SetUnderline(s, n, true); }},
    {"face", [](UndoRedo& u, int32_t s, int32_t n) { u.SetSelFontName(s, n, u"黑体"); }},
    {"size", [](UndoRedo& u, int32_t s, int32_t n) { u.SetSelFontSize(s, n, 9); }},
    {"font record",
     [](UndoRedo& u, int32_t s, int32_t n) {
         u.SetStdFont(s, n, Red, {u"Arial", 14, true});
     }},
    {"octave", [](UndoRedo& u, int32_t s, int32_t n) { u.SetWordYg(s, n, 2); }},
    {"note value", [](UndoRedo& u, int32_t s, int32_t n) { u.SetWordYC(s, n, 3); }},
};

}  // namespace

TEST_F(CharFormat, BackwardSelectionsFormatAsForwardOnesAndUndoRestores) {
    for (const auto& [name, let] : lets) {
        SCOPED_TRACE(name);
        SetUp();
        const std::vector<aWordInfo> original = wordsOf(d);
        // 1 with 5 and 6 with -5 both cover words 1 to 5, which takes in text, notes, the symbol
        // and a paragraph mark. The document is set up anew in between, so the two results can be
        // compared word for word.
        edit([&] { let(log, 1, 5); });
        const std::vector<aWordInfo> forward = wordsOf(d);
        EXPECT_NE(forward, original);
        SetUp();
        edit([&] { let(log, 6, -5); });
        EXPECT_EQ(wordsOf(d), forward);
        log.UserUndo();
        EXPECT_EQ(wordsOf(d), original);
        log.UserRedo();
        EXPECT_EQ(wordsOf(d), forward);
        expectLayoutConsistent();
    }
}

// Bold reaches the four kinds checked, underline just text and symbols, strikeout just text. The
// underline get is therefore false over the whole document, though the let was given that same
// range.
TEST_F(CharFormat, FlagsReachTheirKindsOfWord) {
    edit([&] { log.SetBold(0, 9, true); });
    edit([&] { log.SetUnderline(0, 9, true); });
    edit([&] { log.SetStrikeOut(0, 9, true); });
    // text, note, symbol, paragraph mark
    for (auto [k, underline, strike] : {std::tuple{0, 1, 1}, {2, 0, 0}, {4, 1, 0}, {5, 0, 0}}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w(k).nLogFont.lfWeight, 700);
        EXPECT_EQ(w(k).nLogFont.lfUnderline, underline);
        EXPECT_EQ(w(k).nLogFont.lfStrikeOut, strike);
    }
    EXPECT_TRUE(log.Bold(0, 9));
    EXPECT_FALSE(log.Underline(0, 9));
    EXPECT_TRUE(log.StrikeOut(0, 2));
    EXPECT_EQ(log.StepIndex, 3);
}

// The word background passes over paragraph marks, while the selection background colours them
// too. The cb of a word is an index, so the tests look the colour up in ColorTbl.
TEST_F(CharFormat, WordBackgroundsLeaveParagraphMarksTransparent) {
    edit([&] { log.SetSelWordBkColor(0, 9, Red); });
    EXPECT_EQ(d.ColorTbl.at(static_cast<size_t>(w(0).cb)), Red);
    EXPECT_EQ(d.ColorTbl.at(static_cast<size_t>(w(5).cb)), 0u);
    edit([&] { log.SetSelBackColor(0, 9, Red); });
    EXPECT_EQ(d.ColorTbl.at(static_cast<size_t>(w(5).cb)), Red);
    edit([&] { log.DelBackColor(0, 2); });
    EXPECT_EQ(log.SelBackColor(0, 2), 0u);
    EXPECT_EQ(log.SelBackColor(2, 2), Red);
}

TEST_F(CharFormat, GetsOverDifferingWordsReportTheirFixedValues) {
    // Words 0 and 1 are made to differ in colour, background, italics, face and size. The gets
    // over both then give 0, false or the fixed face 宋体; size is the exception and gives the first
    // word's.
    edit([&] { log.SetSelForeColor(0, 1, Red); });
    edit([&] { log.SetSelBackColor(1, 1, Red); });
    edit([&] { log.SetItalic(0, 1, true); });
    edit([&] { log.SetSelFontName(0, 1, u"黑体"); });
    d.WordInfo[0].SelSize = 10;
    d.WordInfo[1].SelSize = 12;
    EXPECT_EQ(log.SelForeColor(0, 2), 0u);
    EXPECT_EQ(log.SelBackColor(0, 2), 0u);
    EXPECT_FALSE(log.Italic(0, 2));
    EXPECT_EQ(log.SelFontName(0, 2), u"宋体");
    EXPECT_EQ(log.SelFontSize(0, 2), 10);  // the first word, unmixed
    EXPECT_EQ(log.SelFontSize(2, -2), 10);
    EXPECT_EQ(log.SelForeColor(1, 0), Red);         // the word before the caret
    EXPECT_EQ(log.SelFontName(4, 1), u"sorvanum");  // only a symbol: the notation font
    EXPECT_EQ(log.SelFontName(6, 0), u"宋体");      // caret opening a paragraph: the word at it
    // In this state the gets return 0 even for word 0, which is red and has size 10.
    d.SendMsgInfo.cInputState = LpxState;
    EXPECT_EQ(log.SelForeColor(0, 1), 0u);
    EXPECT_EQ(log.SelFontSize(0, 1), 0);
}

TEST_F(CharFormat, FaceChangesKeepSymbolsInTheNotationFontAndFontRecordsLowerTheName) {
    edit([&] { log.SetSelFontName(0, 6, u"Arial"); });
    EXPECT_EQ(d.FontTbl.at(static_cast<size_t>(w(0).nLogFont.FontTblIndex)).FontName, u"Arial");
    EXPECT_EQ(w(2).nLogFont.FontTblIndex, w(0).nLogFont.FontTblIndex);
    EXPECT_EQ(w(4).nLogFont.FontTblIndex, 0);
    EXPECT_EQ(w(5).nLogFont.FontTblIndex, 0);
    // The font record stores the name in lower case and the table search counts case, so arial
    // becomes an entry beside Arial. Two fonts to begin with and these two make four.
    edit([&] { log.SetStdFont(0, 2, 0, {u"Arial", 12}); });
    EXPECT_EQ(d.FontTbl.at(static_cast<size_t>(w(0).nLogFont.FontTblIndex)).FontName, u"arial");
    EXPECT_EQ(d.FileInfo.FontTblCount, 4);
}

TEST_F(CharFormat, SizesFollowTheirOwnHeightRules) {
    // The grace mark makes word 3 a small note. 12 points give 12 × 96 / 72 = 16, and 0.6 of that
    // is 9.6, rounded to 10; SelSize keeps the 12 that was asked for.
    d.WordInfo[3].ExtralWordInfo[1] = {GraceMark, 1, 1, {}};
    edit([&] { log.SetSelFontSize(1, 3, 12); });
    EXPECT_EQ(w(1).nLogFont.lfHeight, -16);
    EXPECT_EQ(w(3).nLogFont.lfHeight, -10);  // R(-16 * 0.6)
    EXPECT_EQ(w(3).SelSize, 12);
    edit([&] { log.SetSelFontSize(1, 1, 11); });
    EXPECT_EQ(w(1).nLogFont.lfHeight, -15);  // 11 × 96 / 72 = 14.67
    // Without the rounding to whole points, 11.5 would give 15.33 and a height of -15.
    edit([&] { log.SetStdFont(1, 1, 0, {u"宋体", 11.5f}); });
    EXPECT_EQ(w(1).nLogFont.lfHeight, -16);  // whole points: 11.5 rounds to 12
    log.UserUndo();
    log.UserUndo();
    log.UserUndo();
    EXPECT_EQ(w(3).nLogFont.lfHeight, -16);
}

TEST_F(CharFormat, TimeSignatureWordsTakeTheWidthOfTheirLongerNumber) {
    // The longer number decides the width: 12 over 8 is as wide as "12", and 3 over 4, with one
    // digit each, as wide as "1".
    for (auto [upper, lower, text] : {std::tuple{12, 8, u"12"}, {3, 4, u"1"}}) {
        SCOPED_TRACE(upper);
        d.WordInfo[0].ExtralWordInfo[2] = {33, upper, lower, {}};
        edit([&] { log.SetSelFontSize(0, 1, 20); });
        EXPECT_EQ(w(0).WdSize.cx, MeasureTextGdi(d, w(0).nLogFont, text).cx);
    }
}

TEST_F(CharFormat, OctavesGoToDigitsAndEmptySelectionsAreRefused) {
    load("105a|");
    // The 0 and the letter are in the range too, but the 0 at word 1 keeps octave 0. A get over
    // words 0 and 1 then meets 3 and 0 and reports 0.
    edit([&] { log.SetWordYg(0, 4, 3); });
    EXPECT_EQ(w(0).YG, 3);
    EXPECT_EQ(w(1).YG, 0);
    EXPECT_EQ(w(2).YG, 3);
    EXPECT_EQ(log.WordYg(0, 1), 3);
    EXPECT_EQ(log.WordYg(0, 2), 0);
    const int beeps = plat::beepCount();
    const int32_t steps = log.StepIndex;
    // An empty selection and the value 300 are both refused with a beep and no step.
    edit([&] { log.SetWordYC(1, 0, 2); });
    edit([&] { log.SetWordYC(1, 1, 300); });
    EXPECT_EQ(plat::beepCount(), beeps + 2);
    EXPECT_EQ(log.StepIndex, steps);
    d.WordInfo[1].Yc = 2;
    EXPECT_EQ(log.WordYC(1, 0), 2);                 // the word at the caret
    edit([&] { log.SetSelForeColor(0, 0, Red); });  // an empty let is still a step
    EXPECT_EQ(log.StepIndex, steps + 1);
}
