// Which layers each refresh kind redraws, and composition with the selection.
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "render_fixture.h"

using render_test::RenderTest;
using Passes = std::vector<std::string>;

namespace {

// Several paragraphs, so the document runs over more than two pages.
const std::vector<int> kBook(40, 6);

}  // namespace

// A pass is named by its layer and page: A is the main layer, C the extra one, B the braces. The
// expected order is page by page, with A, C, B inside a page. Kinds with an empty list redraw no
// layer, and neither does the unknown kind 9.
TEST_F(RenderTest, EachKindRedrawsItsLayersOfBothVisiblePages) {
    build(kBook);
    // With a third page, a pass over a page that is not visible would show up in the list.
    ASSERT_GE(d.PageCount, 3);
    const struct {
        RefreshType kind;
        Passes expected;
    } cases[] = {
        {AllRefresh, {"A0", "C0", "B0", "A1", "C1", "B1"}},
        {MainRefresh, {"A0", "A1"}},
        {ExtralRefresh, {"C0", "C1"}},
        {LpxRefresh, {"B0", "B1"}},
        {SelColorRefresh, {}},
        {MainExtralRefresh, {"A0", "C0", "A1", "C1"}},
        {InputRefresh, {}},
        {RefreshType(9), {}},
        {AutoRefresh, {}},  // the first visible page did not change
    };
    for (const auto& c : cases) {
        view.passes.clear();
        view.RefreshEdit(0, 0, c.kind);
        EXPECT_EQ(view.passes, c.expected) << "kind " << c.kind;
    }
}

TEST_F(RenderTest, APageCountChangeTurnsAnyKindIntoAll) {
    build(kBook);
    // SelColorRefresh alone redraws no layer, so the six passes can only come from the differing
    // page count.
    view.LastPageCount = d.PageCount + 1;
    view.RefreshEdit(0, 0, SelColorRefresh);
    EXPECT_EQ(view.passes, (Passes{"A0", "C0", "B0", "A1", "C1", "B1"}));
}

TEST_F(RenderTest, ScrollingRedrawsOnlyWhenTheFirstVisiblePageChanges) {
    build(kBook);
    // The distance from one page's top to the next: the gap plus the page height of 220.
    const int32_t slot = d.ScrollInfo.PageSpaceY() + 220;
    const struct {
        int32_t y;
        Passes expected;
    } steps[] = {
        {30, {}},
        {slot + 10, {"A1", "C1", "B1", "A2", "C2", "B2"}},
        {slot + 40, {}},
        {0, {"A0", "C0", "B0", "A1", "C1", "B1"}},
    };
    for (const auto& s : steps) {
        view.passes.clear();
        d.ScrollInfo.FristPageScrollY(plat::Currency(s.y));
        view.RefreshEdit(0, 0, AutoRefresh);
        EXPECT_EQ(view.passes, s.expected) << "scrolled to " << s.y;
    }
}

TEST_F(RenderTest, AViewScrolledByACursorRefreshShowsTheNewPages) {
    build(kBook);
    // The playback cursor scrolls its word into view and only recomposes.
    d.ScrollInfo.FristPageScrollY(plat::Currency(d.ScrollInfo.PageSpaceY() + 230));
    // The scroll went 10 pixels past the top of page 1, so pages 1 and 2 are now visible and their
    // layers have to be drawn although the kind asks for none.
    view.RefreshEdit(30, 1, SelColorRefresh);
    EXPECT_EQ(view.passes, (Passes{"A1", "C1", "B1", "A2", "C2", "B2"}));
    view.passes.clear();
    // The same kind without a scroll in between goes back to composing only.
    view.RefreshEdit(31, 1, SelColorRefresh);
    EXPECT_TRUE(view.passes.empty());
}

TEST_F(RenderTest, OnePageRefreshKeepsToTheCaretPageOnlyWhenNothingElseMoved) {
    build(kBook);
    // A word typed into the first paragraph: later lines only shift.
    typeAt(2);
    // The expected passes hold only if typing did not add a line, so this is checked first. The
    // brace layer is not part of this refresh.
    ASSERT_EQ(d.LineCountChanged, VbFalse);
    view.RefreshEdit(d.m_selstart, 0, OnePageRefresh);
    EXPECT_EQ(view.passes, (Passes{"A0", "C0"}));
}

