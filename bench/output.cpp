// The document's output: every page saved as a PNG picture, and every page
// printed to a PDF file at 600 DPI through the scripted print dialog, for
// generated songs of 1, 10 and 200 pages.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/support/generated_song.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/output/jprtf_print.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/printing/printer_dc.h"
#include "tests/support/fake_scroll_window.h"

namespace {

// A generated song laid out and shown, with its output.
struct Shown {
    DocumentState d;
    FakeScrollWindow client;
    DrawEditWin view{d};
    JpRtfPrint output{d, view};
    QTemporaryDir dir;

    explicit Shown(int pages) {
        d.ScrollInfo.hwnd(true, &client);
        d.Host = &view;
        OpenJpFile(d, 0, u"");
        static_cast<JpDocItems&>(d) = GeneratedSongOfPages(pages);
        d.WordInfo.push_back({});  // the spare entry
        FormatAll(d);
        view.AfterFormatRefresh();
    }
    std::u16string path(const char* name) const { return dir.filePath(name).toStdU16String(); }
};

void BM_SavePagePicturesPng(benchmark::State& state) {
    Shown song(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(song.dir.path()).removeRecursively();
        QDir().mkpath(song.dir.path());
        state.ResumeTiming();
        song.output.SavePagePics(song.path("song.png"));
    }
    state.counters["pages"] = song.d.PageCount;
}
BENCHMARK(BM_SavePagePicturesPng)->Arg(1)->Arg(4)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_PrintToPdfAt600Dpi(benchmark::State& state) {
    Shown song(static_cast<int>(state.range(0)));
    plat::DialogScript dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        plat::PrintDialogAnswer printer;
        printer.printer = plat::pdfPrinter(song.path("song.pdf"), 600);
        dialogs.then(std::optional(printer));
        state.ResumeTiming();
        song.output.PrintWithDialog(u"song");
    }
    state.counters["pages"] = song.d.PageCount;
}
BENCHMARK(BM_PrintToPdfAt600Dpi)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
