// Typing into the control through its window messages: printable characters,
// input-method text, Backspace and Enter, the host's symbol commands, undo and
// redo, the key events, and the caret that follows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/word_lookup.h"
#include "editor/support/send_msg_fixture.h"
#include "platform/caret/caret_service.h"
#include "platform/ime/fake_input_method.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"
#include "platform/window/messages.h"
#include "support/same_pixels.h"

namespace {

// A new document, "写简谱用Sorvela" and its paragraph mark, in a host window
// that keeps a copy of every status record as it handles it.
class Typing : public testing::Test {
  protected:
    plat::RecordingCaret caret;
    QWidget host;
    StatusHost hostWindow{&host};
    std::vector<aSendMsg>& received = hostWindow.received;
    PropertyBag bag;
    std::string events;
    std::unique_ptr<VOVudi> control;

    void SetUp() override {
        host.resize(900, 700);
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(900, 700);
        host.show();
        control->events.Change = [this] { events += 'C'; };
        control->events.SelectChange = [this] { events += 'S'; };
        settle();
    }

    DocumentState& doc() { return control->document(); }
    plat::LResult send(uint32_t msg, plat::WParam w, plat::LParam l = 0) {
        return plat::sendMessage(control->hwnd(), msg, w, l);
    }
    void type(const std::u16string& text) {
        for (char16_t c : text) send(plat::WM_CHAR, c);
    }
    // Delivers the queued reports and forgets every report and event so far.
    void settle() {
        QCoreApplication::processEvents();
        received.clear();
        events.clear();
    }
    // The document as characters, "|" for a paragraph mark.
    std::u16string text() {
        std::u16string s;
        for (int32_t k = 0; k < doc().FileInfo.WordCount; ++k) {
            const aWordInfo& w = doc().WordInfo[static_cast<size_t>(k)];
            s += w.IsJpGcCtl == KindPartEnd ? u'|' : plat::charOfGbkCode(w.WdAsc);
        }
        return s;
    }
    const aWordInfo& word(int32_t k) { return doc().WordInfo.at(static_cast<size_t>(k)); }
};

TEST_F(Typing, TypedCharactersInputThePrintableCodesOnly) {
    const struct {
        int code;
        bool input;
    } cases[] = {{31, false},  {32, true},      {'a', true}, {126, true},
                 {127, false}, {0xCBCE, false}, {9, false}};
    for (const auto& c : cases) {
        const int32_t before = doc().FileInfo.WordCount;
        events.clear();
        send(plat::WM_CHAR, c.code);
        EXPECT_EQ(doc().FileInfo.WordCount - before, c.input ? 1 : 0) << c.code;
        EXPECT_EQ(events, "CS") << "every key press raises Change, then SelectChange";
    }
    EXPECT_EQ(text(), u" a~写简谱用Sorvela|");
    EXPECT_EQ(doc().m_selstart, 3);
    EXPECT_EQ(doc().CurrentLine, 0);
}

TEST_F(Typing, NotationInputTypesNotesAndReportsTheMove) {
    control->InputState(JpState);
    ASSERT_EQ(received.size(), 1u) << "a state change always reports";
    settle();
    type(u"1 2");
    EXPECT_EQ(text(), u"1 2写简谱用Sorvela|");
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(word(k).IsJpGcCtl, KindNote) << k;
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received.back().SelStart, 3);
    EXPECT_EQ(received.back().cInputState, JpState);
    // A letter turns the input to lyrics, and the one report says so.
    type(u"a");
    EXPECT_EQ(word(3).IsJpGcCtl, KindText);
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received.back().cInputState, GcState);
    EXPECT_EQ(control->InputState(), GcState);
}

TEST_F(Typing, BraceInputTakesNoKeysButRaisesTheEvents) {
    control->InputState(LpxState);
    const std::u16string before = text();
    settle();
    for (int code : {int{'a'}, 8, 13}) send(plat::WM_CHAR, code);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(events, "CSCSCS");
    EXPECT_TRUE(received.empty());
}

