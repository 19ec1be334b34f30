// The mouse over the text: the hit test, clicks in the text and the margin,
// selecting by dragging, dragging words to another place, the pointer on the
// caret word, and scrolling while dragging past the window's edge.
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <optional>

#include "editor/document/mark_slots.h"
#include "editor/support/caret_fixture.h"
#include "platform/window/menu_script.h"

namespace {

// Turns the laid-out positions of words and lines into client pixels, so that the tests aim
// presses, moves and releases at words instead of fixed coordinates. Layout positions times the
// page scale give pixels on the first page, and adding the page's scrolled origin gives the client
// point. Everything is read from the document at the time of the call, so a point computed before
// a zoom, a scroll or an edit is stale afterwards. The tests send the gesture through the fixture
// and then check the selection, the text and the reported events.
class Mouse : public CaretFixture {
  protected:
    double s() { return doc().PageInfo.nScale; }
    double originX() {
        return doc().ScrollInfo.FristPageScrollX().toDouble() + doc().ScrollInfo.PageSpaceX();
    }
    double originY() {
        return doc().ScrollInfo.FristPageScrollY().toDouble() + doc().ScrollInfo.PageSpaceY();
    }
    // A client point from a point on the first page, in screen pixels.
    QPoint client(double x, double y) {
        // Rounding moves a point by up to half a pixel, which is too coarse for the bands one
        // pixel wide in the hit test; pixelIn finds those.
        return {static_cast<int>(std::lround(x + originX())), static_cast<int>(std::lround(y + originY()))};
    }
    double centre(int32_t k) { return (word(k).Left + word(k).Right) / 2 * s(); }
    double lineMiddle(int32_t l) { return (line(l).Top + line(l).Bottom) / 2 * s(); }
    // Where a click puts the caret before word k (not a line's first word).
    QPoint before(int32_t k) {
        // The point halfway between two neighbouring centres lies past the middle of word k - 1
        // and short of the middle of word k. For a line's first word, k - 1 would be on the line
        // above and the average would mean nothing.
        return client((centre(k - 1) + centre(k)) / 2, lineMiddle(LineOfWord(doc(), k)));
    }
    QPoint inWord(int32_t k) { return client(centre(k), (word(k).Top + word(k).Bottom) / 2 * s()); }

