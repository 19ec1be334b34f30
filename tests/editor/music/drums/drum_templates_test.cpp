// The drum editor's files: the template file as read, saved and seeded, the
// starting templates against their text source, and the sound names.
#include <gtest/gtest.h>

#include <QProcess>

#include "drum_fixture.h"
#include "editor/music/drums/DrumTemplates.h"
#include "support/full_disk.h"

namespace {

using drum_test::names;
using drum_test::Opened;
using drum_test::pattern;

// A file that cannot be opened gives an empty array, the same as an empty file, so tests that care
// whether it exists check that separately.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// These are the records' raw bytes, laid out as in the template file: one after another, 103 bytes
// each, with no header.
QByteArray bytesOf(const std::vector<XjDrumData>& records) {
    return QByteArray(reinterpret_cast<const char*>(records.data()),
                      qsizetype(records.size() * sizeof(XjDrumData)));
}

// Reading alone creates nothing; the copy of the starting templates is made when the editor opens.
TEST(DrumTemplates, MissingFileGivesNoRecordsAndStaysMissing) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("DrumMod.dat");
    EXPECT_TRUE(LoadModFile(path.toStdU16String()).empty());
    EXPECT_FALSE(QFile::exists(path));
}

// A new user folder on a full disk: the editor lists the program's own
// templates and says once that its copy could not be made; no empty file
// takes the copy's place, so once there is room the copy is made.
TEST(DrumTemplates, FirstUseOnAFullDiskListsTheShippedTemplates) {
    full_disk::SmallFilesystem disk;
    if (!disk.mounted()) GTEST_SKIP() << "a filesystem of its own needs the right to mount";
    Opened o;
    // The fixture has already pointed SORVELA_HOME at its own temporary folder. This one is
    // declared later and so takes over, which makes the full disk the user folder.
    ScopedEnv home("SORVELA_HOME", disk.path().toUtf8().constData());
    const QString userCopy = QDir(disk.path()).filePath("DrumMod.dat");
    const std::vector<std::u16string> shipped{u"4/4 基本节奏", u"4/4 摇滚", u"3/4 华尔兹", u"2/4 进行曲",
                                              u"6/8 摇篮曲"};
    disk.fill();
    plat::DialogScript script;
    script.then(plat::IdOk);
    // The second opening finds the disk still full and tries again, but must stay silent: one
    // answer is scripted, and one request is expected after both rounds.
    for (int opening = 0; opening < 2; ++opening) {
        DrumEdit& e = o.open();
        EXPECT_EQ(e.DrumList[1].Items, shipped);
        EXPECT_FALSE(QFile::exists(userCopy));
        // The form is unloaded before the next open(), which constructs the new editor while the
        // old object still exists.
        e.Form_Unload();
    }
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_NE(script.requests()[0].text.find(u"磁盘已满"), std::u16string::npos);
    EXPECT_NE(script.requests()[0].text.find(u"DrumMod.dat"), std::u16string::npos);

    QFile::remove(disk.path() + "/" + disk.kFiller);
    DrumEdit& e = o.open();
    EXPECT_EQ(e.DrumList[1].Items, shipped);
    // With room again, the copy must match the shipped file byte for byte, and its success is not
    // announced.
    EXPECT_EQ(bytesOf(userCopy), bytesOf(QStringLiteral(DRUM_TEMPLATE_FILE)));
    EXPECT_EQ(script.requests().size(), 1u);
}

// The file is 2 * 103 + 50 = 256 bytes long. The last 50 bytes do not make up a record, so they
// are neither listed nor a reason to refuse the other two.
TEST(DrumTemplates, WholeRecordsOfAFileWithAFragment) {
    Opened o;
    o.writeTemplates({pattern(u"甲"), pattern(u"乙")}, QByteArray(50, '\x7f'));
    DrumEdit& e = o.open();
    EXPECT_EQ(names(e.DrumSet[1]), (std::vector<std::u16string>{u"甲", u"乙"}));
    e.SaveToFile_Click();  // the fragment is gone once the templates are saved
    EXPECT_EQ(bytesOf(o.templatePath()), bytesOf({pattern(u"甲"), pattern(u"乙")}));
}