TEST_F(RenderTest, OnePageRefreshRedrawsBothPagesWhenTheLineCountChanged) {
    build(kBook);
    // Set by hand with nothing typed, so the flag alone is what brings in the second page.
    d.LineCountChanged = VbTrue;
    view.RefreshEdit(d.m_selstart, 0, OnePageRefresh);
    EXPECT_EQ(view.passes, (Passes{"A0", "C0", "A1", "C1"}));
}

TEST_F(RenderTest, OnePageRefreshRedrawsBothPagesWhenAParagraphReflowsOverTheBoundary) {
    // One long paragraph: a word typed on the first page pushes a word of
    // every later line on, the second page's first one included.
    build({145});  // its last line has room for one more
    ASSERT_GE(d.PageCount, 2);
    // The index is kept to show that it does not change: the typed word moves every later word up
    // by one, yet page 1 starts at the same index. The word there is now a different one, namely
    // the last word of page 0 before, so an unchanged index does not mean an unchanged page.
    const int32_t firstOnPage1 = d.PageList[1].StartWord;
    typeAt(1);
    ASSERT_EQ(d.LineCountChanged, VbFalse);
    ASSERT_EQ(d.PageList[1].StartWord, firstOnPage1);
    view.RefreshEdit(d.m_selstart, 0, OnePageRefresh);
    EXPECT_EQ(view.passes, (Passes{"A0", "C0", "A1", "C1"}));
}

TEST_F(RenderTest, OnePageRefreshOfACaretPageOutOfViewDrawsNothing) {
    build(kBook);
    const int32_t last = d.PageCount - 1;
    // The caret goes to the last page while the view stays at the top, and this document has more
    // than two pages.
    typeAt(d.PageList[static_cast<size_t>(last)].StartWord);
    view.RefreshEdit(d.m_selstart, 0, OnePageRefresh);
    EXPECT_TRUE(view.passes.empty());
}

TEST_F(RenderTest, LeftwardSelectionDarkensAsTheRightwardOne) {
    build(kBook);
    // Start 3 with length 4 and start 7 with length -4 both cover words 3 to 6.
    view.RefreshEdit(3, 4, SelColorRefresh);
    // A deep copy, since the next refresh draws into the same back buffer.
    const QImage rightward = view.BackBufferImage().copy();
    view.RefreshEdit(7, -4, SelColorRefresh);
    EXPECT_EQ(view.BackBufferImage(), rightward);
    // Shows that the selection is visible at all; two images without any darkening would also have
    // been equal.
    view.RefreshEdit(0, 0, SelColorRefresh);
    EXPECT_NE(view.BackBufferImage(), rightward);
}

namespace {

// The back-buffer pixel at the centre of a word's box on the visible slot.
QRgb pixelOfWord(const DocumentState& d, const QImage& back, int32_t w, int slot) {
    const aWordInfo& word = d.WordInfo.at(static_cast<size_t>(w));
    const int gapX = d.ScrollInfo.PageSpaceX();
    const int gapY = d.ScrollInfo.PageSpaceY();
    // Slot 0 starts one gap down, slot 1 at two gaps plus a page height. The pixel taken is one
    // right and one down from the word's Left and Top. No scale is applied, so this holds only at
    // zoom 1.
    const int top = gapY + slot * (d.PageHeightPx + gapY);
    return back.pixel(gapX + static_cast<int>(word.Left) + 1, top + static_cast<int>(word.Top) + 1);
}

}  // namespace