    // Drags from one point to another with the left button.
    void drag(QPoint from, QPoint to) {
        press(from);
        dragTo(to);
        release(to);
    }
    // Start of the wrapped middle line, whose text begins "abcdefghij"; L() + 2 is therefore the
    // "c".
    int32_t L() { return line(1).Start; }
};

// The first integer client coordinate whose page coordinate lies strictly
// between lo and hi; none when the band holds no whole pixel.
std::optional<int> pixelIn(double lo, double hi, double origin) {
    // The search starts one pixel early and ends one late, and the strict comparison decides. For
    // lo 10, hi 11 and origin 0.5 it tries 9 to 13 and returns 11, which is 10.5 on the page; with
    // origin 0 both 10 and 11 lie on a border, so there is none.
    for (int p = static_cast<int>(std::floor(lo + origin)) - 1;
         p <= static_cast<int>(std::ceil(hi + origin)) + 1; ++p)
        if (p - origin > lo && p - origin < hi) return p;
    return std::nullopt;
}

TEST_F(Mouse, HitTestAtTwoZooms) {
    for (float zoom : {1.0f, 1.5f}) {
        control->pScale(zoom);
        const int32_t e0 = line(0).Start + line(0).Length - 1;
        const int32_t e1 = line(1).Start + line(1).Length - 1;
        const double margin = s() * doc().WriteLeftPx;
        const double top = line(0).Top * s();
        const double bottom = line(2).Bottom * s();
        const double pageH = s() * doc().PageHeightPx;
        const double pageW = s() * doc().PageWidthPx;
        struct Case {
            const char* name;
            QPoint at;
            int32_t area, word, line;
            int16_t atLineEnd;  // -1: not looked at
        };
        std::vector<Case> cases = {
            {"left margin", client(margin / 2, lineMiddle(1)), inLborder, L(), 1, -1},
            {"top margin", QPoint(before(3).x(), client(0, (top - 1) / 2).y()), inEdit, 3, 0, -1},
            {"below the last line",
             QPoint(before(line(2).Start + 3).x(), client(0, (bottom + 1 + pageH) / 2).y()), inEdit,
             line(2).Start + 3, 2, -1},
            {"below the page", client(margin + 5, pageH + doc().ScrollInfo.PageSpaceY() / 2.0),
             NameLessborder, 0, 0, -1},
            {"right of a line with a mark", client((centre(e0) + pageW) / 2, lineMiddle(0)), inEdit, e0, 0,
             VbFalse},
            {"right of a wrapped line", client((centre(e1) + pageW) / 2, lineMiddle(1)), inEdit, e1 + 1, 1,
             VbTrue},
            {"right of the page", client(pageW + 3, lineMiddle(1)), NameLessborder, 0, 1, -1},
        };
        // The bands are at most one pixel wide, and at some zooms no whole pixel falls strictly
        // inside; the case is then left out.
        if (auto y = pixelIn(top - 1, top, originY()))
            cases.push_back(
                {"band above the first line", QPoint(before(3).x(), *y), NameLessborder, 0, 0, -1});
        if (auto y = pixelIn(bottom, bottom + 1, originY()))
            cases.push_back(
                {"band below the last line", QPoint(before(3).x(), *y), NameLessborder, 0, 0, -1});
        if (auto x = pixelIn(margin - 1, margin, originX()))
            cases.push_back(
                {"band beside the margin", QPoint(*x, before(L() + 3).y()), NameLessborder, 0, 1, -1});
        for (const Case& c : cases) {
            // A marker value, so that a flag left over from the case before cannot pass for one
            // set by this hit.
            doc().CaretAtLineEnd = 7;
            const aMouseHit hit = keyboard().HitTest(Left, 0, c.at.x(), c.at.y());
            EXPECT_EQ(hit.HitArea, c.area) << c.name << " at zoom " << zoom;
            EXPECT_EQ(hit.HitWord, c.word) << c.name << " at zoom " << zoom;
            EXPECT_EQ(hit.HitLine, c.line) << c.name << " at zoom " << zoom;
            if (c.atLineEnd >= 0) {
                EXPECT_EQ(doc().CaretAtLineEnd, c.atLineEnd) << c.name;
            }
        }
    }
}

TEST_F(Mouse, ClicksPlaceTheCaretAndTheMarginSelectsLines) {
    click(before(L() + 4));
    EXPECT_EQ(doc().m_selstart, L() + 4);
    EXPECT_EQ(doc().m_sellength, 0);
    EXPECT_EQ(doc().CurrentLine, 1);
    EXPECT_EQ(doc().CaretKeepX, xOf(L() + 4));
    EXPECT_EQ(events, "DSU");
    const QPoint margin = client(s() * doc().WriteLeftPx / 2, lineMiddle(2));
    click(margin);
    EXPECT_EQ(doc().m_selstart, line(2).Start);
    EXPECT_EQ(doc().m_sellength, line(2).Length - 1) << "never the document's last word";
    click(client(s() * doc().WriteLeftPx / 2, lineMiddle(1)));
    // The middle line is selected whole, its last word included, because only the document's last
    // word is held back.
    EXPECT_EQ(doc().m_sellength, line(1).Length);
    plat::MenuScript menu;  // the right button's release opens the context menu
    menu.close();
    // The right button in the same margin puts an empty caret at the line's start where the left
    // button selected the line.
    click(margin, Right);
    EXPECT_EQ(doc().m_selstart, line(2).Start);
    EXPECT_EQ(doc().m_sellength, 0);
}

TEST_F(Mouse, ADragToAnEarlierWordEndsNormalised) {
    drag(before(L() + 9), before(L() + 3));
    // Selections made leftward can have a negative length. After the release the start is the
    // lower word and the length is positive, here 9 - 3 = 6.
    EXPECT_EQ(doc().m_selstart, L() + 3);
    EXPECT_EQ(doc().m_sellength, 6);
    EXPECT_FALSE(keyboard().MouseSelecting);
}

// Nearly everything selected with a drag, then deleted: the caret keeps its
// word, and the status bar shows the empty selection.
TEST_F(Mouse, DeletingADraggedSelectionShowsWhatIsLeft) {
    drag(before(lastWord()), before(1));
    QCoreApplication::processEvents();
    ASSERT_FALSE(received.empty());
    // Words 1 up to the one before the last are selected, lastWord() - 1 of them, so the deletion
    // leaves word 0 and the final mark.
    ASSERT_EQ(received.back().SelLength, lastWord() - 1);
    settle();
    send(plat::WM_CLEAR, 0);
    ASSERT_EQ(text(), u"写|");
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].SelStart, 1);
    EXPECT_EQ(received[0].SelLength, 0);
    EXPECT_EQ(received[0].CurrentLine, 0);
    EXPECT_EQ(received[0].PageCount, 1);
}

