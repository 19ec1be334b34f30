// The bar list, the play-order walk and the pitch and length of note words.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "song_fixture.h"
#include "tools/midi/DrumPatterns.h"

namespace {

using music_test::Song;

// One record of the bar list. start and end are word indexes, and end is also the next record's
// start, so the word on the boundary belongs to both. A closing record has end 0: in "[12|34|" the
// line at word 6 gives {6, 0, 1, 'E'}.
struct Bar {
    int32_t start, end;
    int16_t block;
    char letter;
    bool operator==(const Bar&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bar& b) {
    return os << "{" << b.start << ", " << b.end << ", " << b.block << ", '" << b.letter << "'}";
}

// Copies every record, the closing one included, so a list built from bar lines is one longer than
// XjCount.
std::vector<Bar> barsOf(const Song& s) {
    std::vector<Bar> bars;
    for (const aXjInfo& x : s.XjInfo)
        bars.push_back({x.XjSelStart, x.XjSelEnd, x.PlayBlock, static_cast<char>(x.OrderType)});
    return bars;
}

// Reads up to the first zero byte, so a record without text compares equal to "".
std::string textOf(const aXjInfo& x) { return std::string(reinterpret_cast<const char*>(x.ExtralWord.data())); }

// Words ahead of the first opener belong to no bar: "12[34|5" starts at word 2. The fallback for
// fewer than two openers instead starts at word 0 and ends at the word count, with no closing
// record, so its single record is also its count.
TEST(Bars, WordSequencesToRecords) {
    const struct {
        const char* notes;
        std::vector<Bar> bars;
        int16_t count;
    } rows[] = {
        // Plain bar lines from the start: both bars in block 0.
        {"|12|34|", {{0, 3, 0, 'E'}, {3, 6, 0, 'E'}, {6, 0, 0, 'E'}}, 2},
        {"[12|34|", {{0, 3, 1, 'B'}, {3, 6, 1, 'E'}, {6, 0, 1, 'E'}}, 2},
        {"[12!34|", {{0, 3, 1, 'B'}, {3, 6, 2, 'A'}, {6, 0, 2, 'E'}}, 2},
        {"12[34|5", {{2, 5, 1, 'B'}, {5, 0, 1, 'E'}}, 1},
        {"[12|", {{0, 3, 1, 'B'}, {3, 0, 1, 'E'}}, 1},
        // Fewer than two openers: one bar of block 1 over every word.
        {"1234", {{0, 4, 1, 'E'}}, 1},
        {"12[34", {{0, 5, 1, 'E'}}, 1},
        {"", {{0, 0, 1, 'E'}}, 1},
    };
    for (const auto& row : rows) {
        Song s(row.notes);
        // A stale count no row expects, so a pass that forgot to write XjCount would fail.
        s.FileInfo.XjCount = 99;
        s.music().GetXjInfo();
        EXPECT_EQ(barsOf(s), row.bars) << row.notes;
        EXPECT_EQ(s.FileInfo.XjCount, row.count) << row.notes;
    }
    // The fallback bar starts at word 0, yet WdAsc holds the code of the opener at word 2.
    Song single("12[34");
    single.music().GetXjInfo();
    EXPECT_EQ(single.XjInfo[0].WdAsc, music_test::StartBarCode);  // the only opener's code stays
}

TEST(Bars, VoltaNoteOpensABlockAndSoundsInItsOwnBarOnly) {
    Song s("[12|34|");
    // The mark sits on a note, word 4, not on a bar line, so it splits the bar {3, 6} into {3, 4}
    // and {4, 6}; the second part opens block 2 and carries the mark's text.
    s.mark(4, VoltaStartMark, 0, 1, "1.");
    s.music().GetXjInfo();
    EXPECT_EQ(barsOf(s), (std::vector<Bar>{{0, 3, 1, 'B'}, {3, 4, 1, 'E'}, {4, 6, 2, 'R'}, {6, 0, 2, 'E'}}));
    EXPECT_EQ(textOf(s.XjInfo[2]), "1.");
    EXPECT_EQ(s.FileInfo.XjCount, 3);

    s.order({{1, VbTrue}, {2, VbTrue}});
    std::vector<std::pair<int32_t, int32_t>> visited;
    // last is inclusive here. A bar normally runs through its closing line, as in {0, 3}, but the
    // part before the volta note stops one word short, at {3, 3}, or word 4 would be visited
    // twice.
    s.music().ForEachPlayedBar(1, [&](int32_t first, int32_t last, bool) { visited.emplace_back(first, last); });
    EXPECT_EQ(visited, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {3, 3}, {4, 6}}));
}