// The whole committed text goes in at once, as lyrics, with one beep for
// leaving notation input; it is one undo step.
TEST_F(Typing, InputMethodTextGoesInWhole) {
    control->InputState(JpState);
    plat::FakeInputMethod ime(plat::widgetOf(control->hwnd()));
    ime.compose(u"zhongwen");
    const aPosXy& box = control->view().CaretPos;
    EXPECT_EQ(ime.compositionWindowAt(), QPoint(plat::toInt32(box.X), plat::toInt32(box.Y + box.H)));
    const int beeps = plat::beepCount();
    ime.commit(u"12中文");
    EXPECT_EQ(plat::beepCount() - beeps, 1);
    EXPECT_EQ(text(), u"12中文写简谱用Sorvela|");
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(word(k).IsJpGcCtl, KindText) << k;
    EXPECT_EQ(doc().m_selstart, 4);
    // In lyric input no beep; the next typed character is input on its own.
    ime.commit(u"字");
    type(u"b");
    EXPECT_EQ(plat::beepCount() - beeps, 1);
    EXPECT_EQ(text(), u"12中文字b写简谱用Sorvela|");
    send(EM_UNDO, 0);
    EXPECT_EQ(text(), u"写简谱用Sorvela|");
}

// The box of the pixels that differ between two pictures of the view.
QRect changedBox(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// A row of ink under nearly all of the box's width.
bool underlined(const QImage& image, const QRect& box) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int inked = 0;
        for (int x = box.left(); x <= box.right(); ++x) inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        if (inked * 10 >= box.width() * 9) return true;
    }
    return false;
}

// Pinyin being composed shows at the caret as a text field shows it: in
// the lyric font, underlined, with the input method's cursor in it. It is no
// part of the document, its undo steps or the host's status until it is
// committed, and cancelled it leaves the view as it was.
TEST_F(Typing, TextBeingComposedShowsAtTheCaretUntilCommitted) {
    control->InputState(GcState);
    QWidget* area = plat::widgetOf(control->hwnd());
    plat::FakeInputMethod ime(area);
    const auto shot = [area] { return area->grab().toImage(); };
    const QImage before = shot();
    const std::u16string words = text();
    const std::vector<aLineInfo> lines = doc().LineList;
    settle();

    ime.compose(u"mo li");
    const QImage composing = shot();
    const QRect inked = changedBox(before, composing);
    const aPosXy& caret = control->view().CaretPos;
    EXPECT_EQ(inked.left(), plat::toInt32(caret.X)) << "drawn from the caret";
    EXPECT_GE(inked.top(), plat::toInt32(caret.Y));
    EXPECT_LE(inked.bottom(), plat::toInt32(caret.Y + caret.H));
    EXPECT_EQ(ime.compositionWindowAt(), QPoint(plat::toInt32(caret.X), plat::toInt32(caret.Y + caret.H)));
    EXPECT_EQ(text(), words);
    EXPECT_EQ(doc().LineList, lines);
    EXPECT_FALSE(control->CanUndo());
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty()) << "the status is the document's";

    // The input method moves its cursor back after "mo": a line of the
    // text's height moves from its end into it.
    ime.compose(u"mo li", 2);
    const QRect moved = changedBox(composing, shot());
    EXPECT_GT(moved.left(), inked.left() + 2);
    EXPECT_LT(moved.left(), inked.center().x());
    const QRect letters(inked.left(), moved.top(), moved.right() - inked.left(), moved.height());
    EXPECT_TRUE(underlined(composing, letters));
    EXPECT_GT(letters.width(), 2 * letters.height()) << "five characters of the lyric font";
    EXPECT_GE(letters.height(), word(0).WdSize.cy) << "as tall as the lyric 写";

    // The input method highlights "li", the syllable it converts, and puts
    // its cursor after it: the highlight's colour fills that part only.
    ime.compose(u"mo li", 5, plat::FakeInputMethod::Highlight{3, 2});
    const QImage highlighted = shot();
    QRect lit;
    const QRgb mark = QGuiApplication::palette().highlight().color().rgb();
    for (int y = 0; y < highlighted.height(); ++y)
        for (int x = 0; x < highlighted.width(); ++x)
            if (highlighted.pixel(x, y) == mark) lit |= QRect(x, y, 1, 1);
    ASSERT_FALSE(lit.isEmpty()) << "the highlight is drawn";
    EXPECT_GT(lit.left(), letters.center().x()) << "not over \"mo \"";
    EXPECT_LE(lit.right(), letters.right() + 1);
    EXPECT_GE(lit.top(), letters.top());

    ime.compose(u"");
    EXPECT_TRUE(samePixels(shot(), before)) << "Esc leaves the view as it was";

    ime.compose(u"moli");
    ime.commit(u"茉莉");
    EXPECT_EQ(text(), u"茉莉写简谱用Sorvela|");
    EXPECT_EQ(word(0).IsJpGcCtl, KindText);
    EXPECT_EQ(word(1).IsJpGcCtl, KindText);
    send(EM_UNDO, 0);
    EXPECT_EQ(text(), words);
    EXPECT_TRUE(samePixels(shot(), before)) << "nothing of the composition is left";
}

