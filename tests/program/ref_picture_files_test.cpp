// Reference pictures from files a user may meet: a few bytes that claim a
// picture of gigabytes, pictures cut short, and the shown picture changed on
// disk. Each is opened through 文件 › 打开对照图片… with a song being typed.
#include <sys/stat.h>
#include <zlib.h>

#include <QBuffer>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QtEndian>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/gdiplus/gif_writer.h"
#include "program/picture/picture_reading.h"
#include "program/window/picture_view.h"
#include "support/main_form_fixture.h"

namespace {

using main_form_test::MainFormTest;
using plat::DialogScript;
using FileAnswer = std::optional<plat::FileDialogAnswer>;

// A line of /proc/self/status, in bytes.
qint64 statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key)) return std::stoll(line.substr(key.size())) * 1024;
    return 0;
}

// The most memory the process held while run ran, over what it held before.
qint64 peakOver(const std::function<void()>& run) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
    const qint64 before = statusBytes("VmRSS:");
    run();
    return statusBytes("VmHWM:") - before;
}

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray typed = type + data;
    return bigEndian(quint32(data.size())) + typed +
           bigEndian(
               quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

// Compressed as a compressor compresses them; the stream starts afresh after
// each piece, so one piece's bytes stand for every later one.
QByteArray deflated(z_stream& stream, const QByteArray& in, int flush) {
    QByteArray out(int(deflateBound(&stream, uLong(in.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    stream.avail_in = uInt(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, flush);
    out.resize(out.size() - int(stream.avail_out));
    return out;
}

// A PNG whose every pixel is 0, rows of the given bytes: a few bytes a
// megabyte of the picture.
QByteArray zeroPng(int side, int depth, int colourType, int rowBytes) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    const QByteArray row(1 + rowBytes, '\0');  // the filter byte, then the pixels
    const QByteArray first = deflated(stream, row, Z_FULL_FLUSH);
    const QByteArray next = deflated(stream, row, Z_FULL_FLUSH);
    const QByteArray last = deflated(stream, {}, Z_FINISH);
    deflateEnd(&stream);
    // The check of n zero bytes: 1, and n in its upper half.
    const quint64 all = quint64(side) * quint64(row.size());
    const QByteArray data = QByteArray("\x78\xda") + first + next.repeated(side - 1) + last +
                            bigEndian(quint32(all % 65521) << 16 | 1);
    QByteArray header = bigEndian(quint32(side)) + bigEndian(quint32(side));
    header += char(depth);
    header += char(colourType);
    header += QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IDAT", data) +
           pngChunk("IEND", {});
}

QByteArray littleEndian(quint32 value, int bytes) {
    QByteArray out(4, '\0');
    qToLittleEndian(value, out.data());
    return out.left(bytes);
}

// A run-length coded BMP of 256 greys that ends at once: every row left as
// the reader finds it.
QByteArray emptyRle8Bmp(int side) {
    QByteArray palette;
    for (int grey = 0; grey < 256; ++grey) palette += QByteArray(3, char(grey)) + '\0';
    const QByteArray pixels("\x00\x01", 2);
    const int offset = 14 + 40 + int(palette.size());
    QByteArray info = littleEndian(40, 4) + littleEndian(quint32(side), 4) + littleEndian(quint32(side), 4);
    info += littleEndian(1, 2) + littleEndian(8, 2) + littleEndian(1, 4) +
            littleEndian(quint32(pixels.size()), 4);
    info += littleEndian(2835, 4) + littleEndian(2835, 4) + littleEndian(256, 4) + littleEndian(0, 4);
    return "BM" + littleEndian(quint32(offset + pixels.size()), 4) + littleEndian(0, 4) +
           littleEndian(quint32(offset), 4) + info + palette + pixels;
}

// A GIF of one frame as large as the picture, of one pixel's data; one to be
// restored once shown (disposal 3) has the reader keep what lies under it.
QByteArray tinyGif(int side, bool restored = false) {
    const QByteArray size = littleEndian(quint32(side), 2) + littleEndian(quint32(side), 2);
    const QByteArray control = restored ? QByteArray("\x21\xf9\x04\x0c\x00\x00\x00\x00", 8) : QByteArray();
    return "GIF89a" + size + QByteArray("\x80\x00\x00", 3) + QByteArray("\x00\x00\x00\xff\xff\xff", 6) +
           control + ',' + QByteArray(4, '\0') + size + QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
}

QByteArray jpegSegment(char marker, const QByteArray& data) {
    return '\xff' + (marker + bigEndian(quint32(data.size() + 2)).right(2)) + data;
}

// A JPEG of one grey whose frame claims side × side pixels of the given
// components, none subsampled, in two scans: the first carries `firstScan`
// of them, the second the rest. Each table holds one code of one bit, so
// every two zero bits of data make a block.
QByteArray flatJpeg(int side, int components, int firstScan) {
    QByteArray frame = '\x08' + bigEndian(quint32(side)).right(2) + bigEndian(quint32(side)).right(2);
    frame += char(components);
    for (int c = 1; c <= components; ++c) frame += QByteArray(1, char(c)) + '\x11' + '\0';
    const QByteArray oneCode = '\x01' + QByteArray(16, '\0');
    const auto scan = [](int from, int to) {
        QByteArray header(1, char(to - from));
        for (int c = from + 1; c <= to; ++c) header += QByteArray(1, char(c)) + '\0';
        return jpegSegment('\xda', header + QByteArray("\x00\x3f\x00", 3)) + QByteArray(16, '\0');
    };
    QByteArray jpeg = QByteArray("\xff\xd8") + jpegSegment('\xdb', '\0' + QByteArray(64, '\x01')) +
                      jpegSegment('\xc0', frame) + jpegSegment('\xc4', '\x00' + oneCode) +
                      jpegSegment('\xc4', '\x10' + oneCode) + scan(0, firstScan);
    if (firstScan < components) jpeg += scan(firstScan, components);
    return jpeg + "\xff\xd9";
}

// A small progressive JPEG whose frame claims side × side pixels.
QByteArray progressiveJpegClaiming(int side) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    QByteArray bytes = buffer.data();
    qsizetype frame = 2;  // the segments after the start of the picture, to the progressive frame
    while (frame + 4 < bytes.size() && quint8(bytes[frame + 1]) != 0xC2)
        frame += 2 + qFromBigEndian<quint16>(bytes.constData() + frame + 2);
    EXPECT_LT(frame + 9, bytes.size()) << "written progressive";
    qToBigEndian(quint16(side), bytes.data() + frame + 5);
    qToBigEndian(quint16(side), bytes.data() + frame + 7);
    return bytes;
}

struct RefPictureFilesTest : MainFormTest {
    std::u16string write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName().toStdU16String();
    }
    // A page of a score: white, its lowest quarter inked.
    static QImage page(int width, int height, QColor ink = Qt::black) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).fillRect(0, height * 3 / 4, width, height - height * 3 / 4, ink);
        return image;
    }
    static QByteArray encoded(const QImage& image, const char* format) {
        if (QByteArray(format) == "gif") return *plat::gdiplus::encodeGif(image);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, format));
        return buffer.data();
    }
    // Opens the file as the user does; the message it brought, "" for none.
    static std::u16string open(MainForm& form, const std::u16string& path) {
        DialogScript script;
        script.then(FileAnswer(plat::FileDialogAnswer{path, 1})).otherwise(plat::IdOk);
        form.OpenPicFile_Click();
        return script.requests().size() > 1 ? script.requests()[1].text : u"";
    }
    static QImage shown(const MainForm& form) {
        return static_cast<QLabel*>(form.图片容器1->widget())->pixmap().toImage();
    }
    // A window with a song being typed, a picture of a page shown under it.
    MainForm& songWithPicture() {
        form_ = std::make_unique<MainForm>(copy("display/molihua.JpRtf", "molihua.JpRtf"));
        form_->show();
        change(*form_);
        words_ = form_->VOVudi1->document().FileInfo.WordCount;
        first_ = write("first.png", encoded(page(400, 600), "png"));
        EXPECT_EQ(open(*form_, first_), u"");
        return *form_;
    }
    // The picture shown before.
    const std::u16string& first() const { return first_; }
    // The song being typed is there as it was.
    void expectSongKept() const {
        EXPECT_TRUE(form_->VOVudi1->Modified());
        EXPECT_EQ(form_->VOVudi1->document().FileInfo.WordCount, words_);
    }

  private:
    std::unique_ptr<MainForm> form_;
    int32_t words_ = 0;
    std::u16string first_;
};

