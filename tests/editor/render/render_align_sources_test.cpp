// The alignment source lines on the page: their dotted frames, the source line
// that follows its text through edits above it, the check that forgets a
// source line edited in place, and the refusals before aligning.
#include "editor/support/render_fixture.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"

using render_test::RecordingTest;
using render_test::RenderTest;

namespace {

// Lines of 10 words 10 wide: paragraphs of 6, 10 (a full line) and 6 words.
const std::vector<int> kThreeLines{6, 10, 6};

}  // namespace

TEST_F(RecordingTest, TheFrameRunsFromTheFirstWordsTopToFourPixelsBelowTheLine) {
    build(kThreeLines);
    ASSERT_EQ(d.LineCount, 3);
    ASSERT_EQ(d.PageCount, 1);
    d.CpAlignSourceLine = 1;
    d.XjAlignSourceLine = 2;
    word(7).Top -= 3;  // a raised first word lifts the frame's top
    const aLineInfo& l = d.LineList[1];
    for (float zoom : {1.0f, 1.5f}) {
        d.PageInfo.nScale = zoom;
        canvas.clear();
        view.ScalePageWords(0, zoom);
        view.DrawMainLayer(dc, 0);
        const aWordInfo& first = word(l.Start);
        const aWordInfo& last = word(l.Start + l.Length - 1);
        const plat::gdi::Rect expected{plat::toInt32(first.Left), plat::toInt32(first.Top),
                                       plat::toInt32(last.Left + last.WdSize.cx),
                                       plat::toInt32(l.Bottom * zoom + 4)};
        view.RestorePageWords(0);
        // Only the lyric source's frame, though both sources stand on the page.
        const auto frames = canvas.callsOf<plat::FocusRectOp>();
        ASSERT_EQ(frames.size(), 1u) << zoom;
        EXPECT_EQ(frames[0].rect, expected.toQRect()) << zoom;
        EXPECT_EQ(view.CpAlignFrameRect, expected) << zoom;
        EXPECT_EQ(view.XjAlignFrameRect, plat::gdi::Rect{}) << zoom;
    }
    d.PageInfo.nScale = 1;
    d.CpAlignSourceLine = -1;
    canvas.clear();
    view.DrawMainLayer(dc, 0);
    ASSERT_EQ(canvas.callsOf<plat::FocusRectOp>().size(), 1u);
    EXPECT_EQ(view.XjAlignFrameRect.top, plat::toInt32(d.LineList[2].Top));
    d.XjAlignSourceLine = -1;
    canvas.clear();
    view.DrawMainLayer(dc, 0);
    EXPECT_TRUE(canvas.callsOf<plat::FocusRectOp>().empty());
}

TEST_F(RenderTest, ASourceLineFollowsItsTextWhenLinesAboveComeAndGo) {
    build(kThreeLines);
    ASSERT_EQ(d.LineCount, 3);
    d.CpAlignSourceLine = 2;
    d.XjAlignSourceLine = 0;
    const int32_t inFullLine = d.LineList[1].Start + 3;
    typeAt(inFullLine);  // the full line wraps
    ASSERT_EQ(d.LineCount, 4);
    EXPECT_EQ(d.CpAlignSourceLine, 3);
    EXPECT_EQ(d.XjAlignSourceLine, 0) << "above the edit";
    EXPECT_EQ(d.LineList[3].Start, d.LineList[2].Start + d.LineList[2].Length);
    // Taking the word out again joins the lines.
    SetReformatRange(d, inFullLine, 1, 0);
    d.WordInfo.erase(d.WordInfo.begin() + inFullLine);
    d.FileInfo.WordCount -= 1;
    FormatInput(d, d.InputDat);
    ASSERT_EQ(d.LineCount, 3);
    EXPECT_EQ(d.CpAlignSourceLine, 2);
    // Typing on the source line itself leaves it where it is; the checks of
    // its callers decide whether it is still a source.
    typeAt(d.LineList[2].Start + 1);
    EXPECT_EQ(d.CpAlignSourceLine, 2);
    // A paragraph that grows by a line below the source changes nothing.
    d.CpAlignSourceLine = 0;
    for (int k = 0; k < 5; ++k) typeAt(d.LineList[2].Start + 1);
    ASSERT_EQ(d.LineCount, 4);
    EXPECT_EQ(d.CpAlignSourceLine, 0);
}

