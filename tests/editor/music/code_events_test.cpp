// The live event list of one track: one event per note and rest, with its own
// rework of tuplets, ties and grace notes and the dynamics as velocities;
// malformed groups play as written.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "song_fixture.h"

namespace {

using music_test::Song;

// The fields of aCodeEvent under test. beats is compared exactly, so a triplet eighth must come
// out as the very float 1 / 3.0f.
struct Ev {
    float beats;
    // An unmarked note has velocity 127. A dynamic mark holds for its own note, except 31, which
    // gives 110, then 65 on the next note in place of that note's mark. state is the grace kind on
    // both notes of a grace pair, or the hairpin's type, otherwise 0.
    int note, velocity, state, word;
    bool operator==(const Ev&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ev& e) {
    return os << "{" << e.beats << ", " << e.note << ", " << e.velocity << ", " << e.state << ", " << e.word << "}";
}

struct Mark {
    // Word 0 is the opening bar line, so the first note is word 1.
    size_t word;
    int32_t type, v1, v2;
    const char* text;
};

}  // namespace

TEST(CodeEvents, GoldenListsOfTheEdgeCases) {
    const struct {
        const char* name;
        const char* notes;
        // A tie is a pair of marks sharing v2: 72 and 73, or 121 and 122 for a second one, so the
        // middle note of three carries both an end and a start. A tuplet is marked on its first
        // note only, and its text says how many notes it takes.
        std::vector<Mark> marks;
        std::function<void(Song&)> setup;
        // Lengths are in beats: "1_.-" is 0.5 + 0.25 + 1 = 1.75. A tie puts the whole length on
        // its first note and leaves the others in the list at 0. A grace note takes 0.25 from its
        // main note, 1 becoming 0.75, but a sixteenth keeps its 0.25.
        std::vector<Ev> events;
    } rows[] = {
        {"rest of one beat", "[0|", {}, nullptr, {{1, 0, 0, 0, 1}}},
        {"dash and dot before the first event lengthen nothing", "[-.1|", {}, nullptr, {{1, 60, 127, 0, 3}}},
        {"dotted eighth and dash", "[1_.-|", {}, nullptr, {{1.75f, 60, 127, 0, 1}}},
        {"key enters the pitch", "[1'|", {}, [](Song& s) { s.PlayInfo.Track[0].Yd = 5; }, {{1, 77, 127, 0, 1}}},
        {"octave with no row is left out", "[1'''''''2|", {}, nullptr, {{1, 62, 127, 0, 2}}},
        {"two triplets", "[1_2_3_4_5_6_|", {{1, TupletStartMark, 0, 1, "3"}, {4, TupletStartMark, 0, 1, "3"}}, nullptr,
         {{1 / 3.0f, 60, 127, 0, 1}, {1 / 3.0f, 62, 127, 0, 2}, {1 / 3.0f, 64, 127, 0, 3},
          {1 / 3.0f, 65, 127, 0, 4}, {1 / 3.0f, 67, 127, 0, 5}, {1 / 3.0f, 69, 127, 0, 6}}},
        {"tuplet past the end plays as written", "[1_2_|", {{1, TupletStartMark, 0, 1, "3"}}, nullptr,
         {{0.5f, 60, 127, 0, 1}, {0.5f, 62, 127, 0, 2}}},
        {"tie of two", "[11|", {{1, 72, 0, 1, ""}, {2, 73, 0, 1, ""}}, nullptr, {{2, 60, 127, 0, 1}, {0, 60, 127, 0, 2}}},
        {"tie of three", "[111|", {{1, 72, 0, 1, ""}, {2, 73, 0, 1, ""}, {2, 121, 0, 2, ""}, {3, 122, 0, 2, ""}}, nullptr,
         {{3, 60, 127, 0, 1}, {0, 60, 127, 0, 2}, {0, 60, 127, 0, 3}}},
        {"grace before a quarter", "[21|", {{1, 38, 1, 1, ""}}, nullptr, {{0.25f, 62, 127, 1, 1}, {0.75f, 60, 127, 1, 2}}},
        {"grace before an eighth", "[21_|", {{1, 38, 1, 1, ""}}, nullptr,
         {{0.25f, 62, 127, 1, 1}, {0.25f, 60, 127, 1, 2}}},
        {"grace before a sixteenth", "[21__|", {{1, 38, 1, 1, ""}}, nullptr,
         {{0.25f, 62, 127, 1, 1}, {0.25f, 60, 127, 1, 2}}},
        {"grace after its note", "[12|", {{2, 38, 4, 1, ""}}, nullptr, {{0.75f, 60, 127, 4, 1}, {0.25f, 62, 127, 4, 2}}},
        {"grace without its main note", "[2|", {{1, 38, 1, 1, ""}}, nullptr, {{0.25f, 62, 127, 0, 1}}},
        {"grace kind out of range", "[21|", {{1, 38, 9, 1, ""}}, nullptr, {{0.25f, 62, 127, 0, 1}, {1, 60, 127, 0, 2}}},
        {"弱 then unmarked", "[12|", {{1, 25, 0, 0, ""}}, nullptr, {{1, 60, 65, 0, 1}, {1, 62, 127, 0, 2}}},
        {"强后即弱 skips the next mark", "[123|", {{1, 31, 0, 0, ""}, {2, 32, 0, 0, ""}}, nullptr,
         {{1, 60, 110, 0, 1}, {1, 62, 65, 0, 2}, {1, 64, 127, 0, 3}}},
        {"hairpins", "[12|", {{1, 81, 0, 1, ""}, {2, 82, 0, 1, ""}}, nullptr, {{1, 60, 75, 81, 1}, {1, 62, 75, 82, 2}}},
        {"volume 0 stays silent", "[1|", {{1, 30, 0, 0, ""}, {1, 81, 0, 1, ""}}, [](Song& s) { s.PlayInfo.Track[0].Volume = 0; },
         {{1, 60, 0, 0, 1}}},
        {"silent entry", "[1|", {}, [](Song& s) { s.order({{1, VbFalse}}); }, {{1, 60, 0, 0, 1}}},
    };
    for (const auto& row : rows) {
        Song s(row.notes);
        for (const Mark& m : row.marks) s.mark(m.word, m.type, m.v1, m.v2, m.text);
        // An empty std::function throws when called, so rows with nullptr are skipped. The changes
        // have to be in the song before the events are gathered.
        if (row.setup) row.setup(s);
        // One object serves all three calls, with the bars and the pitch table ready before the
        // events are built.
        MusicNoteGet music = s.music();
        music.GetXjInfo();
        music.InitNoteTable();
        // Tracks count from 1 here: this is the Track[0] that the setups change.
        music.GetTrackCodeEvents(1);
        std::vector<Ev> got;
        for (const aCodeEvent& e : s.CodeEvents) {
            EXPECT_EQ(e.Null, 0);
            got.push_back({e.DelayTimer, e.Audio, e.Volume, e.State, e.SelStart});
        }
        // Comparing whole lists also catches extra events: the note with no pitch row must leave
        // neither an event nor a rest.
        EXPECT_EQ(got, row.events) << row.name;
    }
}
