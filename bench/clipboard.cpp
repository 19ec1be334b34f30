// Copying 10,000 words of a songbook with slurs to the clipboard, reading
// them back into the paste buffer, and pasting them with their undo step and
// re-layout, on a clipboard in memory.
#include "platform/clipboard/clipboard.h"

#include <benchmark/benchmark.h>

#include "bench/support/generated_song.h"
#include "editor/control/clipboard/EventCopyPaste.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/layout/layout.h"
#include "editor/undo/DoArray.h"

namespace {

constexpr int32_t CopiedWords = 10000;

struct Songbook {
    Songbook() {
        static_cast<JpDocItems&>(d) = GeneratedSong(CopiedWords / 86 + 2);
        // A slur over each group of four notes.
        int32_t pair = 0;
        for (int32_t k = 0; k + 3 < d.FileInfo.WordCount; k += 8) {
            if (d.WordInfo[size_t(k)].IsJpGcCtl != KindNote ||
                d.WordInfo[size_t(k + 2)].IsJpGcCtl != KindNote)
                continue;
            d.WordInfo[size_t(k)].ExtralWordInfo[0] = {72, 0, ++pair, {}};
            d.WordInfo[size_t(k + 2)].ExtralWordInfo[0] = {73, 0, pair, {}};
        }
        FormatAll(d);
        d.SendMsgInfo.cInputState = JpState;
    }
    DocumentState d;
    DoArray arrays{d};
    UndoRedo log{d, arrays, nullptr, UndoStore::Backing::Memory};
    AboutSendMsg status{d, log};
    EventCopyPaste copyPaste{d, log, status};
    plat::FakeClipboard clipboard;
    plat::ScopedClipboard installed{clipboard};
};

void BM_CopyWords(benchmark::State& state) {
    Songbook s;
    for (auto _ : state) benchmark::DoNotOptimize(s.copyPaste.CopyToClipboard(0, CopiedWords));
    state.counters["block_bytes"] = static_cast<double>(s.clipboard.blocks.at(WordFormatName).size());
}

void BM_ReadWords(benchmark::State& state) {
    Songbook s;
    s.copyPaste.CopyToClipboard(0, CopiedWords);
    for (auto _ : state) benchmark::DoNotOptimize(s.copyPaste.ReadClipboard());
    state.counters["words"] = s.d.PasteWordCount;
}

// The read, the paste and its layout are timed; the undo that restores the
// document is not.
void BM_PasteWords(benchmark::State& state) {
    Songbook s;
    s.copyPaste.CopyToClipboard(0, CopiedWords);
    for (auto _ : state) {
        s.d.m_selstart = s.d.FileInfo.WordCount / 2;
        s.d.m_sellength = 0;
        s.copyPaste.ReadClipboard();
        s.log.PasteWord(s.d.PasteFormatName);
        FormatInput(s.d, s.d.InputDat);
        state.PauseTiming();
        s.log.UserUndo();
        state.ResumeTiming();
    }
    state.counters["words"] = s.d.FileInfo.WordCount;
}

}  // namespace

BENCHMARK(BM_CopyWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteWords)->Unit(benchmark::kMillisecond);
