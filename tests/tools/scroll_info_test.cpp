/*
 * Checks the page grid arithmetic of MyScrollInfo and its link to real Qt scroll bars. Most tests
 * lay out pages against a fake window, send scroll actions and compare the view position with the
 * bar state recorded. The position is written as a positive distance but read back negated, as the
 * offset at which the pages are drawn. Bar units are separate from pixels: the whole surface maps
 * to 32767. The last test sends Qt slider actions through QtScrollWindow into the same scroller.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>
#include <vector>

#include "tools/files/MyScrollInfo.h"
#include "tools/files/QtScrollWindow.h"

namespace {

using plat::Currency;

// A window of a given client size that records what is done to its bars.
struct FakeWindow : ScrollWindow {
    struct Bar {
        bool shown = false;
        int32_t page = 0, pos = 0;
    };
    int32_t width = 800, height = 600;
    // Indexed by the vertical flag: 0 is the horizontal bar, 1 the vertical.
    Bar bars[2];
    int thumbMoves = 0;

    int32_t clientWidth() const override { return width; }
    int32_t clientHeight() const override { return height; }
    void setBar(bool vertical, bool shown, int32_t page, int32_t pos) override {
        bars[vertical] = {shown, page, pos};
    }
    // Only this call is counted, so a test can tell a thumb move from a full bar update through
    // setBar.
    void setThumb(bool vertical, int32_t pos) override {
        bars[vertical].pos = pos;
        ++thumbMoves;
    }
    void showBar(bool vertical, bool shown) override { bars[vertical].shown = shown; }
};

class PageGrid : public ::testing::Test {
  protected:
    // The editor's grid: one column of pages in the edit frame.
    void layout(int32_t pageW, int32_t pageH, int32_t pages) {
        // The window is attached before the layout, which needs its client size for gaps and bars.
        scroll.hwnd(true, &window);
        scroll.InitPageScrollInfo(pageW, pageH, 1, pages);
    }
    // Declared before the scroller that keeps working with it, so it is destroyed after it.
    FakeWindow window;
    MyScrollInfo scroll;
};

TEST_F(PageGrid, NarrowPageIsCentredWithoutHorizontalBar) {
    layout(600, 800, 3);
    // The spare width is halved: (800 - 600) / 2 = 100.
    EXPECT_EQ(scroll.PageSpaceX(), 100);
    EXPECT_EQ(scroll.PageSpaceY(), 40);
    EXPECT_FALSE(window.bars[0].shown);
    // virtual height 40 + 840 * 3 = 2560 against 600
    EXPECT_TRUE(window.bars[1].shown);
    EXPECT_EQ(window.bars[1].page, 7680);  // 32767 * 600 / 2560 = 7679.77
}

TEST_F(PageGrid, WindowNarrowerThanPageAndMarginsGetsMinimumGapAndBar) {
    window.width = 650;
    layout(600, 800, 1);
    // Centring would leave only (650 - 600) / 2 = 25, so the minimum of 40 applies; 40 + 600 + 40
    // = 680 then exceeds 650 and needs the bar.
    EXPECT_EQ(scroll.PageSpaceX(), 40);
    EXPECT_TRUE(window.bars[0].shown);
}

TEST_F(PageGrid, VirtualHeightEqualToClientHidesVerticalBar) {
    // One page with its gaps fills the client height exactly, 600 against 600; a bar appears only
    // when the surface is larger.
    window.height = 40 + 40 + 520;
    layout(600, 520, 1);
    EXPECT_FALSE(window.bars[1].shown);
}

TEST_F(PageGrid, OtherFramesUseSmallFixedGaps) {
    // The first argument false selects the other frame kind, whose gaps do not depend on the
    // client width.
    scroll.hwnd(false, &window);
    scroll.InitPageScrollInfo(600, 800, 2, 2);
    EXPECT_EQ(scroll.PageSpaceX(), 10);
    EXPECT_EQ(scroll.PageSpaceY(), 10);
}

TEST_F(PageGrid, ScrollActionsStayWithinTheSurface) {
    layout(600, 800, 3);  // largest Y position 2560 - 600 = 1960
    struct Case {
        int32_t action;
        Currency from, to;
    } cases[] = {
        {0, Currency(30), Currency(0)},                                        // line up: 60 px, stops at 0
        {1, Currency(1950), Currency(1960)},                                   // line down at the bottom
        {1, Currency(1960), Currency(1960)}, {2, Currency(100), Currency(0)},  // page up
        {3, Currency(1000), Currency(1600)},                                   // page down
        {6, Currency(500), Currency(0)},                                       // top
        {7, Currency(5), Currency(1960)},                                      // bottom
        {8, Currency(5), Currency(5)},                                         // end of scroll: nothing
    };
    for (const auto& c : cases) {
        // Each case sets its own start, so no result depends on the case before.
        scroll.FristPageScrollY(c.from);  // writing takes the position itself
        scroll.HandleScrollMessage(c.action, true);
        EXPECT_EQ(scroll.FristPageScrollY(), Currency() - c.to) << "action " << c.action;
    }
}

TEST_F(PageGrid, ThumbTrackMovesViewAndThumbPositionAlsoMovesThumb) {
    layout(600, 800, 3);
    int before = window.thumbMoves;
    // The low 16 bits carry the action and the high 16 bits the thumb position, as in a Windows
    // scroll message.
    scroll.HandleScrollMessage(5 | (16384 << 16), true);
    // 16384 * 2560 / 32767 = 1280.039..., kept to four decimals
    EXPECT_EQ(scroll.FristPageScrollY(), Currency() - Currency::fromRaw(12800391));
    EXPECT_EQ(window.thumbMoves, before);
    scroll.HandleScrollMessage(4 | (32767 << 16), true);
    // The full thumb value maps to 2560, which is then held to the largest position, 1960.
    EXPECT_EQ(scroll.FristPageScrollY(), Currency(-1960));
    EXPECT_EQ(window.bars[1].pos, 25087);  // 32767 * 1960 / 2560
}

TEST_F(PageGrid, EnsureVisibleCentresAHiddenSpanAndLeavesAVisibleOne) {
    layout(600, 800, 3);
    int before = window.thumbMoves;
    // The arguments are left, top, right, bottom; rows 100 to 140 already lie within the 600
    // visible.
    scroll.EnsureVisible(Currency(200), Currency(100), Currency(260), Currency(140));
    EXPECT_EQ(window.thumbMoves, before);
    EXPECT_EQ(scroll.FristPageScrollY(), Currency(0));

    // Rows 1000..1040: centred, (600 - 40) / 2 above it.
    scroll.EnsureVisible(Currency(200), Currency(1000), Currency(260), Currency(1040));
    EXPECT_EQ(scroll.FristPageScrollY(), Currency(-720));
    // Near the end the view stops at the largest position.
    scroll.EnsureVisible(Currency(200), Currency(2500), Currency(260), Currency(2540));
    // Centring would ask for 2500 - 280 = 2220, beyond the limit of 1960.
    EXPECT_EQ(scroll.FristPageScrollY(), Currency(-1960));
}

TEST_F(PageGrid, VisiblePagesAndMouseRows) {
    layout(600, 800, 1);
    EXPECT_EQ(scroll.FristVisiblelPageY(), 0);
    // With a single page the second visible row falls back to the first instead of passing the
    // end.
    EXPECT_EQ(scroll.SecondVisiblelPageY(), 0);

    layout(600, 800, 5);
    scroll.FristPageScrollY(Currency(1000));  // slots of 840: row 1 starts at 840
    EXPECT_EQ(scroll.FristVisiblelPageY(), 1);
    EXPECT_EQ(scroll.SecondVisiblelPageY(), 2);
    // The row's top relative to the view: 840 - 1000 = -160.
    EXPECT_EQ(scroll.FristVisiblelPageScrollY(), Currency(-160));
    // Mouse rows count from the view: (1000 + 700) / 840 gives row 2. Points outside the grid are
    // held to the nearest page, as the next two checks show.
    EXPECT_EQ(scroll.MousePageY(0, 700), 2);
    EXPECT_EQ(scroll.MousePageY(0, 100000), 4);
    EXPECT_EQ(scroll.MousePageX(-5000, 0), 0);
}

TEST_F(PageGrid, WheelPageKeysAndDrag) {
    // A low client makes the steps small: a wheel notch moves 2 here and a page key 25.
    window.height = 25;
    layout(600, 800, 2);
    scroll.ScrollByMouseWheel(true);
    EXPECT_EQ(scroll.FristPageScrollY(), Currency(-2));
    scroll.ScrollByMouseWheel(false);
    // The second notch up starts at 0 already and must not go below it.
    scroll.ScrollByMouseWheel(false);
    EXPECT_EQ(scroll.FristPageScrollY(), Currency(0));
    scroll.ScrollByMouseMove(10.5f);
    EXPECT_EQ(scroll.FristPageScrollY(), Currency() - Currency::fromDouble(10.5));
    scroll.ScrollByPgDw(true);
    // The page step adds to the dragged position and keeps its fraction: 10.5 + 25 = 35.5.
    EXPECT_EQ(scroll.FristPageScrollY(), Currency() - Currency::fromDouble(35.5));
}

TEST_F(PageGrid, ShrinkingPositionOnResizeAndUnlaidGrid) {
    MyScrollInfo fresh;  // no page yet: nothing may divide by a zero slot
    fresh.hwnd(true, &window);
    fresh.OnSizeChanged(300, 200);
    EXPECT_EQ(fresh.FristVisiblelPageY(), 0);
    EXPECT_EQ(fresh.MousePageY(10, 10), 0);

    layout(600, 800, 3);
    scroll.HandleScrollMessage(7, true);
    // A taller client lowers the limit to 2560 - 1000, so a view at the old bottom, 1960, must be
    // pulled back.
    scroll.OnSizeChanged(800, 1000);  // largest is now 1560
    EXPECT_EQ(scroll.FristPageScrollY(), Currency(-1560));
    EXPECT_EQ(scroll.ClientHeight(), 1000);
}

TEST_F(PageGrid, ShowScrollBarSettings) {
    layout(600, 800, 3);
    scroll.pShowScrollBar(2);
    EXPECT_TRUE(window.bars[0].shown);
    EXPECT_FALSE(window.bars[1].shown);
    // An unknown setting leaves the bars as they were.
    scroll.pShowScrollBar(9);
    EXPECT_TRUE(window.bars[0].shown);
    scroll.pShowScrollBar(1);
    EXPECT_FALSE(window.bars[0].shown);
}

TEST(QtScrollWindow, BarActionsReachTheScrollerWhichPlacesTheThumb) {
    QWidget client;
    client.resize(800, 600);
    QScrollBar horizontal(Qt::Horizontal), vertical(Qt::Vertical);
    MyScrollInfo scroll;
    std::vector<int32_t> codes;
    // The callback holds references to codes and scroll, so both are declared before the window
    // and outlive it.
    QtScrollWindow window(&client, &horizontal, &vertical, [&](int32_t wParam, bool isVertical) {
        codes.push_back(wParam & 0xFFFF);
        scroll.HandleScrollMessage(wParam, isVertical);
    });
    scroll.hwnd(true, &window);
    scroll.InitPageScrollInfo(600, 800, 1, 3);
    EXPECT_TRUE(horizontal.isHidden());
    EXPECT_EQ(vertical.pageStep(), 7680);

    vertical.triggerAction(QAbstractSlider::SliderPageStepAdd);
    vertical.triggerAction(QAbstractSlider::SliderToMaximum);
    // Exactly two codes: placing the thumb in answer to an action must not come back as another
    // action.
    EXPECT_EQ(codes, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(scroll.FristPageScrollY(), Currency(-1960));
    EXPECT_EQ(vertical.value(), 25087);  // where the scroller put it, not Qt's own maximum
}

}  // namespace
