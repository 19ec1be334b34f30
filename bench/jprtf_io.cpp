// Reading and writing .JpRtf documents of 1, 10 and 200 pages.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "platform/text/text.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

// About a page of notation: 24 lines of bars of notes, bar lines and lyrics.
constexpr int kWordsPerPage = 24 * 40;

JpDocItems generated(int pages) {
    ReadWriteRtf rtf;
    rtf.ReadRtfFile(0, u"");
    JpDocItems doc;
    rtf.GetJpData(doc);
    const aWordInfo lyric = doc.WordInfo.front();
    const aWordInfo mark = doc.WordInfo.back();
    aWordInfo note = mark;
    note.IsJpGcCtl = 1;
    note.ExtralWordInfo = {};
    const std::u16string words = u"小河淌水月亮出来亮汪汪";
    doc.WordInfo.clear();
    for (int i = 0; doc.WordInfo.size() < static_cast<size_t>(pages * kWordsPerPage); ++i) {
        aWordInfo w = note;
        if (i % 40 == 39) {
            w = mark;
        } else if (i % 20 >= 10) {
            w = lyric;
            w.WdAsc = plat::gbkCode(words[static_cast<size_t>(i) % words.size()]);
        } else if (i % 5 == 4) {
            w.IsJpGcCtl = 2;
            w.WdAsc = 87;  // bar line
        } else {
            w.WdAsc = static_cast<int16_t>('1' + i % 7);
            w.Yc = static_cast<uint8_t>(i % 3);
            if (i % 10 == 0) w.ExtralWordInfo[0] = {72, 0, i, {}};
            if (i % 10 == 3) w.ExtralWordInfo[0] = {73, 0, i - 3, {}};
        }
        doc.WordInfo.push_back(w);
    }
    doc.FileInfo.WordCount = static_cast<int32_t>(doc.WordInfo.size());
    return doc;
}

std::u16string pathIn(const QTemporaryDir& dir) {
    return plat::utf16(dir.filePath("bench.JpRtf").toStdString());
}

void BM_WriteJpRtf(benchmark::State& state) {
    QTemporaryDir dir;
    const JpDocItems doc = generated(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ReadWriteRtf rtf;
        rtf.LetJpData(doc);
        rtf.WriteRtfFile(pathIn(dir), 0);
    }
    state.SetItemsProcessed(state.iterations() * doc.FileInfo.WordCount);
}
BENCHMARK(BM_WriteJpRtf)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ReadJpRtf(benchmark::State& state) {
    QTemporaryDir dir;
    const JpDocItems doc = generated(static_cast<int>(state.range(0)));
    {
        ReadWriteRtf rtf;
        rtf.LetJpData(doc);
        rtf.WriteRtfFile(pathIn(dir), 0);
    }
    for (auto _ : state) {
        ReadWriteRtf rtf;
        rtf.ReadRtfFile(0, pathIn(dir));
        const JpDocItems read = rtf.TakeJpData();
        benchmark::DoNotOptimize(read.WordInfo.back());
    }
    state.SetItemsProcessed(state.iterations() * doc.FileInfo.WordCount);
}
BENCHMARK(BM_ReadJpRtf)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
