// The status record: which word gives the input state, font and colours for
// each kind of neighbourhood of the caret or the selection, when the record
// is sent, posted or kept, and the fields every refill writes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "editor/control/send_msg/word_kinds.h"
#include "editor/document/mark_slots.h"
#include "editor/support/send_msg_fixture.h"

namespace {

constexpr int Default = -1;  // the default input font, or the black index
constexpr int16_t BlackIndex = 2;

enum class Report { Sent, Posted, None };

struct Row {
    const char* doc;
    int32_t s, n;
    InputState before;  // the state a keep-state refill keeps
    InputState state;
    int fontWord;  // the word whose font and size the record takes
    int cfWord, cbWord;
    Report report;
};

// Words written as kinds: t lyric, n notation character, s symbol, | mark.
// Word k has colours 10 + k and 30 + k, size 20 + k and spacing k.
class StatusRecord : public SendMsgTest {
  protected:
    void SetUp() override {
        d.FontTbl = {
            {u"sorvanum", SymbolCharset, 14, 4}, {u"宋体", Gb2312Charset, 14, 2}, {u"Arial", 0, 14, 2}};
        d.FileInfo.FontTblCount = 3;
        d.ColorTbl = {0xFFFFFFFF, 0xFF000000, 0};
        d.FileInfo.ColorTblCount = 3;
    }

    void load(const std::string& kinds) {
        d.WordInfo.clear();
        for (char c : kinds) {
            const auto k = static_cast<int16_t>(d.WordInfo.size());
            aWordInfo w{};
            w.IsJpGcCtl = c == 't' ? KindText : c == 'n' ? KindNote : c == 's' ? KindSymbol : KindPartEnd;
            w.cf = static_cast<int16_t>(10 + k);
            w.cb = static_cast<int16_t>(30 + k);
            w.SelSize = 20.0f + k;
            w.WdSpace = k;
            w.nLogFont.FontTblIndex = static_cast<int16_t>(1 + k % 2);
            w.nLogFont.lfWeight = 400;
            d.WordInfo.push_back(w);
        }
        d.FileInfo.WordCount = static_cast<int32_t>(d.WordInfo.size());
        d.WordInfo.push_back({});
    }

    // Runs the refill with the caret's word seen as moved; what reached the
    // host at once and what only after the event loop ran.
    Report refill(bool keepState, int32_t s, int32_t n) {
        d.m_selstart = s;
        d.m_sellength = n;
        d.LastSentStatus.reset();
        received.clear();
        if (keepState)
            status.SendSelStatusKeepState(s, n);
        else
            status.SendSelStatus(s, n);
        const size_t now = received.size();
        QCoreApplication::processEvents();
        if (now > 0) return Report::Sent;
        return received.empty() ? Report::None : Report::Posted;
    }

