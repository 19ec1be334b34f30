// Songs heard as written, in the exported file and live alike: tuplets of
// any number of notes, chains of ties, a long start delay, an empty drum
// pattern between others, a one-beat pickup pattern and a bar whose drums are
// switched off. The songs play at 60 beats a minute, so a beat is a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "song_fixture.h"
#include "support/play_fixture.h"
#include "support/smf_reader.h"
#include "tools/midi/DrumPatterns.h"
#include "tools/midi/MakeMid.h"

namespace {

using music_test::Song;

// A note heard: its channel, pitch and velocity, where it starts and how
// long it lasts, in beats. Drums ring as struck and have no length.
struct Heard {
    int channel, pitch, velocity;
    double start, length;
};

std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "{ch " << h.channel << ", " << h.pitch << ", v" << h.velocity << ", at " << h.start << ", for "
              << h.length << "}";
}

// Adds a note-on with a velocity, or ends the note of that pitch still open.
void hear(std::vector<Heard>& heard, int status, int pitch, int velocity, double beat) {
    const int kind = status & 0xF0, channel = status & 0x0F;
    if (kind == 0x90 && velocity > 0) {
        heard.push_back({channel, pitch, velocity, beat, channel == 9 ? 0.0 : -1.0});
        return;
    }
    if (kind != 0x80 && kind != 0x90) return;
    for (auto h = heard.rbegin(); h != heard.rend(); ++h)
        if (h->channel == channel && h->pitch == pitch && h->length < 0) {
            h->length = beat - h->start;
            break;
        }
}

std::vector<Heard> sorted(std::vector<Heard> heard) {
    std::sort(heard.begin(), heard.end(), [](const Heard& a, const Heard& b) {
        return a.start != b.start ? a.start < b.start : a.channel < b.channel;
    });
    return heard;
}

std::vector<Heard> inTheFile(Song& s) {
    MakeMid writer;
    s.music().BuildMidFile(writer);
    const smf::File file = smf::read(writer.bytes());
    std::vector<Heard> heard;
    for (const auto& track : file.tracks)
        for (const smf::Event& e : track) hear(heard, e.status, e.d1, e.d2, static_cast<double>(e.tick) / file.division);
    return sorted(heard);
}

std::vector<Heard> live(Song& s) {
    play_test::PlayFixture f;
    MusicNoteGet music = s.music();
    music.PlayMusic(f.hwnd, f.hwnd);
    EXPECT_TRUE(music.IsPlaying());
    f.clock.runUntilIdle();
    music.CloseMusic(f.hwnd);
    std::vector<Heard> heard;
    for (const auto& m : f.out->messages)
        hear(heard, static_cast<int>(m.message & 0xFF), static_cast<int>(m.message >> 8 & 0x7F),
             static_cast<int>(m.message >> 16 & 0x7F), static_cast<double>(m.ms) / 1000);
    return sorted(heard);
}

// The notes heard match, times within a millisecond (the live player's step;
// the rows' lengths are whole ticks of the file).
void expectHeard(const std::vector<Heard>& heard, const std::vector<Heard>& expected, const std::string& where) {
    ASSERT_EQ(heard.size(), expected.size()) << where << ": " << testing::PrintToString(heard);
    for (size_t k = 0; k < heard.size(); ++k) {
        const Heard &h = heard[k], &e = expected[k];
        EXPECT_TRUE(h.channel == e.channel && h.pitch == e.pitch && h.velocity == e.velocity &&
                    std::abs(h.start - e.start) <= 0.0011 && std::abs(h.length - e.length) <= 0.0011)
            << where << " note " << k << ": heard " << h << ", written " << e;
    }
}

void expectInFileAndLive(Song& s, const std::vector<Heard>& expected, const std::string& what) {
    expectHeard(inTheFile(s), expected, what + ", in the file");
    expectHeard(live(s), expected, what + ", live");
}

// At full volume, which the file writes as it stands and live playback takes
// for notes without dynamics.
Song song(const char* notes) {
    Song s(notes);
    s.PlayInfo.Bpm = 60;
    s.PlayInfo.Track[0].Volume = 127;
    return s;
}

