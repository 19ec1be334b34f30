// Braces put down in brace input, in a view wider than the page: a brace
// copied and pasted with the keys, wherever the view lies over the pages, and
// one inserted from the right-click menu beside a later page, each lands on
// the page in view, drawn, framed as picked, stored on its page and taken
// back by one undo. A page made shorter brings a brace below it onto a page
// in the same step, and a dragged brace undone is written as it was stored.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <functional>

#include "editor/document/UndoRedo.h"
#include "editor/render/draw_edit_win.h"
#include "format_dialog_fixture.h"
#include "platform/clipboard/clipboard.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/printing/printer_dc.h"
#include "platform/window/menu_script.h"
#include "program/dialogs/PageSeting.h"
#include "support/song_form_fixture.h"
#include "support/written_files.h"

namespace {

using main_form_test::SongFormTest;

class BraceInputTest : public SongFormTest {
  protected:
    plat::FakeClipboard clipboard;
    plat::ScopedClipboard installed{clipboard};
    std::u16string song;

    void SetUp() override {
        SongFormTest::SetUp();
        song = openSong("display/molihua.JpRtf", "molihua.JpRtf");
        showWide();
    }
    // The window wide, in brace input.
    void showWide() {
        form->resize(1400, 900);
        QCoreApplication::processEvents();
        form->InputState_Click(3);  // 编辑 › 编辑模式 › 连谱线输入
        QCoreApplication::processEvents();
        ASSERT_GT(editor->width(), s() * doc().PageWidthPx + 240) << "a view wider than the page";
        ASSERT_EQ(count(), 1);
    }
    // The song's text with one line replaced, opened again.
    void reopenWith(const QByteArray& line, const QByteArray& by) {
        QFile file(QString::fromStdU16String(song));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray text = file.readAll();
        ASSERT_TRUE(text.contains(line));
        text.replace(line, by);
        file.resize(0);
        file.write(text);
        file.close();
        reopen(song);
        showWide();
    }

    DocumentState& document() { return form->VOVudi1->document(); }
    double s() { return doc().PageInfo.nScale; }
    int32_t count() { return doc().FileInfo.HwWordCount; }
    int32_t focus() { return form->VOVudi1->undoRedo().CurrentHwFocus; }
    const aHwWordInfo& hw(int32_t k) { return doc().HwWordInfo.at(size_t(k)); }
    double pitch() { return s() * doc().PageHeightPx + doc().ScrollInfo.PageSpaceY(); }

    // A point on a page, in screen pixels from its corner, as a client point.
    QPoint at(double x, double y, int32_t page) {
        const MyScrollInfo& scroll = doc().ScrollInfo;
        return {int(std::lround(x + scroll.FristPageScrollX().toDouble() + scroll.PageSpaceX())),
                int(std::lround(y + scroll.FristPageScrollY().toDouble() + scroll.PageSpaceY() +
                                page * pitch()))};
    }
    // Where a brace is drawn in the window.
    QRect box(const aHwWordInfo& b) {
        const QPoint a = at(b.X * s(), b.Y * s(), b.iPage);
        const QPoint z = at((b.X + b.Width) * s(), (b.Y + b.Height) * s(), b.iPage);
        return QRect(a, z - QPoint(1, 1));
    }
    // Whether ink the test asks for falls in a box of the window.
    bool inked(const QRect& drawn, const std::function<bool(QRgb)>& ink) {
        const QImage shown = editor->grab().toImage();
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = drawn.left(); x <= drawn.right(); ++x)
                if (ink(shown.pixel(x, y))) return true;
        return false;
    }
    // Scrolls the view down from the song's top, as the scroll bar does.
    void scrollTo(double y) {
        document().ScrollInfo.ScrollByMouseMove(-1e7f);
        document().ScrollInfo.ScrollByMouseMove(float(y));
        form->VOVudi1->Refresh(AutoRefresh);
        QCoreApplication::processEvents();
    }
    // The pointer moved to the point and clicked there.
    void click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(editor, p);
        QTest::mouseClick(editor, button, {}, p);
        QCoreApplication::processEvents();
    }
    void keys(Qt::Key key, char16_t control) {
        QTest::sendKeyEvent(QTest::Click, editor, key, QChar(control), Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // The brace k lies wholly on its page and in the view, is drawn there in
    // the ink the test asks for, is framed as picked, and a click picks it
    // again after a click beside it let it go.
    void expectPutDown(int32_t k, const std::function<bool(QRgb)>& ink) {
        const aHwWordInfo& b = hw(k);
        EXPECT_GE(b.X, 0);
        EXPECT_LE(b.X + b.Width, doc().PageWidthPx);
        EXPECT_GE(b.Y, 0);
        EXPECT_LE(b.Y + b.Height, doc().PageHeightPx);
        const QRect drawn = box(b);
        ASSERT_TRUE(editor->rect().contains(drawn)) << "in view";
        EXPECT_EQ(focus(), k);
        const std::optional<plat::gdi::Rect> frame = form->VOVudi1->view().FocusFrame();
        ASSERT_TRUE(frame) << "framed as picked";
        EXPECT_LE(std::abs(frame->left - drawn.left()) + std::abs(frame->top - drawn.top()), 2);
        EXPECT_TRUE(inked(drawn.adjusted(2, 2, -2, -2), ink)) << "drawn in its box";
        click(QPoint(drawn.right() + 150, drawn.center().y()));
        EXPECT_EQ(focus(), -1);
        click(drawn.center());
        EXPECT_EQ(focus(), k) << "picked where it is drawn";
    }
    // The song's braces as saved.
    QStringList savedBraces() {
        QFile file(QString::fromStdU16String(song));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("\\hwdata")) lines << QString::fromLatin1(line.trimmed());
        return lines;
    }
};

