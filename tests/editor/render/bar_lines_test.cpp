// A bar line as it stands on the page beside notes with two duration lines:
// from over the digits to under both lines, and heavier than a line.
#include "editor/render/draw_edit_win.h"
#include "editor/support/hosted_control.h"
#include "editor/support/page_ink.h"

namespace {

constexpr int32_t BarLineSymbol = 39;

using BarLines = ShownControlTest;

}  // namespace

TEST_F(BarLines, ABarLineReachesUnderTwoDurationLinesAndIsHeavierThanOne) {
    control->SelStart(0);
    control->SelLength(doc().FileInfo.WordCount - 1);
    symbol(-1);  // notation input, over the new document's text
    const int32_t first = doc().m_selstart;
    type(u"12");
    symbol(BarLineSymbol);
    type(u"34");
    const int32_t bar = first + 2;
    ASSERT_EQ(word(bar).IsJpGcCtl, KindSymbol);
    control->SelStart(first);
    control->SelLength(2);
    control->WordYC(2);  // two duration lines under "12"
    for (float zoom : {1.0f, 1.5f}) {
        SCOPED_TRACE(zoom);
        control->pScale(zoom);
        DrawEditWin& view = control->view();
        view.RefreshEdit(0, 0, AllRefresh);
        const QImage& page = view.PageLayerDC().layer(0, Layer::Main).image();
        auto px = [&](double v) { return plat::toInt32(v * zoom); };
        const aWordInfo& note = word(first);
        const aWordInfo& b = word(bar);
        const int top = px(note.Top) - 20, bottom = px(note.Bottom) + 20;
        // The note's ink: the digit's top, the lower duration line's bottom.
        const page_ink::Extent noteRows =
            page_ink::rows(page, px(note.Left), px(note.Left + note.WdSize.cx), top, bottom);
        const page_ink::Extent barRows =
            page_ink::rows(page, px(b.Left), px(b.Left + b.WdSize.cx), top, bottom);
        ASSERT_GE(noteRows.first, 0);
        ASSERT_GE(barRows.first, 0);
        EXPECT_LT(barRows.first, noteRows.first);
        EXPECT_GT(barRows.last, noteRows.last);
        // Between the digits only the two lines carry ink.
        const int gap = px(note.Left + note.WdSize.cx) - 1;
        const double line = page_ink::weight(page, {gap, top}, {0, 1}, bottom - top) / 2;
        const double stroke = page_ink::weight(page, {px(b.Left), (noteRows.first + noteRows.last) / 2},
                                               {1, 0}, px(b.WdSize.cx) + 1);
        EXPECT_GT(stroke, line);
    }
}
