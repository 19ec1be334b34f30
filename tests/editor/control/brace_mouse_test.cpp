// The mouse in brace input: the handle codes and pointer shapes, picking a
// brace at a zoom and on a later page, moving and resizing it by each handle
// as one undo step, clicks that record nothing, clearing the focus, edges
// dragged past each other, and drags that scroll or cross into the next page.
#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "editor/support/caret_fixture.h"
#include "editor/support/page_ink.h"
#include "platform/window/menu_script.h"

namespace {

// A brace of kind 1 in colour 1; sizes in page pixels at zoom 1.
aHwWordInfo brace(float x, float y, float width, float height, int32_t page = 0) {
    aHwWordInfo b;
    b.iPage = page;
    b.HwWordtype = 1;
    b.cf = 1;
    b.X = x;
    b.Y = y;
    b.Width = width;
    b.Height = height;
    return b;
}

class BraceMouse : public CaretFixture {
  protected:
    plat::MenuScript menus;  // scripted menus, so a right click shows none

    void SetUp() override {
        CaretFixture::SetUp();
        control->InputState(LpxState);
        settle();
    }

    void setBraces(const std::vector<aHwWordInfo>& braces) {
        doc().HwWordInfo = braces;
        doc().FileInfo.HwWordCount = static_cast<int32_t>(braces.size());
        undo().CurrentHwFocus = -1;
        control->Refresh(LpxRefresh);
    }
    const aHwWordInfo& hw(int32_t k) { return doc().HwWordInfo.at(static_cast<size_t>(k)); }
    int32_t focus() { return undo().CurrentHwFocus; }
    double s() { return doc().PageInfo.nScale; }

    // A client point from a point on a page, in screen pixels from its corner.
    QPoint at(double x, double y, int32_t page = 0) {
        const MyScrollInfo& scroll = doc().ScrollInfo;
        const double pitch = s() * doc().PageHeightPx + scroll.PageSpaceY();
        return {static_cast<int>(std::lround(x + scroll.FristPageScrollX().toDouble() + scroll.PageSpaceX())),
                static_cast<int>(std::lround(y + scroll.FristPageScrollY().toDouble() + scroll.PageSpaceY() +
                                             page * pitch))};
    }
    // The frame round a rectangle on a page, in screen pixels.
    plat::gdi::Rect frame(double left, double top, double right, double bottom, int32_t page = 0) {
        const QPoint a = at(left, top, page);
        const QPoint b = at(right, bottom, page);
        return {a.x(), a.y(), b.x(), b.y()};
    }
    // Scrolls the view down from the document's top.
    void scrollTo(float y) {
        doc().ScrollInfo.ScrollByMouseMove(-1e7f);
        doc().ScrollInfo.ScrollByMouseMove(y);
        control->Refresh(AutoRefresh);
    }
    Qt::CursorShape pointer() { return plat::widgetOf(control->hwnd())->cursor().shape(); }

    // A drag in two moves, so that the travel adds up.
    void drag(QPoint from, QPoint to) {
        press(from);
        dragTo((from + to) / 2);
        dragTo(to);
        release(to);
    }

