// Typing 10,000 characters into a 200-page document with undo recording, and
// undoing them all: as one typing run, and as 10,000 separate steps; and one
// undo or redo step of a typed character in 10, 50 and 200 pages, whose cost
// should not grow with the document.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/open_file.h"
#include "editor/layout/layout.h"
#include "editor/undo/DoArray.h"

namespace {

constexpr int TypedCharacters = 10000;

// Paragraphs of 60 notes after the template's words, until the document has
// the pages asked for.
void growToPages(DocumentState& d, int pages) {
    const aWordInfo mark = d.WordInfo[static_cast<size_t>(d.FileInfo.WordCount - 1)];
    aWordInfo note = mark;
    note.IsJpGcCtl = KindNote;
    note.ExtralWordInfo = {};
    int paragraphs = 20;
    for (;;) {
        d.WordInfo.resize(static_cast<size_t>(d.FileInfo.WordCount));
        for (int p = 0; p < paragraphs; ++p) {
            for (int k = 0; k < 60; ++k) {
                note.WdAsc = static_cast<int16_t>(49 + k % 7);
                d.WordInfo.push_back(note);
            }
            d.WordInfo.push_back(mark);
        }
        d.FileInfo.WordCount = static_cast<int32_t>(d.WordInfo.size());
        FormatAll(d);
        if (d.PageCount >= pages) return;
        paragraphs = paragraphs * pages / std::max(d.PageCount, 1) / 2 + 1;
    }
}

struct Editor {
    explicit Editor(int pages = 200) {
        OpenJpFile(d, 0, u"");
        growToPages(d, pages);
        note = d.WordInfo[static_cast<size_t>(d.FileInfo.WordCount / 2)];
    }

    void typeOne(bool ownStep) {
        d.InputWords = {note};
        log.InputWord();
        FormatInput(d, d.InputDat);
        if (ownStep) log.EndPendingStep();
    }

    DocumentState d;
    DoArray arrays{d};
    UndoRedo log{d, arrays};
    aWordInfo note;
};

void typeAndUndo(benchmark::State& state, bool stepPerCharacter) {
    Editor e;
    for (auto _ : state) {
        e.d.m_selstart = e.d.FileInfo.WordCount / 2;
        e.d.m_sellength = 0;
        for (int i = 0; i < TypedCharacters; ++i) e.typeOne(stepPerCharacter);
        while (e.log.CanUndo()) e.log.UserUndo();
    }
    state.counters["pages"] = e.d.PageCount;
    state.counters["words"] = e.d.FileInfo.WordCount;
}

void BM_TypeOneRunAndUndo(benchmark::State& state) { typeAndUndo(state, false); }
void BM_TypeSeparateStepsAndUndoAll(benchmark::State& state) { typeAndUndo(state, true); }

// One step of the two directions is timed; the other one restores the state.
void undoOrRedoOneStep(benchmark::State& state, bool timeUndo) {
    Editor e(static_cast<int>(state.range(0)));
    e.d.m_selstart = e.d.FileInfo.WordCount / 2;
    e.d.m_sellength = 0;
    e.typeOne(true);
    UndoRedo& log = e.log;
    for (auto _ : state) {
        if (timeUndo) {
            log.UserUndo();
            state.PauseTiming();
            log.UserRedo();
            state.ResumeTiming();
        } else {
            state.PauseTiming();
            log.UserUndo();
            state.ResumeTiming();
            log.UserRedo();
        }
    }
    state.counters["pages"] = e.d.PageCount;
}

void BM_UndoOneTypedCharacter(benchmark::State& state) { undoOrRedoOneStep(state, true); }
void BM_RedoOneTypedCharacter(benchmark::State& state) { undoOrRedoOneStep(state, false); }

BENCHMARK(BM_UndoOneTypedCharacter)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedoOneTypedCharacter)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeOneRunAndUndo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeSeparateStepsAndUndoAll)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
