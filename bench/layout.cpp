// Opening and fully laying out generated documents of 1, 10 and 200 pages, and
// re-laying out after one character is typed in the middle of 10, 50 and 200
// pages: its cost should not grow with the document.
#include "editor/layout/layout.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <memory>

#include "bench/support/long_documents.h"
#include "editor/document/document_state.h"
#include "editor/document/open_file.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

// Generated documents, written once as .JpRtf files.
class Songs {
  public:
    const std::u16string& fileOf(int pages) {
        auto found = files_.find(pages);
        if (found != files_.end()) return found->second;
        ReadWriteRtf writer;
        writer.LetJpData(GeneratedSongOfPages(pages));
        const std::u16string name = dir_.filePath(QString("song%1.JpRtf").arg(pages)).toStdU16String();
        writer.WriteRtfFile(name, 0);
        return files_[pages] = name;
    }

  private:
    QTemporaryDir dir_;
    std::map<int, std::u16string> files_;
};

Songs& songs() {
    static Songs instance;
    return instance;
}

void BM_OpenAndLayout(benchmark::State& state) {
    const std::u16string& file = songs().fileOf(static_cast<int>(state.range(0)));
    DocumentState d;
    for (auto _ : state) OpenJpFile(d, 0, file);
    state.counters["pages"] = d.PageCount;
    state.counters["words"] = d.FileInfo.WordCount;
}
BENCHMARK(BM_OpenAndLayout)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_TypeOneCharacterInTheMiddle(benchmark::State& state) {
    DocumentState d;
    OpenJpFile(d, 0, songs().fileOf(static_cast<int>(state.range(0))));
    const int32_t middle = d.FileInfo.WordCount / 2;
    const aWordInfo typed = d.WordInfo[static_cast<size_t>(middle)];
    // Only the layout is timed; moving the word records is the block insert's.
    for (auto _ : state) {
        SetReformatRange(d, middle, 0, 1);
        state.PauseTiming();
        d.WordInfo.insert(d.WordInfo.begin() + middle, typed);
        d.FileInfo.WordCount += 1;
        state.ResumeTiming();
        FormatInput(d, d.InputDat);

        state.PauseTiming();
        SetReformatRange(d, middle, 1, 0);
        d.WordInfo.erase(d.WordInfo.begin() + middle);
        d.FileInfo.WordCount -= 1;
        FormatInput(d, d.InputDat);
        state.ResumeTiming();
    }
    state.counters["pages"] = d.PageCount;
}
BENCHMARK(BM_TypeOneCharacterInTheMiddle)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
