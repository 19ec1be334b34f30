// Alignment to source lines through the control: the column lists of a lyric
// and a bar source line, the host's source members, Ctrl+Tab in lyric- and
// bar-aligned paragraphs, and source lines forgotten or followed by edits.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/control/property_bag.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "platform/caret/caret_service.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/numeric/numeric.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"

namespace {

constexpr int16_t BarLineSymbol = 39;  // inserted as glyph 91
constexpr int32_t TemplateLine = 0;
constexpr int32_t LyricSource = 1;  // 1 2 - 3 bar-line 0 5
constexpr int32_t Lyrics = 2;       // a b c d, large
constexpr int32_t BarSource = 3;    // 1 - 2 bar-line 3 |
constexpr int32_t BarTarget = 4;    // 1 2 3

// The new document's line, then four paragraphs of one line each.
class Align : public testing::Test {
  protected:
    plat::RecordingCaret caret;
    QWidget host;
    PropertyBag bag;
    // Declared after the host and the bag it is built from, so that it is destroyed before them.
    std::unique_ptr<VOVudi> control;
    // Counts calls of the present hook from the end of SetUp on; a test sets it to 0 before it
    // counts.
    int refreshes = 0;

    void SetUp() override {
        host.resize(900, 700);
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(900, 700);
        host.show();
        QCoreApplication::processEvents();
        doc().m_selstart = doc().FileInfo.WordCount - 1;
        paragraph(JpState, [this] {
            type("12-3");
            send(EM_InstrMainAndExtralStr, 0, BarLineSymbol);
            type("05");
        });
        paragraph(GcState, [this] {
            // The large size makes the syllables wider than the notes, so the first syllable's
            // centre starts right of the first note's and has to be pulled left.
            control->sendMsg().SetInputFontSize(30);
            type("abcd");
        });
        paragraph(JpState, [this] {
            type("1-2");
            send(EM_InstrMainAndExtralStr, 0, BarLineSymbol);
            type("3|");
        });
        paragraph(JpState, [this] { type("123"); });
        // The line constants hold only while each paragraph fills exactly one line; a wrapped one
        // would shift those below it.
        ASSERT_EQ(doc().LineCount, 5);
        // Only these two lines are given an alignment. The template line and the lyric source stay
        // without one, which the test of Ctrl+Tab elsewhere relies on.
        setAlignment(Lyrics, AlignmentCpDq);
        setAlignment(BarTarget, AlignmentxjDq);
        // The capture copies the present hook before the assignment replaces it, so the wrapper
        // calls the earlier hook and not itself.
        control->view().hooks.present = [this, present = control->view().hooks.present] {
            ++refreshes;
            present();
        };
    }

    DocumentState& doc() { return control->document(); }
    EventKeyBoardMouse& keyboard() { return control->keyboard(); }
    const aLineInfo& line(int32_t k) { return doc().LineList.at(static_cast<size_t>(k)); }
    const aWordInfo& word(int32_t k) { return doc().WordInfo.at(static_cast<size_t>(k)); }
    // Turns a position within a line into an index into the whole document's words; k is not
    // checked against the line's length.
    int32_t at(int32_t lineIndex, int32_t k) { return line(lineIndex).Start + k; }
    float centre(int32_t k) { return word(k).Left + word(k).WdSize.cx / 2; }
    // Where a frame round the line starts, on the zoomed page.
    int32_t frameTop(int32_t lineIndex) {
        return plat::toInt32(word(line(lineIndex).Start).Top * doc().PageInfo.nScale);
    }