    // Loads the row's document in the state before, refills and compares.
    void check(const Row& r, bool keepState) {
        SCOPED_TRACE(std::string(r.doc) + " at " + std::to_string(r.s) + "+" + std::to_string(r.n));
        load(r.doc);
        d.SendMsgInfo.cInputState = r.before;
        const Report report = refill(keepState, r.s, r.n);
        const aSendMsg& m = d.SendMsgInfo;
        EXPECT_EQ(m.cInputState, r.state);
        if (r.fontWord == Default) {
            EXPECT_EQ(m.StdFont.Name, u"宋体");
            EXPECT_EQ(m.SelFontSize, 16);
            EXPECT_EQ(m.SelWordSpace, 0);
            EXPECT_EQ(m.StdFont.Weight, 400);
        } else {
            EXPECT_EQ(m.SelFontSize, 20 + r.fontWord);
            EXPECT_EQ(m.StdFont.Size, 20.0f + r.fontWord);
            EXPECT_EQ(m.StdFont.Name, r.fontWord % 2 == 0 ? u"宋体" : u"Arial");
            EXPECT_EQ(m.ShowWordSpace, r.fontWord);
        }
        EXPECT_EQ(m.cf, 10 + r.cfWord);
        EXPECT_EQ(m.cb, r.cbWord == Default ? BlackIndex : 30 + r.cbWord);
        EXPECT_EQ(report, r.report);
    }
};

TEST_F(StatusRecord, TheCaretAndTheSelectionChooseStateFontAndColours) {
    const Row rows[] = {
        // Table A: the caret after word p.
        {"tn|", 1, 0, JpState, GcState, 0, 0, 0, Report::Posted},
        {"nt|", 1, 0, GcState, JpState, 0, 0, 0, Report::Sent},
        {"nsn|", 2, 0, GcState, JpState, 0, 1, 1, Report::Sent},  // split: notation font, symbol colours
        {"tsn|", 2, 0, GcState, JpState, Default, 1, Default, Report::Sent},
        {"n|t|", 2, 0, JpState, GcState, 2, 2, 2, Report::Posted},
        {"t|n|", 2, 0, GcState, JpState, 2, 2, 2, Report::Sent},
        {"t|s|", 2, 0, GcState, JpState, Default, 2, Default, Report::Sent},
        {"t||", 2, 0, JpState, GcState, 0, 0, 0, Report::Posted},
        {"n||", 2, 0, GcState, JpState, 0, 0, 0, Report::Sent},
        {"ns||", 3, 0, GcState, JpState, 0, 0, 0, Report::Sent},
        {"s||", 2, 0, GcState, JpState, Default, 1, Default, Report::Sent},
        {"||", 1, 0, JpState, GcState, 1, 1, 1, Report::Posted},  // no text before: the mark itself
        // Table B: the caret at the start.
        {"t|", 0, 0, JpState, GcState, 0, 0, 0, Report::Posted},
        {"n|", 0, 0, GcState, JpState, 0, 0, 0, Report::Sent},
        {"s|", 0, 0, GcState, JpState, Default, 0, Default, Report::Sent},
        {"|t|", 0, 0, JpState, GcState, Default, 0, Default, Report::Sent},
        // Table C: a selection after the start.
        {"ntt|", 1, 2, JpState, GcState, 1, 1, 1, Report::Posted},
        {"t|n|", 1, 2, GcState, JpState, 2, 2, 2, Report::Sent},
        {"nss|", 1, 2, GcState, JpState, 0, 0, 0, Report::Sent},
        {"tss|", 1, 1, GcState, JpState, Default, 0, Default, Report::Sent},
        {"t||t|", 1, 2, JpState, GcState, 0, 0, 0, Report::Posted},  // marks alone look before
        // Table D: a selection from the start.
        {"tn|", 0, 2, JpState, GcState, 0, 0, 0, Report::Posted},
        {"sn|", 0, 2, GcState, JpState, 1, 1, 1, Report::Sent},
        {"ss|", 0, 2, GcState, JpState, Default, 2, Default, Report::Sent},
        {"||t|", 0, 2, JpState, GcState, Default, 0, Default, Report::Sent},
    };
    for (const Row& r : rows) check(r, false);
}

TEST_F(StatusRecord, AKeepStateRefillKeepsTheStateAndAlwaysSendsButOnce) {
    const Row rows[] = {
        // Table E: lyric input, the caret after word p.
        {"tn|", 1, 0, GcState, GcState, 0, 0, 0, Report::Sent},
        {"tnn|", 2, 0, GcState, GcState, 0, 0, 0, Report::Sent},
        {"nnt|", 2, 0, GcState, GcState, 2, 2, 2, Report::Sent},
        {"nn|", 2, 0, GcState, GcState, Default, 2, Default, Report::Sent},
        {"t|t|", 2, 0, GcState, GcState, 2, 2, 2, Report::Sent},
        {"t|n|", 2, 0, GcState, GcState, 0, 0, 0, Report::Sent},
        {"n|n|", 2, 0, GcState, GcState, Default, 2, Default, Report::Sent},
        // Tables F and J: the caret at the start.
        {"t|", 0, 0, GcState, GcState, 0, 0, 0, Report::Sent},
        {"n|", 0, 0, GcState, GcState, Default, 0, Default, Report::Sent},
        {"n|", 0, 0, JpState, JpState, 0, 0, 0, Report::Sent},
        {"t|", 0, 0, JpState, JpState, Default, 0, Default, Report::Sent},
        // Tables G and K: a selection after the start.
        {"ntn|", 1, 2, GcState, GcState, 1, 1, 1, Report::Sent},
        {"tnn|", 1, 2, GcState, GcState, 0, 0, 0, Report::Sent},
        {"nnn|", 1, 2, GcState, GcState, Default, 1, Default, Report::Sent},
        {"n|nt|", 2, 1, GcState, GcState, 3, 3, 3, Report::Sent},  // after a mark: the word after it
        {"t|nn|", 2, 1, GcState, GcState, 0, 0, 0, Report::Sent},
        {"n|nn|", 2, 1, GcState, GcState, Default, 3, Default, Report::Sent},
        {"tnt|", 1, 2, JpState, JpState, 1, 1, 1, Report::Sent},
        {"ntt|", 1, 2, JpState, JpState, 0, 0, 0, Report::Sent},
        // Tables H and L: a selection from the start.
        {"nt|", 0, 1, GcState, GcState, 1, 1, 1, Report::Sent},
        {"nn|", 0, 1, GcState, GcState, Default, 1, Default, Report::Sent},
        {"tn|", 0, 1, JpState, JpState, 1, 1, 1, Report::Sent},
        // Table I: notation input, the caret after word p.
        {"nt|", 2, 0, JpState, JpState, 0, 0, 0, Report::Sent},
        {"st|", 2, 0, JpState, JpState, Default, 0, 0, Report::Sent},
        {"sn|", 1, 0, JpState, JpState, 1, 0, 0, Report::Sent},  // split: own font, symbol colours
        {"tn|", 1, 0, JpState, JpState, 1, 1, 1, Report::Sent},
        {"ts|", 1, 0, JpState, JpState, Default, 1, 1, Report::Sent},
        {"tt|", 1, 0, JpState, JpState, Default, 1, Default, Report::Sent},
        {"t|n|", 2, 0, JpState, JpState, 2, 2, 2, Report::Sent},
        {"n|t|", 2, 0, JpState, JpState, 0, 0, 0, Report::Sent},
        {"s|t|", 2, 0, JpState, JpState, Default, 0, 0, Report::Sent},
    };
    for (const Row& r : rows) check(r, true);
}

// After a paragraph mark with no notation or symbol anywhere before, the
// notation refill keeps the previous font and sends nothing.
TEST_F(StatusRecord, NotationKeepStateAfterAMarkWithNothingBeforeSendsNothing) {
    d.SendMsgInfo.cInputState = JpState;
    d.CurrentLine = 1;
    for (const auto& [doc, caret] : {std::pair{"tt|t|", 3}, std::pair{"t||", 2}}) {
        load(doc);
        d.SendMsgInfo.StdFont.Name = u"Before";
        EXPECT_EQ(refill(true, caret, 0), Report::None) << doc;
        EXPECT_EQ(d.SendMsgInfo.StdFont.Name, u"Before") << doc;
        EXPECT_EQ(d.SendMsgInfo.SelStart, caret) << "filled all the same";
        EXPECT_EQ(d.SendMsgInfo.CurrentLine, 1);
        EXPECT_EQ(d.SendMsgInfo.cInputState, JpState);
    }
}

TEST_F(StatusRecord, TheRecordGoesWhenAnythingInItChanged) {
    load("nnnn|");
    d.SendMsgInfo.cInputState = JpState;
    d.m_selstart = 2;
    d.m_sellength = 0;
    status.SendSelStatus(2, 0);
    ASSERT_EQ(received.size(), 1u);
    // The same record again: not sent.
    status.SendSelStatus(2, 0);
    EXPECT_EQ(received.size(), 1u);
    // Extending with Shift keeps the caret's word and changes the length.
    d.m_sellength = 2;
    status.SendSelStatus(2, 2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received.back().SelLength, 2);
    // A new zoom or page count with the caret in place.
    d.PageInfo.nScale = 1.1f;
    status.SendSelStatus(2, 2);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_FLOAT_EQ(received.back().Pro, 1.1f);
    // A new input state and font.
    d.m_sellength = 0;
    load("tttt|");
    status.SendSelStatus(2, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received.back().cInputState, GcState);
    // A keep-state refill always is.
    status.SendSelStatusKeepState(2, 0);
    status.SendSelStatusKeepState(2, 0);
    EXPECT_EQ(received.size(), 6u);
}

// Within one action the host hears the outcome once.
TEST_F(StatusRecord, OneActionSendsOnceAsItEnds) {
    load("nntt|");
    d.SendMsgInfo.cInputState = JpState;
    {
        const AboutSendMsg::Action action(status);
        for (int32_t s : {1, 2, 3}) {
            d.m_selstart = s;
            status.SendSelStatus(s, 0);
            status.SendSelStatusKeepState(s, 0);
        }
        EXPECT_TRUE(received.empty());
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].SelStart, 3);
    EXPECT_EQ(received[0].cInputState, GcState);
}

