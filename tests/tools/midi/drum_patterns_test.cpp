// The drum-pattern records through their accessor: the bytes each member
// reads and writes, the default pattern, the store operations and the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/midi/DrumPatterns.h"

namespace {

// Checks the drum-pattern records by changing them through 分析鼓点 and then looking at the raw bytes,
// since SaveDrum writes the records to the file exactly as they lie in memory. The accessor works
// either on records lent to it as a span or on a store of its own. Field setters write into
// whichever is current, while adding a record or assigning a list moves a lent object onto its own
// store. Index checks come before any write, so a refused call leaves the records as they were.
const uint8_t* bytesOf(const XjDrumData& r) { return reinterpret_cast<const uint8_t*>(&r); }

// DrumVer serves as a tag here, so the order of the records can be read off after inserts and
// deletes.
XjDrumData named(uint8_t ver) {
    XjDrumData r;
    r.DrumVer = ver;
    return r;
}

std::vector<uint8_t> versions(const 分析鼓点& d) {
    std::vector<uint8_t> v;
    for (const XjDrumData& r : d.DrumAddress()) v.push_back(r.DrumVer);
    return v;
}

TEST(DrumPatterns, BitFieldsLieWhereTheRecordSaysAndChangeOnlyTheirBit) {
    std::vector<XjDrumData> lent(1);
    分析鼓点 d{std::span<XjDrumData>(lent)};
    d.DrumChannel(0, 0, true);
    EXPECT_EQ(bytesOf(lent[0])[33], 0x80);  // channel 0 is the top bit
    d.DrumChannel(0, 7, true);
    d.DrumChannel(0, 7, true);  // already set: unchanged
    // Bits run from the top down: channel 0 is 0x80 and channel 7 is 0x01, together 0x81. Setting
    // a bit twice must not toggle it.
    EXPECT_EQ(bytesOf(lent[0])[33], 0x81);
    d.DrumChannel(0, 0, false);
    d.DrumChannel(0, 0, false);
    EXPECT_EQ(bytesOf(lent[0])[33], 0x01);

    d.DrumRhythms(0, 9, 2, true);  // channel 2 owns bytes 61 … 64; step 9 is bit 6 of its second byte
    EXPECT_EQ(bytesOf(lent[0])[62], 0x40);
    d.DrumRhythms(0, 9, 2, true);
    EXPECT_EQ(bytesOf(lent[0])[62], 0x40);
    d.DrumRhythms(0, 0, 0, true);
    // The last step of the last channel is the lowest bit of byte 53 + 7 × 4 + 3 = 84, the end of
    // the 32 rhythm bytes.
    d.DrumRhythms(0, 31, 7, true);
    EXPECT_EQ(bytesOf(lent[0])[53], 0x80);
    EXPECT_EQ(bytesOf(lent[0])[84], 0x01);
    EXPECT_TRUE(d.DrumRhythms(0, 9, 2));
    EXPECT_FALSE(d.DrumRhythms(0, 9, 1));
    d.DrumRhythms(0, 9, 2, false);
    EXPECT_EQ(bytesOf(lent[0])[62], 0x00);

    d.DrumVolume(0, 3, 5);
    d.DrumSounds(0, 4, 6);
    d.DrumSoundImage(0, 5, 7);
    d.XJLong(0, 0x01020304);
    // Stored in two bytes, low byte first: -2 is FE FF. The four-byte value above follows the same
    // order.
    d.BeginSelStart(0, -2);
    d.sTimetmp(0, 1, 9);
    const uint8_t* b = bytesOf(lent[0]);
    EXPECT_EQ(b[34 + 3], 5);
    EXPECT_EQ(b[42 + 4], 6);
    EXPECT_EQ(b[85 + 5], 7);
    EXPECT_EQ(std::vector<uint8_t>(b + 95, b + 99), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(std::vector<uint8_t>(b + 99, b + 101), (std::vector<uint8_t>{0xFE, 0xFF}));
    EXPECT_EQ(b[102], 9);
    EXPECT_EQ(d.XJLong(0), 0x01020304);
    EXPECT_EQ(d.BeginSelStart(0), -2);
}

TEST(DrumPatterns, AccessorsCheckIndexChannelAndStep) {
    std::vector<XjDrumData> lent(2);
    分析鼓点 d{std::span<XjDrumData>(lent)};
    EXPECT_THROW(d.DrumVer(2), std::out_of_range);
    // With a second argument the accessor writes, so this covers the setter's index check and the
    // line above the getter's.
    EXPECT_THROW(d.DrumVer(-1, 0), std::out_of_range);
    EXPECT_THROW(d.DrumChannel(0, 8), std::out_of_range);
    EXPECT_THROW(d.DrumVolume(0, -1, 1), std::out_of_range);
    EXPECT_THROW(d.DrumRhythms(0, 32, 0), std::out_of_range);
    EXPECT_THROW(d.DrumRhythms(0, 0, 8, true), std::out_of_range);
    EXPECT_THROW(d.sTimetmp(1, 2), std::out_of_range);
    // Still equal to fresh records: none of the refused writes touched a byte.
    EXPECT_EQ(lent, std::vector<XjDrumData>(2));

    const std::vector<XjDrumData> fixed(1);
    分析鼓点 readOnly{std::span<const XjDrumData>(fixed)};
    EXPECT_EQ(readOnly.DrumCount(), 1);
    // std::out_of_range is itself a std::logic_error, so the index has to be a valid one here for
    // the exception to speak of the read-only span.
    EXPECT_THROW(readOnly.DrumVer(0, 1), std::logic_error);
}

TEST(DrumPatterns, NamesAreGbkCutOnACharacterBoundary) {
    分析鼓点 d;
    d.AddLastNullDrumData();
    EXPECT_EQ(d.DrumName(0), u"未命名");  // all NUL
    d.DrumName(0, u"   ");
    EXPECT_EQ(d.DrumName(0), u"未命名");
    d.DrumName(0, u" 摇滚 4/4 ");
    EXPECT_EQ(d.DrumName(0), u"摇滚 4/4");
    // The stored bytes keep the outer spaces; they are trimmed only when the name is read. The
    // text is 10 bytes in GBK: two characters of two bytes and six of one.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.DrumAddress()[0].DrumName.data()), 10),
              plat::toGbk(u" 摇滚 4/4 ") + std::string(10 - plat::gbkLength(u" 摇滚 4/4 "), '\0'));

    // 31 ASCII bytes and a two-byte character: the character would pass byte 32 and is left out.
    const std::u16string longName = std::u16string(31, u'a') + u"鼓";
    d.DrumName(0, longName);
    EXPECT_EQ(d.DrumName(0), std::u16string(31, u'a'));
    // The place the character could not fill is zero, not its first byte, so the name never ends
    // in half a character.
    EXPECT_EQ(d.DrumAddress()[0].DrumName[31], 0);
    d.DrumName(0, std::u16string(16, u'鼓'));  // exactly 32 bytes
    // With all 32 bytes used there is no closing NUL, so reading has to stop at the end of the
    // field.
    EXPECT_EQ(d.DrumName(0), std::u16string(16, u'鼓'));
}

TEST(DrumPatterns, MeterTable) {
    const struct {
        uint8_t value;
        const char16_t* text;
        uint8_t steps;
    } rows[] = {{0, u"1/4", 4},  {1, u"2/4", 8},   {2, u"3/4", 12}, {3, u"4/4", 16},    {4, u"5/4", 20},
                {5, u"3/8", 6},  {6, u"6/8", 12},  {7, u"7/8", 14}, {8, u"9/8", 18},    {9, u"12/8", 24},
                {10, u"自定义", 1}, {11, u"2/4", 10}, {255, u"2/4", 10}};
    分析鼓点 d;
    d.AddLastNullDrumData();
    for (const auto& row : rows) {
        // Steps are sixteenths: a quarter counts 4 and an eighth 2, so 3/4 gives 12 and 3/8 gives
        // 6. Value 10 is the custom meter with one step, and the values tried above it read as 2/4
        // with 10 steps.
        d.DrumTimeSignature(0, row.value);
        std::u16string text;
        EXPECT_EQ(d.DrumTime(0, &text), row.steps) << int{row.value};
        EXPECT_EQ(text, row.text) << int{row.value};
    }
}

TEST(DrumPatterns, DefaultPatternKeepsTheBarFields) {
    XjDrumData full;
    // Every byte starts as 0xFF, so a field that DefDrumData leaves alone still shows 255 or -1
    // afterwards.
    std::memset(static_cast<void*>(&full), 0xFF, sizeof full);
    分析鼓点 d;
    d.AddDrumData(0, full);
    d.DefDrumData(0);
    const XjDrumData& r = d.DrumAddress()[0];
    EXPECT_EQ(r.DrumVer, 0);
    EXPECT_EQ(d.DrumName(0), u"默认值");
    EXPECT_EQ(r.DrumChannel, 0xFF);
    for (int ch = 0; ch < 8; ++ch) {
        EXPECT_EQ(d.DrumVolume(0, ch), 100);
        EXPECT_EQ(d.DrumSounds(0, ch), 22);
        EXPECT_EQ(d.DrumSoundImage(0, ch), 64);
        // Channel 0 strikes on steps 0, 4, 8 and 12, the beats of a 4/4 bar; the remaining bits
        // must have been cleared from 1 to 0.
        for (int X = 0; X < 32; ++X) EXPECT_EQ(d.DrumRhythms(0, X, ch), ch == 0 && X < 16 && X % 4 == 0);
    }
    EXPECT_EQ(r.DrumTimeSignature, 3);
    EXPECT_EQ(r.DrumSpeed, 120);
    EXPECT_EQ(r.HaveDrum, 1);
    EXPECT_EQ(r.DrumTrack, 0xFF);
    EXPECT_EQ(r.BarsOfSong, 0xFF);
    EXPECT_EQ(d.XJLong(0), -1);
    EXPECT_EQ(d.BeginSelStart(0), -1);
    EXPECT_EQ(r.sTimetmp2, (std::array<uint8_t, 2>{0xFF, 0xFF}));
}

TEST(DrumPatterns, StoreInsertsAndDeletesAtHeadMiddleAndEnd) {
    分析鼓点 d;
    EXPECT_TRUE(d.DrumArrData().empty());
    const std::vector<XjDrumData> three{named(1), named(2), named(3)};
    d.DrumArrData(three);
    d.AddDrumData(0, named(10));
    EXPECT_EQ(versions(d), (std::vector<uint8_t>{10, 1, 2, 3}));
    d.AddDrumData(2, named(20));
    EXPECT_EQ(versions(d), (std::vector<uint8_t>{10, 1, 20, 2, 3}));
    d.AddDrumData(5, named(30));  // at the count: appended
    d.AddDrumData(99, named(40));
    EXPECT_EQ(versions(d), (std::vector<uint8_t>{10, 1, 20, 2, 3, 30, 40}));
    // The argument refers to an element of the vector that is about to grow and shift, so its
    // value has to survive the insert: the 40 from index 6 must arrive at index 1.
    d.AddDrumData(1, d.DrumAddress()[6]);  // a record of the store itself
    EXPECT_EQ(versions(d), (std::vector<uint8_t>{10, 40, 1, 20, 2, 3, 30, 40}));

    d.DelDrumData(0);
    d.DelDrumData(3);
    // The indexes shift after each deletion: first 10 goes, then the 2 now at index 3, then the 40
    // now at index 5.
    d.DelDrumData(5);
    EXPECT_EQ(versions(d), (std::vector<uint8_t>{40, 1, 20, 3, 30}));
    d.CoverDrumData(4, named(50));
    d.DelLastDrumData();
    EXPECT_EQ(versions(d), (std::vector<uint8_t>{40, 1, 20, 3}));
    EXPECT_THROW(d.DelDrumData(4), std::out_of_range);
    EXPECT_THROW(d.CoverDrumData(-1, named(0)), std::out_of_range);
    EXPECT_THROW(d.AddDrumData(-1, named(0)), std::out_of_range);
    EXPECT_EQ(versions(d), (std::vector<uint8_t>{40, 1, 20, 3}));

    // Down to nothing: the only record goes too.
    d.DrumArrData(std::vector<XjDrumData>{named(7)});
    d.DelDrumData(0);
    EXPECT_EQ(d.DrumCount(), 0);
    EXPECT_TRUE(d.DrumArrData().empty());
    // An empty store has no last record, so this throws instead of doing nothing.
    EXPECT_THROW(d.DelLastDrumData(), std::out_of_range);
    d.AddLastNullDrumData();
    d.DelLastDrumData();
    EXPECT_EQ(d.DrumCount(), 0);
}

TEST(DrumPatterns, StoreOperationsMoveALentObjectOntoItsOwnRecords) {
    std::vector<XjDrumData> lent{named(1), named(2)};
    分析鼓点 d{std::span<XjDrumData>(lent)};
    EXPECT_TRUE(d.DrumArrData().empty());  // the own store, not the lent records
    d.AddLastNullDrumData();
    // One blank record and nothing else: the lent records are not copied into the own store when
    // the object moves there.
    EXPECT_EQ(versions(d), (std::vector<uint8_t>{0}));
    d.DrumVer(0, 9);
    // The write above went to the own store, so the lender's record keeps its 1.
    EXPECT_EQ(lent[0].DrumVer, 1);

    // Any number of records, far past what 16-bit byte counts allowed.
    d.DrumArrData(std::vector<XjDrumData>(400, named(3)));
    EXPECT_EQ(d.DrumCount(), 400);
    EXPECT_EQ(d.DrumArrData().size(), 400u);
}

TEST(DrumPatterns, SaveDrumReplacesTheFileWithExactlyTheRecords) {
    QTemporaryDir dir;
    const QString path = dir.filePath("DrumMod.dat");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Five records of 103 bytes, longer than the three saved below. Bytes of the old file left
        // at the end would show as a size of 515 instead of 309.
        f.write(QByteArray(5 * 103, '\x55'));
    }
    分析鼓点 d;
    d.DrumArrData(std::vector<XjDrumData>{named(1), named(2), named(3)});
    d.DefDrumData(1);
    d.SaveDrum(path.toStdU16String());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 309);
    EXPECT_EQ(std::memcmp(bytes.constData(), d.DrumAddress().data(), 309), 0);

    // A file that cannot be written is named, and the old one stays.
    EXPECT_THROW(d.SaveDrum(dir.filePath("missing/DrumMod.dat").toStdU16String()), DocFileError);
    EXPECT_EQ(QFileInfo(path).size(), 309);
}

}  // namespace
