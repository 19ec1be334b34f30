// The status bar and the mark list after the keys and the Edit menu's items
// that select or jump: each shows the selection and caret word it left.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <array>
#include <functional>

#include "editor/document/word_lookup.h"
#include "program/status/status_texts.h"
#include "support/song_form_fixture.h"

namespace {

// The expected texts are computed from the document itself, with the word lookup and
// MarkListItems, and compared with what the form's widgets show. A widget that was not updated
// after a key then differs from them.
class StatusAfterKeys : public main_form_test::SongFormTest {
  protected:
    // A song whose first word carries marks.
    void SetUp() override {
        SongFormTest::SetUp();
        openSong("jprtf/marks.JpRtf", "marks.JpRtf");
    }
    // Words are counted from 0. This is the caret position after Ctrl+End and also the length of a
    // selection from word 0 to there.
    int32_t lastWord() { return doc().FileInfo.WordCount - 1; }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers) { QTest::keyClick(editor, k, modifiers); }
    QString bar() { return form->StatusBar1[0]->text(); }
    // The line is that of the selection's moving end, start + length, not of its start: after
    // Ctrl+Shift+End from word 0 it is the last word's line.
    QString barFor(int32_t start, int32_t length) {
        const int32_t line = LineOfWord(doc(), start + length);
        return QStringLiteral("  位置：%1  当前行：%2  选中：%3  ").arg(start).arg(line).arg(length);
    }
    std::vector<std::u16string> markList() {
        std::vector<std::u16string> texts;
        for (int k = 0; k < form->ExtralValCombo->count(); ++k)
            texts.push_back(form->ExtralValCombo->itemText(k).toStdU16String());
        return texts;
    }
    // Reads the word's eight mark slots and names them with the Status listing, the one the mark
    // list uses. The at() throws for a word outside the document.
    std::vector<std::u16string> marksOf(int32_t word) {
        std::array<int16_t, 8> types{};
        for (size_t k = 0; k < types.size(); ++k)
            types[k] = int16_t(doc().WordInfo.at(size_t(word)).ExtralWordInfo[k].IndexType);
        std::vector<std::u16string> texts;
        for (const MarkListItem& item :
             MarkListItems(types, form->WinProc.ExtralWordNames, MarkListing::Status))
            texts.push_back(item.text);
        return texts;
    }
};

TEST_F(StatusAfterKeys, EachJumpOrSelectionShowsWhatItLeft) {
    ASSERT_FALSE(marksOf(0).empty());
    // If the first and last words had equal marks, a list left over from the step before would
    // pass unseen.
    ASSERT_NE(marksOf(0), marksOf(lastWord()));
    const auto ctrlEnd = [&] { key(Qt::Key_End, Qt::ControlModifier); };
    struct Step {
        const char* name;
        std::function<void()> action;
        std::function<int32_t()> start, length;
    };
    // Turns a fixed number into a function, so that it fits the same fields as a value read from
    // the document when the step is checked.
    const auto at = [](int32_t v) { return [v] { return v; }; };
    const auto last = [&] { return lastWord(); };
    // The steps build on each other: Ctrl+Shift+End selects from word 0 only because Ctrl+Home has
    // just put the caret there. Both ways to select all go to the end first, so that the
    // selection's start really has to move.
    const Step steps[] = {
        {"Ctrl+End", ctrlEnd, last, at(0)},
        {"Ctrl+Home", [&] { key(Qt::Key_Home, Qt::ControlModifier); }, at(0), at(0)},
        {"Ctrl+Shift+End", [&] { key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); }, at(0), last},
        {"Ctrl+End again", ctrlEnd, last, at(0)},
        {"Ctrl+A",
         [&] {
             ctrlEnd();
             key(Qt::Key_A, Qt::ControlModifier);
         },
         at(0), last},
        {"编辑 › 全选",
         [&] {
             ctrlEnd();
             form->SelAll->trigger();
         },
         at(0), last},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        // The document is checked first and stops the test when wrong, because the widget checks
        // below would say nothing about a selection that was not made.
        ASSERT_EQ(doc().m_selstart, step.start());
        ASSERT_EQ(doc().m_sellength, step.length());
        EXPECT_EQ(bar(), barFor(step.start(), step.length()));
        // The list follows the selection's start, even though the line in the bar follows its end.
        EXPECT_EQ(markList(), marksOf(step.start()));
    }
}

}  // namespace