// A posted report reads the record when it arrives, not when it was posted.
TEST_F(StatusRecord, ALyricReportCarriesTheRecordAsItIsWhenHandled) {
    load("tt|");
    d.SendMsgInfo.cInputState = JpState;
    d.m_selstart = 1;
    status.SendSelStatus(1, 0);
    d.SendMsgInfo.SelWordSpace = 77;
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].cInputState, GcState);
    EXPECT_EQ(received[0].SelWordSpace, 77);
}

TEST_F(StatusRecord, BraceInputIsNeitherRefilledNorSent) {
    load("nn|");
    d.SendMsgInfo.cInputState = LpxState;
    d.SendMsgInfo.SelStart = 99;
    EXPECT_EQ(refill(false, 1, 0), Report::None);
    EXPECT_EQ(d.SendMsgInfo.SelStart, 99);
    EXPECT_EQ(refill(true, 1, 0), Report::None) << "the keep-state refill fills and stops";
    EXPECT_EQ(d.SendMsgInfo.SelStart, 1);
    EXPECT_EQ(d.SendMsgInfo.cInputState, LpxState);
}

TEST_F(StatusRecord, TheCommonFieldsFollowTheDocumentAndTheSelection) {
    load("nn|nn|");
    aWordInfo& mark1 = d.WordInfo[2];
    aWordInfo& mark2 = d.WordInfo[5];
    mark1.ExtralWordInfo[0] = {LineSpaceMark, 55, 0, {}};
    mark1.ExtralWordInfo[1] = {AlignmentMark, AlignmentCenter, 0, {}};
    mark2.ExtralWordInfo[0] = {LineSpaceMark, 64, 0, {}};
    mark2.ExtralWordInfo[1] = {AlignmentMark, AlignmentFar, 0, {}};
    d.WordInfo[4].ExtralWordInfo[3].IndexType = 39;
    d.PageCount = 7;
    d.CurrentLine = 3;
    d.PageInfo.nScale = 1.125f;
    d.PageInfo.PaperType = 9;
    d.FileInfo.m_cb = 1;
    d.SendMsgInfo.cInputState = JpState;
    // The caret in the first paragraph.
    refill(false, 1, 0);
    const aSendMsg& m = d.SendMsgInfo;
    EXPECT_EQ(m.PartLineSpace, 6) << "0.1 mm in millimetres, halves to even";
    EXPECT_EQ(m.PartAlignment, AlignmentCenter);
    EXPECT_EQ(m.PageCount, 7);
    EXPECT_EQ(m.CurrentLine, 3);
    EXPECT_FLOAT_EQ(m.Pro, 1.12f);
    EXPECT_EQ(m.PaperType, 9);
    EXPECT_EQ(m.PageColor, static_cast<int32_t>(0xFF000000));
    // A leftward selection over both paragraphs: normalised, the marks of
    // its right-hand end, mixed paragraphs.
    refill(false, 4, -3);
    EXPECT_EQ(m.SelStart, 1);
    EXPECT_EQ(m.SelLength, 3);
    EXPECT_EQ(m.SelIndexType[3], 39);
    EXPECT_EQ(m.PartLineSpace, -1000);
    EXPECT_EQ(m.PartAlignment, -1);
}