// Each takes at most a few hundred megabytes to open, or is refused before
// it is decoded, saying it is too large; the song typed stays as it was.
TEST_F(RefPictureFilesTest, PicturesOfAFewBytesThatClaimGigabytesAreRefusedOrShownWithinTheBound) {
    const std::u16string tooLarge = u"”太大，无法读取。", cutShort = u"”不完整，只显示了读到的部分。";
    const struct {
        const char* name;
        QByteArray bytes;
        std::u16string told;  // after the name; "" for no message
        qint64 reserved = 0;  // the file's size, its end zeros never written
    } files[] = {
        {"16384² RGBA at 16 bits a channel.png", zeroPng(16384, 16, 6, 16384 * 8), tooLarge},
        {"16384² at 1 bit.png", zeroPng(16384, 1, 0, 16384 / 8), u""},
        {"16384² run-length coded.bmp", emptyRle8Bmp(16384), u""},
        {"16383² of one pixel's data.gif", tinyGif(16383), tooLarge},
        {"16384² progressive.jpg", progressiveJpegClaiming(16384), tooLarge},
        {"16384² whose first scan carries one of three components.jpg", flatJpeg(16384, 3, 1), tooLarge},
        {"16384² CMYK whose first scan carries one component.jpg", flatJpeg(16384, 4, 1), tooLarge},
        {"9400² restoring its frame once shown.gif", tinyGif(9400, true), tooLarge},
        {"a page without its end reserved to 2 GB.jpg", encoded(page(400, 600), "jpeg").chopped(2), cutShort,
         qint64{2} << 30},
    };
    MainForm& form = songWithPicture();
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::u16string path = write(file.name, file.bytes);
        EXPECT_LT(file.bytes.size(), 3 << 20);
        if (file.reserved) ASSERT_TRUE(QFile::resize(QString::fromStdU16String(path), file.reserved));
        const std::u16string before = form.图片容器1->PicturePath();
        std::u16string said;
        const qint64 peak = peakOver([&] { said = open(form, path); });
        EXPECT_LT(peak, qint64{400} << 20) << peak / (1 << 20) << " MB";
        EXPECT_EQ(said, file.told.empty() ? u"" : u"图片“" + path + file.told);
        EXPECT_EQ(form.图片容器1->PicturePath(), file.told == tooLarge ? before : path);
        expectSongKept();
    }
}

