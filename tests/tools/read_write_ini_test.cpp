/*
 * Checks how ReadWriteIni splits paths, stores settings and tests for files. Path splitting works
 * on the string alone, while the other tests use a temporary folder removed when the test ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ini/ini.h"
#include "tools/files/ReadWriteIni.h"

namespace {

// The extension runs from the last dot, even one in a folder name: "/home/v1.2/readme" gives
// ".2/readme" and an empty name. Without a dot it is ".txt". Both slashes end a folder.
TEST(ReadWriteIni, NameAndExtensionOfPaths) {
    struct Case {
        std::u16string path, name, ext;
    } cases[] = {
        {u"/home/me/歌曲/小河淌水.JpRtf", u"小河淌水", u".JpRtf"},
        {u"C:\\歌曲\\Song.JPDOC", u"Song", u".JPDOC"},
        {u"bare", u"bare", u".txt"},
        {u"/home/v1.2/readme", u"", u".2/readme"},
        {u"folder.d\\readme", u"", u".d\\readme"},
        {u"mixed/sep\\name.ini", u"name", u".ini"},
        {u"", u"", u".txt"},
    };
    ReadWriteIni ini;
    for (const auto& c : cases) {
        EXPECT_EQ(ini.GetFileNameNoExt(c.path), c.name);
        EXPECT_EQ(ini.GetFileExtName(c.path), c.ext);
    }
    // No length limit on names.
    std::u16string longPath = u"/" + std::u16string(400, u'd') + u"/" + std::u16string(300, u'n') + u".JpRtf";
    EXPECT_EQ(ini.GetFileNameNoExt(longPath), std::u16string(300, u'n'));
}

TEST(ReadWriteIni, SettingsRoundTripWithTheReadLimit) {
    QTemporaryDir dir;
    std::u16string file = dir.filePath("UserSetInfo.ini").toStdU16String();
    ReadWriteIni ini;
    // Reading before any write covers a file that does not exist yet.
    EXPECT_EQ(ini.ReadINIFile(u"最近文件", u"最近文件1", file, 1), u"");
    ini.WriteINIFile(u"最近文件", u"最近文件1", u"/歌曲/a.JpRtf", file);
    EXPECT_EQ(ini.ReadINIFile(u"最近文件", u"最近文件1", file, 1), u"/歌曲/a.JpRtf");
    EXPECT_EQ(ini.ReadINIFile(u"最近文件", u"最近文件2", file, 1), u"");

    std::u16string help(200, u'说');  // 400 GBK bytes
    ini.WriteINIFile(u"说明", u"渐强", help, file);
    // The default read stops after 127 two-byte characters, 254 bytes; the unlimited read below
    // shows that the file holds all 200.
    EXPECT_EQ(ini.ReadINIFile(u"说明", u"渐强", file, 1), std::u16string(127, u'说'));
    EXPECT_EQ(ini.ReadINIFile(u"说明", u"渐强", file, 1, plat::kIniNoLimit), help);
}

TEST(ReadWriteIni, OnlyRegularFilesExist) {
    QTemporaryDir dir;
    QFile f(dir.filePath("a.JpRtf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ReadWriteIni ini;
    EXPECT_TRUE(ini.FileExists(dir.filePath("a.JpRtf").toStdU16String()));
    // A folder exists on disk but must not count as a file.
    EXPECT_FALSE(ini.FileExists(dir.path().toStdU16String()));
    EXPECT_FALSE(ini.FileExists(dir.filePath("missing.JpRtf").toStdU16String()));
    EXPECT_FALSE(ini.FileExists(u""));
}

}  // namespace
