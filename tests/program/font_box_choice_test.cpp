// The font-name and size boxes change the song only when the user chooses an
// entry or confirms a typed one: the focus passing through a box, or its list
// opened and closed with Esc, leaves every word and the undo list as they
// were. A size chosen stays the size kept through saving and opening again.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/document/UndoRedo.h"
#include "platform/dialogs/dialogs.h"
#include "support/song_form_fixture.h"

namespace {

// What the user sees of a word's type: its size, drawn height and face.
using Look = std::tuple<float, int32_t, std::u16string>;

class FontBoxChoice : public main_form_test::SongFormTest {
  protected:
    std::u16string song;

    void SetUp() override {
        SongFormTest::SetUp();
        song = openSong("display/molihua.JpRtf", "molihua.JpRtf");
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(editor, k, modifiers);
        QCoreApplication::processEvents();
    }
    // The first words of the song (its title) selected with Shift+Right.
    void selectFirst(int words) {
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int k = 0; k < words; ++k) key(Qt::Key_Right, Qt::ShiftModifier);
    }
    // Clicks into a box's text, then back into the page.
    void clickInAndOut(QComboBox* box) {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        EXPECT_TRUE(box->lineEdit()->hasFocus());
        clickPage();
    }
    void clickPage() {
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() / 2, editor->height() / 3));
        QCoreApplication::processEvents();
        EXPECT_FALSE(form->cmbFontName->hasFocus() || form->CmbFontSize->hasFocus());
    }
    // Opens a box's list with a click on its arrow.
    static QAbstractItemView* openList(QComboBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        QAbstractItemView* list = box->view();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
        return list;
    }
    // Opens the list and clicks the entry.
    static void pick(QComboBox* box, const QString& entry) {
        QAbstractItemView* list = openList(box);
        const QModelIndex at = box->model()->index(box->findText(entry), 0);
        list->scrollTo(at);
        // The list takes no click as soon as it opens, as a double click would
        // otherwise choose the entry under the arrow.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
        QCoreApplication::processEvents();
    }
    // Types a name into a box and presses Enter.
    static void typeIn(QComboBox* box, const QString& text) {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    Look look(int32_t k) {
        const aWordInfo& w = doc().WordInfo.at(size_t(k));
        return {w.SelSize, w.nLogFont.lfHeight, doc().FontTbl.at(size_t(w.nLogFont.FontTblIndex)).FontName};
    }
    std::vector<Look> looks() {
        std::vector<Look> all;
        for (int32_t k = 0; k < doc().FileInfo.WordCount; ++k) all.push_back(look(k));
        return all;
    }
    int32_t steps() { return form->VOVudi1->undoRedo().StepTop; }
    // Saves the song in place and opens it again; the text saved.
    QString saveAndReopen() {
        form->SaveFile_Click();
        QFile file(QString::fromStdU16String(song));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        reopen(song);
        return text;
    }
};

// Ctrl+A shows the title's 一号; the focus passing through the size box, or
// its list closed with Esc, sizes nothing and records nothing.
TEST_F(FontBoxChoice, LeavingTheSizeBoxKeepsTheSong) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"focus in and out", [&] { clickInAndOut(form->CmbFontSize); }},
        {"list closed with Esc",
         [&] {
             QAbstractItemView* list = openList(form->CmbFontSize);
             QTest::keyClick(list, Qt::Key_Escape);
             EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
             clickPage();
         }},
    };
    for (const auto& [way, passThrough] : ways) {
        reopen(song);
        key(Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(form->CmbFontSize->currentText(), QStringLiteral("一号")) << way;
        const std::vector<Look> before = looks();
        const int32_t steps0 = steps();
        passThrough();
        EXPECT_EQ(looks(), before) << way;
        EXPECT_EQ(steps(), steps0) << way;
    }
}

// After the focus went through the box, choosing 小四 is one step, and one
// Ctrl+Z gives the song back as it was.
TEST_F(FontBoxChoice, OneChoiceIsOneUndoStep) {
    key(Qt::Key_A, Qt::ControlModifier);
    const std::vector<Look> before = looks();
    const int32_t steps0 = steps();
    QTest::mouseClick(form->CmbFontSize->lineEdit(), Qt::LeftButton);
    pick(form->CmbFontSize, QStringLiteral("小四"));
    EXPECT_EQ(std::get<0>(look(0)), 12.0f);
    EXPECT_EQ(steps(), steps0 + 1);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(looks(), before);
}