TEST_F(StatusRecord, TheBlackIndexIsAppendedWhenMissing) {
    load("s|");
    d.ColorTbl = {0xFFFFFFFF};
    d.FileInfo.ColorTblCount = 1;
    d.SendMsgInfo.cInputState = JpState;
    refill(false, 0, 0);
    ASSERT_EQ(d.ColorTbl.size(), 2u);
    EXPECT_EQ(d.ColorTbl[1], 0u);
    EXPECT_EQ(d.SendMsgInfo.cb, 1);
}

// Word fonts report their weight: 700 is bold, and so is any heavier one;
// kept in the input state the weight is 700 or 400.
TEST_F(StatusRecord, TheWeightDecidesBoldness) {
    load("nn|");
    d.SendMsgInfo.cInputState = JpState;
    const struct {
        int32_t weight;
        bool keep;
        bool bold;
        int16_t reported;
    } cases[] = {{700, false, true, 700},
                 {800, false, true, 800},
                 {800, true, false, 400},
                 {700, true, true, 700},
                 {300, false, false, 300}};
    for (const auto& c : cases) {
        d.WordInfo[0].nLogFont.lfWeight = c.weight;
        refill(c.keep, 1, 0);
        EXPECT_EQ(d.SendMsgInfo.StdFont.Bold, c.bold) << c.weight;
        EXPECT_EQ(d.SendMsgInfo.StdFont.Weight, c.reported) << c.weight;
    }
}

