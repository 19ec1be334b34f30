// The MIDI file writer, byte for byte: header, song track, instrument tracks,
// drum track, tempo, channels and the checks made before anything is written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "support/smf_reader.h"
#include "tools/files/DocFileError.h"
#include "tools/midi/DrumPatterns.h"
#include "tools/midi/MakeMid.h"
#include "tools/midi/MidiChannels.h"

namespace {

// Drives the MIDI writer through its calls in order: WriteMidHead first, which also writes the
// song track, then WriteTrackInfo for each instrument track, WriteMidDrumInfo for the drums, and
// ColseFile to put the bytes on disk. The result grows in memory and can be read through bytes()
// at any point, so most cases compare bytes without a file. Where single events matter more than
// the exact layout, smf::read takes the result apart again. Expected byte strings come from this
// helper, which keeps zero bytes that a string literal would end at.
std::string hex(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// Meter 3 is 4/4, so the defaults give 120 quarters a minute in 4/4. Track numbers count from 1,
// while the vector counts from 0.
aPlayInfo play(int tracks, int16_t bpm = 120, uint8_t meter = 3) {
    aPlayInfo p;
    p.TotalTrack = static_cast<uint8_t>(tracks);
    p.MainTrack = 1;
    p.Bpm = bpm;
    p.JiePai = meter;
    p.Track.resize(static_cast<size_t>(tracks));
    for (aTrackInfo& t : p.Track) {
        t.Volume = 100;
        t.IsUser = -1;
    }
    return p;
}

std::string songTrackOf(const std::string& file) {
    // The file header takes 14 bytes, then come "MTrk" and a four-byte length with its low byte at
    // 21; the track data starts at 22.
    const size_t length = static_cast<uint8_t>(file[21]);  // below 256 in these tests
    return file.substr(22, length);
}

// Delta 0, then the tempo event with 0x07A120 = 500,000 microseconds a quarter, which is
// 60,000,000 / 120.
const std::string kTempo120 = hex({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
const std::string kEnd = hex({0x00, 0xFF, 0x2F, 0x00});

TEST(MakeMid, OneTrackSongByteForByte) {
    MakeMid w;
    w.WriteMidHead({}, play(1));
    // The first number is the wait before the event in beats, the second the upper half of the
    // status byte: 9 switches the note on, 8 switches it off.
    const std::vector<aMidEvent> events{{0, 9, 60, 100, 7}, {1, 8, 60, 0, 7}};
    w.WriteTrackInfo(events, 1);

    const std::string program = plat::toGbk(u"本音轨乐器索引：") + "0";
    const std::string song = kTempo120 + hex({0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}) +
                             hex({0x00, 0xFF, 0x06, 0x00}) + kEnd;
    // The note-off waits one beat, 240 ticks. In seven-bit groups that is 1 × 128 + 112, written
    // 81 70.
    const std::string track = kTempo120 + hex({0x00, 0xFF, 0x59, 0x02, 0x00, 0x00}) + hex({0x00, 0xC0, 0x00}) +
                              hex({0x00, 0xFF, 0x03, static_cast<int>(program.size())}) + program +
                              hex({0x00, 0xB0, 0x07, 0x64}) + hex({0x00, 0x90, 0x3C, 0x64}) +
                              hex({0x81, 0x70, 0x80, 0x3C, 0x00}) + kEnd;
    auto chunk = [](const std::string& data) {
        return "MTrk" + hex({0, 0, 0, static_cast<int>(data.size())}) + data;
    };
    // The header says format 1, two tracks (the song track and one instrument) and 0xF0 = 240
    // ticks a quarter.
    EXPECT_EQ(w.bytes(), "MThd" + hex({0, 0, 0, 6, 0, 1, 0, 2, 0, 0xF0}) + chunk(song) + chunk(track));
}

TEST(MakeMid, SongTrackTexts) {
    aMidTxtInfo texts;
    texts.歌曲标题 = u"茉莉花";
    texts.文本标记 = std::u16string(100, u'鼓');  // 200 GBK bytes: length 81 48
    texts.歌曲版权 = u"©";
    texts.歌曲备注 = u"江苏民歌";
    MakeMid w;
    w.WriteMidHead(texts, play(1));
    const std::string title = plat::toGbk(u"茉莉花");
    // The writer ends the remark with a line feed, and that byte counts in the event's length.
    const std::string remark = plat::toGbk(u"江苏民歌") + "\n";
    const std::string copyright = plat::toGbk(u"©");
    const std::string expected =
        hex({0x00, 0xFF, 0x03, static_cast<int>(title.size())}) + title + kTempo120 +
        hex({0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}) + hex({0x00, 0xFF, 0x06, 0x81, 0x48}) +
        plat::toGbk(texts.文本标记) + hex({0x00, 0xFF, 0x02, static_cast<int>(copyright.size())}) + copyright +
        hex({0x00, 0xFF, 0x01, static_cast<int>(remark.size())}) + remark + kEnd;
    const std::string& file = w.bytes();
    ASSERT_EQ(file.size(), 22 + expected.size());
    EXPECT_EQ(file.substr(22), expected);
    // The long marker text takes the track past 255 bytes, so the big-endian length needs its
    // third byte as well; songTrackOf, which reads one byte, would not do here.
    EXPECT_EQ(file.substr(18, 4), hex({0, 0, static_cast<int>(expected.size() >> 8), static_cast<int>(expected.size() & 0xFF)}));

    // The track text names the song track when there is one.
    texts.音轨文本 = u"主旋律";
    MakeMid w2;
    w2.WriteMidHead(texts, play(1));
    const std::string name = plat::toGbk(u"主旋律");
    // The song title is still set, but the track text takes its place in the name event.
    EXPECT_EQ(w2.bytes().substr(22, 4 + name.size()), hex({0x00, 0xFF, 0x03, static_cast<int>(name.size())}) + name);
}

TEST(MakeMid, TempoIsMicrosecondsPerQuarterInEveryMeter) {
    const struct {
        int16_t bpm;
        uint8_t meter;
        std::string tempo, signature;
    } rows[] = {
        {120, 3, hex({0x07, 0xA1, 0x20}), hex({0x04, 0x02, 0x18, 0x08})},
        {120, 6, hex({0x07, 0xA1, 0x20}), hex({0x06, 0x03, 0x18, 0x08})},
        {60, 9, hex({0x0F, 0x42, 0x40}), hex({0x0C, 0x03, 0x18, 0x08})},
        {72, 1, hex({0x0C, 0xB7, 0x35}), hex({0x02, 0x02, 0x18, 0x08})},
        {3, 0, hex({0xFF, 0xFF, 0xFF}), hex({0x01, 0x02, 0x18, 0x08})},  // 20,000,000 held at the largest
        {32767, 3, hex({0x00, 0x07, 0x27}), hex({0x04, 0x02, 0x18, 0x08})},
    };
    for (const auto& row : rows) {
        MakeMid w;
        w.WriteMidHead({}, play(1, row.bpm, row.meter));
        // Seven bytes of tempo event and eight of time signature make 15. The signature's second
        // byte is a power of two: 02 for quarters, 03 for eighths.
        EXPECT_EQ(songTrackOf(w.bytes()).substr(0, 15), hex({0x00, 0xFF, 0x51, 0x03}) + row.tempo +
                                                             hex({0x00, 0xFF, 0x58, 0x04}) + row.signature)
            << row.bpm << " " << int{row.meter};
    }
}

TEST(MakeMid, RefusesTempoAndMeterItCannotWrite) {
    for (const auto& [bpm, meter] : {std::pair<int16_t, uint8_t>{0, 3}, {-5, 3}, {120, 10}, {120, 255}}) {
        MakeMid w;
        EXPECT_THROW(w.WriteMidHead({}, play(1, bpm, meter)), MidiExportError) << bpm << " " << int{meter};
        // The check comes before the first byte, so a refused song leaves no half-written header.
        EXPECT_TRUE(w.bytes().empty());
    }
}

TEST(MakeMid, DeltaTimesAndVariableLengthQuantities) {
    const struct {
        uint32_t value;
        std::string bytes;
    } vlq[] = {{0, hex({0x00})},
               {60, hex({0x3C})},
               {75, hex({0x4B})},
               {127, hex({0x7F})},
               {240, hex({0x81, 0x70})},
               {480, hex({0x83, 0x60})},
               {0x3FFF, hex({0xFF, 0x7F})},
               {0x4000, hex({0x81, 0x80, 0x00})},
               {0x0FFFFFFF, hex({0xFF, 0xFF, 0xFF, 0x7F})},
               {0xFFFFFFFF, hex({0xFF, 0xFF, 0xFF, 0x7F})}};
    // Each byte carries seven bits, and all but the last have the top bit set. Four bytes hold 28
    // bits, so larger values are held at 0x0FFFFFFF.
    for (const auto& row : vlq) EXPECT_EQ(MakeMid::EncodeVLQ(row.value), row.bytes) << row.value;

    // Beats to ticks; a negative time cannot be written and waits 0.
    const struct {
        float beats;
        std::string delta;
    } deltas[] = {{0.3125f, hex({0x4B})}, {0.5f, hex({0x78})}, {2.0f, hex({0x83, 0x60})},
                  {-0.0625f, hex({0x00})}};
    for (const auto& row : deltas) {
        MakeMid w;
        w.WriteMidHead({}, play(1));
        const std::vector<aMidEvent> one{{row.beats, 8, 60, 0, 0}};
        const size_t before = w.bytes().size();
        w.WriteTrackInfo(one, 1);
        const std::string chunk = w.bytes().substr(before);
        // Counts back from the end of the chunk: four bytes of end-of-track, three of the
        // note-off, and before them the delta. For 0.3125 beats that is 75 ticks, 4B.
        EXPECT_EQ(chunk.substr(chunk.size() - 4 - 3 - row.delta.size(), row.delta.size()), row.delta) << row.beats;
    }
}

TEST(MakeMid, ChannelsOfTracksSkipTheDrumChannel) {
    // Fifteen channels are used in turn, leaving out channel 9: track 10 moves on to 10, and track
    // 16 starts again at 0. Track 24 comes to 23 mod 15 = 8.
    const std::pair<int, int> rows[] = {{1, 0}, {9, 8}, {10, 10}, {11, 11}, {15, 15}, {16, 0}, {24, 8}};
    for (const auto& [track, channel] : rows) {
        EXPECT_EQ(channelOfTrack(track), channel) << track;
        MakeMid w;
        w.WriteMidHead({}, play(24));
        w.WriteTrackInfo(std::vector<aMidEvent>{{0, 9, 60, 1, 0}}, track);
        const smf::File f = smf::read(w.bytes());
        // Track 0 of the file is the song track, so the instrument track is the second one
        // whatever number it was given.
        for (const smf::Event& e : f.tracks[1])
            if (e.status != 0xFF) {
                EXPECT_EQ(e.status & 0x0F, channel) << track;
            }
    }
}

TEST(MakeMid, DataBytesAboveSevenBitsAreHeldAt127) {
    aPlayInfo p = play(1);
    p.Track[0].ComSounds = 200;
    p.Track[0].Volume = 255;
    MakeMid w;
    w.WriteMidHead({}, p);
    // Type 11 is a control change, here controller 10, the pan, with 128 just past the limit.
    w.WriteTrackInfo(std::vector<aMidEvent>{{0, 9, 130, 250, 0}, {0, 11, 10, 128, 0}}, 1);
    XjDrumData loud;
    loud.DrumChannel = 0x80;
    loud.DrumRhythms[0] = 0x80;
    loud.DrumSounds[0] = 120;  // note 133
    loud.DrumVolume[0] = 200;
    loud.DrumSoundImage[0] = 255;
    loud.HaveDrum = 1;
    w.WriteMidDrumInfo(std::vector<XjDrumData>{loud});
    const smf::File f = smf::read(w.bytes());  // throws on a data byte above 127
    const auto& track = f.tracks[1];
    EXPECT_EQ(track[2].status, 0xC0);
    EXPECT_EQ(track[2].d1, 127);
    // The text names the program after it was held, so it agrees with the program change sent.
    EXPECT_EQ(track[3].data, plat::toGbk(u"本音轨乐器索引：") + "127");
    EXPECT_EQ((std::vector<int>{track[4].d2, track[5].d1, track[5].d2, track[6].d2}),
              (std::vector<int>{127, 127, 127, 127}));
    const auto& drums = f.tracks[2];
    // Program change and tempo come first on the drum track, so the note is event 2 and its pan
    // event 3.
    EXPECT_EQ((std::vector<int>{drums[2].status, drums[2].d1, drums[2].d2, drums[3].d2}),
              (std::vector<int>{0x99, 127, 127, 127}));
}

TEST(MakeMid, KeySignatureIsTheMainTracksOnEveryTrack) {
    const std::pair<uint8_t, int8_t> keys[] = {{0, 0},  {1, 7},   {3, -3}, {5, -1},
                                               {11, 5}, {12, -5}, {14, -7}};
    for (const auto& [yd, sharps] : keys) {
        aPlayInfo p = play(2);
        p.MainTrack = 2;
        p.Track[1].Yd = yd;
        // A different value on the track being written, which must not show up: the key comes from
        // Track[1], the main track.
        p.Track[0].Yd = 4;
        MakeMid w;
        w.WriteMidHead({}, p);
        w.WriteTrackInfo(std::vector<aMidEvent>{{0, 9, 60, 1, 0}}, 1);
        // Flats are negative numbers kept as one byte, so -3 is written as FD.
        EXPECT_EQ(smf::read(w.bytes()).tracks[1][1].data, hex({sharps, 0})) << int{yd};
    }
}

TEST(MakeMid, DrumTrackStepsAreSixteenthsAcrossPatterns) {
    // Two "1/4" patterns: channel 0 on steps 0 and 2, channel 1 on step 0.
    XjDrumData p;
    p.DrumChannel = 0xC0;
    // Four steps of 60 ticks each, a sixteenth being a quarter of 240.
    p.DrumTimeSignature = 0;
    p.DrumRhythms[0] = 0xA0;
    // Each channel has four rhythm bytes, so index 4 is where channel 1 begins; 0xA0 above sets
    // steps 0 and 2 of channel 0.
    p.DrumRhythms[4] = 0x80;
    p.DrumSounds[0] = 22;  // bass drum, note 35
    p.DrumSounds[1] = 0;   // note 13
    p.DrumVolume[0] = 5;
    p.DrumVolume[1] = 90;
    p.DrumSoundImage[0] = 64;
    p.DrumSoundImage[1] = 10;
    p.HaveDrum = 1;
    MakeMid w;
    w.WriteMidHead({}, play(1));
    const size_t before = w.bytes().size();
    w.WriteMidDrumInfo(std::vector<XjDrumData>{p, p});
    const std::string expected = [&] {
        std::string s = hex({0x00, 0xC9, 0x00}) + kTempo120;
        // Time runs on across the pattern's end: from step 2 to step 0 of the next pattern are
        // again two steps, 120 ticks or 0x78. Notes on the same step follow with delta 0, each
        // with its own pan right after it.
        const int notes[][3] = {{0x00, 35, 5}, {0x00, 13, 90}, {0x78, 35, 5}, {0x78, 35, 5}, {0x00, 13, 90}, {0x78, 35, 5}};
        for (const auto& [delta, note, volume] : notes)
            s += hex({delta, 0x99, note, volume, 0x00, 0xB9, 0x0A, note == 35 ? 64 : 10});
        return s + kEnd;
    }();
    // Skips "MTrk" and the four length bytes of the new chunk.
    EXPECT_EQ(w.bytes().substr(before + 8), expected);
    // Counts the tracks written, the song track and the drums. The one instrument track that
    // play(1) announces was not written and is not counted.
    EXPECT_EQ(w.bytes().substr(10, 2), hex({0, 2}));

    // A channel that is off sounds nothing, whatever its steps.
    p.DrumChannel = 0x40;
    MakeMid off;
    off.WriteMidHead({}, play(1));
    off.WriteMidDrumInfo(std::vector<XjDrumData>{p});
    // Two set-up events, one note with its pan from channel 1, and the end of the track.
    EXPECT_EQ(smf::read(off.bytes()).tracks[1].size(), 2u + 2 + 1);
}

TEST(MakeMid, TwentyFourTracksWithDrumsExportWhole) {
    MakeMid w;
    w.WriteMidHead({}, play(24));
    for (int t = 1; t <= 24; ++t)
        w.WriteTrackInfo(std::vector<aMidEvent>{{0, 9, 60, 100, 0}, {1, 8, 60, 0, 0}}, t);
    分析鼓点 pattern;
    pattern.AddLastNullDrumData();
    pattern.DefDrumData(0);
    w.WriteMidDrumInfo(pattern.DrumAddress());

    const smf::File f = smf::read(w.bytes());  // lengths, data bytes, no system messages
    EXPECT_EQ(f.format, 1);
    EXPECT_EQ(f.division, 240);
    // The song track, 24 instrument tracks and the drums. It has to be an assertion that stops the
    // test, since the loops below index up to 25.
    ASSERT_EQ(f.trackCount, 26);
    for (int t = 1; t <= 24; ++t) {
        int notes = 0;
        for (const smf::Event& e : f.tracks[static_cast<size_t>(t)]) {
            if (e.status == 0xFF) continue;
            EXPECT_EQ(e.status & 0x0F, channelOfTrack(t));
            EXPECT_NE(e.status & 0x0F, DrumChannelNo);
            notes += (e.status & 0xF0) == 0x90;
        }
        EXPECT_EQ(notes, 1) << t;
    }
    int drums = 0;
    for (const smf::Event& e : f.tracks[25])
        if ((e.status & 0xF0) == 0x90) {
            EXPECT_EQ(e.status, 0x99);
            // The default pattern strikes every fourth step, and 4 × 60 ticks is 240, so each hit
            // falls on a beat.
            EXPECT_EQ(e.tick % 240, 0u);
            ++drums;
        }
    EXPECT_EQ(drums, 4);
}

TEST(MakeMid, ColseFileReplacesTheFileOrLeavesItWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("song.mid");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    aMidTxtInfo texts;
    // The target path travels with the texts given to WriteMidHead; ColseFile takes no argument
    // and writes there.
    texts.歌曲文件名 = path.toStdU16String();
    MakeMid w;
    w.WriteMidHead(texts, play(1));
    w.ColseFile();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), w.bytes());

    texts.歌曲文件名 = dir.filePath("no folder/song.mid").toStdU16String();
    MakeMid lost;
    lost.WriteMidHead(texts, play(1));
    try {
        lost.ColseFile();
        FAIL() << "a file in a missing folder was written";
    } catch (const DocFileError& e) {
        // The message has to contain the path, so the user can tell which file failed.
        EXPECT_NE(std::string(e.what()).find("no folder/song.mid"), std::string::npos) << e.what();
    }
    // A missing folder is reported, not created.
    EXPECT_FALSE(QFile::exists(dir.filePath("no folder")));
}

}  // namespace
