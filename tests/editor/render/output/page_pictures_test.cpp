// Page pictures: their names, the overwrite questions, the endings taken and
// refused, and pictures that are the page as the screen composes it at zoom 1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <utility>

#include "bench/support/songbook.h"
#include "editor/layout/layout.h"
#include "editor/render/output/picture_workers.h"
#include "editor/render/page_surfaces.h"
#include "editor/support/output_fixture.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdiplus/image.h"
#include "platform/numeric/numeric.h"
#include "support/ordinary_user.h"

namespace {

using namespace output_test;

// Exports a song's pages as picture files into a test folder and checks the names, the questions
// asked, the pixels and the state of the screen afterwards. Dialog answers are queued before an
// export and the requests are read after it. Expected pixels come from the view itself: the export
// runs first, then the paragraph marks are blanked and the view is redrawn at zoom 1 for
// comparison. Keep that order, since blanking changes the open document and would hide an export
// that failed to blank the marks itself.
class PagePicturesTest : public OutputTest {
  protected:
    plat::DialogScript dialogs;

    void SetUp() override {
        OutputTest::SetUp();
        open("display/molihua.JpRtf");
        // The tests that expect a plain name and one "_1" name rest on this song having two pages.
        ASSERT_EQ(d.PageCount, 2);
    }
    // The file is closed and flushed when f goes out of scope, so the bytes are on disk when the
    // export looks. A failed ASSERT ends only this helper.
    void touch(const QString& name, const QByteArray& bytes = "old") {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Lists files only, sorted by name; a folder that bears a picture's name is not counted.
    QStringList written() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    QImage picture(const QString& name) const { return plat::gdiplus::Image::fromFile(path(name)).pixels(); }
    // Setting the scale is not enough: the back buffer and page layers are sized from it, so both
    // are rebuilt before everything is redrawn.
    void zoom(float scale) {
        d.PageInfo.nScale = scale;
        view.MakeBackBuffer();
        view.CreatePageDCs();
        view.RefreshEdit(0, 0, AllRefresh);
    }
    QSize pageSize() const { return QSize(d.PageWidthPx, d.PageHeightPx); }
    // Replaces the character of each KindPartEnd word with a space, code 32. It touches only the
    // document, so the view has to be redrawn afterwards to show it.
    void blankParagraphMarks() {
        for (int32_t k = 0; k < d.FileInfo.WordCount; ++k)
            if (d.WordInfo[size_t(k)].IsJpGcCtl == KindPartEnd) d.WordInfo[size_t(k)].WdAsc = 32;
    }
    // The page drawn into the screen's first page slot at zoom 1 and its
    // layers composed there, as pictures were once made one at a time.
    QImage drawnAlone(int32_t page) {
        view.DrawPages(page, page);
        PageLayers& layers = view.PageLayerDC();
        const QSize size = layers.pageSize();
        const std::unique_ptr<MemDC> composed = CreateMemDC(size);
        // Main is copied first to replace whatever the new bitmap holds. The other layers are
        // ANDed on: white, all bits set, leaves the pixel below as it was, and black ink turns it
        // black.
        const struct {
            Layer layer;
            plat::RasterOp rop;
        } steps[] = {{Layer::Main, plat::RasterOp::SrcCopy},
                     {Layer::Mark, plat::RasterOp::SrcAnd},
                     {Layer::Brace, plat::RasterOp::SrcAnd}};
        for (const auto& step : steps)
            composed->dc.bitBlt(0, 0, size.width(), size.height(), layers.layer(0, step.layer).dc, 0, 0, step.rop);
        return composed->image();
    }
    // Every picture the export wrote is its page drawn alone, pixel for pixel.
    void expectPicturesAsDrawnAlone(const char* song) {
        // Emptied so that no name is taken: an overwrite question would fail the check below, and
        // old files would upset the count.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        output.SavePagePics(path("p.png"));
        ASSERT_TRUE(dialogs.requests().empty()) << song;
        ASSERT_EQ(written().size(), qsizetype(d.PageCount)) << song;
        // Done after the export, so the pictures had to lose their marks by the export's own
        // doing.
        blankParagraphMarks();
        zoom(1);
        for (int32_t page = 0; page < d.PageCount; ++page) {
            const QString name = page == 0 ? "p.PNG" : QString("p_%1.PNG").arg(page);
            // Converted first because QImage compares unequal when the formats differ, even with
            // the same colours.
            EXPECT_EQ(picture(name).convertToFormat(QImage::Format_RGB32), drawnAlone(page))
                << song << " page " << page;
        }
    }
};

TEST_F(PagePicturesTest, NamesCountPagesAndNeverTakeAnExistingNameFromTheThirdPage) {
    const std::u16string base = path("song");
    // Files made by one case stay for the next, so the order matters. With song_2.JPG taken, page
    // 2 becomes song0_2.JPG; with that taken as well, song1_2.JPG. Pages 0 and 1 keep their names
    // even when these exist.
    const struct {
        const char* taken;  // made before the name is asked for
        int32_t page;
        QString name;
    } cases[] = {
        {"", 0, "song.JPG"},
        {"", 1, "song_1.JPG"},
        {"", 2, "song_2.JPG"},
        {"song.JPG", 0, "song.JPG"},
        {"song_1.JPG", 1, "song_1.JPG"},
        {"song_2.JPG", 2, "song0_2.JPG"},
        {"song0_2.JPG", 2, "song1_2.JPG"},
        {"", 3, "song_3.JPG"},
    };
    for (const auto& c : cases) {
        if (*c.taken) touch(c.taken);
        EXPECT_EQ(JpRtfPrint::PagePicName(base, u".JPG", c.page), path(c.name)) << c.taken << " " << c.page;
    }
}

TEST_F(PagePicturesTest, EveryFormatWritesOnePicturePerPageAtZoomOne) {
    // A zoom other than 1 shows both that pictures ignore the screen's scale and that the export
    // puts it back.
    zoom(1.5f);
    const struct {
        const char* asked;
        QStringList files;
    } cases[] = {
        {"a.jpg", {"a.JPG", "a_1.JPG"}},
        {"b.PnG", {"b.PNG", "b_1.PNG"}},
        {"c.bmp", {"c.BMP", "c_1.BMP"}},
        {"d.Gif", {"d.GIF", "d_1.GIF"}},
    };
    for (const auto& c : cases) {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        output.SavePagePics(path(c.asked));
        EXPECT_EQ(written(), c.files) << c.asked;
        for (const QString& name : c.files) EXPECT_EQ(picture(name).size(), pageSize()) << name.toStdString();
    }
    EXPECT_TRUE(dialogs.requests().empty());
    EXPECT_FLOAT_EQ(d.PageInfo.nScale, 1.5f);
    // The layers must be back at the zoomed size too; a restored scale over layers of zoom 1 would
    // not match.
    EXPECT_EQ(view.PageLayerDC().pageSize(),
              QSize(plat::toInt32(1.5 * d.PageWidthPx), plat::toInt32(1.5 * d.PageHeightPx)));
}

// With the paragraph marks blank, as pictures show them, a picture is the
// page exactly as the screen composes it at zoom 1.
TEST_F(PagePicturesTest, APictureIsThePageAsTheScreenComposesIt) {
    output.SavePagePics(path("song.png"));
    blankParagraphMarks();
    zoom(1);
    // Taken after zoom(1), which rebuilds the back buffer.
    const QImage& screen = view.BackBufferImage();
    const int32_t x = d.ScrollInfo.PageSpaceX(), y = d.ScrollInfo.PageSpaceY();
    const QSize page = pageSize();
    EXPECT_EQ(picture("song.PNG").convertToFormat(QImage::Format_RGB32),
              screen.copy(QRect(QPoint(x, y), page)));
    // The second page lies below a gap, the first page and another gap, so its top is at 2 * y +
    // the page height.
    EXPECT_EQ(picture("song_1.PNG").convertToFormat(QImage::Format_RGB32),
              screen.copy(QRect(QPoint(x, 2 * y + page.height()), page)));
}

// The export paints and encodes pages on several threads at once; what it
// writes is what drawing and writing the pages one by one gives.
TEST_F(PagePicturesTest, PicturesMadeTogetherAreThePagesDrawnOneByOne) {
    for (const char* song : {"display/molihua.JpRtf", "display/marks.JpRtf", "display/spans.JpRtf",
                             "display/molihua_kaiti_simhei.JpRtf", "jprtf/braces.JpRtf", "jprtf/marks.JpRtf",
                             "jprtf/stacks.JpRtf"}) {
        open(song);
        view.AfterFormatRefresh();
        expectPicturesAsDrawnAlone(song);
    }
    // A thread for every eight pages: one, then two painting at once.
    for (const auto& [pages, threads] : {std::pair(12, 1), std::pair(20, 2)}) {
        // Opened afresh each round, because the comparison blanks the paragraph marks of the
        // document it used.
        open("display/molihua.JpRtf");
        RepeatSongToPages(d, pages);
        view.AfterFormatRefresh();
        // 12 pages give 12 / 8 = 1 thread and 20 give 2, but no more than the machine's ideal
        // count, so a single-core machine still passes.
        ASSERT_EQ(PictureWorkers::threadsFor(d.PageCount), std::min(threads, QThread::idealThreadCount()));
        expectPicturesAsDrawnAlone("the songbook");
    }
}

TEST_F(PagePicturesTest, TakenNamesAreOverwrittenOnlyAfterOkToEveryQuestion) {
    // Only the second page's name is taken, so one question is expected, and the first page must
    // wait for its answer.
    touch("song_1.PNG");
    dialogs.then(plat::IdCancel);
    markScreen();
    output.SavePagePics(path("song.png"));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].text, u"文件“" + path("song_1.PNG") + u"”已经存在，覆盖保存？");
    EXPECT_EQ(dialogs.requests()[0].style, plat::MbOkCancel | plat::MbIconInformation);
    // The first page is missing although its name was free: the questions come before any picture
    // is written.
    EXPECT_EQ(written(), QStringList{"song_1.PNG"});
    EXPECT_EQ(bytesOf(file("song_1.PNG")), "old");
    EXPECT_TRUE(screenMarked()) << "nothing was drawn";

