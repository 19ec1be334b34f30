// A bar line as it stands on the page beside notes with two duration lines:
// from over the digits to under both lines, and heavier than a line; among
// notes of a text face where it stands among notes of the notation face.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "editor/render/draw_edit_win.h"
#include "editor/support/hosted_control.h"
#include "editor/support/page_ink.h"
#include "platform/numeric/numeric.h"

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

// Bar lines typed among notes of the new document's input face stand where
// they stand among notes of the notation face, each of a line at one height,
// at the sizes and zooms a song is shown at.
TEST_F(BarLines, StandAtOneHeightAsAmongNotesOfTheNotationFace) {
    control->SelStart(0);
    control->SelLength(doc().FileInfo.WordCount - 1);
    symbol(-1);  // notation input, over the new document's text
    const int32_t first = doc().m_selstart;
    for (const char16_t* bar : {u"1234", u"5671", u"2345"}) {
        type(bar);
        symbol(BarLineSymbol);
    }
    const int32_t end = doc().m_selstart;
    std::vector<int32_t> bars;
    for (int32_t w = first; w < end; ++w)
        if (word(w).IsJpGcCtl == KindSymbol) bars.push_back(w);
    ASSERT_EQ(bars.size(), 3u);
    control->SelStart(first);
    control->SelLength(2);
    control->WordYC(2);
    control->SelStart(first + 2);
    control->SelLength(2);
    control->WordYC(1);
    // The inked rows of each bar from the bottom of its box.
    const auto barRows = [&](float zoom) {
        control->pScale(zoom);
        DrawEditWin& view = control->view();
        view.RefreshEdit(0, 0, AllRefresh);
        const QImage& page = view.PageLayerDC().layer(0, Layer::Main).image();
        std::vector<std::pair<int, int>> rows;
        for (int32_t w : bars) {
            const aWordInfo& b = word(w);
            const int base = plat::toInt32(b.Bottom * zoom);
            const int em = plat::toInt32(std::abs(b.nLogFont.lfHeight) * zoom);
            const page_ink::Extent ink = page_ink::rows(page, plat::toInt32(b.Left * zoom),
                                                        plat::toInt32((b.Left + b.WdSize.cx) * zoom),
                                                        base - 3 * em / 2, base + em / 2);
            rows.emplace_back(ink.first - base, ink.last - base);
        }
        return rows;
    };
    for (int16_t points : {int16_t{12}, int16_t{16}, int16_t{24}, int16_t{48}})
        for (float zoom : {1.0f, 1.5f}) {
            SCOPED_TRACE(std::to_string(points) + " pt at zoom " + std::to_string(zoom));
            control->SelStart(first);
            control->SelLength(end - first);
            control->SelFontSize(points);
            control->SelFontName(u"sorvanum");
            const auto notation = barRows(zoom);
            control->SelFontName(u"宋体");
            const auto text = barRows(zoom);
            for (size_t k = 0; k < bars.size(); ++k) {
                EXPECT_EQ(text[k], text[0]) << "bar " << k;
                EXPECT_EQ(text[k], notation[k]) << "bar " << k;
            }
        }
    control->pScale(1);
}
