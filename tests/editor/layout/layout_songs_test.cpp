// Typing, paragraph marks, deleting, undo and redo at random places of real
// songs, with measured words over several pages: the fixture songs and a
// generated songbook. After every step the incremental layout equals a full
// one. More seeds run with --gtest_random_seed.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "bench/support/generated_song.h"
#include "editor/document/UndoRedo.h"
#include "editor/layout/layout.h"
#include "editor/support/layout_compare.h"
#include "editor/undo/DoArray.h"

namespace {

// Makes random edits to a song and, after each step, compares the layout they leave with one
// computed from scratch. The test opens the song named by its parameter, and randomStep changes it
// through log, which fills d.InputDat for FormatInput to lay out the touched part. Afterwards the
// history is undone to its start under the same check. The document, its undo arrays and the log
// share one state, and the choices come from a seeded generator, so a failure can be repeated.
constexpr const char* Generated = "generated";

class SongEdits : public testing::TestWithParam<const char*> {
  protected:
    void open() {
        if (GetParam() == std::string(Generated)) {
            // Replaces only the song's own items; the rest of the state in d stays, and FormatAll
            // then lays the song out.
            static_cast<JpDocItems&>(d) = GeneratedSong(30);
            FormatAll(d);
        } else {
            OpenJpFile(d, 0, QString(SORVELA_FIXTURES "/%1").arg(GetParam()).toStdU16String());
        }
        ASSERT_GT(d.FileInfo.WordCount, 1);
    }

    // Both ends are included and lo must not exceed hi.
    int32_t pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }

    // A caret or a selection that leaves out the final paragraph mark.
    void randomSelection() {
        const int32_t last = d.FileInfo.WordCount - 1;
        d.m_selstart = pick(0, last);
        // One time in three a selection of up to 30 words. In a song of 50 words a start at 40
        // allows at most 9, up to word 48, so the mark at 49 stays out.
        d.m_sellength = pick(0, 2) == 0 ? pick(0, std::min(last - d.m_selstart, 30)) : 0;
    }

    void randomStep(std::ostringstream& trace) {
        const int op = pick(0, 6);
        // Written before the step runs, so the trace shows the selection the previous step left.
        trace << op << "@" << d.m_selstart << "," << d.m_sellength << " ";
        switch (op) {
            case 0:
            case 1:  // a copy of a word of the song, a paragraph mark now and then
                // Three times in four the caret stays put, so that typing forms runs.
                if (pick(0, 3) == 0) randomSelection();
                d.InputWords = {d.WordInfo[static_cast<size_t>(pick(0, d.FileInfo.WordCount - 1))]};
                log.InputWord();
                FormatInput(d, d.InputDat);
                break;
            case 2:
                randomSelection();
                if (d.m_selstart + d.m_sellength < d.FileInfo.WordCount - 1 || d.m_sellength > 0) {
                    log.BackSpaceWord();
                    FormatInput(d, d.InputDat);
                }
                break;
            case 3:
                randomSelection();
                if (d.m_sellength != 0 || log.CanDel()) {
                    log.DeleteWord();
                    FormatInput(d, d.InputDat);
                }
                break;
            case 4:
                // No FormatInput follows an undo or redo: they must update the layout themselves,
                // and cope with an empty history.
                log.UserUndo();
                break;
            case 5:
                log.UserRedo();
                break;
            default:
                log.Modified();  // ends a typing run
                break;
        }
    }

    DocumentState d;
    // Built after d and before log, which refers to both.
    DoArray arrays{d};
    UndoRedo log{d, arrays};
    std::mt19937 rng;
};

}  // namespace

TEST_P(SongEdits, IncrementalLayoutEqualsAFullOne) {
    open();
    // Seed 7 runs 700 to 703, so different seeds never share a run.
    const auto base = static_cast<uint32_t>(GTEST_FLAG_GET(random_seed)) * 100;
    for (uint32_t seed = base; seed < base + 4; ++seed) {
        // Restarts the choices only; the document and its history carry over from the previous
        // seed.
        rng.seed(seed);
        std::ostringstream trace;
        for (int step = 0; step < 40; ++step) {
            randomStep(trace);
            ExpectLayoutEqualsFull(d);
            if (HasFailure()) FAIL() << "seed " << seed << ": " << trace.str();
        }
        while (log.CanUndo()) {
            log.UserUndo();
            ExpectLayoutEqualsFull(d);
            if (HasFailure()) FAIL() << "seed " << seed << " undoing: " << trace.str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, SongEdits,
                         testing::Values("display/molihua.JpRtf", "layout/every_alignment.JpRtf",
                                         "jprtf/format.JpRtf", "jprtf/stacks.JpRtf", "jprtf/marks.JpRtf",
                                         "jprtf/spans.JpRtf", Generated),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // The generated song has no slash or dot: npos + 1 wraps to 0, and
                             // the whole name is kept.
                             name = name.substr(name.find('/') + 1);
                             return name.substr(0, name.find('.'));
                         });