TEST(Bars, LettersOfMarksOnABarLineLastWins) {
    // With two marks on the line, the letter later in the alphabet wins whichever was added first:
    // 9 with 89 gives 'Q' in both orders. Types 72 and 33 have no letter, so the bar stays 'E' and
    // opens no block.
    const struct {
        std::vector<int32_t> marks;
        char letter;
        int16_t block;
    } rows[] = {{{9}, 'J', 2},       {{10}, 'K', 2},     {{11}, 'L', 2},     {{13}, 'M', 2},
                {{12}, 'N', 2},      {{14}, 'O', 2},     {{15}, 'P', 2},     {{89}, 'Q', 2},
                {{91}, 'Q', 2},      {{9, 89}, 'Q', 2},  {{89, 9}, 'Q', 2},  {{9, 14}, 'O', 2},
                {{14, 9}, 'O', 2},   {{15, 10}, 'P', 2}, {{72, 33}, 'E', 1}};
    for (const auto& row : rows) {
        Song s("[12|34|");
        for (int32_t type : row.marks) s.mark(3, type, 0, 0, "2.");
        s.music().GetXjInfo();
        EXPECT_EQ(static_cast<char>(s.XjInfo[1].OrderType), row.letter) << row.marks[0];
        EXPECT_EQ(s.XjInfo[1].PlayBlock, row.block) << row.marks[0];
        // Every mark was given "2.", but only a 'Q' record takes the text over.
        EXPECT_EQ(textOf(s.XjInfo[1]), row.letter == 'Q' ? "2." : "") << row.marks[0];
    }
}

TEST(Bars, FallbackLeavesTheDrumPatternsAlone) {
    Song s("1234");
    // Three patterns against the fallback's single bar, so trimming the list to the bar count
    // would show.
    s.XjDrum.resize(3);
    s.XjDrum[2].DrumVer = 7;
    s.PlayInfo.XjDrumCount = 3;
    const auto patterns = s.XjDrum;
    s.music().GetXjInfo();
    EXPECT_EQ(s.XjDrum, patterns);
    EXPECT_EQ(s.PlayInfo.XjDrumCount, 3);
}

TEST(Bars, PastTheLargestCountIsAnErrorThatKeepsTheList) {
    for (char opener : {'|', '['}) {
        Song s("[1|2|");
        s.music().GetXjInfo();
        const auto before = barsOf(s);
        // 32769 openers make 32768 bars, one more than the int16_t count can hold.
        Song big(std::string(32769, opener));
        // A known list of two bars is put in first, so that keeping it can be told from clearing
        // or half rebuilding it.
        big.XjInfo = s.XjInfo;
        big.FileInfo.XjCount = 2;
        EXPECT_THROW(big.music().GetXjInfo(), MusicError) << opener;
        EXPECT_EQ(barsOf(big), before);
        EXPECT_EQ(big.FileInfo.XjCount, 2);
    }
    Song most(std::string(32768, '|'));  // 32767 bars
    most.music().GetXjInfo();
    EXPECT_EQ(most.FileInfo.XjCount, 32767);
}

TEST(Bars, PlayOrderWalkRepeatsBlocksAndSkipsEmptyEntries) {
    Song s("[12[34|");
    // Entries for block 0 are passed over without ending the walk, and block 3 has no bars to
    // visit. An entry set to VbFalse is still visited, with play false, so its bars keep their
    // place in the order.
    s.order({{1, VbTrue}, {0, VbTrue}, {1, VbFalse}, {2, VbTrue}, {0, 0}, {3, VbTrue}});
    s.music().GetXjInfo();
    std::vector<std::tuple<int32_t, int32_t, bool>> visited;
    s.music().ForEachPlayedBar(1, [&](int32_t first, int32_t last, bool play) { visited.emplace_back(first, last, play); });
    EXPECT_EQ(visited, (std::vector<std::tuple<int32_t, int32_t, bool>>{{0, 3, true}, {0, 3, false}, {3, 6, true}}));
}

