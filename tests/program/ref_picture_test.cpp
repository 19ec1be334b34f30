// The reference picture under the editor and the splitter between them,
// dragged as a user drags it.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/gdiplus/gif_writer.h"
#include "program/window/picture_view.h"
#include "program/window/splitter_bar.h"
#include "support/main_form_fixture.h"

namespace {

using main_form_test::MainFormTest;
using plat::DialogScript;
using FileAnswer = std::optional<plat::FileDialogAnswer>;

struct RefPictureTest : MainFormTest {
    std::u16string picture(const QString& name, QColor colour = Qt::darkCyan) {
        QImage image(400, 600, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.path() + "/" + name;
        image.save(path);
        return path.toStdU16String();
    }
    static void open(MainForm& form, const std::u16string& path) {
        DialogScript script;
        script.then(FileAnswer(plat::FileDialogAnswer{path, 1}));
        form.OpenPicFile_Click();
    }
    // Presses the bar with the left button, moves it by dy twips and lets it go.
    static void drag(MainForm& form, float dy) {
        form.Picture1_MouseDown(1, 90);
        form.Picture1_MouseMove(90 + dy);
        form.Picture1_MouseUp(1);
    }
    static int32_t statusTop(const MainForm& form) { return form.layout.H - form.layout.StatusBarHeight; }

    // A page of a score as a scanner gives it: white, its lowest quarter
    // inked, so that the whole page is seen to be shown.
    std::u16string scan(const QString& name, int width, int height, QImage::Format format) {
        QImage image(width, height, format);
        image.fill(Qt::white);
        if (format == QImage::Format_Mono) image.fill(1);
        QPainter(&image).fillRect(0, height * 3 / 4, width, height - height * 3 / 4, Qt::black);
        const QString path = dir.path() + "/" + name;
        if (name.endsWith(".gif")) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*plat::gdiplus::encodeGif(image));
        } else {
            EXPECT_TRUE(image.save(path));
        }
        return path.toStdU16String();
    }
    static QPixmap shown(const MainForm& form) {
        return static_cast<QLabel*>(form.图片容器1->widget())->pixmap();
    }
};

}  // namespace

TEST_F(RefPictureTest, OpeningPictures) {
    MainForm form(u"");
    form.show();
    EXPECT_FALSE(form.Picture1->isVisibleTo(&form));
    const std::u16string a = picture("a.png"), b = picture("b.jpg");
    DialogScript script;
    script.then(FileAnswer(plat::FileDialogAnswer{a, 1}));
    form.OpenPicFile_Click();
    const auto& request = std::any_cast<const plat::FileDialogRequest&>(script.requests()[0].details);
    EXPECT_EQ(request.title, u"选择打开文件");
    // PNG, the format of the program's own page pictures, is listed; metafiles are not.
    EXPECT_EQ(request.filters[0].patterns, u"*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.ico");
    EXPECT_EQ(request.filters[0].description, u"图片文件(*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.ico)");
    EXPECT_EQ(form.WinProc.RefPicMode, 1);
    EXPECT_EQ(form.图片容器1->PicturePath(), a);
    EXPECT_TRUE(form.图片容器1->isVisibleTo(&form));
    EXPECT_TRUE(form.Picture1->isVisibleTo(&form));
    EXPECT_GT(form.layout.PictureBox.Height, 0);
    EXPECT_EQ(form.layout.PictureBox.Top + form.layout.PictureBox.Height, statusTop(form));

    // The same picture again lays nothing out; another one does.
    form.layout.ShowTopBar(false);
    const QRect editor = form.VOVudi1->geometry();
    open(form, a);
    EXPECT_EQ(form.VOVudi1->geometry(), editor);
    open(form, b);
    EXPECT_EQ(form.图片容器1->PicturePath(), b);
    EXPECT_NE(form.VOVudi1->geometry(), editor);

    // A file that is no picture: a message, and the picture stays.
    const QString bad = dir.path() + "/bad.jpg";
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    script.then(FileAnswer(plat::FileDialogAnswer{bad.toStdU16String(), 1})).then(plat::IdOk);
    form.OpenPicFile_Click();
    EXPECT_EQ(script.requests().back().text, u"无法读取图片“" + bad.toStdU16String() + u"”。");
    EXPECT_EQ(form.图片容器1->PicturePath(), b);

    script.then(FileAnswer());  // Cancel
    form.OpenPicFile_Click();
    EXPECT_EQ(form.图片容器1->PicturePath(), b);
    EXPECT_EQ(script.pending(), 0u);
}

