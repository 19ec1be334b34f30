// The event list of one exported track: what each word yields, its timing in
// beats, and the passes for tuplets, ties and grace notes, malformed groups
// included.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/numeric/numeric.h"
#include "song_fixture.h"

namespace {

using music_test::Song;

// One exported event as the tables write it. beats counts from the event before, so {0, 9, ...}
// then {1, 8, ...} is a note held for one beat; for type 11, note and velocity hold the
// controller's number and value. The comparison is exact, floats included, so an expected length
// has to be computed in float, as 1 / 3.0f is.
struct Ev {
    float beats;
    int type, note, velocity, word;
    bool operator==(const Ev&) const = default;
};

// GoogleTest finds this through Ev's namespace; without it a failed comparison would print the raw
// bytes of each event.
std::ostream& operator<<(std::ostream& os, const Ev& e) {
    return os << "{" << e.beats << ", " << e.type << ", " << e.note << ", " << e.velocity << ", " << e.word << "}";
}

// The arguments of one Song::mark call, in its order. The opening bracket is word 0, so in "[12|"
// the note 1 is word 1.
struct Mark {
    size_t word;
    int32_t type, v1, v2;
    const char* text;
};

// Track 1 here is PlayInfo.Track[0]; its number has to be set before GetTrackMidEvents runs. The
// events also stay in s.MidEvents, so a caller can go on searching them there.
std::vector<Ev> eventsOf(Song& s) {
    MusicNoteGet m = s.music();
    m.GetXjInfo();
    m.InitNoteTable();
    s.MidTrackNo = 1;
    m.GetTrackMidEvents();
    std::vector<Ev> out;
    for (const aMidEvent& e : s.MidEvents) out.push_back({e.DeltaTime, e.EventType, e.cc, e.vv, e.SelStart});
    return out;
}

// The two controllers every track starts with.
const std::vector<Ev> kStart{{0, 11, 7, 100, 0}, {0, 11, 10, 64, 0}};

// The row with a dash before any note can't use this: the dash puts its beat on the first
// controller, which then stands at 1 instead of 0.
std::vector<Ev> started(std::vector<Ev> rest) {
    std::vector<Ev> all = kStart;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

TEST(MidEvents, WhatEachWordYields) {
    const struct {
        const char* name;
        const char* notes;
        std::vector<Mark> marks;
        std::function<void(Song&)> setup;
        std::vector<Ev> events;
    } rows[] = {
        {"quarter note", "[1|", {}, nullptr, started({{0, 9, 60, 100, 1}, {1, 8, 60, 0, 1}})},
        {"silent entry keeps time", "[1|", {}, [](Song& s) { s.order({{1, VbFalse}}); },
         started({{0, 9, 60, 0, 1}, {1, 8, 60, 0, 1}})},
        {"rest and dash", "[0-|", {}, nullptr, started({{0, 9, 60, 0, 1}, {2, 8, 60, 0, 1}})},
        {"dotted eighth", "[1_.|", {}, nullptr, started({{0, 9, 60, 100, 1}, {0.75f, 8, 60, 0, 1}})},
        {"dotted eighth and dash", "[1_.-|", {}, nullptr, started({{0, 9, 60, 100, 1}, {1.75f, 8, 60, 0, 1}})},
        {"dash before any note", "[-1|", {}, nullptr,
         {{1, 11, 7, 100, 0}, {0, 11, 10, 64, 0}, {0, 9, 60, 100, 2}, {1, 8, 60, 0, 2}}},
        {"octaves and key", "[1'3,|", {}, [](Song& s) { s.PlayInfo.Track[0].Yd = 5; },
         started({{0, 9, 77, 100, 1}, {1, 8, 77, 0, 1}, {0, 9, 57, 100, 2}, {1, 8, 57, 0, 2}})},
        {"triplet", "[1_2_3_|", {{1, TupletStartMark, 0, 1, "3"}}, nullptr,
         started({{0, 9, 60, 100, 1}, {1 / 3.0f, 8, 60, 0, 1}, {0, 9, 62, 100, 2}, {1 / 3.0f, 8, 62, 0, 2},
                  {0, 9, 64, 100, 3}, {1 / 3.0f, 8, 64, 0, 3}})},
        {"slur to another pitch", "[12|", {{1, 72, 0, 1, ""}, {2, 73, 0, 1, ""}}, nullptr,
         started({{0, 9, 60, 100, 1}, {1, 8, 60, 0, 1}, {0, 9, 62, 100, 2}, {1, 8, 62, 0, 2}})},
        {"tie", "[11|", {{1, 72, 0, 1, ""}, {2, 73, 0, 1, ""}}, nullptr,
         started({{0, 9, 60, 100, 1}, {2, 8, 60, 0, 1}})},
        {"three tied notes", "[111|", {{1, 72, 0, 1, ""}, {2, 73, 0, 1, ""}, {2, 121, 0, 2, ""}, {3, 122, 0, 2, ""}},
         nullptr, started({{0, 9, 60, 100, 1}, {3, 8, 60, 0, 1}})},
        {"grace before a quarter", "[21|", {{1, 38, 1, 1, ""}}, nullptr,
         started({{0, 9, 62, 100, 1}, {0.125f, 8, 62, 0, 1}, {0, 9, 60, 100, 2}, {0.875f, 8, 60, 0, 2}})},
        {"grace before an eighth", "[21_|", {{1, 38, 1, 1, ""}}, nullptr,
         started({{0, 9, 62, 100, 1}, {0.125f, 8, 62, 0, 1}, {0, 9, 60, 100, 2}, {0.375f, 8, 60, 0, 2}})},
        {"grace before a sixteenth", "[21__|", {{1, 38, 1, 1, ""}}, nullptr,
         started({{0, 9, 62, 100, 1}, {0.0625f, 8, 62, 0, 1}, {0, 9, 60, 100, 2}, {0.1875f, 8, 60, 0, 2}})},
        {"two graces", "[231|", {{1, 38, 2, 1, ""}, {2, 38, 2, 2, ""}}, nullptr,
         started({{0, 9, 62, 100, 1}, {0.0625f, 8, 62, 0, 1}, {0, 9, 64, 100, 2}, {0.0625f, 8, 64, 0, 2},
                  {0, 9, 60, 100, 3}, {0.875f, 8, 60, 0, 3}})},
        {"grace after its note", "[12|", {{2, 38, 4, 1, ""}}, nullptr,
         started({{0, 9, 60, 100, 1}, {0.875f, 8, 60, 0, 1}, {0, 9, 62, 100, 2}, {0.125f, 8, 62, 0, 2}})},
        {"start delay of 8", "[1|", {}, [](Song& s) { s.PlayInfo.Track[0].DelayTimer = 8; },
         started({{0, 9, 60, 0, 0}, {1, 8, 60, 0, 0}, {0, 9, 60, 100, 1}, {1, 8, 60, 0, 1}})},
        {"volta note sounds once", "[12|3|", {{4, VoltaStartMark, 0, 1, "1."}},
         [](Song& s) { s.order({{1, VbTrue}, {2, VbTrue}}); },
         started({{0, 9, 60, 100, 1}, {1, 8, 60, 0, 1}, {0, 9, 62, 100, 2}, {1, 8, 62, 0, 2}, {0, 9, 64, 100, 4},
                  {1, 8, 64, 0, 4}})},
        // Malformed groups export with their written lengths; a note without a pitch is left out.
        {"tuplet past the end", "[1_2_|", {{1, TupletStartMark, 0, 1, "3"}}, nullptr,
         started({{0, 9, 60, 100, 1}, {0.5f, 8, 60, 0, 1}, {0, 9, 62, 100, 2}, {0.5f, 8, 62, 0, 2}})},
        {"tuplet of no number", "[1_2_|", {{1, TupletStartMark, 0, 1, "x"}, {2, TupletStartMark, 0, 2, "-3"}},
         nullptr, started({{0, 9, 60, 100, 1}, {0.5f, 8, 60, 0, 1}, {0, 9, 62, 100, 2}, {0.5f, 8, 62, 0, 2}})},
        {"grace without its main note", "[2|", {{1, 38, 1, 1, ""}}, nullptr,
         started({{0, 9, 62, 100, 1}, {1, 8, 62, 0, 1}})},
        {"grace group past the end", "[22|", {{1, 38, 6, 1, ""}}, nullptr,
         started({{0, 9, 62, 100, 1}, {1, 8, 62, 0, 1}, {0, 9, 62, 100, 2}, {1, 8, 62, 0, 2}})},
        {"octave past the table", "[1_2-3|", {}, [](Song& s) { s.WordInfo[2].YG = 7; },
         started({{0, 9, 60, 100, 1}, {1.5f, 8, 60, 0, 1}, {0, 9, 64, 100, 4}, {1, 8, 64, 0, 4}})},
    };
    // The marks go in before setup, and both before the export reads the song. Whole lists are
    // compared, so a surplus event fails a row just as a wrong one does.
    for (const auto& row : rows) {
        Song s(row.notes);
        for (const Mark& m : row.marks) s.mark(m.word, m.type, m.v1, m.v2, m.text);
        if (row.setup) row.setup(s);
        EXPECT_EQ(eventsOf(s), row.events) << row.name;
    }
}

// "[1|" gives four events: two controllers, the note-on at 2 and the note-off at 3. The first
// argument is an exclusive bound, so a search from 4 finds the note-off and a search from 3
// doesn't. A result of 0 can therefore also mean that nothing was found.
TEST(MidEvents, FindLastMidEventFallsBackToTheFirstEvent) {
    Song s("[1|");
    eventsOf(s);
    MusicNoteGet m = s.music();
    EXPECT_EQ(m.FindLastMidEvent(s.MidEvents.size(), 8), 3u);
    EXPECT_EQ(m.FindLastMidEvent(3, 8), 0u);
    EXPECT_EQ(m.FindLastMidEvent(s.MidEvents.size(), 12), 0u);
}

// The tuplet pass as written: each tuplet start in list order sets the
// note-offs of its group that are above 0 to its length.
void tupletsAsWritten(Song& s, std::vector<aMidEvent>& events) {
    // Goes forward and changes events in place, so a later tuplet start inside an earlier group
    // works from the length already set there.
    for (size_t b = 0; b < events.size(); ++b) {
        if (events[b].EventType != 8) continue;
        for (const aExtralWordInfo& m : s.WordInfo[static_cast<size_t>(events[b].SelStart)].ExtralWordInfo) {
            if (m.IndexType != TupletStartMark) continue;
            const double n = plat::roundEven(plat::vbVal(std::string(reinterpret_cast<const char*>(m.ExtralWordVal3.data()))));
            // Note-ons and note-offs alternate, so the group's k-th note-off is at b + 2 * k. With
            // n = 3 and b = 3 the last is at 7, which must exist or the group is left alone.
            // Testing n >= 1 first keeps zero and negative numbers out of the unsigned cast.
            if (n >= 1 && b + 2 * (static_cast<size_t>(n) - 1) < events.size()) {
                // n notes in the time of the largest power of two below n; two for n ≤ 2.
                float time = 2;
                while (time * 2 < n) time *= 2;
                // For n = 3, time stays 2 and an eighth becomes 0.5 * 2 / 3 = 1/3 beat; for n = 5
                // time is 4, for 12 it is 8. The length is taken before the loop, whose first step
                // overwrites the value it comes from.
                const float length = events[b].DeltaTime * time / static_cast<float>(n);
                for (size_t k = 0; k < static_cast<size_t>(n); ++k)
                    if (events[b + 2 * k].DeltaTime > 0) events[b + 2 * k].DeltaTime = length;
            }
            // Only the first tuplet start on a word counts.
            break;
        }
    }
}

// The fixed seed makes the same 300 songs on every run, so a failure can be repeated; the message
// carries the notes.
TEST(MidEvents, TupletPassMatchesTheRuleAsWrittenOnRandomSongs) {
    std::mt19937 random(22);
    // "3" stands twice to be drawn twice as often. "0", "-2" and "" give no group, and "40" needs
    // a note-off 78 places further on.
    const char* numbers[] = {"3", "3", "5", "2", "1", "7", "12", "0", "-2", "", "40"};
    for (int round = 0; round < 300; ++round) {
        std::string notes = "[";
        const int length = 5 + static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k) notes += "1234567-0."[random() % 10];
        notes += "|";
        Song s(notes);
        // The block is listed three times, so the same marked words come up again in the event
        // list, the last time in a silent entry.
        s.order({{1, VbTrue}, {1, VbTrue}, {1, VbFalse}});
        for (size_t w = 1; w + 2 < s.WordInfo.size(); ++w) {
            if (random() % 3 == 0) s.WordInfo[w].Yc = static_cast<uint8_t>(random() % 5);
            if (s.WordInfo[w].IsJpGcCtl == KindNote && random() % 3 == 0)
                s.mark(w, TupletStartMark, 0, 1, numbers[random() % std::size(numbers)]);
        }
        MusicNoteGet m = s.music();
        m.GetXjInfo();
        m.InitNoteTable();
        s.MidTrackNo = 1;
        s.MidEvents.clear();
        // The passes are run by hand up to this point, because the comparison needs the events as
        // they are just before the tuplet pass.
        m.ForEachPlayedBar(1, [&](int32_t first, int32_t last, bool play) { m.GetXjMidEvents(first, last, play); });
        // Copied before SetMidLinYing, which rewrites s.MidEvents in place.
        std::vector<aMidEvent> expected = s.MidEvents;
        tupletsAsWritten(s, expected);
        m.SetMidLinYing();
        ASSERT_EQ(s.MidEvents.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(s.MidEvents[k].DeltaTime, expected[k].DeltaTime) << notes << " event " << k;
            ASSERT_EQ(s.MidEvents[k].SelStart, expected[k].SelStart);
        }
    }
}

}  // namespace
