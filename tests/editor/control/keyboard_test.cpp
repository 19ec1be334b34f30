// The navigation keys with and without Shift and Ctrl, the style toggles and
// the Ctrl steps on key release, on a document whose middle line wraps.
#include <QKeyEvent>

#include "editor/support/caret_fixture.h"

namespace {

using plat::VK_CONTROL;
using plat::VK_SHIFT;

// Qt keeps the modifiers of the last key press sent to a widget as the
// keyboard's state: a plain press elsewhere lets go of them again.
class QtKeysLetGo {
  public:
    explicit QtKeysLetGo(QWidget& elsewhere) : elsewhere_(elsewhere) {}
    ~QtKeysLetGo() {
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
        QCoreApplication::sendEvent(&elsewhere_, &plain);
    }
    QtKeysLetGo(const QtKeysLetGo&) = delete;
    QtKeysLetGo& operator=(const QtKeysLetGo&) = delete;

  private:
    QWidget& elsewhere_;
};

class Keyboard : public CaretFixture {
  protected:
    void SetUp() override {
        CaretFixture::SetUp();
        ASSERT_EQ(doc().LineCount, 3);
        ASSERT_EQ(line(0).LineIsCtl, VbTrue);
        ASSERT_EQ(line(1).LineIsCtl, VbFalse) << "the middle line wraps";
        ASSERT_EQ(line(2).LineIsCtl, VbTrue);
    }
    void caretAt(int32_t word) {
        select(word, 0);
        doc().CaretKeepX = xOf(word);
        doc().CaretAtLineEnd = VbFalse;
    }
};

TEST_F(Keyboard, EndOnAWrappedLineThenUpStepsBackFirst) {
    caretAt(line(1).Start + 3);
    key(plat::VK_END);
    EXPECT_EQ(doc().m_selstart, line(2).Start);
    EXPECT_EQ(doc().CaretAtLineEnd, VbTrue);
    EXPECT_EQ(doc().CurrentLine, 1);
    const int32_t lastOfLine = line(2).Start - 1;
    EXPECT_EQ(doc().CaretKeepX, xOf(lastOfLine));
    key(plat::VK_UP);
    EXPECT_EQ(doc().CaretAtLineEnd, VbFalse);
    EXPECT_EQ(doc().CurrentLine, 0);
    EXPECT_EQ(doc().m_selstart, WordAtX(doc(), 0, xOf(lastOfLine)));
    // End on a line with a paragraph mark stops before the mark.
    key(plat::VK_END);
    EXPECT_EQ(doc().m_selstart, line(1).Start - 1);
    EXPECT_EQ(doc().CaretAtLineEnd, VbFalse);
    key(plat::VK_HOME);
    EXPECT_EQ(doc().m_selstart, 0);
}

TEST_F(Keyboard, DownAndUpKeepTheColumnAcrossAShorterLine) {
    const int32_t start = line(1).Start + 40;
    ASSERT_GT(word(start).Left, word(line(1).Start - 1).Right) << "beyond the first line's end";
    caretAt(start);
    doc().CurrentLine = 1;
    key(plat::VK_UP);
    EXPECT_EQ(doc().m_selstart, line(0).Start + line(0).Length - 1);
    key(plat::VK_DOWN);
    EXPECT_EQ(doc().m_selstart, start);
    EXPECT_EQ(doc().CaretKeepX, xOf(start));
}

// Redo puts the caret back after the redone words, and Down goes on from
// the line it stands on there.
TEST_F(Keyboard, DownAfterUndoUndoRedoRedoMovesDown) {
    caretAt(2);
    send(plat::WM_CHAR, 'p');
    const int32_t typed = line(1).Start + 5;
    caretAt(typed);
    send(plat::WM_CHAR, 'q');
    for (uint32_t step : {EM_UNDO, EM_UNDO, EM_REDO, EM_REDO}) send(step, 0);
    // Redo selects the typed letter again.
    ASSERT_EQ(doc().m_selstart, typed);
    ASSERT_EQ(doc().m_sellength, 1);
    key(plat::VK_DOWN);
    EXPECT_EQ(LineOfWord(doc(), doc().m_selstart), 2);
    key(plat::VK_UP, {VK_SHIFT});
    EXPECT_EQ(LineOfWord(doc(), doc().m_selstart + doc().m_sellength), 1) << "selects up from line 2";
}

TEST_F(Keyboard, MovesAtTheDocumentsEnds) {
    const struct {
        int32_t caret;
        int vk;
        int32_t after;
        bool refreshed;  // a key that does nothing at all neither refreshes nor reports
    } cases[] = {
        {0, plat::VK_LEFT, 0, true},    {0, plat::VK_UP, 0, false},     {-2, plat::VK_RIGHT, -1, true},
        {-1, plat::VK_RIGHT, -1, true}, {-1, plat::VK_DOWN, -1, false},
    };
    for (const auto& c : cases) {
        const int32_t at = c.caret < 0 ? doc().FileInfo.WordCount + c.caret : c.caret;
        caretAt(at);
        doc().CurrentLine = LineOfWord(doc(), at);
        doc().CaretKeepX = 77;
        settle();
        key(c.vk);
        const int32_t after = c.after < 0 ? doc().FileInfo.WordCount + c.after : c.after;
        EXPECT_EQ(doc().m_selstart, after) << c.vk << " at " << at;
        EXPECT_EQ(refreshes > 0, c.refreshed) << c.vk << " at " << at;
        if (!c.refreshed) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(received.empty()) << c.vk << " at " << at;
            EXPECT_EQ(doc().CaretKeepX, 77);
        }
    }
}