TEST(AsWritten, ATupletTakesTheTimeOfThePowerOfTwoBelowItsCount) {
    const struct {
        int n;
        const char* value;  // "_" an eighth, "__" a sixteenth, "___" a thirty-second
        double each;
    } rows[] = {
        {3, "_", 1.0 / 3},      // a triplet of eighths: one beat
        {5, "__", 1.0 / 5},     // five sixteenths in the time of four
        {6, "__", 1.0 / 6},     // six sixteenths in the time of four
        {10, "___", 1.0 / 10},  // ten thirty-seconds in the time of eight
        {12, "___", 1.0 / 12},  // twelve in the time of eight
        {15, "___", 1.0 / 15},  // fifteen in the time of eight
        {2, "_", 0.5},          // two in the time of two
        {4, "__", 0.125},       // four in the time of two
    };
    for (const auto& row : rows) {
        std::string notes = "[";
        for (int k = 0; k < row.n; ++k) notes += std::string("1") + row.value;
        notes += "5|";  // a quarter note after the tuplet
        Song s = song(notes.c_str());
        s.mark(1, TupletStartMark, 0, 1, std::to_string(row.n));
        std::vector<Heard> expected;
        for (int k = 0; k < row.n; ++k) expected.push_back({0, 60, 127, k * row.each, row.each});
        expected.push_back({0, 67, 127, row.n * row.each, 1});
        expectInFileAndLive(s, expected, "tuplet of " + std::to_string(row.n));
    }
}

TEST(AsWritten, TupletsOfSevenAndNineEndOnTheBeat) {
    // Seven sixteenths in the time of four, a quarter, nine thirty-seconds in
    // the time of eight, then quarters: each group fills one beat.
    Song s = song("[1__1__1__1__1__1__1__5 1___1___1___1___1___1___1___1___1___5|5555|");
    s.mark(1, TupletStartMark, 0, 1, "7").mark(9, TupletStartMark, 0, 1, "9");
    std::vector<Heard> expected;
    for (int k = 0; k < 7; ++k) expected.push_back({0, 60, 127, k / 7.0, 1 / 7.0});
    expected.push_back({0, 67, 127, 1, 1});
    for (int k = 0; k < 9; ++k) expected.push_back({0, 60, 127, 2 + k / 9.0, 1 / 9.0});
    for (int beat = 3; beat < 8; ++beat) expected.push_back({0, 67, 127, double(beat), 1});
    expectHeard(live(s), expected, "tuplets of 7 and 9, live");

    // In the file every note starts and ends on the tick nearest its time, so
    // each group ends exactly on the beat and every quarter after it is on its own.
    const std::vector<Heard> file = inTheFile(s);
    ASSERT_EQ(file.size(), expected.size());
    const auto tick = [](double beats) { return static_cast<int64_t>(std::nearbyint(beats * 240)); };
    for (size_t k = 0; k < file.size(); ++k) {
        const Heard &h = file[k], &e = expected[k];
        EXPECT_EQ(h.pitch, e.pitch) << "note " << k;
        EXPECT_EQ(tick(h.start), tick(e.start)) << "start of note " << k << ", " << e;
        EXPECT_EQ(tick(h.start + h.length), tick(e.start + e.length)) << "end of note " << k << ", " << e;
    }
}

TEST(AsWritten, AChainOfTiesSoundsAsOneNote) {
    // 1 ⁀ 1 ⁀ 1 2: the middle note ends one arc (弧线, types 72 and 73) and starts the next.
    Song s = song("[1112|");
    s.mark(1, 72, 0, 1).mark(2, 73, 0, 1).mark(2, 72, 0, 2).mark(3, 73, 0, 2);
    expectInFileAndLive(s, {{0, 60, 127, 0, 3}, {0, 62, 127, 3, 1}}, "three tied notes");
}

TEST(AsWritten, ATrackDelayedFortySecondsEntersAtForty) {
    Song s = song("[12|");
    s.PlayInfo.Track[0].DelayTimer = 320;  // eighths of a beat: 40 beats
    expectInFileAndLive(s, {{0, 60, 127, 40, 1}, {0, 62, 127, 41, 1}}, "start delay of 40 s");
}

