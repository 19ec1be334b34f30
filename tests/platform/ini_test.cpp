/*
 * Checks reading and writing of INI settings, first through files on disk and then on the text
 * held in memory. The file tests share a fixture that gives each of them one path in a temporary
 * folder. They put raw bytes there or let iniWrite create the file, then compare both the value
 * iniRead returns and the exact bytes left behind, because a write must not disturb lines it was
 * not asked to change. The last two tests parse strings directly and touch no file.
 */
#include "platform/ini/ini.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ini/ini_text.h"
#include "platform/text/text.h"

namespace {

class IniFile : public ::testing::Test {
  protected:
    std::u16string path() const { return dir.filePath("settings.ini").toStdU16String(); }
    // A missing file gives a marker text, so it cannot be mistaken for an empty one.
    std::string contents() const {
        QFile f(dir.filePath("settings.ini"));
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }
    void setContents(const std::string& bytes) {
        QFile f(dir.filePath("settings.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // GoogleTest builds a new fixture for each test, so every test starts with an empty folder,
    // which is deleted along with its contents afterwards.
    QTemporaryDir dir;
};

TEST_F(IniFile, WriteCreatesFileAndSectionThenReadsBack) {
    EXPECT_TRUE(plat::iniWrite(path(), u"最近文件", u"最近文件1", u"/home/歌曲/a.JpRtf"));
    EXPECT_TRUE(plat::iniWrite(path(), u"Panel", u"Left", u"12"));
    EXPECT_EQ(plat::iniRead(path(), u"最近文件", u"最近文件1"), u"/home/歌曲/a.JpRtf");
    EXPECT_EQ(plat::iniRead(path(), u"Panel", u"Left"), u"12");
    // GBK on disk, one key per line under its header.
    EXPECT_EQ(contents(),
              plat::toGbk(u"[最近文件]\r\n最近文件1=/home/歌曲/a.JpRtf\r\n[Panel]\r\nLeft=12\r\n"));
}

TEST_F(IniFile, MissingFileSectionOrKeyGiveTheDefault) {
    EXPECT_EQ(plat::iniRead(path(), u"A", u"k"), u"");
    EXPECT_EQ(plat::iniRead(path(), u"A", u"k", u"dflt"), u"dflt");
    setContents("[A]\nk=1\n");
    EXPECT_EQ(plat::iniRead(path(), u"B", u"k", u"dflt"), u"dflt");
    EXPECT_EQ(plat::iniRead(path(), u"A", u"other"), u"");
}

TEST_F(IniFile, NamesIgnoreCaseAndBlanksValuesAreTrimmed) {
    setContents("[Settings]\n  MyKey \t=  some value \t\n");
    EXPECT_EQ(plat::iniRead(path(), u"SETTINGS", u"mykey"), u"some value");
    EXPECT_EQ(plat::iniRead(path(), u"settings", u"  MYKEY  "), u"some value");
    // The whole line is replaced, so the blanks go and the key takes the spelling of the caller,
    // while the header keeps its own.
    EXPECT_TRUE(plat::iniWrite(path(), u"settings", u"MYKEY", u"new"));
    EXPECT_EQ(contents(), "[Settings]\nMYKEY=new\n");
}

TEST_F(IniFile, WriteKeepsOtherLinesAndTheirBytes) {
    // An undecodable byte, a comment, blank lines and a key outside any section
    // must all survive a write elsewhere.
    const std::string before = "orphan=1\n; note \xFF\n[A]\nx=1\n\n[B]\ny=2";
    setContents(before);
    // The new key goes straight after x=1, before the blank line that separates the sections.
    EXPECT_TRUE(plat::iniWrite(path(), u"A", u"z", u"3"));
    EXPECT_EQ(contents(), "orphan=1\n; note \xFF\n[A]\nx=1\nz=3\n\n[B]\ny=2");
    // The last line had no line ending, and replacing it must not add one.
    EXPECT_TRUE(plat::iniWrite(path(), u"B", u"y", u"4"));
    EXPECT_EQ(contents(), "orphan=1\n; note \xFF\n[A]\nx=1\nz=3\n\n[B]\ny=4");
    // Line endings stay as they were, a stray CR included; new lines take the first ending.
    setContents("[A]\r\nx=1\r\r\n[B]\ny=2\n");
    // The new line ends in CR LF although its own section uses LF, since the first line of the
    // file ends that way.
    EXPECT_TRUE(plat::iniWrite(path(), u"B", u"z", u"3"));
    EXPECT_EQ(contents(), "[A]\r\nx=1\r\r\n[B]\ny=2\nz=3\r\n");
    EXPECT_EQ(plat::iniRead(path(), u"", u"orphan"), u"");
}

TEST_F(IniFile, ReadLimitCutsOnACharacterBoundary) {
    // The limit counts GBK bytes: 126 letters take one each, 宋 takes bytes 127 and 128, 体 takes
    // 129 and 130. A limit of 128 keeps 宋 whole, while 127 would split it and so drops it.
    std::u16string longValue(126, u'a');
    longValue += u"宋体";  // bytes 127..130
    ASSERT_TRUE(plat::iniWrite(path(), u"S", u"k", longValue));
    EXPECT_EQ(plat::iniRead(path(), u"S", u"k", u"", 128), std::u16string(126, u'a') + u"宋");
    EXPECT_EQ(plat::iniRead(path(), u"S", u"k", u"", 127), std::u16string(126, u'a'));
    EXPECT_EQ(plat::iniRead(path(), u"S", u"k"), longValue);
}

TEST_F(IniFile, ValuesAndNamesCannotAddLines) {
    // CR and LF each become a blank, hence two spaces per break, and the bracketed text stays part
    // of the value.
    EXPECT_TRUE(plat::iniWrite(path(), u"S", u"k", u"line one\r\n[Evil]\r\nx=1"));
    EXPECT_EQ(plat::iniRead(path(), u"S", u"k"), u"line one  [Evil]  x=1");
    EXPECT_EQ(plat::iniRead(path(), u"Evil", u"x"), u"");
    for (const char16_t* badKey : {u"a\nb", u"a=b", u"[x]"})
        EXPECT_FALSE(plat::iniWrite(path(), u"S", badKey, u"v"));
    EXPECT_FALSE(plat::iniWrite(path(), u"S]x", u"k", u"v"));
    // The refused writes left the earlier value in place.
    EXPECT_EQ(plat::iniRead(path(), u"S", u"k"), u"line one  [Evil]  x=1");
}

TEST_F(IniFile, BackslashPathsAndUnwritableTargets) {
    std::u16string windowsStyle = (dir.path() + "\\settings.ini").toStdU16String();
    EXPECT_TRUE(plat::iniWrite(windowsStyle, u"S", u"k", u"v"));
    // Reading through the ordinary path proves that the backslash was taken as a separator, not as
    // part of a file name.
    EXPECT_EQ(plat::iniRead(path(), u"S", u"k"), u"v");
    std::u16string inMissingFolder = dir.filePath("no/such/folder.ini").toStdU16String();
    EXPECT_FALSE(plat::iniWrite(inMissingFolder, u"S", u"k", u"v"));
}

TEST(IniText, FirstSectionAndKeyWinAndHeadersMayLackTheirBracket) {
    // The header [a] names the same section as [A] but comes later, so k is 1 and neither 2 nor 3.
    plat::IniText text("[A]\nk=1\nk=2\n[a]\nk=3\n[Open\nk=4\n");
    EXPECT_EQ(text.value(u"A", u"k"), "1");
    EXPECT_EQ(text.value(u"Open", u"k"), "4");
    EXPECT_EQ(text.value(u"A", u"missing"), std::nullopt);
}

TEST(IniText, ALoneCarriageReturnAtTheEndIsABlank) {
    // Appending after "[Panel\r" turns its CR into a line ending: the header
    // must name the same section before and after, so the value reads back.
    plat::IniText text(std::string_view("T\n=p\n[Panel\r"));
    EXPECT_EQ(text.value(u"Panel", u"Left"), std::nullopt);
    text.set(u"Panel", u"Left", "42");
    EXPECT_EQ(plat::IniText(text.bytes()).value(u"panel", u"LEFT"), "42");
    // The CR left before the line ending is trimmed from the value like any blank.
    EXPECT_EQ(plat::IniText("[S]\nk=v\r\r\n").value(u"S", u"k"), "v");
}

}  // namespace