TEST_F(RenderTest, AnEditOnTheSourceLineForgetsItAndRedrawsTheMainLayer) {
    build(kThreeLines);
    for (int32_t caretLine : {0, 2, 1}) {
        d.CpAlignSourceLine = 1;
        d.XjAlignSourceLine = 1;
        d.LyricAlignCols = {15, 25, 110};
        d.BarAlignCols = {15, 110};
        view.CpAlignFrameRect = {1, 2, 3, 4};
        d.CurrentLine = caretLine;
        view.passes.clear();
        view.CheckAlignSources();
        const bool forgotten = caretLine == 1;
        EXPECT_EQ(d.CpAlignSourceLine, forgotten ? -1 : 1) << caretLine;
        EXPECT_EQ(d.XjAlignSourceLine, forgotten ? -1 : 1) << caretLine;
        EXPECT_EQ(d.LyricAlignCols.empty(), forgotten) << caretLine;
        EXPECT_EQ(d.BarAlignCols.empty(), forgotten) << caretLine;
        EXPECT_EQ(view.CpAlignFrameRect == plat::gdi::Rect{}, forgotten) << caretLine;
        // One main-layer redraw for each source forgotten.
        const std::vector<std::string> redrawn =
            forgotten ? std::vector<std::string>{"A0", "A0"} : std::vector<std::string>{};
        EXPECT_EQ(view.passes, redrawn) << caretLine;
    }
}

TEST_F(RenderTest, AligningIsRefusedWithTheFirstReasonThatApplies) {
    build(kThreeLines);
    d.CurrentLine = 1;
    d.m_selstart = d.LineList[1].Start + 2;
    const std::u16string stacked = u"竖排不可设定。";
    const struct {
        bool lyric;
        int16_t stack;
        int32_t source;
        int32_t otherSource;  // the other kind's source line: no matter
        int32_t alignment;
        std::u16string message;  // none: the line may be aligned
    } cases[] = {
        {true, 2, 0, 0, AlignmentCpDq, stacked},
        {false, -2, -1, 0, AlignmentNear, stacked},
        {true, 1, -1, 0, AlignmentCpDq, u"先使用菜单，设定词谱对齐源行(即简谱行)。"},
        {false, 0, -1, 0, AlignmentxjDq, u"先使用菜单，设定小节对齐源行。"},
        {false, 0, -1, -1, AlignmentxjDq, u"先使用菜单，设定小节对齐源行。"},
        {true, 0, 1, 0, AlignmentCpDq, u"词谱对齐源行与目标行相同。"},
        {false, 0, 1, 0, AlignmentxjDq, u"小节对齐源行与目标行相同。"},
        {true, 0, 0, 0, AlignmentxjDq, u"设置当前行为词谱对齐属性。"},
        {false, -1, 0, 0, AlignmentCpDq, u"设置当前行为小节对齐属性。"},
        {true, -1, 0, -1, AlignmentCpDq, u""},
        {false, 0, 2, 0, AlignmentxjDq, u""},
    };
    for (const auto& c : cases) {
        plat::DialogScript script;
        if (!c.message.empty()) script.then(plat::IdOk);
        word(d.m_selstart).ShuPai.Number = c.stack;
        d.CpAlignSourceLine = c.lyric ? c.source : c.otherSource;
        d.XjAlignSourceLine = c.lyric ? c.otherSource : c.source;
        const bool allowed = c.lyric ? view.CheckSetCpAlign(c.alignment) : view.CheckSetXjAlign(c.alignment);
        EXPECT_EQ(allowed, c.message.empty()) << plat::utf8(c.message);
        ASSERT_EQ(script.requests().size(), c.message.empty() ? 0u : 1u) << plat::utf8(c.message);
        if (c.message.empty()) continue;
        EXPECT_EQ(script.requests()[0].text, c.message);
        EXPECT_EQ(script.requests()[0].style, plat::MbOk | plat::MbIconInformation);
        EXPECT_EQ(script.requests()[0].title, u"") << "the program's name";
    }
}