TEST_F(RenderTest, SelectionAcrossBothVisiblePagesDarkensBothAndHiddenPagesNothing) {
    build(kBook);
    ASSERT_GE(d.PageCount, 3);
    // The last word of the page is at start + length - 1 and is the paragraph mark, so - 2 gives
    // the note before it.
    const int32_t lastOf0 = d.PageList[0].StartWord + d.PageList[0].LengthWord - 2;  // before the mark
    const int32_t firstOf1 = d.PageList[1].StartWord;
    const int32_t firstOf2 = d.PageList[2].StartWord;
    view.RefreshEdit(0, 0, SelColorRefresh);
    const QImage plain = view.BackBufferImage().copy();
    // The selection runs to the end of the document and so also covers the pages that are not
    // visible.
    view.RefreshEdit(lastOf0, d.FileInfo.WordCount - lastOf0, SelColorRefresh);
    const QImage& selected = view.BackBufferImage();
    // Darkening keeps only the two top bits of a channel: white, 255, becomes 192.
    EXPECT_EQ(qRed(pixelOfWord(d, selected, lastOf0, 0)), qRed(pixelOfWord(d, plain, lastOf0, 0)) & 0xC0);
    EXPECT_LT(qRed(pixelOfWord(d, selected, firstOf1, 1)), qRed(pixelOfWord(d, plain, firstOf1, 1)));
    // Words on page 2 only: it is not visible, so nothing is darkened.
    view.RefreshEdit(firstOf2, d.PageList[2].LengthWord, SelColorRefresh);
    EXPECT_EQ(view.BackBufferImage(), plain);
}

TEST_F(RenderTest, LayerAShowsWhereTheOtherLayersAreWhite) {
    // The colour and the background type are set before build, which already draws the pages.
    d.ColorTbl.push_back(0xFF00FF00);  // a green page background
    d.PageInfo.BackGroundType = 2;
    build(kBook);
    const QImage& back = view.BackBufferImage();
    // Two pixels inside the page's corner, where no word is drawn. The masks below drop the alpha
    // byte.
    const QRgb corner = back.pixel(d.ScrollInfo.PageSpaceX() + 2, d.ScrollInfo.PageSpaceY() + 2);
    EXPECT_EQ(corner & 0xFFFFFF, 0x40FF40u);
    EXPECT_EQ(back.pixel(1, 1) & 0xFFFFFF, 0x646464u);  // the grey around the pages
}

