// One character typed in the middle of a songbook of 200 and of 2,000 pages,
// end to end, as the control takes it: the typed-character message, the input
// words, the undo step, the re-layout, the page refresh, the caret and the
// status record.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <memory>

#include "bench/support/songbook.h"
#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/window/messages.h"

namespace {

// The fixture song repeated until the book has the pages asked for, shown in
// a control with the caret after a note in its middle, in notation input.
struct Songbook {
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control;

    explicit Songbook(int pages) {
        host.resize(1200, 900);
        plat::createWindow(&host);
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(1200, 900);
        host.show();
        control->FileName(FixtureSong());
        DocumentState& d = control->document();
        RepeatSongToPages(d, pages);
        control->view().AfterFormatRefresh();
        int32_t caret = d.PageList[static_cast<size_t>(d.PageCount / 2)].StartWord + 1;
        while (d.WordInfo[static_cast<size_t>(caret - 1)].IsJpGcCtl != KindNote) ++caret;
        control->SelStart(caret);
        control->view().EnsureWordVisible(caret);
        control->Refresh(AllRefresh);
        control->InputState(JpState);
    }
};

void BM_TypedCharacterEndToEnd(benchmark::State& state) {
    Songbook book(static_cast<int>(state.range(0)));
    const plat::Hwnd hwnd = book.control->hwnd();
    for (auto _ : state) plat::sendMessage(hwnd, plat::WM_CHAR, '1', 0);
    state.counters["pages"] = book.control->document().PageCount;
}
BENCHMARK(BM_TypedCharacterEndToEnd)
    ->Arg(200)
    ->Arg(2000)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
