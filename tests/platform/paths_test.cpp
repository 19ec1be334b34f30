/*
 * Checks where the program looks for its folders and files, and how paths are joined and tested.
 * The answers depend on environment variables, so the tests point these into a temporary folder
 * and keep the real home out of play. The fixture sets SORVELA_HOME, which outranks the other
 * variables; tests of the fallbacks take it away first. Several calls also act on the disk,
 * creating a folder or copying a file, so the tests look at the result there as well as at the
 * returned path.
 */
#include "platform/paths/paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "support/scoped_env.h"

namespace {

QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

// The parent folders are made first because QFile does not create them when it opens a file for
// writing.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing it with expected content fails instead
// of stopping the test.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Paths : public ::testing::Test {
  protected:
    // The order of these members matters: home is built from tmp and userHome from home. They are
    // destroyed in reverse, so the folder outlives the variable that points to it.
    QTemporaryDir tmp;
    std::string home = (tmp.path() + "/home").toStdString();
    ScopedEnv userHome{"SORVELA_HOME", home.c_str()};
};

TEST_F(Paths, UserFolderComesFromSorvelaHomeAndIsCreated) {
    // Without this check, finding the folder afterwards would not show that userDir made it.
    ASSERT_FALSE(QFileInfo::exists(QString::fromStdString(home)));
    EXPECT_EQ(q(plat::userDir()), QString::fromStdString(home));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(home)).isDir());
}