TEST_F(StatusRecord, TheInputFontSettersChangeTheFontAndSendNothing) {
    load("nn|");
    status.SetInputFontName(u"Arial");
    status.SetInputFontSize(14);
    status.SetInputFontBold(true);
    status.SetInputFontItalic(true);
    status.SetInputFontUnderline(true);
    status.SetInputFontStrikeOut(true);
    const StdFont& f = d.SendMsgInfo.StdFont;
    EXPECT_EQ(f, (StdFont{u"Arial", 14, true, true, true, true, 700}));
    status.SetInputFontBold(false);
    EXPECT_EQ(f.Weight, 400);
    EXPECT_TRUE(received.empty());
}

TEST(WordKinds, SearchesStayInTheDocument) {
    DocumentState d;
    for (uint8_t k : {KindText, KindNote, KindPartEnd, KindSymbol}) {
        aWordInfo w{};
        w.IsJpGcCtl = k;
        d.WordInfo.push_back(w);
    }
    d.FileInfo.WordCount = 4;
    EXPECT_EQ(FindKindIn(d, 1, 3, KindSymbol), (KindFound{true, 3}));
    EXPECT_EQ(FindKindIn(d, 2, 9, KindText), (KindFound{false, 0}));
    EXPECT_EQ(FindKindBefore(d, 9, KindNote), (KindFound{true, 1}));
    EXPECT_EQ(FindKindBefore(d, 1, KindNote), (KindFound{false, 0}));
    EXPECT_EQ(FirstTextKindIn(d, 2, 2), (TextKind{KindSymbol, 3}));
    EXPECT_EQ(FirstTextKindIn(d, 2, 1), (TextKind{KindPartEnd, 3}));
    EXPECT_EQ(LastTextKindBefore(d, 3), (TextKind{KindNote, 1}));
    EXPECT_EQ(LastTextKindBefore(d, 0), (TextKind{KindText, 0}));
}

}  // namespace