// The title's first two words in one installed face, its third in another;
// the whole title selected shows the first face, and the focus passing
// through the name box leaves the third word in its own.
TEST_F(FontBoxChoice, LeavingTheNameBoxKeepsEachWordsFace) {
    QComboBox* names = form->cmbFontName;
    ASSERT_GE(names->count(), 2);
    const QString first = names->itemText(names->count() - 1);
    const QString third = names->itemText(0);
    selectFirst(2);
    typeIn(names, first);
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right, Qt::ShiftModifier);
    typeIn(names, third);
    selectFirst(3);
    ASSERT_EQ(names->currentText(), first);
    ASSERT_EQ(std::get<2>(look(2)), third.toStdU16String());
    const std::vector<Look> before = looks();
    const int32_t steps0 = steps();

    clickInAndOut(names);
    EXPECT_EQ(looks(), before);
    EXPECT_EQ(steps(), steps0);
}

// 三号 chosen for the title is drawn as a reopened song draws it, saved as
// 16 points, and two rounds of saving and opening again change nothing.
TEST_F(FontBoxChoice, SanHaoKeepsItsSizeThroughSavesAndReopens) {
    selectFirst(3);
    pick(form->CmbFontSize, QStringLiteral("三号"));
    const Look chosen = look(0);
    EXPECT_EQ(std::get<0>(chosen), 16.0f);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const QString saved = saveAndReopen();
        EXPECT_EQ(QRegularExpression(QStringLiteral(R"(\\fs(\d+))")).match(saved).captured(1),
                  QStringLiteral("16000"));
        for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(look(k), chosen) << k;
        selectFirst(3);
        EXPECT_EQ(form->CmbFontSize->currentText(), QStringLiteral("三号"));
    }
}

// 五号 chosen with the caret after the title gives the lyric typed there
// 10.5 points, saved as such and kept through two rounds of saving and
// opening again.
TEST_F(FontBoxChoice, WuHaoTypedKeepsItsSizeThroughSavesAndReopens) {
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_End);
    QTest::mouseClick(form->OptJpGc[1], Qt::LeftButton);  // lyric input
    pick(form->CmbFontSize, QStringLiteral("五号"));
    QTest::keyClick(editor, Qt::Key_A);
    ASSERT_EQ(doc().WordInfo.at(3).WdAsc, 'a');
    const Look typed = look(3);
    EXPECT_EQ(std::get<0>(typed), 10.5f);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(saveAndReopen().contains(QStringLiteral("\\fs10500 a")));
        EXPECT_EQ(look(3), typed);
    }
}

// 0, -5, abc and 2000 typed into the size box, each confirmed with Enter and
// followed by a letter typed in a lyric, are each refused with a message:
// the box shows the size it had, the letters go in at that size, and the song
// saved is byte for byte the one typed without the box. Over the selected
// title 2000 leaves every word and the undo list as they were, and 20 typed
// there is one undo step.
TEST_F(FontBoxChoice, SizesNoLetterCanHaveAreRefusedLeavingTheSong) {
    const char* refused[] = {"0", "-5", "abc", "2000"};
    auto caretInLyric = [&] {
        key(Qt::Key_Home, Qt::ControlModifier);
        key(Qt::Key_End);
        QTest::mouseClick(form->OptJpGc[1], Qt::LeftButton);
    };
    caretInLyric();
    for (size_t k = 0; k < std::size(refused); ++k) key(Qt::Key_A);
    const QString typedOnly = saveAndReopen();

    song = openSong("display/molihua.JpRtf", "second.JpRtf");
    caretInLyric();
    const QString shown = form->CmbFontSize->currentText();
    const QString bar = form->StatusBar1[1]->text();
    plat::DialogScript script;
    for (const char* text : refused) {
        script.then(plat::IdOk);
        typeIn(form->CmbFontSize, QString::fromUtf8(text));
        EXPECT_EQ(form->CmbFontSize->currentText(), shown) << text;
        EXPECT_EQ(form->StatusBar1[1]->text(), bar) << text;
        key(Qt::Key_A);
    }
    ASSERT_EQ(script.requests().size(), std::size(refused));
    for (size_t k = 0; k < std::size(refused); ++k)
        EXPECT_EQ(script.requests()[k].text, u"无法使用字号“" +
                                                 QString::fromUtf8(refused[k]).toStdU16String() +
                                                 u"”：请输入 1 到 512 之间的磅值，或选择列表中的字号。");
    EXPECT_EQ(saveAndReopen(), typedOnly);

    selectFirst(3);
    const std::vector<Look> before = looks();
    const int32_t steps0 = steps();
    script.then(plat::IdOk);
    typeIn(form->CmbFontSize, QStringLiteral("2000"));
    EXPECT_EQ(looks(), before);
    EXPECT_EQ(steps(), steps0);
    EXPECT_EQ(form->CmbFontSize->currentText(), QStringLiteral("一号"));
    typeIn(form->CmbFontSize, QStringLiteral("20"));
    EXPECT_EQ(std::get<0>(look(0)), 20.0f);
    EXPECT_EQ(steps(), steps0 + 1);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(looks(), before);
}

}  // namespace