// A JPEG, GIF or BMP cut short shows what it holds and says it is
// incomplete; a PNG cut short cannot be read, as before. Whole ones say
// nothing.
TEST_F(RefPictureFilesTest, APictureCutShortIsShownAsFarAsItGoesSayingSo) {
    MainForm form(u"");
    form.show();
    for (const char* format : {"jpeg", "gif", "bmp", "png"}) {
        SCOPED_TRACE(format);
        const QByteArray whole = encoded(page(300, 400, Qt::darkBlue), format);
        const std::u16string wholePath = write(QStringLiteral("whole.") + format, whole);
        EXPECT_EQ(open(form, wholePath), u"");
        EXPECT_EQ(form.图片容器1->PicturePath(), wholePath);
        const std::u16string cut = write(QStringLiteral("cut.") + format, whole.left(whole.size() / 2));
        const std::u16string said = open(form, cut);
        if (QByteArray(format) == "png") {
            EXPECT_EQ(said, u"无法读取图片“" + cut + u"”。");
            EXPECT_EQ(form.图片容器1->PicturePath(), wholePath);
            continue;
        }
        EXPECT_EQ(said, u"图片“" + cut + u"”不完整，只显示了读到的部分。");
        EXPECT_EQ(form.图片容器1->PicturePath(), cut);
        const QImage picture = shown(form);
        ASSERT_FALSE(picture.isNull());
        if (QByteArray(format) != "bmp") continue;
        // Its rows are stored from the bottom: the upper half was never read
        // and is blank, the inked quarter at the bottom is there.
        int marked = 0;
        for (int y = 0; y < picture.height() * 2 / 5; ++y)
            for (int x = 0; x < picture.width(); ++x) marked += picture.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(marked, 0);
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 4), QColor(Qt::darkBlue));
    }
}