    dialogs.then(plat::IdOk);
    output.SavePagePics(path("song.png"));
    EXPECT_EQ(written(), (QStringList{"song.PNG", "song_1.PNG"}));
    EXPECT_EQ(picture("song_1.PNG").size(), pageSize());
    EXPECT_FALSE(screenMarked()) << "the screen is redrawn";
}

// A picture the user may not write, as an ordinary user meets it: the user is
// told why, naming it, and it keeps its bytes and permissions.
TEST_F(PagePicturesTest, APictureTheUserMayNotWriteIsRefusedAndKept) {
    // The folder is opened to everyone so that the ordinary user can create files in it; only the
    // 0444 file stands in the way.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    touch("song.PNG");
    ASSERT_EQ(::chmod(QFile::encodeName(file("song.PNG")).constData(), 0444), 0);
    dialogs.then(plat::IdOk).then(plat::IdOk);  // overwrite it, then the failure
    {
        // Root may write a file whatever its mode, so the export runs as an ordinary user. The
        // block ends that before the checks below.
        const ordinary_user::Scope user;
        if (!user.active()) GTEST_SKIP() << "there is no ordinary user to save as";
        output.SavePagePics(path("song.png"));
    }
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[1].text, u"无法保存图片“" + path("song.PNG") + u"”：权限被拒绝");
    EXPECT_EQ(bytesOf(file("song.PNG")), "old");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file("song.PNG")).constData(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(written(), QStringList{"song.PNG"});
}