TEST(Bars, PitchRowsKeysAndLengths) {
    const struct {
        const char* note;
        // Semitones added to the pitch: 5 turns 60 into 65. Above 11 the values no longer count
        // up: 12 adds 1, 13 adds 6, 14 takes 1 away and 15 adds nothing.
        uint8_t key;
        // Each ' raises by 12, but after a comma it lowers by 12 more, so "1,''" is 60 - 36 = 24.
        // An octave outside the table gives -1.
        int16_t pitch;
    } rows[] = {{"1", 0, 60},  {"7", 0, 71},  {"1'", 0, 72},  {"5''", 0, 91}, {"1'''", 0, 96},
                {"7'''", 0, 107}, {"1,", 0, 48}, {"3,", 0, 52}, {"1,'", 0, 36}, {"7,''", 0, 35},
                {"1,''", 0, 24}, {"1", 5, 65},  {"1", 1, 61},   {"1", 12, 61},  {"1", 13, 66},
                {"1", 14, 59}, {"1,''", 14, 23}, {"7'''", 11, 118}, {"1", 15, 60}, {"1'''''''", 0, -1}};
    for (const auto& row : rows) {
        Song s(row.note);
        // The object is kept in a variable because the table filled by InitNoteTable has to be
        // there when GetNotePitch looks the note up.
        MusicNoteGet m = s.music();
        m.InitNoteTable();
        EXPECT_EQ(m.GetNotePitch(0, row.key), row.pitch) << row.note << " key " << int{row.key};
    }
    Song s("1");
    // Each step of Yc halves the beat, down to 0.125 at 3; larger values give 0. These are all
    // exact in binary, so comparing floats with == is sound.
    const std::pair<uint8_t, float> lengths[] = {{0, 1.0f}, {1, 0.5f}, {2, 0.25f}, {3, 0.125f}, {4, 0.0f}, {255, 0.0f}};
    for (const auto& [yc, beats] : lengths) {
        s.WordInfo[0].Yc = yc;
        EXPECT_EQ(s.music().GetNoteTimer(0), beats) << int{yc};
    }
}

}  // namespace

namespace {

// A kick on the first step of a 4/4 bar, heard in the song unless switched off there.
XjDrumData kickBar(bool heardInSong) {
    // A blank record has to be appended before the setters can address index 0.
    分析鼓点 s;
    s.AddLastNullDrumData();
    s.DrumVer(0, 1);
    s.DrumChannel(0, 0, true);
    s.DrumVolume(0, 0, 100);
    s.DrumSpeed(0, 120);
    s.DrumTimeSignature(0, 3);
    s.DrumRhythms(0, 0, 0, true);
    s.HaveDrum(0, heardInSong ? 1 : 0);
    return s.DrumArrData()[0];
}

}  // namespace

// A song whose playing tracks are all at volume 0 would run in silence: it is
// refused, naming 音量 and the page of the first such track, unless a playing
// track is above 0 or the song's drums are heard.
TEST(Bars, EveryPlayingTrackAtVolumeZeroIsRefusedNamingTheVolume) {
    const struct {
        const char* what;
        std::vector<uint8_t> volumes;
        std::vector<int16_t> on;
        // Empty turns the song's drums off altogether; false leaves them on but with a pattern not
        // heard in the song, which must not count as sound.
        std::optional<bool> drums;  // a kick bar, heard in the song or not
        // The text begins inside a quotation: the message supplies the opening “ and this supplies
        // the closing ”.
        const char* refusedOn;      // the page the refusal names; nullptr when the song plays
    } cases[] = {
        {"the only track at 0", {0}, {VbTrue}, {}, "主音轨”页"},
        {"one of two at 0", {0, 100}, {VbTrue, VbTrue}, {}, nullptr},
        {"the other one off", {0, 100}, {VbTrue, VbFalse}, {}, "主音轨”页"},
        {"the main track off", {100, 0}, {VbFalse, VbTrue}, {}, "音轨2”页"},
        {"both at 0", {0, 0}, {VbTrue, VbTrue}, {}, "主音轨”页（或其他要演奏的音轨的页）"},
        {"drums heard", {0}, {VbTrue}, true, nullptr},
        {"drums switched off in their bar", {0}, {VbTrue}, false, "主音轨”页"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Song s("[1234|", static_cast<int>(c.volumes.size()));
        for (size_t t = 0; t < c.volumes.size(); ++t) {
            s.PlayInfo.Track[t].Volume = c.volumes[t];
            s.PlayInfo.Track[t].IsUser = c.on[t];
        }
        s.PlayInfo.IsPlayDrum = c.drums ? VbTrue : VbFalse;
        // Full drum volume, so only the switches decide whether the drums are heard.
        s.PlayInfo.DrumVolume = 127;
        if (c.drums) {
            s.XjDrum = {kickBar(*c.drums)};
            s.PlayInfo.XjDrumCount = 1;
        }
        // The bar list is stored in the song, so the separate music() object of the next call
        // finds it.
        s.music().GetXjInfo();
        // Stays empty when nothing is thrown, so one comparison covers both the refused and the
        // playing cases.
        std::string message;
        try {
            s.music().RequirePlayableNotes();
        } catch (const MusicError& e) {
            message = e.what();
        }
        EXPECT_EQ(message,
                  c.refusedOn
                      ? "没有可以听到的声音：要演奏的音轨的“音量”都是 0。请在“演奏 › 演唱设置...”的“" +
                            std::string(c.refusedOn) + "上把“音量”设为 1 到 127。"
                      : "");
    }
}