TEST_F(RenderTest, TheTexturePictureIsReadOncePerDocument) {
    QTemporaryDir dir;
    const QString file = dir.filePath("texture.png");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(file));
    view.TexturePath = file.toStdU16String();
    d.PageInfo.BackGroundType = 5;
    build(kBook);
    const QPoint corner(d.ScrollInfo.PageSpaceX() + 2, d.ScrollInfo.PageSpaceY() + 2);
    EXPECT_EQ(view.BackBufferImage().pixel(corner) & 0xFFFFFF, 0xFF0000u);
    // Drawing again does not go back to the file...
    QFile::remove(file);
    // With the file gone, red can only come from the picture kept in memory since the first
    // drawing.
    view.RefreshEdit(0, 0, AllRefresh);
    EXPECT_EQ(view.BackBufferImage().pixel(corner) & 0xFFFFFF, 0xFF0000u);
    // ...but the next document reads it afresh: gone, the page stays white.
    view.AfterFormatRefresh();
    EXPECT_EQ(view.BackBufferImage().pixel(corner) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(RenderTest, BackBufferHoldsTwoPagesAndOneClientWidth) {
    build(kBook);
    // Client wider than the page and its gaps: twice the client width.
    EXPECT_EQ(view.BackBufferSize(), QSize(1600, 600));
    // The client is now narrower than the page of 120, so the width is no longer twice the
    // client's but the page, a gap on both sides and one client width. The height is two pages,
    // each with its gap.
    client.width = 100;
    client.height = 100;
    d.ScrollInfo.InitPageScrollInfo(-1, -1, -1, -1);
    view.MakeBackBuffer();
    const int gapX = d.ScrollInfo.PageSpaceX();
    const int gapY = d.ScrollInfo.PageSpaceY();
    EXPECT_EQ(view.BackBufferSize(), QSize(120 + 2 * gapX + 100, (220 + gapY) * 2));
}

TEST_F(RenderTest, ZoomingInAndOutLeavesEveryWordByteIdentical) {
    build(kBook);
    for (auto& w : d.WordInfo) w.UpSpace = 1.1f;  // fractions that a division would not bring back
    const std::vector<aWordInfo> before = d.WordInfo;
    for (float zoom : {1.37f, 0.55f, 2.5f, 1.05f, 0.73f}) {
        d.PageInfo.nScale = zoom;
        // The layers have to be made again after each change of scale, because their size depends
        // on it.
        view.CreatePageDCs();
        view.RefreshEdit(0, 0, AllRefresh);
    }
    ASSERT_EQ(d.WordInfo.size(), before.size());
    // Compares the bytes and not the values, so that even a difference == would accept, such as
    // 0.0 and -0.0, is found.
    EXPECT_EQ(std::memcmp(d.WordInfo.data(), before.data(), before.size() * sizeof(aWordInfo)), 0);
}

TEST_F(RenderTest, APageWithoutWordsChangesNoWordAndNoBraceIsCopiedWithoutBraces) {
    build({6});
    // A page that begins behind the last line and the last word, with both lengths 0. Its start is
    // not the index of a word that belongs to the document.
    d.PageList.push_back({d.LineCount, 0, d.FileInfo.WordCount, 0});
    d.PageCount = 2;
    const std::vector<aWordInfo> before = d.WordInfo;
    // Emptied so that the check after ScaleHwWords shows whether anything was copied.
    d.HwWordInfoBak.clear();
    view.ScalePageWords(1, 2.0f);
    EXPECT_EQ(d.WordInfo, before);
    view.ScaleHwWords();
    EXPECT_TRUE(d.HwWordInfoBak.empty());
    // Restoring with no copy at hand must leave the words and braces as they are, and must not
    // replace them with the empty copy.
    view.RestoreHwWords();
    view.RestorePageWords(1);
    EXPECT_EQ(d.WordInfo, before);
}

TEST_F(RenderTest, ADrawerThatThrowsMidPassLeavesTheWordsUnzoomed) {
    build(kBook);
    d.HwWordInfo = {{0, 1, 1, 20, 20, 60, 10}};
    d.FileInfo.HwWordCount = 1;
    const std::vector<aWordInfo> words = d.WordInfo;
    const std::vector<aHwWordInfo> braces = d.HwWordInfo;
    // At scale 2 the words and braces hold zoomed values while a page is drawn. The exception
    // leaves in the middle of that, so both have to be put back on the way out as well.
    d.PageInfo.nScale = 2;
    view.CreatePageDCs();
    view.throwInMain = true;
    EXPECT_THROW(view.RefreshEdit(0, 0, AllRefresh), std::runtime_error);
    EXPECT_EQ(d.WordInfo, words);
    EXPECT_EQ(d.HwWordInfo, braces);
}

TEST_F(RenderTest, AfterFormatRefreshScrollsHomeAndForgetsSelectionAndSources) {
    build(kBook);
    // Each value is first set to something other than what is expected afterwards, so that a reset
    // left out would be noticed.
    d.ScrollInfo.FristPageScrollY(plat::Currency(300));
    d.m_selstart = 5;
    d.m_sellength = 3;
    d.CpAlignSourceLine = 2;
    d.XjAlignSourceLine = 3;
    view.CpAlignFrameRect = {1, 2, 3, 4};
    view.AfterFormatRefresh();
    EXPECT_EQ(d.ScrollInfo.FristVisiblelPageY(), 0);
    EXPECT_EQ(d.m_selstart, 0);
    EXPECT_EQ(d.m_sellength, 0);
    EXPECT_EQ(d.CpAlignSourceLine, -1);
    EXPECT_EQ(d.XjAlignSourceLine, -1);
    EXPECT_EQ(view.CpAlignFrameRect, plat::gdi::Rect{});
}

TEST_F(RenderTest, RepagingAfterAPaperChangeRemakesTheSurfacesAndRedrawsAll) {
    build(kBook);
    // Only the paper type is changed here. RePageAndRefresh has to work out the page size from it,
    // break the pages again, make layers of the new size and then draw.
    d.PageInfo.PaperType = 1;  // A3
    view.RePageAndRefresh();
    EXPECT_EQ(view.PageLayerDC().pageSize(), QSize(d.PageWidthPx, d.PageHeightPx));
    EXPECT_GT(d.PageWidthPx, 1000);
    // All forty paragraphs fit on one large page, so the second slot has nothing to draw and only
    // the passes of page 0 remain.
    EXPECT_EQ(d.PageCount, 1);
    EXPECT_EQ(view.passes, (Passes{"A0", "C0", "B0"}));
}