bool red(QRgb c) { return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100; }
bool dark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }

// The red brace copied with Ctrl+C and pasted with Ctrl+V at the song's top,
// with the view's corner over the gap above page 2, and at the song's foot.
TEST_F(BraceInputTest, ABracePastedLandsOnThePageInViewInOneStep) {
    click(box(hw(0)).center());
    ASSERT_EQ(focus(), 0);
    keys(Qt::Key_C, 0x03);
    const double gap = doc().ScrollInfo.PageSpaceY();
    const std::pair<const char*, double> views[] = {
        {"at the song's top", 0},
        {"corner over the gap above page 2", pitch() + gap / 2 - 120},
        {"at the foot", 1e7}};
    for (const auto& [view, y] : views) {
        SCOPED_TRACE(view);
        scrollTo(y);
        keys(Qt::Key_V, 0x16);
        ASSERT_EQ(count(), 2);
        EXPECT_EQ(hw(1).Height, hw(0).Height);
        expectPutDown(1, red);
        keys(Qt::Key_Z, 0x1A);
        EXPECT_EQ(count(), 1) << "one undo step";
    }
    scrollTo(0);
    keys(Qt::Key_V, 0x16);
    const aHwWordInfo pasted = hw(1);
    keys(Qt::Key_S, 0x13);
    const QStringList saved = savedBraces();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_GE(saved[1].section(',', 3, 3).toInt(), 0) << saved[1].toStdString();
    reopen(song);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(hw(1), pasted) << "stored where it was put";
}

// 花连谱号/左 chosen from the menu of a right click in the grey left of page 2.
TEST_F(BraceInputTest, ABraceInsertedBesideALaterPageLandsOnIt) {
    scrollTo(pitch() - 100);
    plat::MenuScript menu;
    menu.choose(3);
    const QPoint beside = at(-60, 200, 1);
    ASSERT_LT(beside.x(), at(0, 0, 1).x());
    click(beside, Qt::RightButton);
    ASSERT_EQ(menu.openings().size(), 1u);
    EXPECT_EQ(menu.openings()[0].items.at(3).text, u"花连谱号/左");
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(hw(1).iPage, 1);
    EXPECT_EQ(hw(1).X, 0) << "at the page's edge";
    EXPECT_FLOAT_EQ(hw(1).Y * s(), 200);
    expectPutDown(1, dark);
    keys(Qt::Key_Z, 0x1A);
    EXPECT_EQ(count(), 1) << "one undo step";
}

// A song made where it ran to more pages keeps its brace on a page past its
// end: shown on the last page, where it is picked and deleted, and written
// back as it was read while the user leaves it alone.
TEST_F(BraceInputTest, ABraceOnAPagePastTheEndIsShownOnTheLastPage) {
    const QByteArray stored = "\\hwdata,1,1000000,700,3150,210,2200,3";
    reopenWith("\\hwdata,1,0,700,3150,210,2200,3", stored);
    ASSERT_EQ(doc().PageCount, 2);
    ASSERT_EQ(hw(0).iPage, 1000000);
    // A note typed at the song's start, so that saving writes the song anew.
    form->InputState_Click(0);
    change(*form);
    form->InputState_Click(3);
    aHwWordInfo shown = hw(0);
    shown.iPage = 1;
    scrollTo(pitch() + shown.Y * s() - 100);
    const QRect drawn = box(shown);
    ASSERT_TRUE(editor->rect().contains(drawn));
    EXPECT_TRUE(inked(drawn, red)) << "drawn on the last page";
    keys(Qt::Key_S, 0x13);
    EXPECT_EQ(savedBraces(), QStringList{QString::fromLatin1(stored)}) << "untouched, as it was read";
    click(drawn.center());
    EXPECT_EQ(focus(), 0) << "picked where it is drawn";
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(count(), 0);
    keys(Qt::Key_S, 0x13);
    EXPECT_TRUE(savedBraces().isEmpty());
}