// A 4/4 pattern with the bass drum on the bar's first beat.
XjDrumData onTheOne(uint8_t haveDrum = 1) {
    分析鼓点 d;
    d.AddLastNullDrumData();
    d.DefDrumData(0);
    for (int X : {4, 8, 12}) d.DrumRhythms(0, X, 0, false);
    for (int ch = 1; ch < 8; ++ch) d.DrumChannel(0, ch, false);
    d.DrumSounds(0, 0, 36 - 13);
    d.DrumVolume(0, 0, 110);
    d.HaveDrum(0, haveDrum);
    return d.DrumArrData()[0];
}

// An empty pattern of "1/4", as the drum editor leaves one after 清除, 拍号
// "1/4" and 覆盖保存: the bar of a one-beat pickup.
XjDrumData emptyPickup() {
    分析鼓点 d;
    d.AddLastNullDrumData();
    d.DrumVer(0, 1);
    d.DrumName(0, u"未命名");
    for (int ch = 0; ch < 8; ++ch) {
        d.DrumVolume(0, ch, 75);
        d.DrumSounds(0, ch, 22);
        d.DrumSoundImage(0, ch, 64);
    }
    d.DrumTimeSignature(0, 0);
    d.DrumSpeed(0, 75);
    d.HaveDrum(0, 1);
    return d.DrumArrData()[0];
}

// Bars of 4/4 (four bars of one whole note each unless given), with a drum pattern per bar.
Song withDrums(std::vector<XjDrumData> patterns, const char* notes = "[1---|1---|1---|1---|") {
    Song s = song(notes);
    s.PlayInfo.IsPlayDrum = VbTrue;
    s.PlayInfo.DrumVolume = 127;
    s.PlayInfo.XjDrumCount = static_cast<int16_t>(patterns.size());
    s.XjDrum = std::move(patterns);
    return s;
}

std::vector<Heard> drumsOf(const std::vector<Heard>& heard) {
    std::vector<Heard> drums;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(drums), [](const Heard& h) { return h.channel == 9; });
    return drums;
}

TEST(AsWritten, AnEmptyPatternIsASilentBarOfTheSong) {
    // The second bar's pattern is a zero record, as 编辑>> pads the list.
    Song s = withDrums({onTheOne(), XjDrumData{}, onTheOne(), onTheOne()});
    const std::vector<Heard> bars{{9, 36, 110, 0, 0}, {9, 36, 110, 8, 0}, {9, 36, 110, 12, 0}};
    expectHeard(drumsOf(inTheFile(s)), bars, "in the file");
    expectHeard(drumsOf(live(s)), bars, "live");

    // In a song of 3/4 it lasts three beats.
    s.PlayInfo.JiePai = 2;
    expectHeard(drumsOf(inTheFile(s)), {{9, 36, 110, 0, 0}, {9, 36, 110, 7, 0}, {9, 36, 110, 11, 0}}, "in 3/4");
}

TEST(AsWritten, AnEmptyOneBeatPatternIsAPickupBar) {
    // A song starting on the last beat of a bar: the drums come on the first
    // beat of each bar after the pickup.
    Song s = withDrums({emptyPickup(), onTheOne(), onTheOne(), onTheOne()}, "[5|1---|1---|1---|");
    const std::vector<Heard> bars{{9, 36, 110, 1, 0}, {9, 36, 110, 5, 0}, {9, 36, 110, 9, 0}};
    expectHeard(drumsOf(inTheFile(s)), bars, "in the file");
    expectHeard(drumsOf(live(s)), bars, "live");
}

TEST(AsWritten, ABarWhoseDrumsAreSwitchedOffIsSilentInTheFileAsLive) {
    Song s = withDrums({onTheOne(), onTheOne(0), onTheOne(), onTheOne()});
    const std::vector<Heard> bars{{9, 36, 110, 0, 0}, {9, 36, 110, 8, 0}, {9, 36, 110, 12, 0}};
    expectHeard(drumsOf(inTheFile(s)), bars, "in the file");
    expectHeard(drumsOf(live(s)), bars, "live");
}

}  // namespace