TEST_F(Typing, UndoAndRedoReportTheStatus) {
    type(u"ab");
    settle();
    send(EM_UNDO, 0);
    EXPECT_EQ(text(), u"写简谱用Sorvela|");
    QCoreApplication::processEvents();  // a lyric report is queued
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].SelStart, 0);
    EXPECT_EQ(received[0].cInputState, GcState);
    // Redo selects the typed words again: the caret's word is where it was,
    // and the host shows the selection.
    settle();
    send(EM_REDO, 0);
    EXPECT_EQ(text(), u"ab写简谱用Sorvela|");
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].SelStart, 0);
    EXPECT_EQ(received[0].SelLength, 2);
}

TEST_F(Typing, EnterSplitsTheParagraphAndBackspaceJoinsIt) {
    doc().m_selstart = 4;
    doc().CaretAtLineEnd = VbTrue;
    send(plat::WM_CHAR, 13);
    EXPECT_EQ(text(), u"写简谱用|Sorvela|");
    EXPECT_EQ(doc().m_selstart, 5);
    EXPECT_EQ(doc().CurrentLine, 1);
    EXPECT_EQ(doc().CaretAtLineEnd, VbFalse);
    EXPECT_EQ(word(4).ExtralWordInfo, word(12).ExtralWordInfo) << "the paragraph's settings";
    ASSERT_EQ(received.size(), 1u) << "the bar follows the caret";
    EXPECT_EQ(received[0].SelStart, 5);
    EXPECT_EQ(received[0].CurrentLine, 1);
    send(plat::WM_CHAR, 8);
    EXPECT_EQ(text(), u"写简谱用Sorvela|");
    EXPECT_EQ(doc().m_selstart, 4);
    EXPECT_EQ(doc().CurrentLine, 0);
    EXPECT_EQ(doc().CaretKeepX, plat::toInt16(word(4).Left));
    send(plat::WM_CHAR, 8);
    EXPECT_EQ(text(), u"写简谱Sorvela|");
}

TEST_F(Typing, SymbolCommandsInsertOneSymbolOrOnlySwitchToNotation) {
    send(EM_InstrMainAndExtralStr, 0, -1);
    EXPECT_EQ(control->InputState(), JpState);
    ASSERT_EQ(received.size(), 1u) << "one command, one report";
    EXPECT_EQ(received[0].cInputState, JpState);
    EXPECT_EQ(text(), u"写简谱用Sorvela|");
    settle();
    doc().m_selstart = 4;
    send(EM_InstrMainAndExtralStr, 131073, 39);
    ASSERT_EQ(doc().FileInfo.WordCount, 13);
    EXPECT_EQ(word(4).IsJpGcCtl, KindSymbol);
    EXPECT_EQ(word(4).WdAsc, 91);
    EXPECT_EQ(word(4).ExtralWordInfo[0], (aExtralWordInfo{39, 1, 2, {}}));
    EXPECT_EQ(doc().m_selstart, 5);
    ASSERT_EQ(received.size(), 1u) << "one report, after the move";
    EXPECT_EQ(received[0].SelStart, 5);
}

TEST_F(Typing, TheCaretFollowsWithInsertSelectionAndDeactivation) {
    const plat::Hwnd hwnd = control->hwnd();
    type(u"a");
    ASSERT_TRUE(plat::caretToDraw(hwnd));
    EXPECT_EQ(caret.state().box.width, 2);
    EXPECT_EQ(caret.state().box.x, plat::toInt32(control->view().CaretPos.X));
    // Insert toggles at its first key-down, not at its repeats.
    send(plat::WM_KEYDOWN, plat::VK_INSERT, 1);
    send(plat::WM_KEYDOWN, plat::VK_INSERT, 0x40000001);
    control->Refresh(AutoRefresh);
    EXPECT_EQ(caret.state().box.width, 1);
    send(plat::WM_KEYDOWN, plat::VK_INSERT, 1);
    control->Refresh(AutoRefresh);
    EXPECT_EQ(caret.state().box.width, 2);
    control->SelLength(3);
    control->Refresh(SelColorRefresh);
    EXPECT_FALSE(plat::caretToDraw(hwnd));
    control->SelLength(0);
    control->Refresh(SelColorRefresh);
    EXPECT_TRUE(plat::caretToDraw(hwnd));
    send(EM_KillCaret, 0);
    EXPECT_EQ(caret.state().owner, 0);
}

}  // namespace