// The red brace pasted with the view at page 1's foot, its bottom on the
// foot; 页面设置 › 横向 › 确定 leaves the page shorter than the brace's top.
// The brace comes onto a page, where it is drawn and picked, and prints
// there on an A4 portrait sheet; one Ctrl+Z takes back page and brace.
TEST_F(BraceInputTest, ABraceBelowAPageMadeShorterComesOntoAPageInTheSameStep) {
    click(box(hw(0)).center());
    keys(Qt::Key_C, 0x03);
    scrollTo(s() * doc().PageHeightPx - 200);
    keys(Qt::Key_V, 0x16);
    ASSERT_EQ(count(), 2);
    const aHwWordInfo pasted = hw(1);
    ASSERT_EQ(pasted.iPage, 0);
    ASSERT_FLOAT_EQ(pasted.Y + pasted.Height, float(doc().PageHeightPx)) << "its bottom on the foot";
    const AboutPageInfo portrait = doc().PageInfo;
    format_dialog_test::okAfter<PageSeting>([&] { form->UserSetPage_Click(); }, &PageSeting::Command1,
                                            [](PageSeting& dialog) { dialog.PaperFX[1]->click(); });
    ASSERT_EQ(doc().PageInfo.PageFX, 1);
    ASSERT_LT(doc().PageHeightPx, pasted.Y) << "the page now ends above the brace";

    const aHwWordInfo moved = hw(1);
    ASSERT_GE(moved.iPage, 0);
    ASSERT_LT(moved.iPage, doc().PageCount);
    EXPECT_GE(moved.Y, 0);
    EXPECT_LE(moved.Y + moved.Height, doc().PageHeightPx) << "wholly on its page";
    EXPECT_EQ(moved.X, pasted.X);
    EXPECT_EQ(moved.Height, pasted.Height);
    scrollTo(moved.iPage * pitch() + moved.Y * s() - 100);
    const QRect drawn = box(moved);
    ASSERT_TRUE(editor->rect().contains(drawn));
    click(QPoint(drawn.right() + 150, drawn.center().y()));
    ASSERT_EQ(focus(), -1);
    EXPECT_TRUE(inked(drawn, red)) << "drawn on its page";
    click(drawn.center());
    EXPECT_EQ(focus(), 1) << "picked where it is drawn";

    // Ctrl+P to a PDF of A4 portrait sheets: the landscape page lies across
    // each sheet's middle, and no red falls above or below it.
    const QString pdf = dir.filePath("landscape.pdf");
    plat::PrintDialogAnswer answer;
    answer.printer = plat::pdfPrinter(pdf.toStdU16String(), 96);
    plat::DialogScript script;
    script.then(std::optional(answer));
    form->PrintFile->trigger();
    ASSERT_TRUE(QDir(dir.path()).mkdir("sheets"));
    const std::vector<QImage> sheets = written_files::sheetsOf(pdf, dir.filePath("sheets"));
    if (sheets.empty()) GTEST_SKIP() << "pdftoppm, which reads the PDF, is not installed";
    ASSERT_EQ(int(sheets.size()), doc().PageCount);
    for (size_t k = 0; k < sheets.size(); ++k) {
        const QImage& sheet = sheets[k];
        const double pageHeight = sheet.width() * double(doc().PageHeightPx) / doc().PageWidthPx;
        const double top = (sheet.height() - pageHeight) / 2;
        int onPage = 0, off = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (red(sheet.pixel(x, y))) ++(y >= top - 1 && y <= top + pageHeight + 1 ? onPage : off);
        EXPECT_EQ(off, 0) << "sheet " << k;
        if (int32_t(k) == moved.iPage) EXPECT_GT(onPage, 0) << "the brace printed on its page";
    }

    // The window manager gives the window its keys again.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    keys(Qt::Key_Z, 0x1A);
    EXPECT_EQ(doc().PageInfo, portrait);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(hw(1), pasted) << "the page and the brace in one step";
    keys(Qt::Key_Y, 0x19);
    EXPECT_EQ(doc().PageInfo.PageFX, 1);
    EXPECT_EQ(hw(1), moved);
}

// The song's brace, stored as 700, 3150, 210, 2200 twips, picked with a
// click and dragged by its inside; Ctrl+Z, and the song saved writes it
// back as it was stored.
TEST_F(BraceInputTest, ADraggedBraceUndoneIsWrittenBackAsStored) {
    const QStringList stored = savedBraces();
    ASSERT_EQ(stored, QStringList{QStringLiteral("\\hwdata,1,0,700,3150,210,2200,3")});
    const QRect drawn = box(hw(0));
    click(drawn.center());
    ASSERT_EQ(focus(), 0);
    const QPoint from = drawn.center(), to = from + QPoint(40, 30);
    auto mouse = [this](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, p, editor->mapToGlobal(p), button, held, Qt::NoModifier);
        QApplication::sendEvent(editor, &event);
        QCoreApplication::processEvents();
    };
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    ASSERT_NE(hw(0).X, 700.0f / 15) << "dragged";
    keys(Qt::Key_Z, 0x1A);
    // A note typed, so that saving writes the song anew.
    form->InputState_Click(0);
    change(*form);
    form->InputState_Click(3);
    keys(Qt::Key_S, 0x13);
    EXPECT_EQ(savedBraces(), stored);
}

}  // namespace