    // The same with the mouse events Qt delivers to the control's window.
    void mouseEvent(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* window = plat::widgetOf(control->hwnd());
        QMouseEvent event(type, p, window->mapToGlobal(p), button, held, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
    void mouseDrag(QPoint from, QPoint to) {
        mouseEvent(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouseEvent(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        mouseEvent(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouseEvent(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void mouseClick(QPoint p) {
        mouseEvent(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        mouseEvent(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    // Whether ink falls in a rectangle of the window as the user sees it.
    bool inkIn(const plat::gdi::Rect& r) {
        QCoreApplication::processEvents();
        const QImage seen = plat::widgetOf(control->hwnd())->grab().toImage();
        return page_ink::columns(seen, r.left, r.right, r.top, r.bottom).first >= 0;
    }
    // A brace on a page is seen and picked there: drawn in its box once the
    // focus frame is gone, and framed by a click inside it.
    void expectSeenAndPicked(int32_t k) {
        const aHwWordInfo& b = hw(k);
        const plat::gdi::Rect box = frame(b.X, b.Y, b.X + b.Width, b.Y + b.Height, b.iPage);
        ASSERT_GT(box.top, 0);
        ASSERT_LT(box.bottom, doc().ScrollInfo.ClientHeight()) << "scrolled into view";
        mouseClick({box.right + 100, (box.top + box.bottom) / 2});
        ASSERT_EQ(focus(), -1);
        EXPECT_TRUE(inkIn({box.left - 10, box.top, box.right + 10, box.bottom})) << "drawn in its box";
        mouseClick({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        EXPECT_EQ(focus(), k) << "picked where it is drawn";
        EXPECT_EQ(control->view().FocusFrame(), box);
    }
    // Scrolls so that the top of a page shows a little below the window's top.
    void showTopOf(int32_t page) {
        scrollTo(static_cast<float>(page * (s() * doc().PageHeightPx + doc().ScrollInfo.PageSpaceY()) - 100));
    }
};

// A document of several pages: many empty paragraphs after the text.
class BraceMouseOnPages : public BraceMouse {
  protected:
    void SetUp() override {
        BraceMouse::SetUp();
        control->InputState(JpState);
        doc().m_selstart = lastWord();
        for (int k = 0; k < 120; ++k) send(plat::WM_CHAR, 13);
        control->InputState(LpxState);
        ASSERT_GE(doc().PageCount, 3);
        settle();
    }
};

TEST_F(BraceMouse, HandleCodesAndTheirPointerShapes) {
    // left 10, right 20, top 30, bottom 50
    const struct {
        float x, y;
        int16_t code;  // 0: outside, any code not above 0
        int16_t pointer;
    } cases[] = {
        {10, 30, 11, 8},  {15, 30, 12, 7},   {20, 30, 13, 6},  // top corners and edge
        {10, 40, 21, 9},  {15, 40, 22, 5},   {20, 40, 23, 9},  // left edge, inside, right edge
        {10, 50, 31, 6},  {15, 50, 32, 7},   {20, 50, 33, 8},  // bottom corners and edge
        {11, 40, 21, 9},  {19, 40, 22, 5},                     // ties: left + 1 and right - 1
        {15, 31, 12, 7},  {15, 49, 22, 5},                     // the same from the top
        {9, 40, 21, 9},   {21, 51, 33, 8},                     // one unit outside still grabs
        {8.5f, 40, 0, 0}, {15, 51.5f, 0, 0}, {25, 60, 0, 0},
    };
    for (const auto& c : cases) {
        keyboard().EditMousePointer = 3;
        const int16_t code = keyboard().HwHitArea(c.x, c.y, 10, 20, 30, 50);
        if (c.code == 0) {
            EXPECT_LE(code, 0) << c.x << ", " << c.y;
        } else {
            EXPECT_EQ(code, c.code) << c.x << ", " << c.y;
        }
        EXPECT_EQ(keyboard().EditMousePointer, c.pointer) << c.x << ", " << c.y;
    }
}

TEST_F(BraceMouse, AtZoomTwoAPressGrabsWithinTwoPixelsAndTheHoverShapeWithinOne) {
    control->pScale(2);
    setBraces({brace(100, 100, 30, 120)});  // on screen 200 .. 260 by 200 .. 440
    click(at(197, 320));
    EXPECT_EQ(focus(), -1);
    click(at(198, 320));
    EXPECT_EQ(focus(), 0);
    EXPECT_EQ(keyboard().HwHitCode, 21) << "the left edge";
    const struct {
        double x, y;
        Qt::CursorShape shape;
    } hovers[] = {
        {198, 320, Qt::ArrowCursor},   {199, 320, Qt::SizeHorCursor},   {201, 320, Qt::SizeHorCursor},
        {202, 320, Qt::SizeAllCursor}, {200, 200, Qt::SizeFDiagCursor}, {260, 199, Qt::SizeBDiagCursor},
        {230, 441, Qt::SizeVerCursor}, {230, 442, Qt::ArrowCursor},
    };
    for (const auto& h : hovers) {
        hover(at(h.x, h.y));
        EXPECT_EQ(pointer(), h.shape) << h.x << ", " << h.y;
    }
}

// Each handle dragged by (14, -10) screen pixels at zoom 2: its edges move
// by (7, -5) page pixels, as one step that undo takes back.
TEST_F(BraceMouse, DraggingAHandleMovesItsEdgesByTheTravelOverTheZoom) {
    control->pScale(2);
    const aHwWordInfo original = brace(100, 100, 30, 120);
    setBraces({original});
    const struct {
        double x, y;  // on screen: the brace spans 200 .. 260 by 200 .. 440
        float X, Y, Width, Height;
    } cases[] = {
        {230, 320, 107, 95, 30, 120},  // inside: moved
        {200, 200, 107, 95, 23, 125},  {230, 200, 100, 95, 30, 125},  {260, 200, 100, 95, 37, 125},
        {200, 320, 107, 100, 23, 120}, {260, 320, 100, 100, 37, 120}, {200, 440, 107, 100, 23, 115},
        {230, 440, 100, 100, 30, 115}, {260, 440, 100, 100, 37, 115},
    };
    for (const auto& c : cases) {
        const int32_t steps = undo().StepIndex;
        drag(at(c.x, c.y), at(c.x + 14, c.y - 10));
        aHwWordInfo expected = original;
        expected.X = c.X;
        expected.Y = c.Y;
        expected.Width = c.Width;
        expected.Height = c.Height;
        EXPECT_EQ(hw(0), expected) << c.x << ", " << c.y;
        EXPECT_EQ(undo().StepIndex, steps + 1);
        EXPECT_EQ(focus(), 0);
        EXPECT_EQ(control->view().FocusFrame(),
                  frame(c.X * 2, c.Y * 2, (c.X + c.Width) * 2, (c.Y + c.Height) * 2))
            << "the frame stays round the brace";
        send(EM_UNDO, 0);
        EXPECT_EQ(hw(0), original);
        EXPECT_FALSE(control->view().FocusFrame()) << "the redraw takes the frame away";
    }
}

TEST_F(BraceMouse, TheFrameFollowsTheDrag) {
    setBraces({brace(100, 100, 30, 120)});
    press(at(115, 160));
    EXPECT_EQ(control->view().FocusFrame(), frame(100, 100, 130, 220));
    dragTo(at(125, 150));
    EXPECT_EQ(control->view().FocusFrame(), frame(110, 90, 140, 210));
    EXPECT_EQ(hw(0), brace(100, 100, 30, 120)) << "stored only on release";
    release(at(125, 150));
    EXPECT_EQ(hw(0), brace(110, 90, 30, 120));
}

TEST_F(BraceMouse, AClickRecordsNothingAndKeepsTheStoredValuesOffWholePixelsToo) {
    setBraces({brace(100, 100, 30, 120)});
    const int32_t steps = undo().StepIndex;
    click(at(115, 160));
    EXPECT_EQ(focus(), 0);
    EXPECT_EQ(undo().StepIndex, steps);
    EXPECT_EQ(control->view().FocusFrame(), frame(100, 100, 130, 220));
    send(plat::WM_PAINT, 0);
    EXPECT_EQ(control->view().FocusFrame(), frame(100, 100, 130, 220)) << "a paint shows it again";
    // Also with the view scrolled by part of a pixel.
    scrollTo(10.4f);
    ASSERT_NE(std::fmod(doc().ScrollInfo.FristPageScrollY().toDouble(), 1.0), 0.0);
    click(at(115, 160));
    EXPECT_EQ(hw(0), brace(100, 100, 30, 120));
    EXPECT_EQ(undo().StepIndex, steps);
    scrollTo(0);
    // A right click picks the brace for the menu's commands and stores nothing.
    setBraces({brace(100.3f, 99.6f, 30.4f, 120)});
    menus.close();
    click(at(115, 160), Right);
    EXPECT_EQ(focus(), 0);
    EXPECT_EQ(hw(0), brace(100.3f, 99.6f, 30.4f, 120));
    EXPECT_TRUE(control->view().FocusFrame());
    click(at(115, 160));
    EXPECT_EQ(focus(), 0);
    EXPECT_EQ(hw(0), brace(100.3f, 99.6f, 30.4f, 120)) << "as stored, so that undoing a drag gives it back";
    EXPECT_EQ(undo().StepIndex, steps);
}

TEST_F(BraceMouse, OfTwoOverlappingBracesTheFirstIsPicked) {
    setBraces({brace(100, 100, 30, 120), brace(110, 110, 30, 120)});
    click(at(120, 150));
    EXPECT_EQ(focus(), 0);
    click(at(135, 225));
    EXPECT_EQ(focus(), 1);
}

TEST_F(BraceMouse, APressBesideEveryBraceClearsTheFocusAndTheReleaseTheFrame) {
    setBraces({brace(100, 100, 30, 120), brace(300, 100, 30, 120)});
    click(at(115, 160));
    ASSERT_EQ(focus(), 0);
    settle();
    press(at(200, 160));
    EXPECT_EQ(focus(), -1);
    EXPECT_EQ(keyboard().EditMousePointer, 0);
    release(at(200, 160));
    EXPECT_FALSE(control->view().FocusFrame());
    EXPECT_EQ(refreshes, 1);
    // Without a focus a drag moves nothing.
    drag(at(200, 160), at(115, 160));
    EXPECT_EQ(hw(0), brace(100, 100, 30, 120));
    EXPECT_EQ(hw(1), brace(300, 100, 30, 120));
}

TEST_F(BraceMouse, AnEdgeDraggedPastTheOppositeEdgeIsStoredTurnedOver) {
    setBraces({brace(100, 100, 30, 120)});
    drag(at(100, 160), at(150, 160));  // the left edge 20 past the right one
    EXPECT_EQ(hw(0), brace(130, 100, 20, 120));
    EXPECT_EQ(control->view().FocusFrame(), frame(130, 100, 150, 220));
    drag(at(140, 220), at(140, 60));  // the bottom edge 40 above the top one
    EXPECT_EQ(hw(0), brace(130, 60, 20, 40));
    // Its inside can still be grabbed.
    press(at(140, 80));
    EXPECT_EQ(keyboard().HwHitCode, 22);
    release(at(140, 80));
}

TEST_F(BraceMouseOnPages, OnALaterPageABraceIsPickedWhereItIsDrawn) {
    setBraces({brace(100, 100, 30, 120, 0), brace(100, 100, 30, 120, 1)});
    scrollTo(static_cast<float>(doc().PageHeightPx - 50));
    const QPoint inside = at(115, 160, 1);
    ASSERT_GT(inside.y(), 0);
    ASSERT_LT(inside.y(), doc().ScrollInfo.ClientHeight());
    click(inside);
    EXPECT_EQ(focus(), 1);
    EXPECT_EQ(control->view().FocusFrame(), frame(100, 100, 130, 220, 1));
    hover(at(100, 160, 1));
    EXPECT_EQ(pointer(), Qt::SizeHorCursor);
    // The same place on the page above is not the brace's.
    hover(at(100, 160, 0));
    EXPECT_EQ(pointer(), Qt::ArrowCursor);
}

// The pointer's travel counts on the brace's own page: over the next page,
// where the dropped brace then lies, and while the view scrolls under a
// pointer held past the window's edge.
TEST_F(BraceMouseOnPages, ADragMovesTheBraceWithThePointerAcrossPagesAndScrolling) {
    const float nearBottom = static_cast<float>(doc().PageHeightPx) - 150;
    setBraces({brace(100, nearBottom, 30, 120)});
    scrollTo(static_cast<float>(doc().PageHeightPx) - 300);
    const QPoint into = at(115, nearBottom + 260);  // into the next page
    ASSERT_EQ(doc().ScrollInfo.MousePageY(into.x(), into.y()), 1);
    ASSERT_LT(into.y(), doc().ScrollInfo.ClientHeight());
    drag(at(115, nearBottom + 60), into);
    EXPECT_EQ(hw(0).iPage, 1) << "the page its top was dropped on";
    EXPECT_EQ(control->view().FocusFrame(), frame(100, nearBottom + 200, 130, nearBottom + 320))
        << "framed where it was dropped";
    EXPECT_EQ(hw(0).Height, 120);

    setBraces({brace(100, 100, 30, 120)});
    scrollTo(0);
    const int32_t height = doc().ScrollInfo.ClientHeight();
    press(at(115, 160));
    const QPoint past(at(115, 160).x(), height + 15);  // scrolls 3 pixels a move
    {
        plat::KeyStateOverride hold({plat::VK_LBUTTON});
        dragTo(past);
        dragTo(past);
    }
    release(past);
    const double scrolled = -doc().ScrollInfo.FristPageScrollY().toDouble();
    ASSERT_EQ(scrolled, 6);
    const double pointerOnPage = past.y() - doc().ScrollInfo.PageSpaceY() + scrolled;
    EXPECT_EQ(hw(0).Y, 100 + (pointerOnPage - 160));
}

// What a user does when the braced lines have moved to the next page: the
// brace dragged down past its page's foot onto the next page stays where it
// was dropped, drawn and picked there, and so it is once saved and reopened.
TEST_F(BraceMouseOnPages, ABraceDraggedOntoTheNextPageIsSeenAndPickedThereAlsoWhenReopened) {
    const float nearFoot = static_cast<float>(doc().PageHeightPx) - 200;
    setBraces({brace(300, nearFoot, 30, 120)});
    scrollTo(nearFoot - 100);
    const QPoint grab = at(315, nearFoot + 60);
    const QPoint drop = at(315, nearFoot + 60 + 300, 0);
    ASSERT_EQ(doc().ScrollInfo.MousePageY(drop.x(), drop.y()), 1);
    mouseDrag(grab, drop);
    EXPECT_EQ(hw(0).iPage, 1);
    expectSeenAndPicked(0);
    const aHwWordInfo dropped = hw(0);
    send(EM_UNDO, 0);
    EXPECT_EQ(hw(0), brace(300, nearFoot, 30, 120)) << "one step, which undo takes back";
    send(EM_REDO, 0);
    EXPECT_EQ(hw(0), dropped);

    QTemporaryDir dir;
    for (const char16_t* ending : {u".JpRtf", u".JpDoc"}) {
        const std::u16string file = dir.path().toStdU16String() + u"/braced" + ending;
        ASSERT_TRUE(control->SaveFile(file, hostWindow));
        control->FileName(file);
        settle();
        ASSERT_EQ(doc().FileInfo.HwWordCount, 1);
        EXPECT_EQ(hw(0), dropped);
        showTopOf(1);
        expectSeenAndPicked(0);
    }
}

// Braces that an older version left off their pages open on a page: where
// the top lay as the pages stand on screen, or at the edge of the pages. A
// brace that shows in part keeps its place.
TEST_F(BraceMouseOnPages, ABraceStoredOffItsPageOpensOnAPage) {
    const float height = static_cast<float>(doc().PageHeightPx),
                width = static_cast<float>(doc().PageWidthPx);
    const float gap = static_cast<float>(doc().ScrollInfo.PageSpaceY());
    const int32_t last = doc().PageCount - 1;
    const struct {
        const char* what;
        aHwWordInfo stored, opened;
    } cases[] = {
        {"past the foot", brace(300, height + gap + 60, 30, 120), brace(300, 60, 30, 120, 1)},
        {"in the gap below", brace(300, height + gap / 2, 30, 120), brace(300, 0, 30, 120, 1)},
        {"above a later page's top", brace(300, -gap - 200, 30, 120, 2),
         brace(300, height - 200, 30, 120, 1)},
        {"above the first page", brace(300, -300, 30, 120), brace(300, 0, 30, 120)},
        {"past the last page", brace(300, 3 * height, 30, 120, last),
         brace(300, height - 120, 30, 120, last)},
        {"beside the left edge", brace(-50, 200, 30, 120), brace(0, 200, 30, 120)},
        {"beside the right edge", brace(width + 5, 200, 30, 120), brace(width - 30, 200, 30, 120)},
        {"turned over, past the foot", brace(330, height + gap + 180, -30, -120),
         brace(330, 180, -30, -120, 1)},
        {"in part over the left edge", brace(-20, 200, 30, 120), brace(-20, 200, 30, 120)},
        {"in part over the foot", brace(300, height - 60, 30, 120), brace(300, height - 60, 30, 120)},
    };
    QTemporaryDir dir;
    const std::u16string file = dir.path().toStdU16String() + u"/stored.JpRtf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBraces({c.stored});
        ASSERT_TRUE(control->SaveFile(file, hostWindow));
        control->FileName(file);
        settle();
        EXPECT_EQ(hw(0), c.opened);
        EXPECT_FALSE(control->Modified());
    }
    // Reached by the mouse on the page it opened on.
    setBraces({brace(300, height + gap + 60, 30, 120)});
    ASSERT_TRUE(control->SaveFile(file, hostWindow));
    control->FileName(file);
    settle();
    showTopOf(1);
    expectSeenAndPicked(0);
}

// A brace stored for a page past the song's end, as a song made where it ran
// to more pages holds, is drawn and picked on the last page: a click keeps it
// as stored, and a drag puts it on that page where it is dropped, as one step.
TEST_F(BraceMouseOnPages, ABracePastTheLastPageIsDrawnPickedAndMovedOnIt) {
    const int32_t last = doc().PageCount - 1;
    const aHwWordInfo stored = brace(300, 200, 30, 120, 1000000);
    setBraces({stored});
    showTopOf(last);
    EXPECT_TRUE(inkIn(frame(290 * s(), 200 * s(), 340 * s(), 320 * s(), last))) << "drawn on the last page";
    const int32_t steps = undo().StepIndex;
    const QPoint inside = at(315 * s(), 260 * s(), last);
    mouseClick(inside);
    EXPECT_EQ(focus(), 0);
    EXPECT_EQ(hw(0), stored) << "a click keeps it as stored";
    EXPECT_EQ(undo().StepIndex, steps);
    mouseDrag(inside, inside + QPoint(0, 40));
    EXPECT_EQ(hw(0), brace(300, static_cast<float>(200 + 40 / s()), 30, 120, last));
    send(EM_UNDO, 0);
    EXPECT_EQ(hw(0), stored);
}

}  // namespace
