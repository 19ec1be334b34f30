// Documents read, written and read again keep what they hold.
#include <gtest/gtest.h>

#include <functional>

#include "jprtf_support.h"
#include "tools/records/MarkText.h"

using namespace jprtf_test;

namespace {

// text: the first written file; doc: the document first read.
using Check = std::function<void(const JpDocItems& doc, const std::string& text)>;

// One fixture and what to expect of it. check gets the document as first read and the text of the
// first file written from it, so it pins both reading and writing. Setting rewritesIndexes drops
// only the field-by-field comparison of the two readings; the comparison through resolve still
// applies.
struct RoundTrip {
    const char* fixture;
    Check check;
    bool rewritesIndexes = false;  // tables compacted or pairs renumbered by the first write
};

// Gives one entry per word, in document order, so comparing it with a full list also checks the
// number of words.
std::vector<int16_t> stackPositions(const JpDocItems& d) {
    std::vector<int16_t> positions;
    for (const aWordInfo& w : d.WordInfo) positions.push_back(w.ShuPai.Number);
    return positions;
}

// The reference points into d, so d must outlive it, and both indexes must exist.
const aExtralWordInfo& slot(const JpDocItems& d, size_t word, size_t k) {
    return d.WordInfo[word].ExtralWordInfo[k];
}

const RoundTrip kCases[] = {
    {"stacks.JpRtf",
     [](const JpDocItems& d, const std::string& text) {
         // The words a, bcd, e, fg, hi, j and a last one give these eleven numbers. A stack counts
         // away from zero, up for \spn1 (b, c, d are 1, 2, 3) and down for \spn-1 (f, g are -1,
         // -2); words outside a stack are 0.
         EXPECT_EQ(stackPositions(d), (std::vector<int16_t>{0, 1, 2, 3, 0, -1, -2, 1, 2, 0, 0}));
         EXPECT_FLOAT_EQ(d.WordInfo[2].ShuPai.Space, 2);
         EXPECT_FLOAT_EQ(d.WordInfo[6].ShuPai.Space, 3);
         EXPECT_FLOAT_EQ(d.WordInfo[7].ShuPai.Space, 3);  // a stack right after a stack keeps the gap
         EXPECT_EQ(d.WordInfo[4].ShuPai.Space, 0);
         // The file holds the gap times 15: 2 becomes \sps30 and 3 becomes \sps45. No \sps follows
         // the second \spn1, because hi has the same gap as fg.
         EXPECT_NE(text.find(" a\\spn1\\sps30 bcd\\spn0 e\\spn-1\\sps45 fg\\spn0\\spn1 hi\\spn0 j"),
                   std::string::npos);
     }},
    {"format.JpRtf",
     [](const JpDocItems& d, const std::string&) {
         std::vector<int32_t> weights;
         for (size_t i = 0; i < 4; ++i) weights.push_back(d.WordInfo[i].nLogFont.lfWeight);
         EXPECT_EQ(weights, (std::vector<int32_t>{400, 700, 400, 400}));  // "\b1" is not bold
         const mLogFont& e = d.WordInfo[4].nLogFont;
         // Each flag counts as 1 when set, so a sum of 3 checks italic, underline and strikeout
         // together.
         EXPECT_EQ(e.lfItalic + e.lfUnderline + e.lfStrikeOut, 3);
         EXPECT_EQ(d.WordInfo[5].cf, 0);
         EXPECT_EQ(d.WordInfo[5].cb, 1);
         EXPECT_FLOAT_EQ(d.WordInfo[6].UpSpace, 2);
         EXPECT_FLOAT_EQ(d.WordInfo[7].WdSpace, 3);
         EXPECT_FLOAT_EQ(d.WordInfo[8].SelSize, 12);
         // 12 points at 96 pixels per inch is 12 * 96 / 72 = 16 pixels; the minus sign follows the
         // Windows convention for character height.
         EXPECT_EQ(d.WordInfo[8].nLogFont.lfHeight, -16);
         EXPECT_EQ(d.WordInfo[9].cb, 2);  // a paragraph mark takes the first transparent colour
         EXPECT_EQ(d.WordInfo[10].Yc, 2);
         EXPECT_EQ(d.WordInfo[10].YG, 4);
         EXPECT_EQ(d.WordInfo[11].Yc, 1);
         EXPECT_EQ(d.WordInfo[11].YG, 0);
         EXPECT_EQ(d.WordInfo[12].YG, 1);
     }},
    {"marks.JpRtf",
     [](const JpDocItems& d, const std::string& text) {
         EXPECT_EQ(slot(d, 0, 0).IndexType, 119);
         EXPECT_EQ(slot(d, 0, 0).ExtralWordVal1, 3);
         EXPECT_EQ(slot(d, 0, 0).ExtralWordVal2, -4);
         EXPECT_EQ(markText(slot(d, 0, 0)), u"abc");
         EXPECT_EQ(markText(slot(d, 0, 1)), u"测试");
         EXPECT_EQ(slot(d, 1, 0).ExtralWordVal2, 2);
         EXPECT_EQ(markText(slot(d, 1, 1)), u"12");
         // Eight Chinese characters take 16 bytes in GBK and are all kept. In the next word, a and
         // seven characters take 15, and another would make 17.
         EXPECT_EQ(markText(slot(d, 2, 0)), u"一二三四五六七八");
         EXPECT_EQ(markText(slot(d, 3, 0)), u"a一二三四五六七");  // cut on a character boundary
         // A comma inside the text belongs to the text and does not end the field.
         EXPECT_EQ(markText(slot(d, 4, 0)), u"x,y");
         EXPECT_EQ(slot(d, 4, 6).IndexType, 5);
         // A mark is written as type, first value, second value and text. Word 1 shows both forms:
         // one mark with empty text, where the comma after the second value stays, and one with
         // the text 12.
         EXPECT_NE(text.find("\\ex 37,1,2,\\eex\\ex 131,0,0,12\\eex"), std::string::npos);
         // These four bytes are the GBK codes of the two characters checked in slot 1 of word 0.
         EXPECT_NE(text.find("\\ex 120,0,0,\\'b2\\'e2\\'ca\\'d4\\eex"), std::string::npos);
     }},
    {"spans.JpRtf",
     [](const JpDocItems& d, const std::string& text) {
         EXPECT_EQ(d.FileInfo.QiLuoBianHao, 4);
         EXPECT_EQ(slot(d, 1, 0).ExtralWordVal2, 7);  // a reader keeps the file's numbers
         // The first write numbers pairs in the order they open: 72 and 73 share 1, 121 and 122
         // share 2, 74 and 75 share 3, 89 and 90 share 4. The leading 75 has no 74 before it and
         // gets the next number, 5. The 7 read above is therefore gone from the file, which is why
         // this case sets rewritesIndexes.
         EXPECT_NE(
             text.find("\\ex 75,0,5\\eex 1\\ex 72,0,1\\eex 2\\ex 121,0,2,\\'bb\\'ac\\eex 3\\ex 122,0,2\\eex 4"
                       "\\ex 73,0,1\\eex 5\\ex 74,0,3,3\\eex\\ex 89,0,4,1.\\eex 6\\ex 75,0,3\\eex\\ex "
                       "90,0,4\\eex 7"),
             std::string::npos)
             << text;
     },
     true},
    {"tables.JpRtf",
     [](const JpDocItems& d, const std::string& text) {
         // This font is entry 3 when read but \f2 in the written table, so indexes in the text
         // must move with it.
         EXPECT_EQ(d.FontTbl[3].FontName, u"dejavu sans");
         EXPECT_EQ(text.substr(0, text.find("\r\n")),
                   "\\jprtfver2\\deff0\\basejpf1{\\fonttbl{\\f0\\fnil\\fcharset134\\hyg14\\hyc2 "
                   "\\'cb\\'ce\\'cc\\'e5;}"
                   "{\\f1\\fnil\\fcharset2\\hyg14.5\\hyc4.25 sorvanum;}{\\f2\\fnil\\fcharset134\\hyg15\\hyc3 "
                   "dejavu sans;}}");
         // Compacting does not merge equal colours: opaque black stands in the table twice. The
         // transparent entry is at index 3, the one \cb3 names below.
         EXPECT_NE(
             text.find(
                 "\\jpcolor\\pcb0{\\colortbl\\alpha255\\red255\\green255\\blue255;\\alpha255\\red0\\green0"
                 "\\blue0;\\alpha255\\red0\\green0\\blue0;\\alpha0\\red0\\green0\\blue0;}"),
             std::string::npos);
         // After the full set of attributes at the start, only changes are written: \f0 before cd,
         // then \att3 and \f1 before the paragraph mark.
         EXPECT_NE(text.find("\\part\\cf1\\cb3\\f2\\i0\\strike0\\ul0\\b0\\att0\\fs16200\\expndtw0 ab\\f0 "
                             "cd\\att3\\f1\\par"),
                   std::string::npos)
             << text;
     },
     true},
    {"braces.JpRtf",
     [](const JpDocItems& d, const std::string& text) {
         // A fatal check, because the lines below index both entries.
         ASSERT_EQ(d.HwWordInfo.size(), 2u);
         const aHwWordInfo& b = d.HwWordInfo[0];
         EXPECT_EQ(b.HwWordtype, 2);
         EXPECT_FLOAT_EQ(b.X, 8);
         EXPECT_FLOAT_EQ(b.Y, 16);
         EXPECT_FLOAT_EQ(b.Width, 4);
         EXPECT_FLOAT_EQ(b.Height, 80);
         EXPECT_EQ(b.cf, 1);
         EXPECT_EQ(d.HwWordInfo[1].iPage, 3);
         // Positions and sizes are written times 15, so 8, 16, 4 and 80 become 120, 240, 60 and
         // 1200. The second line shows that a fraction such as 1234.5 is kept.
         EXPECT_NE(text.find("\\hwdata,2,0,120,240,60,1200,1\r\n\\hwdata,5,3,1234.5,0,15,30,0\r\n"),
                   std::string::npos);
     }},
    {"drums.JpRtf",
     [](const JpDocItems& d, const std::string& text) {
         ASSERT_EQ(d.XjDrum.size(), 2u);
         const std::string name = plat::toGbk(u"a\"b,鼓");
         // Only the bytes of the name are compared; what follows them in DrumName is not checked
         // here.
         EXPECT_EQ(std::string(d.XjDrum[0].DrumName.begin(), d.XjDrum[0].DrumName.begin() + name.size()),
                   name);
         EXPECT_EQ(d.XjDrum[0].HaveDrum, 1);
         // 59 * 7 is 413, which leaves 157 in a byte.
         EXPECT_EQ(d.XjDrum[0].DrumSoundImage[7], (59 * 7) % 256);
         EXPECT_EQ(d.XjDrum[1].DrumVolume[0], 1);  // volumes come before sounds
         EXPECT_EQ(d.XjDrum[1].DrumSounds[0], 9);
         EXPECT_EQ(d.XjDrum[1].BarsOfSong, 60);
         EXPECT_EQ(d.XjDrum[1].HaveDrum, 0);
         // The name is quoted because it holds a comma, and its own quote mark is doubled.
         EXPECT_NE(text.find("\\drumdata,0,1,\"a\"\"b," + plat::toGbk(u"鼓") + "\",0,7,"), std::string::npos);
     }},
    {"play.JpRtf",
     [](const JpDocItems& d, const std::string&) {
         const aPlayInfo& p = d.PlayInfo;
         EXPECT_EQ(p.TotalTrack, 2);
         EXPECT_EQ(p.MainTrack, 2);
         EXPECT_EQ(p.Bpm, 96);
         EXPECT_EQ(p.JiePai, 7);
         ASSERT_EQ(p.Track.size(), 2u);
         EXPECT_EQ(p.Track[0].Yd, 5);
         EXPECT_EQ(p.Track[0].DelayTimer, 8);
         EXPECT_EQ(p.Track[0].tPlayOrder[1].BlockIndex, 2);
         EXPECT_EQ(p.Track[0].tPlayOrder[1].IsPlay, 0);
         EXPECT_EQ(p.Track[1].IsUser, 0);
         // Reaching index 47 shows that entries far down the play order are read too.
         EXPECT_EQ(p.Track[1].tPlayOrder[47].BlockIndex, 3);
     }},
    {"glyphs.JpRtf",
     [](const JpDocItems& d, const std::string& text) {
         std::vector<int> codes;
         // The cast to an unsigned 16-bit value keeps codes with the top bit set, such as 0xF0AF,
         // positive when widened to int.
         for (const aWordInfo& w : d.WordInfo) codes.push_back(static_cast<uint16_t>(w.WdAsc));
         EXPECT_EQ(codes, (std::vector<int>{0xF0AF, 0xE009, 0xB7, 0x80, '5', 'W', '{', 45}));
         // A single-byte code above 0x7F is followed by \'-- where a second byte would stand, so
         // that 0xB7 and 0x80 are not joined into one two-byte character. A literal brace gets a
         // backslash, since bare braces delimit groups.
         EXPECT_NE(text.find("\\'f0\\'af\\'e0\\'09\\'b7\\'--\\'80\\'--5\\att2 W\\{"), std::string::npos);
     }},
};

}  // namespace

