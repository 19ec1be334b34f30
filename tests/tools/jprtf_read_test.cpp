// Reading .JpRtf files: malformed files fail clearly, fonts and lines that do
// not fit are reported, and progress goes out per line.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "jprtf_support.h"
#include "platform/fonts/fonts.h"
#include "platform/window/window.h"
#include "tools/files/DocFileError.h"
#include "tools/records/Enums.h"

using namespace jprtf_test;

namespace {

const std::string kFonts =
    "\\jprtfver2\\deff0\\basejpf0{\\fonttbl{\\f0\\fnil\\fcharset2\\hyg14\\hyc4 "
    "sorvanum;}{\\f1\\fnil\\fcharset134"
    "\\hyg14\\hyc2 \\'cb\\'ce\\'cc\\'e5;}}";
const std::string kColors =
    "\\jpcolor\\pcb0{\\colortbl\\alpha255\\red255\\green255\\blue255;\\alpha255\\red0\\green0\\blue0;"
    "\\alpha0\\red0"
    "\\green0\\blue0;}";
const std::string kBody =
    "\\part\\cf1\\cb2\\f1\\i0\\strike0\\ul0\\b0\\att0\\fs16200\\expndtw0 ab\\att3\\f0\\par";
const std::string kMain = "\\playinfo,MAIN:2|1|120|-1|127|3|0";
const std::string kTrack = "\\playinfo,TRACK:0|127|3|0|0|-1|0|0";

class JpRtfFile : public ::testing::Test {
  protected:
    std::u16string write(const std::vector<std::string>& lines) {
        const std::string path = dir_.filePath("doc.JpRtf").toStdString();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\r\n";
        return plat::utf16(path);
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(JpRtfFile, MalformedFilesFailClearlyAndKeepTheDocument) {
    struct Bad {
        const char* what;
        std::vector<std::string> lines;
        int line;                    // the line the message names, 0 for the whole file
        const char* says = nullptr;  // what the message says is wrong there, when checked
    };
    const Bad cases[] = {
        {"truncated escape", {kFonts, kColors, "\\part\\cf1\\cb2\\f1 a\\'c"}, 3},
        {"truncated double byte", {kFonts, kColors, "\\part\\cf1\\cb2\\f1 a\\'cb\\'c"}, 3},
        {"bad hex", {kFonts, kColors, "\\part\\cf1\\cb2\\f1\\'zz"}, 3},
        {"text colour out of range", {kFonts, kColors, "\\part\\cf3\\cb2\\f1 a"}, 3},
        {"background out of range", {kFonts, kColors, "\\part\\cf1\\cb-1\\f1 a"}, 3},
        {"font out of range", {kFonts, kColors, "\\part\\cf1\\cb2\\f2 a"}, 3},
        {"body before the tables", {"\\part\\cf0\\cb0\\f0 a", kFonts, kColors}, 1},
        {"notation font out of range",
         {"\\jprtfver2\\basejpf2{\\fonttbl{\\f0\\fnil\\hyc4 sorvanum;}}", kColors},
         1},
        {"font name unterminated",
         {"\\jprtfver2\\basejpf0{\\fonttbl{\\f0\\fnil\\hyc4 sorvanum}}", kColors},
         1},
        {"page colour out of range", {kFonts, "\\jpcolor\\pcb3{\\colortbl\\red1\\blue2;}", kBody}, 0},
        {"colour component too big", {kFonts, "\\jpcolor\\pcb0{\\colortbl\\red256\\blue2;}", kBody}, 2},
        {"note value out of range", {kFonts, kColors, "\\part\\cf1\\cb2\\f1\\yc4 a"}, 3},
        {"octave out of range", {kFonts, kColors, "\\part\\cf1\\cb2\\f1\\yg7 a"}, 3},
        {"mark type 0", {kFonts, kColors, "\\part\\cf1\\cb2\\f1\\ex 0,0,0\\eex a"}, 3},
        {"mark type 181", {kFonts, kColors, "\\part\\cf1\\cb2\\f1\\ex 181,0,0\\eex a"}, 3},
        {"mark with two fields", {kFonts, kColors, "\\part\\cf1\\cb2\\f1\\ex 119,0\\eex a"}, 3},
        {"brace with six values", {kFonts, kColors, kBody, "\\hwdata,2,0,120,240,60,1200"}, 4},
        {"brace colour out of range", {kFonts, kColors, kBody, "\\hwdata,2,0,120,240,60,1200,5"}, 0},
        {"brace on page -1", {kFonts, kColors, kBody, "\\hwdata,2,-1,120,240,60,1200,0"}, 4},
        {"drum line of 64 fields",
         {kFonts, kColors, kBody, "\\drumdata,0,1,\"x\"" + std::string(60, ',')},
         4},
        {"drum name of 33 bytes",
         {kFonts, kColors, kBody, "\\drumdata,0,1," + std::string(33, 'n') + std::string(62, ',') + "0"},
         4},
        {"track before main", {kFonts, kColors, kBody, kTrack, kMain}, 4},
        {"play order before main",
         {kFonts, kColors, kBody, "\\playinfo,PLAYORDER:0" + std::string(48 * 4, '|')},
         4},
        {"non-numeric play value", {kFonts, kColors, kBody, "\\playinfo,MAIN:2|1|fast|-1|127|3|0"}, 4},
        {"no tracks", {kFonts, kColors, kBody, "\\playinfo,MAIN:0|1|120|-1|127|3|0"}, 4},
        {"25 tracks", {kFonts, kColors, kBody, "\\playinfo,MAIN:25|1|120|-1|127|3|0"}, 4},
        {"main track 3 of 2", {kFonts, kColors, kBody, "\\playinfo,MAIN:2|3|120|-1|127|3|0"}, 4},
        {"time signature 10", {kFonts, kColors, kBody, "\\playinfo,MAIN:2|1|120|-1|127|10|0"}, 4},
        {"tempo too big", {kFonts, kColors, kBody, "\\playinfo,MAIN:2|1|40000|-1|127|3|0"}, 4},
        // A value of any length is quoted by its first characters alone.
        {"a tempo of ten million digits",
         {kFonts, kColors, kBody, "\\playinfo,MAIN:2|1|" + std::string(10'000'000, '7') + "|-1|127|3|0"},
         4,
         "速度的值超出范围。"},
        {"a tempo of ten million letters",
         {kFonts, kColors, kBody, "\\playinfo,MAIN:2|1|" + std::string(10'000'000, 'x') + "|-1|127|3|0"},
         4,
         "播放设置中的“xxxxxxxxxxxxxxxxxxxxxxxx…”不是数字。"},
        {"main line of six values",
         {kFonts, kColors, kBody, "\\playinfo,MAIN:2|1|120|-1|127|3", kTrack},
         4,
         "播放设置的“MAIN”行少于 7 个值。"},
        {"no font table", {kColors, kBody}, 2},
        {"no colour table", {kFonts, kBody}, 2},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string path = write(c.lines);
        ReadWriteRtf rtf;
        ASSERT_TRUE(rtf.ReadRtfFile(0, u""));
        try {
            rtf.ReadRtfFile(0, path);
            ADD_FAILURE() << "no error";
        } catch (const DocFileError& e) {
            const std::string message = e.what();
            EXPECT_LT(message.size(), 1000u);
            EXPECT_NE(message.find("无法读取文档"), std::string::npos) << message.substr(0, 1000);
            if (c.line > 0) {
                EXPECT_NE(message.find("第 " + std::to_string(c.line) + " 行"), std::string::npos) << message;
            }
            if (c.says) {
                EXPECT_NE(message.find(c.says), std::string::npos) << message;
            }
        }
        JpDocItems doc;
        rtf.GetJpData(doc);
        EXPECT_EQ(doc, readDoc(u""));
    }
}

// A song without play settings, as older files and other programs may hold
// it, plays as a new song does: its one track in the middle, at 120 beats a
// minute in 4/4.
TEST_F(JpRtfFile, ASongWithoutPlaySettingsTakesANewSongs) {
    ReadWriteRtf rtf;
    ASSERT_TRUE(rtf.ReadRtfFile(0, write({kFonts, kColors, kBody})));
    EXPECT_FALSE(rtf.CutShort());
    EXPECT_EQ(rtf.PlayLinesNotRead(), 0u);
    JpDocItems doc;
    rtf.GetJpData(doc);
    EXPECT_EQ(doc.PlayInfo, readDoc(u"").PlayInfo);
    EXPECT_EQ(doc.PlayInfo.Bpm, 120);
    EXPECT_EQ(doc.PlayInfo.JiePai, 3);
    EXPECT_EQ(doc.PlayInfo.Track.at(0).SoundImage, 64);
}

// A track's play line that cannot be read whole keeps every value it holds;
// what it lacks, and a track no line reaches, is a new song's, so the song
// plays. Each such line is named by its line with what was not read.
TEST_F(JpRtfFile, APlayLineNotReadWholeKeepsWhatItHoldsAndTakesANewSongsRest) {
    const std::string order = "\\playinfo,PLAYORDER:0|2,-1|3,0" + std::string(46, '|');
    const std::string order1 = "\\playinfo,PLAYORDER:1|2,-1|3,0" + std::string(46, '|');
    const std::string track1 = "\\playinfo,TRACK:1|90|5|70|2|0|4|8";
    aTrackInfo newSong;
    newSong.Volume = 127;
    newSong.ComSounds = 3;
    newSong.SoundImage = 64;
    newSong.IsUser = VbTrue;
    newSong.tPlayOrder[0] = {1, VbTrue};
    aTrackInfo given = newSong;  // track 1 as its whole lines give it
    given.Volume = 90;
    given.ComSounds = 5;
    given.SoundImage = 70;
    given.Yd = 2;
    given.IsUser = VbFalse;
    given.DelayTimer = 4;
    given.XjCount = 8;
    given.tPlayOrder[0] = {2, VbTrue};
    given.tPlayOrder[1] = {3, VbFalse};
    aTrackInfo trackZero = aTrackInfo{};  // track 0, as its whole lines give it
    trackZero.Volume = 127;
    trackZero.ComSounds = 3;
    trackZero.IsUser = VbTrue;
    trackZero.tPlayOrder = given.tPlayOrder;

    struct Case {
        const char* what;
        std::vector<std::string> playLines;  // after kMain (two tracks)
        std::string told;                    // what the line's warning names, after its number
        aTrackInfo track1;
        bool leftOut = false;  // no line reaches track 1, so the MAIN line tells of it
    };
    aTrackInfo shortTrack = given;  // "1|90|5"
    shortTrack.SoundImage = 64;
    shortTrack.Yd = 0;
    shortTrack.IsUser = VbTrue;
    shortTrack.DelayTimer = 0;
    shortTrack.XjCount = 0;
    aTrackInfo shortOrder = given;  // "1|2,-1|3,0": entries 3 to 48 not given
    aTrackInfo noOrder = given;     // "1": the whole order a new song's
    noOrder.tPlayOrder = newSong.tPlayOrder;
    aTrackInfo blocksOnly = given;  // "1|4|5|0|…": entries naming blocks without ",-1"
    blocksOnly.tPlayOrder = {};
    blocksOnly.tPlayOrder[0] = {4, VbTrue};
    blocksOnly.tPlayOrder[1] = {5, VbTrue};
    aTrackInfo unplaced = newSong;  // no line reached it
    unplaced.tPlayOrder = given.tPlayOrder;
    const auto givenBut = [&](auto change) {
        aTrackInfo t = given;
        change(t);
        return t;
    };
    aTrackInfo shortUnread = newSong;  // "1|127|x|64"
    shortUnread.SoundImage = 64;
    shortUnread.tPlayOrder = given.tPlayOrder;
    const std::string kSecondTrackLeftOut =
        "第 4 行：播放设置的“MAIN”行有 2 个音轨，音轨 2 "
        "没有自己的“TRACK”行或“PLAYORDER”行，按新乐曲的设置读入";
    const Case cases[] = {
        {"a TRACK line of three values",
         {kTrack, order, "\\playinfo,TRACK:1|90|5", order1},
         "播放设置的“TRACK”行少于 8 个值：声像、音调、音轨有效、开始延迟、小节数没有读入",
         shortTrack},
        {"a TRACK line with an empty value",
         {kTrack, order, "\\playinfo,TRACK:1||5|70|2|0|4|8", order1},
         "播放设置的“TRACK”行：音量没有读入",
         [&] {
             aTrackInfo t = given;
             t.Volume = 127;
             return t;
         }()},
        {"a PLAYORDER line of three values",
         {kTrack, order, track1, "\\playinfo,PLAYORDER:1|2,-1|3,0"},
         "播放设置的“PLAYORDER”行少于 49 个值：演唱顺序第 3–48 项没有读入",
         shortOrder},
        {"a PLAYORDER line of its index alone",
         {kTrack, order, track1, "\\playinfo,PLAYORDER:1"},
         "播放设置的“PLAYORDER”行少于 49 个值：演唱顺序第 1–48 项没有读入",
         noOrder},
        {"play order entries without their \",\" part",
         {kTrack, order, track1, "\\playinfo,PLAYORDER:1|4|5|0" + std::string(45, '|')},
         "播放设置的“PLAYORDER”行：演唱顺序第 1、2 项是否发音没有读入",
         blocksOnly},
        {"a TRACK line of track -1",
         {kTrack, order, "\\playinfo,TRACK:-1|90|5|70|2|0|4|8", order1},
         "播放设置的“TRACK”行的音轨号 -1 不是已有的音轨（0 到 1），整行没有读入",
         unplaced, true},
        // A value that cannot be read costs that value alone.
        {"a TRACK line with an instrument not a number",
         {kTrack, order, "\\playinfo,TRACK:1|90|x|70|2|0|4|8", order1},
         "播放设置的“TRACK”行：乐器（“x”不是数字）没有读入",
         givenBut([](aTrackInfo& t) { t.ComSounds = 3; })},
        {"a short TRACK line with a value not a number",
         {kTrack, order, "\\playinfo,TRACK:1|127|x|64", order1},
         "播放设置的“TRACK”行少于 8 个值：乐器（“x”不是数字）、音调、音轨有效、开始延迟、小节数没有读入",
         shortUnread},
        {"a TRACK line with key 15",
         {kTrack, order, "\\playinfo,TRACK:1|90|5|70|15|0|4|8", order1},
         "播放设置的“TRACK”行：音调（“15”超出范围）没有读入",
         givenBut([](aTrackInfo& t) { t.Yd = 0; })},
        {"a TRACK line with a volume of ten million digits",
         {kTrack, order, "\\playinfo,TRACK:1|" + std::string(10'000'000, '9') + "|5|70|2|0|4|8", order1},
         "播放设置的“TRACK”行：音量（“999999999999999999999999…”超出范围）没有读入",
         givenBut([](aTrackInfo& t) { t.Volume = 127; })},
        {"a PLAYORDER line with entries not numbers",
         {kTrack, order, track1, "\\playinfo,PLAYORDER:1|x,-1|3,y" + std::string(46, '|')},
         "播放设置的“PLAYORDER”行：演唱顺序第 1、2 项（“x,-1”不是数字）没有读入",
         givenBut([&](aTrackInfo& t) {
             t.tPlayOrder[0] = newSong.tPlayOrder[0];
             t.tPlayOrder[1] = newSong.tPlayOrder[1];
         })},
        {"a TRACK line of track x",
         {kTrack, order, "\\playinfo,TRACK:x|90|5|70|2|0|4|8", order1},
         "播放设置的“TRACK”行的音轨号“x”不是数字，整行没有读入",
         unplaced, true},
        {"a TRACK line of track 1000000000",
         {kTrack, order, "\\playinfo,TRACK:1000000000|90|5|70|2|0|4|8", order1},
         "播放设置的“TRACK”行的音轨号 1000000000 不是已有的音轨（0 到 1），整行没有读入",
         unplaced, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = {kFonts, kColors, kBody, kMain};
        lines.insert(lines.end(), c.playLines.begin(), c.playLines.end());
        ReadWriteRtf rtf;
        ASSERT_TRUE(rtf.ReadRtfFile(0, write(lines)));
        EXPECT_FALSE(rtf.CutShort());
        EXPECT_FALSE(rtf.RunsOn());
        std::vector<std::string> told;
        for (size_t k = 0; k < c.playLines.size(); ++k)
            if (c.playLines[k] != kTrack && c.playLines[k] != order && c.playLines[k] != order1 &&
                c.playLines[k] != track1)
                told.push_back("第 " + std::to_string(k + 5) + " 行：" + c.told);
        // A track no line reached is told of by the MAIN line too.
        if (c.leftOut) told.push_back(kSecondTrackLeftOut);
        EXPECT_EQ(rtf.PlayLinesNotRead(), told.size());
        EXPECT_EQ(rtf.NamedPlayLines(), told);
        JpDocItems doc;
        rtf.GetJpData(doc);
        ASSERT_EQ(doc.PlayInfo.Track.size(), 2u);
        EXPECT_EQ(doc.PlayInfo.Track[0], trackZero);
        EXPECT_EQ(doc.PlayInfo.Track[1], c.track1);
    }

    // A MAIN line announcing more tracks than get lines of their own: the
    // track left out plays as a new song's, and the MAIN line tells of it.
    ReadWriteRtf rtf;
    ASSERT_TRUE(rtf.ReadRtfFile(0, write({kFonts, kColors, kBody, kMain, kTrack, order, kTrack, order})));
    EXPECT_FALSE(rtf.CutShort());
    EXPECT_EQ(rtf.NamedPlayLines(), std::vector<std::string>{kSecondTrackLeftOut});
    JpDocItems doc;
    rtf.GetJpData(doc);
    ASSERT_EQ(doc.PlayInfo.Track.size(), 2u);
    EXPECT_EQ(doc.PlayInfo.Track[1], newSong);
}

// A save broken off in place over a longer file leaves the new song followed
// by the old one's tail: the song is read up to its end, its play settings,
// and what follows is not read.
TEST_F(JpRtfFile, TextAfterThePlaySettingsIsNotRead) {
    const std::string order = "\\playinfo,PLAYORDER:0|1,-1" + std::string(47, '|');
    const std::string main1 = "\\playinfo,MAIN:1|1|120|-1|127|3|0";
    const std::vector<std::string> song = {kFonts, kColors, kBody, main1, kTrack, order};
    const JpDocItems whole = readDoc(write(song));
    const struct {
        const char* what;
        std::vector<std::string> tail;
        bool runsOn;
    } cases[] = {
        {"nothing", {}, false},
        {"empty lines", {"", ""}, false},
        {"another song's tail",
         {"\\'cb\\'ce cd\\att3\\f0\\par", "\\part\\cf1\\cb2\\f1 ef\\att3\\f0\\par", "\\part",
          "\\hwdata,2,0,120,240,60,1200,1", kMain, kTrack, order},
         true},
        {"another song's play lines", {"0|0,0|0,0", kMain, kTrack, order}, true},
        {"more body", {"\\part\\cf1\\cb2\\f1 ef\\att3\\f0\\par"}, true},
        // Passed over, as a text editor or another program may leave them.
        {"a line of spaces and a tab", {"  \t "}, false},
        {"an end-of-file byte", {"\x1A"}, false},
        {"a line no reader knows", {"\\name,1,2"}, false},
        // The header of a song appended whole changes nothing of this one.
        {"another song appended",
         {kFonts, kColors, "\\jppaper\\margltw990\\papertype2\\pagecx150\\pagecy200", kBody, "\\part", kMain,
          kTrack, order},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = song;
        lines.insert(lines.end(), c.tail.begin(), c.tail.end());
        plat::DialogScript answers;
        ReadWriteRtf rtf;
        ASSERT_TRUE(rtf.ReadRtfFile(0, write(lines)));
        EXPECT_EQ(rtf.RunsOn(), c.runsOn);
        EXPECT_FALSE(rtf.CutShort());
        EXPECT_EQ(rtf.PlayLinesNotRead(), 0u);
        JpDocItems doc;
        rtf.GetJpData(doc);
        EXPECT_EQ(doc, whole);
    }

    // Play settings that come before the body, or first of all: the whole
    // song, of two paragraphs, is read.
    const std::vector<std::string> body = {kBody, "\\part\\cf1\\cb2\\f1\\att0 cd\\att3\\f0\\par", "\\part"};
    std::vector<std::string> inOrder = {kFonts, kColors};
    inOrder.insert(inOrder.end(), body.begin(), body.end());
    for (const std::string& line : {main1, kTrack, order}) inOrder.push_back(line);
    const JpDocItems twoParagraphs = readDoc(write(inOrder));
    ASSERT_EQ(twoParagraphs.FileInfo.WordCount, 6);
    for (const bool atTheTop : {false, true}) {
        SCOPED_TRACE(atTheTop ? "play lines at the top" : "play lines before the body");
        std::vector<std::string> lines = {main1, kTrack, order};
        lines.insert(atTheTop ? lines.end() : lines.begin(), {kFonts, kColors});
        lines.insert(lines.end(), body.begin(), body.end());
        ReadWriteRtf rtf;
        ASSERT_TRUE(rtf.ReadRtfFile(0, write(lines)));
        EXPECT_FALSE(rtf.RunsOn());
        EXPECT_FALSE(rtf.CutShort());
        JpDocItems doc;
        rtf.GetJpData(doc);
        EXPECT_EQ(doc, twoParagraphs);
    }

    // Blank bytes after the last line end, as an end-of-file byte: no line is cut.
    {
        const std::string path = dir_.filePath("eof.JpRtf").toStdString();
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : song) out << line << "\r\n";
        out << "\x1A";
        out.close();
        ReadWriteRtf rtf;
        ASSERT_TRUE(rtf.ReadRtfFile(0, plat::utf16(path)));
        EXPECT_FALSE(rtf.RunsOn());
        EXPECT_FALSE(rtf.CutShort());
    }

    // Play settings written again, as another writer may: the later ones
    // stand and the song is whole.
    std::vector<std::string> twice = song;
    for (const std::string& line : {std::string("\\playinfo,MAIN:1|1|90|-1|127|3|0"), kTrack, order})
        twice.push_back(line);
    ReadWriteRtf rtf;
    ASSERT_TRUE(rtf.ReadRtfFile(0, write(twice)));
    EXPECT_FALSE(rtf.RunsOn());
    EXPECT_FALSE(rtf.CutShort());
    JpDocItems doc;
    rtf.GetJpData(doc);
    EXPECT_EQ(doc.PlayInfo.Bpm, 90);
    doc.PlayInfo.Bpm = whole.PlayInfo.Bpm;
    EXPECT_EQ(doc, whole);
}

TEST_F(JpRtfFile, MissingFileIsAClearError) {
    ReadWriteRtf rtf;
    EXPECT_THROW(rtf.ReadRtfFile(0, plat::utf16(dir_.filePath("none.JpRtf").toStdString())), DocFileError);
}

TEST_F(JpRtfFile, LinesTheReaderDoesNotSelectAreIgnored) {
    const std::u16string path =
        write({kFonts, kColors, kBody, kMain, "\\playinfo no colon", "\\playinfo,OTHER:1|2",
               "\\playinfo,PLAYORDER:1|3,0|0,0" + std::string(46, '|')});
    const JpDocItems doc = readDoc(path);
    ASSERT_EQ(doc.PlayInfo.Track.size(), 2u);
    EXPECT_EQ(doc.PlayInfo.Track[1].tPlayOrder[0], (aPlayBlock{3, 0}));
    EXPECT_EQ(doc.PlayInfo.Track[1].tPlayOrder[1], aPlayBlock{});
}

// A turned page's margins saved as .JpRtf, which keeps no orientation, come
// back on the upright paper: the song is read whole, the margins fitted.
TEST_F(JpRtfFile, MarginsTheUprightPaperCannotHoldAreFittedAndTheSongReadWhole) {
    auto paper = [](int left, int top, int right, int bottom, int width, int height) {
        return "\\jppaper\\margltw" + std::to_string(left) + "\\margttw" + std::to_string(top) + "\\margrtw" +
               std::to_string(right) + "\\margbtw" + std::to_string(bottom) + "\\papertype2\\pagecx" +
               std::to_string(width) + "\\pagecy" + std::to_string(height);
    };
    struct Case {
        std::string paper;
        bool fitted;
        RECT margins;  // left, top, right, bottom
    };
    const Case cases[] = {
        {paper(990, 245, 125, 245, 150, 200), true, {375, 245, 47, 245}},
        {paper(245, 990, 245, 125, 200, 150), true, {245, 375, 245, 47}},
        {paper(745, 995, 10, 5, 150, 200), false, {745, 995, 10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        ReadWriteRtf rtf;
        const std::string main = "\\playinfo,MAIN:1|1|120|-1|127|3|0";
        const std::string order = "\\playinfo,PLAYORDER:0|1,-1" + std::string(47, '|');
        ASSERT_TRUE(rtf.ReadRtfFile(0, write({kFonts, kColors, c.paper, kBody, main, kTrack, order})));
        JpDocItems doc;
        rtf.GetJpData(doc);
        EXPECT_EQ(rtf.MarginsFitted(), c.fitted);
        EXPECT_FALSE(rtf.CutShort());
        EXPECT_EQ(doc.PageInfo.PageMarginRect, c.margins);
        const JpDocItems song = readDoc(write({kFonts, kColors, kBody, main, kTrack, order}));
        EXPECT_EQ(doc.WordInfo, song.WordInfo);
        EXPECT_EQ(doc.PlayInfo, song.PlayInfo);
    }
}

TEST_F(JpRtfFile, EveryDocumentEndsWithAParagraphMarkAndHasAMainTrack) {
    ReadWriteRtf rtf;
    ASSERT_TRUE(rtf.ReadRtfFile(0, u""));
    JpDocItems newSong;
    rtf.GetJpData(newSong);
    for (const std::string& body : {std::string("\\part"), std::string("\\part\\cf1\\cb2\\f1\\fs12000 ab")}) {
        SCOPED_TRACE(body);
        const JpDocItems doc = readDoc(write({kFonts, kColors, body}));
        ASSERT_FALSE(doc.WordInfo.empty());
        const aWordInfo& last = doc.WordInfo.back();
        EXPECT_EQ(last.IsJpGcCtl, 3);
        EXPECT_EQ(last.WdAsc, 45);
        EXPECT_EQ(last.nLogFont.FontTblIndex, 0);
        EXPECT_EQ(last.cb, 2);
        EXPECT_GT(last.SelSize, 0);
        EXPECT_EQ(doc.FileInfo.WordCount, static_cast<int32_t>(doc.WordInfo.size()));
        // Without play settings there is still a main track, and it plays
        // as a new song's does.
        EXPECT_EQ(doc.PlayInfo.TotalTrack, 1);
        EXPECT_EQ(doc.PlayInfo.MainTrack, 1);
        EXPECT_EQ(doc.PlayInfo.Track, newSong.PlayInfo.Track);
    }
}

TEST_F(JpRtfFile, CountsBarsStartsAndPadsDrumPatterns) {
    const std::u16string path = write(
        {kFonts, kColors,
         "\\part\\cf1\\cb2\\f0\\att2 W[\\att1\\ex 89,0,1,1.\\eex 1\\ex 9,0,0\\eex\\ex 1,0,0\\eex\\ex "
         "2,0,0\\eex\\ex 3,0,0"
         "\\eex\\ex 4,0,0\\eex\\ex 5,0,0\\eex\\ex 6,0,0\\eex\\ex 7,0,0\\eex\\ex 8,0,0\\eex 2\\att3\\par",
         "\\playinfo,MAIN:1|1|120|-1|127|3|3"});
    const JpDocItems doc = readDoc(path);
    EXPECT_EQ(doc.FileInfo.XjCount, 2);  // bar lines 87 and 91, and a volta start
    EXPECT_EQ(doc.FileInfo.QiLuoBianHao, 1);
    EXPECT_EQ(doc.WordInfo[3].ExtralWordInfo[0].IndexType, 8);  // a ninth mark replaces slot 0
    EXPECT_EQ(doc.XjDrum.size(), 3u);
}

TEST_F(JpRtfFile, OnlyFontsWithNoInstalledSubstituteAreReported) {
    // 宋体, 楷体, SimHei, Times New Roman and FangSong have free substitutes; 方正舒体 has none.
    const std::string fonts =
        "\\jprtfver2\\deff0\\basejpf1{\\fonttbl{\\f0\\fnil\\hyc4 sorvanum;}{\\f1\\fnil\\hyc4 NoSuchNotation;}"
        "{\\f2\\fnil\\hyc4 \\'cb\\'ce\\'cc\\'e5;}{\\f3\\fnil\\fcharset134\\hyc4 \\'bf\\'ac\\'cc\\'e5;}"
        "{\\f4\\fnil\\fcharset134\\hyc4 SimHei;}{\\f5\\fnil\\hyc4 Times New Roman;}"
        "{\\f6\\fnil\\fcharset134\\hyc4 \\'b7\\'bd\\'d5\\'fd\\'ca\\'e6\\'cc\\'e5;}{\\f7\\fnil\\hyc4 "
        "FangSong;}}";
    plat::DialogScript answers;
    answers.then(plat::IdOk).then(plat::IdOk).then(plat::IdOk);
    ReadWriteRtf rtf;
    rtf.WarnOfMissingFonts(plat::isFontInstalled);
    rtf.ReadRtfFile(0, write({fonts, kColors, kBody}));
    ASSERT_EQ(answers.requests().size(), 3u);
    EXPECT_EQ(answers.requests()[0].text, u"软件简谱字体 “nosuchnotation” 缺失，建议重新安装。");
    EXPECT_EQ(answers.requests()[1].text, u"文档字体 “nosuchnotation” 系统中没有找，显示可能不正确。");
    EXPECT_EQ(answers.requests()[1].title, u"Sorvekit");
    EXPECT_EQ(answers.requests()[1].style, plat::MbOk | plat::MbIconInformation);
    EXPECT_EQ(answers.requests()[2].text, u"文档字体 “方正舒体” 系统中没有找，显示可能不正确。");
}

TEST_F(JpRtfFile, ProgressPerLineAndABeepPerUnknownLine) {
    ProgressWindow progress;
    const int beeps = plat::beepCount();
    ReadWriteRtf rtf;
    rtf.ReadRtfFile(progress.hwnd,
                    write({kFonts, kColors, kBody, "\\hwinfo,x", "\\druminfo,y", "plain text", ""}));
    EXPECT_EQ(progress.percents, (std::vector<int32_t>{0, 14, 28, 42, 57, 71, 85}));
    EXPECT_EQ(plat::beepCount() - beeps, 2);
}

// The word array is reserved before reading: it is never moved while words
// are added, and the spare entry edits read after the last word still fits.
TEST_F(JpRtfFile, ReadingReservesTheWordsItReads) {
    std::vector<std::u16string> paths{u""};
    for (const char* name : {"jprtf/braces", "jprtf/drums", "jprtf/format", "jprtf/glyphs", "jprtf/marks",
                             "jprtf/spans", "jprtf/stacks", "display/molihua"})
        paths.push_back(plat::utf16(std::string(SORVELA_FIXTURES) + "/" + name + ".JpRtf"));
    for (const std::u16string& path : paths) {
        SCOPED_TRACE(plat::utf8(path));
        ReadWriteRtf rtf;
        rtf.ReadRtfFile(0, path);
        const JpDocItems doc = rtf.TakeJpData();
        EXPECT_GT(doc.WordInfo.capacity(), doc.WordInfo.size());
        EXPECT_LE(doc.WordInfo.capacity(), doc.WordInfo.size() * 2 + 2);
    }
}