TEST_F(Mouse, DroppedWordsMoveAsOneStepAndStaySelected) {
    const std::u16string original = text();
    const int32_t steps = undo().StepIndex;
    // After the selection: "cd" goes before "i".
    select(L() + 2, 2);
    // The press falls between "c" and "d", inside the selection, so it picks the words up instead
    // of starting a new selection.
    press(before(L() + 3));
    const QPoint to = before(L() + 8);
    dragTo(to);
    // A small dotted frame follows the pointer until the drop.
    const plat::gdi::Rect frame{to.x() + 10, to.y() + 10, to.x() + 18, to.y() + 18};
    EXPECT_EQ(control->view().FocusFrame(), frame);
    release(to);
    EXPECT_FALSE(control->view().FocusFrame());
    EXPECT_EQ(text().substr(static_cast<size_t>(L()), 10), u"abefghcdij");
    // The drop was before word L() + 8, but the two moved words no longer stand in front of it, so
    // they begin at L() + 8 - 2.
    EXPECT_EQ(doc().m_selstart, L() + 6);
    EXPECT_EQ(doc().m_sellength, 2);
    EXPECT_EQ(undo().StepIndex, steps + 1);
    // Before it: they go to the line's start.
    drag(before(L() + 7), client((s() * doc().WriteLeftPx + centre(L())) / 2, lineMiddle(1)));
    // The drop point was halfway between the margin and the first word's centre, as before()
    // cannot aim at a line's first word. Moving towards the start needs no correction: the words
    // begin exactly where they were dropped.
    EXPECT_EQ(text().substr(static_cast<size_t>(L()), 10), u"cdabefghij");
    EXPECT_EQ(doc().m_selstart, L());
    EXPECT_EQ(doc().m_sellength, 2);
    // Each drop is one step, so two undos bring back the original text.
    undo().UserUndo();
    undo().UserUndo();
    EXPECT_EQ(text(), original);
}

TEST_F(Mouse, DroppingInsideOrJustAfterTheSelectionIsAClick) {
    const std::u16string original = text();
    // L() + 3 is between the two selected words and L() + 4 directly behind them. Moving them to
    // either place would change nothing, so the caret goes there and the selection is dropped.
    for (int32_t drop : {L() + 3, L() + 4}) {
        select(L() + 2, 2);
        drag(before(L() + 3), before(drop));
        EXPECT_EQ(text(), original);
        EXPECT_EQ(doc().m_selstart, drop);
        EXPECT_EQ(doc().m_sellength, 0);
        EXPECT_FALSE(keyboard().MouseDragging);
    }
}

TEST_F(Mouse, DroppingIntoAGraceNoteGroupBeeps) {
    // Two neighbouring words form the group, and the drop before L() + 11 would land between them
    // and split it.
    for (int32_t k : {L() + 10, L() + 11})
        doc().WordInfo[static_cast<size_t>(k)].ExtralWordInfo[0].IndexType = GraceMark;
    const std::u16string original = text();
    select(L() + 2, 2);
    const int beeps = plat::beepCount();
    drag(before(L() + 3), before(L() + 11));
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    EXPECT_EQ(text(), original);
    EXPECT_FALSE(keyboard().MouseDragging);
}

TEST_F(Mouse, ALeftwardSelectionIsNeverHit) {
    // The selection covers L() + 3 to L() + 7, and the press is inside it, yet a negative length
    // does not count as a hit: a new selection starts there.
    select(L() + 8, -5);
    press(before(L() + 5));
    EXPECT_TRUE(keyboard().MouseSelecting);
    EXPECT_FALSE(keyboard().MouseDragging);
    EXPECT_EQ(doc().m_selstart, L() + 5);
    EXPECT_EQ(doc().m_sellength, 0);
}