TEST_F(PagePicturesTest, OnePageGivesOneFileWithoutSuffix) {
    // An empty name opens a new document, which has one page.
    open("");
    output.SavePagePics(path("new.png"));
    EXPECT_EQ(written(), QStringList{"new.PNG"});
}

TEST_F(PagePicturesTest, AnEndingOfNoPictureFormatIsRefusedBeforeAnythingIsDrawn) {
    for (const char* name : {"song.jpeg", "song.txt"}) {
        dialogs.then(plat::IdOk);
        markScreen();
        output.SavePagePics(path(name));
        // back() is the refusal for this name, as requests pile up over the test: two from the
        // loop and one for "a.b" make the three counted below.
        EXPECT_EQ(dialogs.requests().back().style, plat::MbIconExclamation) << name;
        EXPECT_TRUE(screenMarked()) << name;
    }
    dialogs.then(plat::IdOk);
    output.SavePagePics(u"a.b");  // under four characters
    EXPECT_EQ(dialogs.requests().size(), 3u);
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(PagePicturesTest, APictureThatCannotBeWrittenIsReportedAndEndsTheExport) {
    zoom(1.5f);
    // A folder cannot be opened as a file, so writing the first picture fails whatever the user's
    // rights.
    ASSERT_TRUE(QDir(dir.path()).mkdir("song.PNG"));  // a folder where the first picture goes
    dialogs.then(plat::IdOk);
    markScreen();
    output.SavePagePics(path("song.png"));
    // The single request is the failure itself; the folder raises no overwrite question.
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_NE(dialogs.requests()[0].text.find(path("song.PNG")), std::u16string::npos);
    EXPECT_TRUE(written().isEmpty()) << "the second page is not written";
    // A failed export has to restore the scale, the layers and the screen just as a finished one
    // does.
    EXPECT_FLOAT_EQ(d.PageInfo.nScale, 1.5f);
    EXPECT_EQ(view.PageLayerDC().pageSize().width(), plat::toInt32(1.5 * d.PageWidthPx));
    EXPECT_FALSE(screenMarked());
}

}  // namespace
