// The check itself: one reference picture with a few pixels changed, or one
// byte of a reference MIDI file changed, fails the comparison with the song
// and the file named, and the difference picture marks the changed pixels.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "song_check.h"

namespace {

using namespace stored_songs;

class CheckItself : public ::testing::Test {
  protected:
    // A small song of one page, made once.
    static inline const QString kSong = QStringLiteral("dejavu-12pt.JpRtf");
    static inline QTemporaryDir work;

    static QString outputs() { return work.path() + QStringLiteral("/outputs"); }
    static void SetUpTestSuite() { makeOutputs(kSong, outputs()); }

    // A copy of the song's references.
    QString copiedReferences() {
        const QString copy = work.path() + QStringLiteral("/references");
        QDir(copy).removeRecursively();
        QDir().mkpath(copy);
        for (const QString& name : QDir(referencesOf(kSong)).entryList(QDir::Files))
            QFile::copy(referencesOf(kSong) + QLatin1Char('/') + name, copy + QLatin1Char('/') + name);
        return copy;
    }
};

TEST_F(CheckItself, TheReferencesCopiedAsTheyAreShowNoChange) {
    EXPECT_EQ(differences(kSong, outputs(), copiedReferences()), QStringList());
}

TEST_F(CheckItself, AFewChangedPixelsOfAReferencePictureFailNamingTheSongAndPage) {
    const QString references = copiedReferences();
    QImage page(references + QStringLiteral("/page.PNG"));
    ASSERT_FALSE(page.isNull());
    for (int x = 40; x < 43; ++x)
        page.setPixelColor(x, 50, page.pixelColor(x, 50) == Qt::black ? Qt::white : Qt::black);
    page.save(references + QStringLiteral("/page.PNG"));

    const QStringList changed = differences(kSong, outputs(), references);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(
        changed[0].startsWith(kSong + QStringLiteral(": page.PNG: 3 pixels changed, the first at (40, 50)")))
        << changed[0].toStdString();
    const QImage marked(outputs() + QStringLiteral("/page.diff.png"));
    EXPECT_EQ(marked.pixelColor(41, 50), QColor(Qt::red));
    EXPECT_NE(marked.pixelColor(39, 50), QColor(Qt::red));
}

TEST_F(CheckItself, OneChangedByteOfTheReferenceMidiFailsNamingTheSong) {
    const QString references = copiedReferences();
    QFile midi(references + QStringLiteral("/song.mid"));
    ASSERT_TRUE(midi.open(QIODevice::ReadWrite));
    QByteArray bytes = midi.readAll();
    ASSERT_GT(bytes.size(), 30);
    bytes[30] = static_cast<char>(bytes[30] ^ 1);
    midi.seek(0);
    midi.write(bytes);
    midi.close();

    EXPECT_EQ(
        differences(kSong, outputs(), references),
        QStringList{kSong + QStringLiteral(": song.mid: differs from byte 30 (%1 bytes, the reference %1)")
                                .arg(bytes.size())});
}

}  // namespace