    plat::LResult send(uint32_t msg, plat::WParam w, plat::LParam l = 0) {
        return plat::sendMessage(control->hwnd(), msg, w, l);
    }
    void type(const char* text) {
        // Sends one message per char, so the text must be plain ASCII.
        for (const char* c = text; *c != 0; ++c) send(plat::WM_CHAR, *c);
    }
    // A new paragraph typed in the input state.
    template <typename Typing>
    void paragraph(InputState state, Typing typing) {
        send(plat::WM_CHAR, 13);
        control->InputState(state);
        typing();
    }
    void setAlignment(int32_t lineIndex, Alignment alignment) {
        // The change goes in at the line's first word, and FormatInput then lays the text out
        // again so that the positions the tests read are current.
        control->undoRedo().SetAlignment(line(lineIndex).Start, 0, alignment);
        FormatInput(doc(), doc().InputDat);
    }
    void caretAt(int32_t w) {
        doc().m_selstart = w;
        doc().m_sellength = 0;
        // The caret is set through the fields, without a mouse or key message, so the current line
        // has to be brought into step by hand.
        doc().CurrentLine = LineOfWord(doc(), w);
    }
    void ctrlKey(int vk) {
        // Ctrl counts as held until the end of this scope, so both messages see it and later
        // typing does not.
        plat::KeyStateOverride hold({plat::VK_CONTROL});
        send(plat::WM_KEYDOWN, vk, 1);
        send(plat::WM_KEYUP, vk, 0xC0000001);
    }
    void ctrlTab() { ctrlKey(plat::VK_TAB); }
    // The column list expected for a source line: the centres of the given words, then the writing
    // area's right edge as the last entry. Four notes therefore make five columns.
    std::vector<float> centres(int32_t lineIndex, std::initializer_list<int32_t> words) {
        std::vector<float> list;
        for (int32_t k : words) list.push_back(centre(at(lineIndex, k)));
        list.push_back(static_cast<float>(doc().WriteRightPx));
        return list;
    }
};

TEST_F(Align, LyricColumnsAreTheNotesThatTakeASyllable) {
    // The source's words 0 to 6 are 1, 2, dash, 3, bar line, 0 and 5, so the notes stand at 0, 1,
    // 3 and 6.
    ASSERT_TRUE(keyboard().MakeCpDqColumns(LyricSource));
    // Not the dash, the bar line or the rest.
    EXPECT_EQ(doc().LyricAlignCols, centres(LyricSource, {0, 1, 3, 6}));
    // A tie's held note and a grace note take none.
    doc().WordInfo[static_cast<size_t>(at(LyricSource, 1))].ExtralWordInfo[2].IndexType = 73;
    doc().WordInfo[static_cast<size_t>(at(LyricSource, 3))].ExtralWordInfo[0].IndexType = 38;
    ASSERT_TRUE(keyboard().MakeCpDqColumns(LyricSource));
    // Words 1 and 3 have dropped out, which leaves two notes and the right edge.
    EXPECT_EQ(doc().LyricAlignCols, centres(LyricSource, {0, 6}));
    // A line without notes, or no line at all, has no columns and changes nothing.
    const std::vector<float> before = doc().LyricAlignCols;
    // Lyrics is a line that holds only text; 99 lies past the document's five lines.
    for (int32_t none : {Lyrics, 99}) {
        EXPECT_FALSE(keyboard().MakeCpDqColumns(none)) << none;
        EXPECT_EQ(doc().LyricAlignCols, before) << none;
    }
}

TEST_F(Align, BarColumnsTakeNotesDashesAndInsertedBarLines) {
    ASSERT_TRUE(keyboard().MakeXjDqColumns(BarSource));
    ASSERT_EQ(word(at(BarSource, 5)).WdAsc, '|');
    EXPECT_EQ(doc().BarAlignCols, centres(BarSource, {0, 1, 2, 3, 4})) << "a typed | is no bar line";
    // The two bars differ in their code: the inserted one is stored as 91, the typed one as the
    // character '|'.
    EXPECT_EQ(word(at(BarSource, 3)).WdAsc, 91);
    EXPECT_FALSE(keyboard().MakeXjDqColumns(Lyrics));
}

TEST_F(Align, TheSourceMembersSetOnlyLinesWithColumnsAndRedraw) {
    // Getter and setter share one name, so the types of these member pointers pick the overload.
    const struct {
        int32_t (VOVudi::*get)() const;
        void (VOVudi::*set)(int32_t);
        std::vector<float> DocumentState::*columns;
        plat::gdi::Rect DrawEditWin::*frame;
        int32_t source;
    } members[] = {
        {&VOVudi::CPdqLine, &VOVudi::CPdqLine, &DocumentState::LyricAlignCols, &DrawEditWin::CpAlignFrameRect,
         LyricSource},
        {&VOVudi::XjdqLine, &VOVudi::XjdqLine, &DocumentState::BarAlignCols, &DrawEditWin::XjAlignFrameRect,
         BarSource},
    };
    for (const auto& m : members) {
        VOVudi& c = *control;
        // Starts each pass from 0, as the pass before leaves 2 behind.
        refreshes = 0;
        (c.*m.set)(m.source);
        EXPECT_EQ((c.*m.get)(), m.source);
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ((c.view().*m.frame).top, frameTop(m.source)) << "framed";
        const std::vector<float> columns = doc().*m.columns;
        // A line without notes and negative numbers other than -1 must leave the source, its
        // columns and the redraw count as they were.
        for (int32_t ignored : {Lyrics, -2, -7}) {
            (c.*m.set)(ignored);
            EXPECT_EQ((c.*m.get)(), m.source) << ignored;
            EXPECT_EQ(doc().*m.columns, columns) << ignored;
        }
        EXPECT_EQ(refreshes, 1) << "nothing redrawn";
        (c.*m.set)(-1);
        // -1 is the one negative value that acts: it clears source, columns and frame with one
        // redraw. Clearing the lyric source here also matters to the second pass, since with both
        // sources on one page only the lyric frame shows.
        EXPECT_EQ((c.*m.get)(), -1);
        EXPECT_TRUE((doc().*m.columns).empty());
        EXPECT_EQ(c.view().*m.frame, plat::gdi::Rect{});
        EXPECT_EQ(refreshes, 2);
    }
    EXPECT_EQ(control->CurLine(), doc().CurrentLine);
}

TEST_F(Align, LyricCtrlTabStepsASyllableFromColumnToColumn) {
    control->CPdqLine(LyricSource);
    const std::vector<float> cols = doc().LyricAlignCols;
    ASSERT_EQ(cols.size(), 5u);
    // The first syllable goes under the first note, leftwards here.
    const int32_t first = at(Lyrics, 0);
    // Makes sure that the step below really has to go left; otherwise the negative width would not
    // be tested.
    ASSERT_GT(std::floor(centre(first)), std::floor(cols[0]));
    caretAt(first);
    ctrlTab();
    // Ctrl+Tab put a space word in at the syllable's old index, so the syllable itself is now at
    // first + 1.
    ASSERT_EQ(word(first).WdAsc, ' ');
    // Width and spacing together are the space's advance; below 0 it draws the syllable back to
    // the left.
    EXPECT_LT(word(first).WdSize.cx + word(first).WdSpace, 0);
    EXPECT_EQ(doc().m_selstart, first + 1);
    // Lyric columns are rounded down before use: a column at 100.7 puts the centre at 100.
    EXPECT_FLOAT_EQ(centre(first + 1), std::floor(cols[0]));
    // The next one goes to the first column right of it, then one on per press.
    const int32_t b = first + 2;
    caretAt(b);
    ctrlTab();
    // Gives the index of the column that the word is centred on, or 5 when there is none. Index 4
    // is the right edge, so a result below 4 means a note's column.
    const auto column = [&](int32_t w) {
        return std::find_if(cols.begin(), cols.end(), [&](float c) { return std::floor(c) == centre(w); }) -
               cols.begin();
    };
    const auto k = column(b + 1);
    ASSERT_LT(k, 4) << "on a column";
    // Each press adds a space before the same syllable and so raises its index by one, which is
    // why the word is read from m_selstart and not from b.
    for (auto next = k + 1; next < 4; ++next) {
        ctrlTab();
        EXPECT_EQ(column(doc().m_selstart), next);
    }
    // From the last column to the writing area's right edge.
    const int32_t w = doc().m_selstart;
    // Taken before the press, while the syllable is still in its old place: the way from its left
    // edge to where it would be centred on the last column. With a column at 600, a width of 20
    // and Left at 500 it is 90.
    const float gap = std::floor(cols[4]) - word(w).WdSize.cx / 2 - word(w).Left;
    ctrlTab();
    const aWordInfo& space = word(doc().m_selstart - 1);
    EXPECT_FLOAT_EQ(space.WdSize.cx + space.WdSpace, gap);
}

TEST_F(Align, TheSpaceWordTakesTheLyricColumnsElseTheBarColumnsElseNone) {
    caretAt(at(Lyrics, 1));
    const auto spacing = [this] {
        const aWordInfo space = control->sendMsg().MakeAlignSpaceWord();
        EXPECT_EQ(space.WdAsc, ' ');
        EXPECT_EQ(space.IsJpGcCtl, KindText);
        return space.WdSpace;
    };
    // A spacing that differs from 0, so that the check below would notice if the space word took
    // it over.
    doc().SendMsgInfo.SelWordSpace = 7;
    EXPECT_EQ(spacing(), 0) << "a plain space, without the input spacing";
    control->XjdqLine(BarSource);
    const float toBarColumn = spacing();
    EXPECT_NE(toBarColumn, 0);
    control->CPdqLine(LyricSource);
    // With both sources set the spacing is no longer the one for the bar columns, so the lyric
    // columns come first. The word is only built and never inserted, which keeps the caret's place
    // the same for all three readings.
    EXPECT_NE(spacing(), toBarColumn);
}

TEST_F(Align, BarCtrlTabSetsTheSpacingOfTheWordBefore) {
    control->XjdqLine(BarSource);
    const std::vector<float> cols = doc().BarAlignCols;
    // Stays valid after the key: bar alignment adds no word but changes the spacing of the one
    // before.
    const int32_t two = at(BarTarget, 1);
    caretAt(two);
    ctrlTab();
    // Bar columns are used without rounding down, unlike the lyric ones.
    EXPECT_NEAR(centre(two), cols[1], 0.01) << "the second bar column";
    // A word right of every column goes under the right edge.
    control->undoRedo().SetSelWordSpace(at(BarTarget, 0), 0, 300);
    FormatInput(doc(), doc().InputDat);
    const int32_t three = at(BarTarget, 2);
    const float left = cols.back() - word(three).WdSize.cx / 2;
    // The spacing that the word before must get, measured from its right end. With the right edge
    // at 800, a width of 20 puts the last word's left at 790; if the word before ends at 700, the
    // gap is 90.
    const float gap = left - (word(two).Left + word(two).WdSize.cx);
    caretAt(three);
    ctrlTab();
    EXPECT_FLOAT_EQ(word(two).WdSpace, gap);
}

TEST_F(Align, BarCtrlTabAtALinesFirstWordBeepsAndChangesNothing) {
    control->XjdqLine(BarSource);
    // Without this alignment Ctrl+Tab on the template line would ask for an aligned paragraph in a
    // dialog and never reach the beep.
    setAlignment(TemplateLine, AlignmentxjDq);
    // Word 0 has no word before it at all; the other has one, but on the line above, whose spacing
    // must stay as it is.
    for (int32_t first : {0, at(BarTarget, 0)}) {
        const std::vector<aWordInfo> words(doc().WordInfo.begin(), doc().WordInfo.end());
        // The count runs on, so only its growth is compared.
        const int beeps = plat::beepCount();
        caretAt(first);
        ctrlTab();
        EXPECT_EQ(plat::beepCount(), beeps + 1) << first;
        EXPECT_EQ(std::vector<aWordInfo>(doc().WordInfo.begin(), doc().WordInfo.end()), words) << first;
    }
}

TEST_F(Align, CtrlTabElsewhereAsksForAnAlignedParagraph) {
    for (int32_t lineIndex : {TemplateLine, LyricSource}) {
        // A new script for each pass, so that requests() holds only this pass's dialog.
        plat::DialogScript script;
        script.then(plat::IdOk);
        const int32_t count = doc().FileInfo.WordCount;
        caretAt(at(lineIndex, 1));
        ctrlTab();
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, u"请先设置当前行为小节相应的对齐属性。");
        EXPECT_EQ(script.requests()[0].style, plat::MbOk | plat::MbIconInformation);
        EXPECT_EQ(doc().FileInfo.WordCount, count);
    }
    // In an aligned paragraph without its source, the check's own message.
    plat::DialogScript script;
    script.then(plat::IdOk);
    // This line has its alignment, but the test never sets a bar source, so a different message is
    // due.
    caretAt(at(BarTarget, 1));
    ctrlTab();
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, u"先使用菜单，设定小节对齐源行。");
}