TEST_F(Keyboard, PageDownScrollsAndLeavesTheSelection) {
    select(3, 4);
    const plat::Currency top = doc().ScrollInfo.FristPageScrollY();
    key(plat::VK_NEXT);
    EXPECT_LT(doc().ScrollInfo.FristPageScrollY(), top);
    EXPECT_EQ(doc().m_selstart, 3);
    EXPECT_EQ(doc().m_sellength, 4);
    key(plat::VK_PRIOR);
    EXPECT_EQ(doc().ScrollInfo.FristPageScrollY(), top);
}

TEST_F(Keyboard, ShiftEndThenShiftHomeOnOneLine) {
    const int32_t anchor = line(1).Start + 5;
    caretAt(anchor);
    doc().CurrentLine = 1;
    key(plat::VK_END, {VK_SHIFT});
    EXPECT_EQ(doc().m_sellength, line(2).Start - anchor);
    key(plat::VK_HOME, {VK_SHIFT});
    EXPECT_EQ(doc().m_selstart, anchor);
    EXPECT_EQ(doc().m_sellength, -5);
}

TEST_F(Keyboard, ShiftLeftStopsAtTheFirstWord) {
    caretAt(2);
    for (int k = 0; k < 2; ++k) key(plat::VK_LEFT, {VK_SHIFT});
    EXPECT_EQ(doc().m_sellength, -2);
    settle();
    for (int k = 0; k < 2; ++k) key(plat::VK_LEFT, {VK_SHIFT});
    EXPECT_EQ(doc().m_sellength, -2);
    EXPECT_EQ(refreshes, 0) << "presses at word 0 do nothing";
}