// The picture's file cut by another program while it is read (a scanner
// writing the page again, a stick pulled out): it is told as a file cut
// short is, what was read is shown, and the song stays.
TEST_F(RefPictureFilesTest, AFileCutWhileItIsReadIsToldAsOneCutShortAndTheSongStays) {
    struct WhileOpen {
        explicit WhileOpen(std::function<void()> run) { picture_reading::whileOpen = std::move(run); }
        ~WhileOpen() { picture_reading::whileOpen = nullptr; }
    };
    MainForm& form = songWithPicture();
    for (const char* format : {"jpeg", "gif", "bmp", "png"}) {
        SCOPED_TRACE(format);
        const QByteArray whole = encoded(page(1200, 1700, Qt::darkBlue), format);
        const std::u16string path = write(QStringLiteral("scan.") + format, whole);
        const std::u16string before = form.图片容器1->PicturePath();
        std::u16string said;
        {
            const WhileOpen cut([&] { QFile::resize(QString::fromStdU16String(path), whole.size() / 4); });
            said = open(form, path);
        }
        if (QByteArray(format) == "png") {
            EXPECT_EQ(said, u"无法读取图片“" + path + u"”。");
            EXPECT_EQ(form.图片容器1->PicturePath(), before);
        } else {
            EXPECT_EQ(said, u"图片“" + path + u"”不完整，只显示了读到的部分。");
            EXPECT_EQ(form.图片容器1->PicturePath(), path);
        }
        expectSongKept();
    }
}

// A pipe or a device chosen as the picture is refused at once as no file;
// the picture shown and the song stay.
TEST_F(RefPictureFilesTest, APipeOrADeviceIsRefusedAtOnceAsNoFile) {
    const QString pipe = dir.filePath("scanner pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    MainForm& form = songWithPicture();
    for (const QString& special : {pipe, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(special.toStdString());
        const std::u16string path = special.toStdU16String();
        EXPECT_EQ(open(form, path),
                  u"“" + path + u"”不是普通文件（而是管道、设备或指向它们的链接），不能作为图片打开。");
        EXPECT_EQ(form.图片容器1->PicturePath(), first());
        expectSongKept();
    }
}

// The shown picture's file chosen again: unchanged, nothing happens; changed
// on disk since, the picture as it is now is shown.
TEST_F(RefPictureFilesTest, ThePicturesFileChosenAgainAfterItChangedShowsItAsItIsNow) {
    MainForm form(u"");
    form.show();
    const std::u16string path = write("score.png", encoded(page(400, 600, Qt::black), "png"));
    ASSERT_EQ(open(form, path), u"");
    const QImage before = shown(form);
    const QRect editor = form.VOVudi1->geometry();
    ASSERT_EQ(open(form, path), u"");
    EXPECT_EQ(shown(form), before);
    EXPECT_EQ(form.VOVudi1->geometry(), editor);

    // Changed a while later, by another program.
    write("score.png", encoded(page(400, 600, Qt::red), "png"));
    QFile changed(QString::fromStdU16String(path));
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    changed.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime);
    changed.close();
    ASSERT_EQ(open(form, path), u"");
    const QImage after = shown(form);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.pixelColor(after.width() / 2, after.height() - 4), QColor(Qt::red));
}

}  // namespace
