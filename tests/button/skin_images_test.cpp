// The skin pictures the library carries: every listed one at its size as an
// 8-bit RGBA PNG, backgrounds clear or opaque as their state needs, lookup
// without regard to case, and pictures that the build draws the same each time.
#include "button/skins/skin_images.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <set>

#include "button/support/skin_table.h"

namespace {

using skin_test::SkinSet;
using skin_test::skinSets;

std::u16string u16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

// A picture that is not found comes back as an empty array, so two missing ones compare equal and
// a caller must check the size before it indexes the bytes.
QByteArray stored(const std::string& set, int id) {
    const auto bytes = readSkinImage(u16(set), id);
    return bytes ? *bytes : QByteArray();
}

// Each byte is made unsigned before it is widened, as a signed char of 0x80 or more would fill the
// higher bytes with ones. Bytes 0, 0, 1, 4 give 260. The caller must see that at + 3 lies inside
// the array.
uint32_t bigEndian(const QByteArray& b, int at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint8_t(b[at + 3]);
}

// The alphas of every pixel, smallest and largest.
std::pair<int, int> alphaRange(const QImage& image) {
    // The limits start crossed over, so an image without pixels, such as one that failed to
    // decode, gives {255, 0} and matches neither {0, 0} nor {255, 255}.
    int low = 255, high = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            low = std::min(low, a);
            high = std::max(high, a);
        }
    return {low, high};
}

TEST(SkinImages, EveryListedPictureIsAnRgbaPngOfItsSize) {
    std::set<QString> listed;
    for (const SkinSet& set : skinSets())
        for (int id : set.ids) {
            SCOPED_TRACE(set.name + " " + std::to_string(id));
            listed.insert(QStringLiteral("%1/%2.png").arg(QString::fromStdString(set.name)).arg(id));
            const QByteArray png = stored(set.name, id);
            // The 8 signature bytes and the 25 of the IHDR chunk make 33, so the fixed offsets
            // below are in range once this holds.
            ASSERT_GT(png.size(), 33);
            EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
            EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
            EXPECT_EQ(bigEndian(png, 16), uint32_t(set.size.width()));
            EXPECT_EQ(bigEndian(png, 20), uint32_t(set.size.height()));
            EXPECT_EQ(int(png[24]), 8) << "bit depth";
            EXPECT_EQ(int(png[25]), 6) << "colour type RGBA";
            EXPECT_EQ(int(png[28]), 0) << "not interlaced";
            EXPECT_EQ(QImage::fromData(png).size(), set.size);
        }
    // The set keeps one copy of a name, so the total also falls short when the table lists a
    // picture twice. FORMAT_YC alone adds 12: 101 to 106 and 201 to 206.
    EXPECT_EQ(listed.size(), 159u);
    std::set<QString> carried;
    for (QDirIterator it(":/skins", QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        carried.insert(it.next().mid(QString(":/skins/").size()));
    EXPECT_EQ(carried, listed) << "nothing more and nothing less";
}

TEST(SkinImages, BackgroundsCoverTheButtonOnlyWhenHoveredOrPressed) {
    for (const SkinSet& set : skinSets()) {
        if (!set.background) continue;
        for (int id : set.ids) {
            const auto [low, high] = alphaRange(QImage::fromData(stored(set.name, id)));
            const bool covers = id == 102 || id == 103;
            // Equal smallest and largest alphas mean that the whole picture has that alpha, so a
            // single half-clear pixel fails.
            EXPECT_EQ(low, covers ? 255 : 0) << set.name << " " << id;
            EXPECT_EQ(high, covers ? 255 : 0) << set.name << " " << id;
        }
    }
}

TEST(SkinImages, IconsHaveInkAndTheirDisabledOnesAreFaded) {
    for (const SkinSet& set : skinSets()) {
        if (set.background) continue;
        for (int id : set.ids) {
            if (id > 200) continue;
            SCOPED_TRACE(set.name + " " + std::to_string(id));
            const QImage normal = QImage::fromData(stored(set.name, id));
            EXPECT_EQ(alphaRange(normal).second, 255) << "every icon is drawn";
            // Without a disabledAlpha there may be no picture at id + 100: MUNBUTTOM stops at 143.
            if (set.disabledAlpha == 0) continue;
            const QImage disabled = QImage::fromData(stored(set.name, id + 100));
            // A factor of 2/3 asks for 170 and one of 0.5 for 127.5; the tolerance leaves room for
            // rounding to whole alphas.
            EXPECT_NEAR(alphaRange(disabled).second, set.disabledAlpha * 255, 2);
        }
    }
}

TEST(SkinImages, LookedUpBySetNameWithoutRegardToCase) {
    EXPECT_EQ(stored("font_bk", 102), stored("FONT_BK", 102));
    EXPECT_EQ(stored("Format_Yc", 106), stored("FORMAT_YC", 106));
    // Needed because the comparisons above would also hold between two empty results.
    EXPECT_FALSE(stored("FONT_BK", 102).isEmpty());
    struct Missing {
        std::u16string set;
        int id;
    };
    for (const Missing& m : {Missing{u"MunButtom", 201}, Missing{u"Format_Yc", 107}, Missing{u"Pic1_bk", 101},
                             Missing{u"", 101}, Missing{u"FONT_BK", 0}, Missing{u"FONT_BK", -102},
                             Missing{u"../skins/FONT_BK", 102}, Missing{u"FONT_BK/..", 102}})
        EXPECT_FALSE(readSkinImage(m.set, m.id))
            << QString::fromStdU16String(m.set).toStdString() << " " << m.id;
}

TEST(SkinImages, DrawnTheSameByEveryBuild) {
    QTemporaryDir out;
    QProcess art;
    art.setProcessChannelMode(QProcess::ForwardedChannels);
    // The fonts arrive as one string parted by '|' and become separate arguments after the output
    // folder.
    art.start(SKIN_ART, QStringList{out.path()} + QString(SKIN_FONTS).split('|'));
    ASSERT_TRUE(art.waitForFinished(120000));
    ASSERT_EQ(art.exitCode(), 0);
    for (const SkinSet& set : skinSets())
        for (int id : set.ids) {
            QFile drawn(
                QDir(out.path())
                    .filePath(QStringLiteral("%1/%2.png").arg(QString::fromStdString(set.name)).arg(id)));
            ASSERT_TRUE(drawn.open(QIODevice::ReadOnly));
            // Bytes are compared, not pixels, so a change in the PNG encoding alone fails too.
            EXPECT_EQ(drawn.readAll(), stored(set.name, id)) << set.name << " " << id;
        }
}

}  // namespace