// A flag left by a release outside the pages does not turn a later drag of
// the selection into an extension of it.
TEST_F(Mouse, APressStartsFromACleanState) {
    press(before(L() + 1));
    dragTo(client(-20, lineMiddle(1)));
    release(client(-20, lineMiddle(1)));
    // Makes sure the flag really is left set; without it the drag below would prove nothing.
    ASSERT_TRUE(keyboard().MouseSelecting);
    select(L() + 2, 2);
    drag(before(L() + 3), before(L() + 8));
    // The words moved; had the old flag still held, the drag would have selected and left the text
    // as it was.
    EXPECT_EQ(text().substr(static_cast<size_t>(L()), 10), u"abefghcdij");
}

TEST_F(Mouse, OnWordIsSentOnEnteringAndLeavingTheCaretWord) {
    select(L() + 5, 0);
    hover(inWord(L() + 5));
    // One pixel further on is still the same word, so this move sends nothing new.
    hover(inWord(L() + 5) + QPoint(1, 0));
    hover(inWord(L() + 9));
    EXPECT_EQ(onWord, (std::vector<plat::WParam>{1, 0}));
    auto hideShow = [&] {
        std::string ops;
        for (const plat::CaretCall& call : caret.calls()) {
            if (call.op == plat::CaretCall::Hide) ops += 'H';
            if (call.op == plat::CaretCall::Show) ops += 'S';
        }
        return ops;
    };
    EXPECT_EQ(hideShow(), "HS");
    EXPECT_EQ(plat::widgetOf(control->hwnd())->cursor().shape(), Qt::IBeamCursor) << "over the text";
    // With a selection the caret is neither hidden nor shown.
    settle();
    select(L() + 5, 2);
    hover(inWord(L() + 5));
    hover(inWord(L() + 9));
    EXPECT_EQ(onWord, (std::vector<plat::WParam>{1, 0}));
    EXPECT_EQ(hideShow(), "");
}

TEST_F(Mouse, NothingHappensBeforeTheDocumentIsReady) {
    const int32_t caretBefore = doc().m_selstart;
    doc().DocReady = VbFalse;
    click(before(L() + 4));
    hover(inWord(caretBefore));
    doc().DocReady = VbTrue;
    EXPECT_EQ(doc().m_selstart, caretBefore);
    EXPECT_EQ(events, "");
    EXPECT_TRUE(onWord.empty());
}

TEST_F(Mouse, ACtrlClickRaisesTheEventsAndMovesNoCaret) {
    select(3, 0);
    // Held until the end of the test, so both the press and the release see Ctrl. The events are
    // those of a plain click; only the caret and the report to the host stay away.
    plat::KeyStateOverride hold({plat::VK_CONTROL});
    click(before(L() + 4));
    EXPECT_EQ(doc().m_selstart, 3);
    EXPECT_EQ(events, "DSU");
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
}

TEST_F(Mouse, DragScrollingStepsByTheDistancePastTheEdge) {
    // Scrolls away from the top first, so that the upward steps have somewhere to go.
    doc().ScrollInfo.ScrollByMouseMove(200);
    const int32_t height = doc().ScrollInfo.ClientHeight();
    const struct {
        int y;
        double step;
    } cases[] = {{-9, -2}, {0, -0.2}, {height / 2, 0}, {height + 15, 3}};
    plat::KeyStateOverride hold({plat::VK_LBUTTON});
    for (const auto& c : cases) {
        const double before = doc().ScrollInfo.FristPageScrollY().toDouble();
        mouse(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, QPoint(100, c.y));
        EXPECT_NEAR(before - doc().ScrollInfo.FristPageScrollY().toDouble(), c.step, 1e-4) << c.y;
    }
    // With another button held as well, nothing scrolls.
    plat::KeyStateOverride both({plat::VK_LBUTTON, plat::VK_RBUTTON});
    const double before = doc().ScrollInfo.FristPageScrollY().toDouble();
    // The message itself names only the left button, so the second one is noticed through the key
    // state. With the left button alone this point would scroll by (-50 - 1) / 5 = -10.2.
    mouse(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, QPoint(100, -50));
    EXPECT_EQ(doc().ScrollInfo.FristPageScrollY().toDouble(), before);
}

}  // namespace