// Each fixture is read, written, read, written and read again. A failed ASSERT inside a check
// leaves only that lambda, so the remaining fixtures still run; the trace names the fixture that
// failed.
TEST(JpRtfRoundTrip, FixturesKeepTheirItems) {
    QTemporaryDir dir;
    for (const RoundTrip& c : kCases) {
        SCOPED_TRACE(c.fixture);
        const JpDocItems first = readDoc(fixture(c.fixture));
        const std::u16string once = plat::utf16(dir.filePath("once.JpRtf").toStdString());
        const std::u16string twice = plat::utf16(dir.filePath("twice.JpRtf").toStdString());
        writeDoc(first, once);
        const JpDocItems second = readDoc(once);
        // resolve compares what indexes name, so this must hold even where the write renumbers
        // them.
        EXPECT_EQ(resolve(second), resolve(first));
        if (!c.rewritesIndexes) {
            EXPECT_EQ(second, first);
        }
        writeDoc(second, twice);
        // The second trip starts from a file this writer produced, so it shows that its own output
        // also survives.
        EXPECT_EQ(resolve(readDoc(twice)), resolve(second));
        c.check(first, fileText(once));
    }
}

// Sizes such as 16.2 points, whose height is a rounded pixel count, stay as they are.
TEST(JpRtfRoundTrip, NewDocumentSurvivesASave) {
    QTemporaryDir dir;
    const JpDocItems first = readDoc(u"");
    const std::u16string path = plat::utf16(dir.filePath("new.JpRtf").toStdString());
    writeDoc(first, path);
    // Plain equality is right here, since saving the template renumbers nothing.
    EXPECT_EQ(readDoc(path), first);
    // The file stores the size times 1000. Deriving it from the height would lose it: 16.2 points
    // round to 22 pixels, and 22 pixels are 16.5 points.
    EXPECT_NE(fileText(path).find("\\fs16200\\expndtw0\\'d0\\'b4"), std::string::npos);
}