// Scans at the usual resolutions, in every format, open and are shown whole
// at the view's width; a picture of more pixels than are ever read is refused, saying it
// is too large, and the picture shown before stays.
TEST_F(RefPictureTest, ScannedScoresOpenAndOneTooLargeIsRefusedSayingSo) {
    MainForm form(u"");
    form.show();
    const struct {
        const char* name;
        int width, height;
        QImage::Format format;
    } scans[] = {
        {"a4-600dpi.jpg", 4960, 7016, QImage::Format_RGB32},
        {"a4-600dpi.bmp", 4960, 7016, QImage::Format_RGB32},
        {"a4-600dpi.gif", 4960, 7016, QImage::Format_RGB32},
        {"a4-600dpi-1bit.png", 4960, 7016, QImage::Format_Mono},
        {"a4-600dpi-16bit.png", 4960, 7016, QImage::Format_RGBA64},
        {"square.png", 8000, 8000, QImage::Format_RGB32},
        {"a4-1200dpi-grey.png", 10000, 14000, QImage::Format_Grayscale8},
    };
    DialogScript script;
    for (const auto& s : scans) {
        SCOPED_TRACE(s.name);
        const std::u16string path = scan(s.name, s.width, s.height, s.format);
        script.then(FileAnswer(plat::FileDialogAnswer{path, 1}));
        form.OpenPicFile_Click();
        EXPECT_EQ(script.pending(), 0u) << "no message";
        EXPECT_EQ(form.图片容器1->PicturePath(), path);
        const QImage picture = shown(form).toImage();
        const int width = form.图片容器1->viewport()->width();
        ASSERT_EQ(picture.width(), width);
        EXPECT_NEAR(picture.height(), double(width) * s.height / s.width, 1.0);
        EXPECT_GT(qGray(picture.pixel(width / 2, picture.height() * 3 / 4 - 4)), 200)
            << "paper above the ink";
        EXPECT_LT(qGray(picture.pixel(width / 2, picture.height() * 3 / 4 + 4)), 50) << "the ink at the foot";
    }
    const std::u16string before = form.图片容器1->PicturePath();
    const std::u16string huge = scan("huge.png", 16385, 16385, QImage::Format_Mono);
    script.then(FileAnswer(plat::FileDialogAnswer{huge, 1})).then(plat::IdOk);
    form.OpenPicFile_Click();
    EXPECT_EQ(script.requests().back().text, u"图片“" + huge + u"”太大，无法读取。");
    EXPECT_EQ(form.图片容器1->PicturePath(), before);
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(RefPictureTest, SplitterDrag) {
    MainForm form(u"");
    form.resize(1000, 800);
    form.show();
    open(form, picture("a.png"));
    const FaceLayout& l = form.layout;

    drag(form, -100000);  // as far up as it goes
    EXPECT_EQ(l.VOVudi1.Height, 1200);
    EXPECT_EQ(l.Picture1.Height, 180);
    EXPECT_EQ(l.PictureBox.Top, l.Picture1.Top + 180);
    EXPECT_EQ(l.PictureBox.Top + l.PictureBox.Height, statusTop(form));
    EXPECT_EQ(form.Picture1->BackColor(), kSplitterRest);

    drag(form, 100000);  // as far down as it goes
    EXPECT_EQ(l.Picture1.Top, statusTop(form) - 800);
    EXPECT_EQ(l.VOVudi1.Height, l.Picture1.Top - l.VOVudi1.Top);
    EXPECT_EQ(l.PictureBox.Top + l.PictureBox.Height, statusTop(form));

    // While dragged the bar is thin and blue.
    form.Picture1_MouseDown(1, 90);
    form.Picture1_MouseMove(-1000);
    EXPECT_EQ(l.Picture1.Height, 50);
    EXPECT_EQ(form.Picture1->BackColor(), kSplitterDragged);
    form.Picture1_MouseUp(1);
    const int32_t pictureHeight = l.PictureBox.Height;

    // A resize keeps the picture's height and gives the change to the editor.
    const int32_t editorHeight = l.VOVudi1.Height;
    form.resize(1000, 900);
    EXPECT_EQ(l.PictureBox.Height, pictureHeight);
    EXPECT_GT(l.VOVudi1.Height, editorHeight);
    EXPECT_EQ(l.PictureBox.Top + l.PictureBox.Height, statusTop(form));
}

TEST_F(RefPictureTest, RightButtonOnlyResetsTheBar) {
    MainForm form(u"");
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    open(form, picture("a.png"));
    const FaceLayout before = form.layout;
    form.Picture1->SetBackColor(kSplitterDragged);
    form.cmbFontName->setFocus();
    form.Picture1_MouseDown(2, 90);
    form.Picture1_MouseMove(-2000);
    form.Picture1_MouseUp(2);
    EXPECT_EQ(form.layout.Picture1.Top, before.Picture1.Top);
    EXPECT_EQ(form.layout.VOVudi1.Height, before.VOVudi1.Height);
    EXPECT_EQ(form.Picture1->BackColor(), kSplitterRest);
    EXPECT_TRUE(form.VOVudi1->isAncestorOf(QApplication::focusWidget()));

    // A click on the picture gives the editor the focus back too.
    form.cmbFontName->setFocus();
    QTest::mouseClick(form.图片容器1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(form.VOVudi1->isAncestorOf(QApplication::focusWidget()));
}
