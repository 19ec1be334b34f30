// The main window's share of every caret move: one status record shown in the
// status bar, the font panel, the attached-mark list and the buttons.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "program/window/MainForm.h"
#include "tools/records/Enums.h"

namespace {

void BM_StatusRecord(benchmark::State& state) {
    QTemporaryDir home;
    setenv("SORVELA_HOME", home.path().toLocal8Bit().constData(), 1);
    MainForm form(u"");
    form.show();
    aSendMsg status = form.WinProc.EditStatus;
    status.SelIndexType = {72, 25, 73, 0, 0, 0, 0, 0};
    status.StdFont = {u"宋体", 10.5f, true};
    status.PartAlignment = Alignment(1);
    int32_t caret = 0;
    for (auto _ : state) {
        status.SelStart = ++caret;
        plat::sendMessage(form.hWnd(), EM_SendMsg, 0, reinterpret_cast<plat::LParam>(&status));
    }
}
BENCHMARK(BM_StatusRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
