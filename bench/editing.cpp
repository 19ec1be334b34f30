// Typing 10,000 characters into a 200-page document with undo recording, and
// undoing them all: as one typing run, and as 10,000 separate steps.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "editor/document/DoArray.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/layout.h"
#include "editor/document/open_file.h"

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
    Editor() {
        OpenJpFile(d, 0, u"");
        growToPages(d, 200);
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

BENCHMARK(BM_TypeOneRunAndUndo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeSeparateStepsAndUndoAll)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