TEST(DrumTemplates, DeleteAndSaveLeavesExactlyTheRest) {
    const std::vector<XjDrumData> four{pattern(u"甲"), pattern(u"乙"), pattern(u"丙"), pattern(u"丁")};
    Opened o;
    o.writeTemplates(four);
    DrumEdit& e = o.open();
    e.TabStrip1_Click(1);
    e.DrumList_Click(1, 1);
    plat::DialogScript script;
    // The first Yes confirms the deletion, the second answers the question about saving at
    // closing.
    script.then(plat::IdYes).then(plat::IdYes);
    e.munDelModDrum_Click();
    EXPECT_EQ(e.Status, u"模板鼓点有4个，当前为第2个。");  // set by the click, before the delete
    EXPECT_TRUE(e.Form_QueryUnload());                     // Yes: save
    const QByteArray saved = bytesOf(o.templatePath());
    // Three records of 103 bytes: the file must shrink, with no rest of the former 412 bytes left
    // at its end.
    EXPECT_EQ(saved.size(), 309);
    EXPECT_EQ(saved, bytesOf({four[0], four[2], four[3]}));
    e.Form_Unload();
    // A new editor reads the list from the file, so this shows what was saved and not what the
    // first editor still held.
    DrumEdit& again = o.open();
    EXPECT_EQ(names(again.DrumSet[1]), (std::vector<std::u16string>{u"甲", u"丙", u"丁"}));
}

TEST(DrumTemplates, FirstUseSeedsTheStartingTemplates) {
    Opened o;
    DrumEdit& e = o.open();
    EXPECT_EQ(e.DrumList[1].Items, (std::vector<std::u16string>{u"4/4 基本节奏", u"4/4 摇滚", u"3/4 华尔兹",
                                                                u"2/4 进行曲", u"6/8 摇篮曲"}));
    EXPECT_TRUE(QFile::exists(o.templatePath()));
    // The meters the names promise, each at a speed that can be auditioned.
    const int meters[] = {3, 3, 2, 1, 6};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e.DrumSet[1].DrumTimeSignature(i), meters[i]);
        EXPECT_GT(e.DrumSet[1].DrumSpeed(i), 0);
        EXPECT_EQ(e.DrumSet[1].HaveDrum(i), 1);
    }
}

// Runs the build script on the text source and compares its output with the template file the
// program ships. After a change to the source this fails until the shipped file is built again.
TEST(DrumTemplates, StartingFileIsBuiltFromItsSource) {
    QTemporaryDir dir;
    const QString again = QDir(dir.path()).filePath("DrumMod.dat");
    QProcess build;
    build.start(QStringLiteral(SORVELA_PYTHON),
                {QStringLiteral(DRUM_TEMPLATE_SCRIPT), QStringLiteral(DRUM_TEMPLATE_SOURCE), again});
    ASSERT_TRUE(build.waitForFinished(60000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();
    const QByteArray rebuilt = bytesOf(again);
    // A remainder would mean a record cut short, or a layout that no longer has 103 bytes.
    EXPECT_EQ(rebuilt.size() % 103, 0);
    EXPECT_TRUE(rebuilt == bytesOf(QStringLiteral(DRUM_TEMPLATE_FILE)));
}

TEST(DrumTemplates, SoundNames) {
    const std::vector<std::u16string> names = LoadDrumSoundNames(DrumSoundListPath());
    ASSERT_EQ(names.size(), 75u);
    // A sound's index is its note number less 13, so 22 is note 35 and the last index, 74, is note
    // 87.
    EXPECT_EQ(names[22], u"35 原声大鼓");
    EXPECT_EQ(names[74], u"87 开音苏尔多鼓");

    QTemporaryDir dir;
    const QString shortFile = QDir(dir.path()).filePath("genmidi1.txt");
    QFile f(shortFile);
    f.open(QIODevice::WriteOnly);
    f.write("13 甲\n14 乙\n");
    f.close();
    plat::DialogScript script;
    script.then(plat::IdOk);
    const auto fewer = LoadDrumSoundNames(shortFile.toStdU16String());
    ASSERT_EQ(fewer.size(), 75u);
    EXPECT_EQ(fewer[1], u"14 乙");
    // The list keeps its 75 entries whatever the file holds, so an index stays usable: a missing
    // line is replaced by its bare note number, here 2 + 13 = 15, and the user is told once.
    EXPECT_EQ(fewer[2], u"15");
    EXPECT_EQ(script.requests().size(), 1u);
}

}  // namespace
