// Images loaded and saved by the encoders.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/gdiplus/image.h"

namespace plat::gdiplus {
namespace {

// Saves small images through the encoders, loads them again from files or bytes and compares the
// pixels. Lossless formats have to match exactly, while the others may differ by a bounded amount
// per colour channel. An encoder is chosen by the class id that encoderClsid gives for a format.
// Failures are checked by the returned status and by what is left on disk.
class ImageCodec : public ::testing::Test {
  protected:
    // The folder and its files are deleted along with the fixture, so each test starts with an
    // empty one.
    QTemporaryDir dir;
    std::u16string path(const QString& name) const { return dir.filePath(name).toStdU16String(); }

    static QImage fourColours() {
        QImage image(8, 6, QImage::Format_RGB32);
        // Four colours fit into any palette. Each row starts two colours after the one above it,
        // so a picture that comes back mirrored or upside down does not match.
        const QRgb colours[]{0xFFFF0000, 0xFF00FF00, 0xFF123456, 0xFFFFFFFF};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, colours[(x + 2 * y) % 4]);
        return image;
    }
    static QImage gradient() {
        // Red follows x and green follows y, so all 64 * 64 = 4096 pixels have different colours,
        // far more than a palette of 256 can hold. The largest channel value is 63 * 4 = 252, so
        // nothing overflows.
        QImage image(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
        return image;
    }
    // Gives the largest difference in a single channel over all pixels of a, so b must be at least
    // as large as a.
    static int largestChannelError(const QImage& a, const QImage& b) {
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q))});
            }
        return worst;
    }
    // QImage treats images of different formats as unequal, so loaded pixels are brought to the
    // format of the test images before they are compared.
    static QImage rgb(const Image& image) { return image.pixels().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(ImageCodec, LosslessFormatsComeBackExact) {
    const Image image(fourColours());
    for (const auto& [format, name] :
         {std::pair{ImageFormat::Png, "a.png"}, std::pair{ImageFormat::Bmp, "a.bmp"},
          std::pair{ImageFormat::Gif, "a.gif"}}) {
        ASSERT_EQ(saveImage(image, path(name), encoderClsid(format)), Ok) << name;
        const Image back = Image::fromFile(path(name));
        ASSERT_EQ(back.status(), Ok) << name;
        EXPECT_EQ(rgb(back), image.pixels()) << name;
    }
}

// Grey pages, pages of few colours and of many are each written their own
// way; every one reads back exact, and so does an image with transparency.
TEST_F(ImageCodec, PngOfEveryKindOfImageComesBackExact) {
    // All three channels are equal and reach 39 * 6 = 234, which makes this a pure grey page.
    QImage grey(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) grey.setPixel(x, y, qRgb(x * 6, x * 6, x * 6));
    QImage clear(16, 16, QImage::Format_ARGB32);
    // A faint red with one opaque pixel, so that both the alpha values and the colours beneath
    // them have to survive.
    clear.fill(qRgba(255, 0, 0, 40));
    clear.setPixel(3, 4, qRgba(0, 0, 255, 255));
    for (const QImage& pixels : {grey, fourColours(), gradient(), clear}) {
        ASSERT_EQ(saveImage(Image(pixels), path("k.png"), encoderClsid(ImageFormat::Png)), Ok);
        const Image back = Image::fromFile(path("k.png"));
        ASSERT_EQ(back.status(), Ok);
        // Compared in the format of the original, since a loaded PNG may come back in another one.
        // The same file name is used again, so each save after the first also replaces a file.
        EXPECT_EQ(back.pixels().convertToFormat(pixels.format()), pixels) << pixels.width();
    }
}

TEST_F(ImageCodec, GifOfManyColoursStaysWithinItsPalette) {
    const Image image(gradient());
    ASSERT_EQ(saveImage(image, path("g.gif"), encoderClsid(ImageFormat::Gif)), Ok);
    const Image back = Image::fromFile(path("g.gif"));
    ASSERT_EQ(back.status(), Ok);
    // More than 4000 colours have to share at most 256 palette entries, so an exact match is
    // impossible and only the error is bounded.
    EXPECT_LE(largestChannelError(rgb(back), image.pixels()), 26);
    EXPECT_LE(back.pixels().convertToFormat(QImage::Format_Indexed8).colorCount(), 256);
}

TEST_F(ImageCodec, JpegQualityGovernsSizeAndFidelity) {
    const Image image(gradient());
    // The last argument is the quality. The same image at 100 and at 5 has to differ in file size,
    // and the better one must stay within 8 steps per channel.
    ASSERT_EQ(saveImage(image, path("hi.jpg"), encoderClsid(ImageFormat::Jpeg), 100), Ok);
    ASSERT_EQ(saveImage(image, path("lo.jpg"), encoderClsid(ImageFormat::Jpeg), 5), Ok);
    EXPECT_GT(QFile(dir.filePath("hi.jpg")).size(), QFile(dir.filePath("lo.jpg")).size());
    const Image back = Image::fromFile(path("hi.jpg"));
    ASSERT_EQ(back.status(), Ok);
    EXPECT_LE(largestChannelError(rgb(back), image.pixels()), 8);
}

TEST_F(ImageCodec, UnofferedAndUnknownEncodersWriteNothing) {
    const Image image(fourColours());
    // These formats have a class id but cannot be saved, which is told apart from an empty id that
    // names no encoder.
    for (ImageFormat format : {ImageFormat::Emf, ImageFormat::Wmf, ImageFormat::Tiff, ImageFormat::Ico})
        EXPECT_EQ(saveImage(image, path("x"), encoderClsid(format)), NotImplemented);
    EXPECT_EQ(saveImage(image, path("x"), Clsid{}), InvalidParameter);
    // All the refused saves used this one name, so a single check covers them.
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
    EXPECT_NE(encoderClsid(ImageFormat::Jpeg), encoderClsid(ImageFormat::Png));
}

TEST_F(ImageCodec, AFailedSaveKeepsTheOldFile) {
    ASSERT_EQ(saveImage(Image(fourColours()), path("keep.png"), encoderClsid(ImageFormat::Png)), Ok);
    // The lambda closes the file again when it returns, before the next save to the same path.
    const QByteArray before = [&] {
        QFile f(dir.filePath("keep.png"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // An empty image is refused, and the file already there must keep its bytes.
    EXPECT_EQ(saveImage(Image(), path("keep.png"), encoderClsid(ImageFormat::Png)), InvalidParameter);
    QFile f(dir.filePath("keep.png"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Missing folders are not created; the save fails instead.
    EXPECT_EQ(saveImage(Image(fourColours()), path("no/such/folder/a.png"), encoderClsid(ImageFormat::Png)),
              AccessDenied);
}

TEST_F(ImageCodec, ImagesLoadFromBytes) {
    ASSERT_EQ(saveImage(Image(fourColours()), path("b.png"), encoderClsid(ImageFormat::Png)), Ok);
    QFile f(dir.filePath("b.png"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const Image image =
        Image::fromBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_EQ(image.status(), Ok);
    EXPECT_EQ(rgb(image), fourColours());
    const uint8_t junk[]{1, 2, 3, 4};
    // Bytes that match no format and no bytes at all are told apart by their status.
    EXPECT_EQ(Image::fromBytes(junk).status(), UnknownImageFormat);
    EXPECT_EQ(Image::fromBytes({}).status(), InvalidParameter);
    QFile text(dir.filePath("t.png"));
    text.open(QIODevice::WriteOnly);
    text.write("not a picture");
    // Closing writes out what is still buffered, so the load below sees the whole text.
    text.close();
    // The content decides and not the name: the .png ending does not make text an image.
    EXPECT_EQ(Image::fromFile(path("t.png")).status(), UnknownImageFormat);
}

}  // namespace
}  // namespace plat::gdiplus
