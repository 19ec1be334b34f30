// The full layout: page size by paper and orientation, the writing area, and
// what it asks of the control.
#include <gtest/gtest.h>

#include "editor/layout/layout.h"
#include "editor/support/fake_layout_host.h"
#include "editor/support/layout_fixture.h"

using namespace layout_test;

namespace {

class FullLayout : public testing::Test {
  protected:
    void SetUp() override {
        initDoc(d);
        d.PageInfo.nScale = 1;
        d.PageInfo.PageMarginRect = {245, 245, 245, 245};
        d.Host = &host;
    }
    FakeLayoutHost host;
    DocumentState d;
};

}  // namespace

TEST_F(FullLayout, PaperSizes) {
    struct Case {
        uint8_t paper, fx;
        int32_t width, height;
    };
    // In millimetres, used by papers 2 and 9: 100 mm at 96 DPI is 377.95, rounded to 378, and 50
    // mm becomes 189. Orientation 1 swaps the two.
    d.PageInfo.PageSize = {100, 50};
    const Case cases[] = {
        {0, 0, 794, 1123}, {0, 1, 1123, 794}, {1, 0, 1123, 1587},
        {2, 0, 378, 189},  {9, 1, 189, 378},  {5, 0, 794, 1123},  // unknown paper: A4 portrait
        {1, 7, 794, 1123},                                        // unknown orientation: A4 portrait
    };
    for (const Case& c : cases) {
        // The casts to int make the trace print numbers; a uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(testing::Message() << int{c.paper} << "/" << int{c.fx});
        d.PageInfo.PageFX = c.fx;
        SetPaperSize(d, c.paper);
        EXPECT_EQ(d.PageWidthPx, c.width);
        EXPECT_EQ(d.PageHeightPx, c.height);
    }
}

TEST_F(FullLayout, WritingAreaUsesTheLeftAndTopMarginsOnBothSides) {
    // Four different margins show which ones are used: 100 tenths of a millimetre give 37.8,
    // rounded to 38, and 200 give 76. The right and bottom values, 300 and 400, affect nothing.
    d.PageInfo.PageMarginRect = {100, 200, 300, 400};
    d.PxPerTenthMm = 96.0f / 254.0f;
    SetPaperSize(d, 0);
    // Must follow SetPaperSize, because the right and bottom edges are measured back from the
    // page's pixel size.
    SetPageMargin(d);
    EXPECT_EQ(d.WriteLeftPx, 38);
    EXPECT_EQ(d.WriteRightPx, 794 - 38);
    EXPECT_EQ(d.WriteTopPx, 76);
    EXPECT_EQ(d.WriteBottomPx, 1123 - 76);
    EXPECT_FLOAT_EQ(d.WriteWidth, 794 - 76);
    EXPECT_FLOAT_EQ(d.WriteHeight, 1123 - 152);
}

TEST_F(FullLayout, MeasuresBreaksAndPaginatesTheWholeDocument) {
    add(d, {.code = 49}, 3);
    addMark(d, {.before = 20, .after = 20});
    for (aWordInfo& w : d.WordInfo) w.SelSize = 12;
    // A non-zero start value makes the reset by FormatAll visible.
    d.SpanMarkSerial = 7;
    FormatAll(d);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"MakeBackBuffer", "CreatePageDCs"}));
    EXPECT_EQ(d.SpanMarkSerial, 0);
    EXPECT_EQ(d.NotationFontName, u"sorvanum");
    EXPECT_EQ(d.PageWidthPx, 794);
    EXPECT_EQ(d.WriteLeftPx, 93);  // 245 tenths of a millimetre at 96 DPI
    EXPECT_EQ(d.LineCount, 1);
    EXPECT_EQ(d.PageCount, 1);
    // 12 points at 96 DPI are 12 * 96 / 72 = 16 pixels; the minus sign is the LOGFONT convention
    // for character height.
    EXPECT_EQ(d.WordInfo[0].nLogFont.lfHeight, -16);
    EXPECT_GT(d.WordInfo[0].WdSize.cx, 0);
    EXPECT_FLOAT_EQ(d.WordInfo[0].Left, 93);
    EXPECT_FLOAT_EQ(d.WordInfo[1].Left, 93 + d.WordInfo[0].WdSize.cx);
    EXPECT_EQ(d.NewLineList.size(), 1u);

    // FormatAll alone made no refresh call, as the exact call list above shows; this variant ends
    // with it.
    FormatAllAndDraw(d);
    EXPECT_EQ(host.calls.back(), "AfterFormatRefresh");
}
