// The mark layer of a page dense with marks: the fixture page that carries
// every attached mark the layer draws, drawn at zoom 1 as a mark edit redraws it.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/document/document_state.h"
#include "editor/document/open_file.h"
#include "editor/render/draw_edit_win.h"
#include "platform/text/text.h"
#include "tests/support/fake_scroll_window.h"

namespace {

std::u16string marksPage() {
    const std::string here = __FILE__;
    return plat::utf16(here.substr(0, here.rfind('/')) + "/../tests/fixtures/display/marks.JpRtf");
}

void BM_MarkLayerOfAPageDenseWithMarks(benchmark::State& state) {
    DocumentState d;
    FakeScrollWindow client;
    client.width = 1000;
    client.height = 1400;
    DrawEditWin view(d);
    d.ScrollInfo.hwnd(true, &client);
    d.Host = &view;
    OpenJpFile(d, 0, marksPage());
    for (auto _ : state) view.RefreshExtral(0, 0);
    int marks = 0;
    for (int32_t w = 0; w < d.FileInfo.WordCount; ++w)
        for (const aExtralWordInfo& m : d.WordInfo[static_cast<size_t>(w)].ExtralWordInfo)
            marks += m.IndexType != 0 && (m.IndexType < 155 || m.IndexType > 161);
    state.counters["marks"] = marks;
}
BENCHMARK(BM_MarkLayerOfAPageDenseWithMarks)->Unit(benchmark::kMillisecond);

}  // namespace