TEST_F(Align, EditsForgetTheSourceLineTheyTouchAndMoveTheOnesBelow) {
    control->CPdqLine(LyricSource);
    control->XjdqLine(BarSource);
    // Typing on another line keeps both.
    caretAt(at(Lyrics, 2));
    // Lyrics lies between the two source lines and is neither of them.
    type("x");
    EXPECT_EQ(control->CPdqLine(), LyricSource);
    EXPECT_EQ(control->XjdqLine(), BarSource);
    // Breaking the first line moves both sources down with their text.
    caretAt(at(TemplateLine, 2));
    // The line added at the top moves the sources from 1 and 3 to 2 and 4, hence the + 1 from here
    // on.
    send(plat::WM_CHAR, 13);
    EXPECT_EQ(control->CPdqLine(), LyricSource + 1);
    EXPECT_EQ(control->XjdqLine(), BarSource + 1);
    // Both stand on one page: only the lyric source shows its frame.
    EXPECT_EQ(control->view().CpAlignFrameRect.top, frameTop(LyricSource + 1));
    EXPECT_EQ(control->view().XjAlignFrameRect, plat::gdi::Rect{});
    // Typing on the bar source forgets it and its frame.
    caretAt(at(BarSource + 1, 1));
    type("5");
    EXPECT_EQ(control->XjdqLine(), -1);
    EXPECT_EQ(control->view().XjAlignFrameRect, plat::gdi::Rect{});
    EXPECT_EQ(control->CPdqLine(), LyricSource + 1);
    // So do Backspace, Ctrl+B and the Ctrl+arrow steps on the lyric source.
    for (int step = 0; step < 3; ++step) {
        // Each pass ends with the source forgotten, so it is set again; the check after it shows
        // that the edited line still has notes to give columns.
        control->CPdqLine(LyricSource + 1);
        ASSERT_EQ(control->CPdqLine(), LyricSource + 1);
        caretAt(at(LyricSource + 1, 2));
        if (step == 0) send(plat::WM_CHAR, 8);
        if (step == 1) ctrlKey('B');
        if (step == 2) {
            // Set after caretAt, which puts the length back to 0: the arrow step is tried on one
            // selected word.
            doc().m_sellength = 1;
            ctrlKey(plat::VK_RIGHT);
        }
        EXPECT_EQ(control->CPdqLine(), -1) << step;
        EXPECT_TRUE(doc().LyricAlignCols.empty()) << step;
    }
}

}  // namespace