TEST_F(Keyboard, ShiftKeysTakeTheLastWordOnlyWithEnd) {
    const int32_t anchor = lastWord() - 2;
    for (int vk : {plat::VK_RIGHT, plat::VK_DOWN}) {
        caretAt(anchor);
        for (int k = 0; k < 4; ++k) key(vk, {VK_SHIFT});
        EXPECT_EQ(doc().m_sellength, 2) << vk;
    }
    // From the line above, Shift+Down lands on the last line short of its end.
    caretAt(line(2).Start - 1);
    doc().CaretKeepX = 32000;
    doc().CurrentLine = 1;
    key(plat::VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(doc().m_selstart + doc().m_sellength, lastWord());
    caretAt(anchor);
    key(plat::VK_END, {VK_SHIFT});
    EXPECT_EQ(doc().m_sellength, 3);
    // Ctrl+Shift+End also stops before the last word; Ctrl+Shift+Home goes to 0.
    caretAt(5);
    key(plat::VK_END, {VK_SHIFT, VK_CONTROL});
    EXPECT_EQ(doc().m_selstart + doc().m_sellength, lastWord());
    EXPECT_EQ(doc().CurrentLine, 2);
    key(plat::VK_HOME, {VK_SHIFT, VK_CONTROL});
    EXPECT_EQ(doc().m_sellength, -5);
    EXPECT_EQ(doc().CurrentLine, 0);
}

TEST_F(Keyboard, CtrlHomeAndEndThenVerticalMoves) {
    caretAt(20);
    key(plat::VK_HOME, {VK_CONTROL});
    EXPECT_EQ(doc().m_selstart, 0);
    key(plat::VK_DOWN);
    EXPECT_EQ(doc().CurrentLine, 1);
    EXPECT_EQ(doc().m_selstart, line(1).Start);
    key(plat::VK_END, {VK_CONTROL});
    EXPECT_EQ(doc().m_selstart, lastWord());
    key(plat::VK_UP);
    EXPECT_EQ(doc().CurrentLine, 1);
    EXPECT_EQ(LineOfWord(doc(), doc().m_selstart), 1);
}

TEST_F(Keyboard, CtrlBMakesAllBoldThenNoneOneStepEach) {
    undo().SetBold(line(1).Start + 1, 1, true);
    select(line(1).Start, 4);
    const int32_t steps = undo().StepIndex;
    auto boldCount = [&] {
        int n = 0;
        for (int32_t k = line(1).Start; k < line(1).Start + 4; ++k) n += undo().Bold(k, 1) ? 1 : 0;
        return n;
    };
    key('B', {VK_CONTROL});
    EXPECT_EQ(boldCount(), 4);
    key('B', {VK_CONTROL});
    EXPECT_EQ(boldCount(), 0);
    EXPECT_EQ(undo().StepIndex, steps + 2);
    // Without a selection the step is empty.
    const std::u16string before = text();
    select(3, 0);
    key('B', {VK_CONTROL});
    EXPECT_EQ(undo().StepIndex, steps + 3);
    EXPECT_EQ(text(), before);
    EXPECT_FALSE(undo().Bold(3, 1));
    // Italic, underline and strike-out toggle the same way.
    select(0, 2);
    for (int k : {'I', 'U', 'K'}) key(k, {VK_CONTROL});
    EXPECT_TRUE(undo().Italic(0, 2));
    EXPECT_TRUE(undo().Underline(0, 2));
    EXPECT_TRUE(undo().StrikeOut(0, 2));
}

TEST_F(Keyboard, CtrlUpWithoutSelectionLowersSpacingBeforeWithoutLimit) {
    caretAt(line(1).Start + 2);
    const int32_t before = undo().SelSpacingBefore(doc().m_selstart, 0);
    for (int k = 0; k < 3; ++k) key(plat::VK_UP, {VK_CONTROL});
    EXPECT_EQ(undo().SelSpacingBefore(doc().m_selstart, 0), before - 3);
    for (int k = 0; k < before + 5; ++k) key(plat::VK_UP, {VK_CONTROL});
    EXPECT_EQ(undo().SelSpacingBefore(doc().m_selstart, 0), -8);
    key(plat::VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(undo().SelSpacingBefore(doc().m_selstart, 0), -7);
}

TEST_F(Keyboard, CtrlUpRaisesASharedRaiseAndRefusesMixedOnes) {
    select(4, 3);
    key(plat::VK_UP, {VK_CONTROL});
    key(plat::VK_UP, {VK_CONTROL});
    for (int32_t k = 4; k < 7; ++k) EXPECT_EQ(word(k).UpSpace, 2) << k;
    key(plat::VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(word(4).UpSpace, 1);
    // Mixed raises: a beep, and nothing changes.
    select(6, 3);
    const int beeps = plat::beepCount();
    settle();
    key(plat::VK_UP, {VK_CONTROL});
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    EXPECT_EQ(word(6).UpSpace, 1);
    EXPECT_EQ(word(7).UpSpace, 0);
    EXPECT_EQ(refreshes, 0);
}

// Through the widget: an auto-repeating Ctrl+Right sends further key-downs
// only, so the spacing steps once on the final release.
TEST_F(Keyboard, AHeldCtrlRightStepsOnce) {
    select(4, 2);
    const int16_t space = word(4).WdSpace;
    QWidget* area = plat::widgetOf(control->hwnd());
    plat::KeyStateOverride hold({VK_CONTROL});
    QtKeysLetGo letGo(host);
    const bool repeats[] = {false, true, true};
    for (bool repeat : repeats) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier, {}, repeat);
        QCoreApplication::sendEvent(area, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier, {}, true);
        QCoreApplication::sendEvent(area, &release);
    }
    EXPECT_EQ(word(4).WdSpace, space);
    QKeyEvent last(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier, {}, false);
    QCoreApplication::sendEvent(area, &last);
    EXPECT_EQ(word(4).WdSpace, space + 1);
    EXPECT_EQ(word(5).WdSpace, space + 1);
    EXPECT_EQ(word(6).WdSpace, space);
}

// Keys are read as they were pressed, though by the time the editor handles
// them a fast typist has let go of Shift or Ctrl, or pressed the next one.
TEST_F(Keyboard, KeysAreReadAsPressedWhateverIsHeldWhenHandled) {
    QWidget* area = plat::widgetOf(control->hwnd());
    QtKeysLetGo letGo(host);
    // A key pressed and let go with the modifiers; the keyboard holds heldNow
    // when the editor handles it.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, std::initializer_list<int> heldNow) {
        const plat::KeyStateOverride now(heldNow);
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers);
            QCoreApplication::sendEvent(area, &event);
        }
        QCoreApplication::processEvents();
    };
    const int32_t start = line(1).Start + 3;
    caretAt(start);
    settle();
    press(Qt::Key_End, Qt::ShiftModifier, {});
    EXPECT_EQ(doc().m_selstart, start);
    EXPECT_EQ(doc().m_sellength, line(2).Start - start) << "Shift+End selects to the line's end";
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().SelLength, line(2).Start - start) << "the host shows the selection";

    caretAt(start);
    press(Qt::Key_End, Qt::NoModifier, {VK_SHIFT});
    EXPECT_EQ(doc().m_selstart, line(2).Start) << "End alone moves";
    EXPECT_EQ(doc().m_sellength, 0);

    caretAt(start);
    press(Qt::Key_Left, Qt::ShiftModifier, {VK_CONTROL});
    EXPECT_EQ(doc().m_selstart, start);
    EXPECT_EQ(doc().m_sellength, -1) << "Shift+Left selects one word, Ctrl pressed later";

    // Ctrl+Right steps the spacing once, at its release.
    select(4, 2);
    const int16_t space = word(4).WdSpace;
    press(Qt::Key_Right, Qt::ControlModifier, {});
    EXPECT_EQ(word(4).WdSpace, space + 1);
    EXPECT_EQ(doc().m_selstart, 4);
}

TEST_F(Keyboard, KeysRaiseKeyDownInEveryStateAndMoveNothingInBraceInput) {
    control->InputState(LpxState);
    caretAt(5);
    settle();
    key(plat::VK_LEFT);
    EXPECT_EQ(doc().m_selstart, 5);
    EXPECT_EQ(events, "K");
    // Alt with anything does nothing in the document.
    control->InputState(GcState);
    key(plat::VK_LEFT, {plat::VK_MENU});
    EXPECT_EQ(doc().m_selstart, 5);
}

}  // namespace