TEST_F(Paths, UserFolderFallsBackToXdgThenHome) {
    ScopedEnv noSorvelaHome("SORVELA_HOME", nullptr);
    const std::string fakeHome = tmp.path().toStdString() + "/h";
    ScopedEnv homeVar("HOME", fakeHome.c_str());
    const std::string xdg = tmp.path().toStdString() + "/xdg";
    {
        // The inner block ends this setting before the next one for the same variable begins.
        ScopedEnv xdgVar("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(q(plat::userDir()), QString::fromStdString(xdg + "/sorvela"));
    }
    // The XDG base directory specification has relative paths ignored, so the folder under HOME is
    // used.
    ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(q(plat::userDir()), QString::fromStdString(fakeHome + "/.local/share/sorvela"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(fakeHome + "/.local/share/sorvela")).isDir());
}

// Songs go where a file manager shows them; settings stay in the user folder.
TEST_F(Paths, TheSongFolderLiesInTheDocumentsFolderAndTheEarlierOneIsOfferedWhileItHoldsSongs) {
    ScopedEnv noSorvelaHome("SORVELA_HOME", nullptr);
    ScopedEnv noXdgData("XDG_DATA_HOME", nullptr);
    // With this variable unset, the configuration is looked for in .config under HOME, where the
    // test writes user-dirs.dirs below.
    ScopedEnv noXdgConfig("XDG_CONFIG_HOME", nullptr);
    const QString fresh = tmp.path() + "/fresh";
    const std::string freshHome = fresh.toStdString();
    ScopedEnv homeVar("HOME", freshHome.c_str());
    EXPECT_EQ(q(plat::songDir()), fresh + "/Documents/歌曲");
    EXPECT_TRUE(QFileInfo(fresh + "/Documents/歌曲").isDir());
    EXPECT_EQ(q(plat::userDir()), fresh + "/.local/share/sorvela");

    // The desktop's own name for the documents folder.
    writeFile(fresh + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n");
    // The same call gave Documents a moment ago, so the name is looked up afresh and not
    // remembered from the first call.
    EXPECT_EQ(q(plat::songDir()), fresh + "/文档/歌曲");

    const QString earlier = fresh + "/.local/share/sorvela/歌曲";
    QDir().mkpath(earlier);
    EXPECT_EQ(q(plat::earlierSongDir()), "");  // nothing kept there
    writeFile(earlier + "/春天.JpRtf", "{\\jprtf}");
    EXPECT_EQ(q(plat::earlierSongDir()), earlier);
    // Asking for the earlier folder leaves the song in it untouched.
    EXPECT_EQ(readFile(earlier + "/春天.JpRtf"), "{\\jprtf}");

    // Under SORVELA_HOME both are the one folder there.
    ScopedEnv ownHome("SORVELA_HOME", home.c_str());
    EXPECT_EQ(q(plat::songDir()), QString::fromStdString(home) + "/歌曲");
    // Even with a song inside, this folder is not offered as an earlier one, because it is already
    // the current song folder.
    writeFile(QString::fromStdString(home) + "/歌曲/a.JpRtf", "x");
    EXPECT_EQ(q(plat::earlierSongDir()), "");
}

TEST_F(Paths, UserFileIsSeededFromTheDataFolderOnce) {
    const QStringList data = QDir(q(plat::dataDir())).entryList(QDir::Files);
    // Seeding needs a real file to copy, so without one the test is skipped rather than failed.
    if (data.isEmpty()) GTEST_SKIP() << "no data file to seed from";
    const std::u16string name = data.first().toStdU16String();
    const QString source = q(plat::dataDir()) + "/" + data.first();

    // The call itself makes the copy; the checks below only look at what it left in the user
    // folder.
    const QString seeded = q(plat::userFile(name));
    EXPECT_EQ(seeded, q(plat::userDir()) + "/" + data.first());
    EXPECT_EQ(readFile(seeded), readFile(source));
    // The copy has to be writable, since the user's changes are saved in it.
    EXPECT_TRUE(QFileInfo(seeded).isWritable());

    // The user's own copy is kept, never overwritten by the data folder's.
    writeFile(seeded, "changed by the user");
    EXPECT_EQ(readFile(q(plat::userFile(name))), "changed by the user");
}

TEST_F(Paths, UserFileWithoutDataCopyIsOnlyAPath) {
    // With nothing to copy, the path still comes back, its backslash turned into a slash, and no
    // file is created.
    const QString path = q(plat::userFile(u"歌曲\\none.JpRtf"));
    EXPECT_EQ(path, q(plat::userDir()) + "/歌曲/none.JpRtf");
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(Paths, FileExistsTakesEitherSeparatorAndOnlyRegularFiles) {
    const std::u16string dir = plat::userDir();
    writeFile(q(dir) + "/sub/a.ini", "x");
    EXPECT_TRUE(plat::fileExists(dir + u"/sub/a.ini"));
    EXPECT_TRUE(plat::fileExists(dir + u"\\sub\\a.ini"));
    // A folder exists on the disk but does not count as a file.
    EXPECT_FALSE(plat::fileExists(dir + u"/sub"));
    EXPECT_FALSE(plat::fileExists(dir + u"/sub/b.ini"));
    EXPECT_FALSE(plat::fileExists(u""));
}

TEST_F(Paths, JoinAndNormalize) {
    EXPECT_EQ(plat::normalizePath(u"a\\b/c\\"), u"a/b/c/");
    // The slash ending the first part and the backslash starting the second become one separator,
    // and a leading separator does not make the second part absolute.
    EXPECT_EQ(plat::joinPath(u"/x/", u"\\tmp\\tmp0.dat"), u"/x/tmp/tmp0.dat");
    EXPECT_EQ(plat::joinPath(u"/x", u"y"), u"/x/y");
}

TEST_F(Paths, DesktopFallsBackToHome) {
    const std::string fakeHome = tmp.path().toStdString() + "/desk";
    const std::string config = tmp.path().toStdString() + "/config";
    ScopedEnv homeVar("HOME", fakeHome.c_str());
    // This folder is never created, so no user-dirs.dirs in it can name another desktop.
    ScopedEnv configVar("XDG_CONFIG_HOME", config.c_str());
    QDir().mkpath(QString::fromStdString(fakeHome));
    // There is no Desktop folder yet, so the home folder stands in; once it is made below, the
    // next call returns it.
    EXPECT_EQ(q(plat::desktopDir()), QString::fromStdString(fakeHome));
    QDir().mkpath(QString::fromStdString(fakeHome + "/Desktop"));
    EXPECT_EQ(q(plat::desktopDir()), QString::fromStdString(fakeHome + "/Desktop"));
}

}  // namespace
