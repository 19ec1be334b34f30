// A fixture document shown in a fake client window, with its print job and
// picture export, a host window that logs the progress it is sent, and a
// folder for what is written.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "editor/document/document_state.h"
#include "editor/document/open_file.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/output/jprtf_print.h"
#include "platform/window/window.h"
#include "support/fake_scroll_window.h"
#include "support/written_files.h"

namespace output_test {

using written_files::bytesOf;

class OutputTest : public testing::Test {
  protected:
    DocumentState d;
    FakeScrollWindow client;
    DrawEditWin view{d};
    JpRtfPrint output{d, view};
    QTemporaryDir dir;
    plat::Hwnd host = plat::createWindow();
    std::vector<int32_t> progress;
    std::function<void()> duringProgress;  // runs at each progress message

    void SetUp() override {
        // Tall enough that both pages of the view are composed in full.
        client.width = 1000;
        client.height = 2600;
        d.ScrollInfo.hwnd(true, &client);
        d.Host = &view;
        plat::setWindowProc(host,
                            [this](plat::Hwnd, uint32_t msg, plat::WParam, plat::LParam l) -> plat::LResult {
                                if (msg == EM_RunPre) {
                                    progress.push_back(*reinterpret_cast<const int32_t*>(l));
                                    if (duringProgress) duringProgress();
                                }
                                return 0;
                            });
    }
    void TearDown() override { plat::destroyWindow(host); }

    // Opens the fixture ("" for a new document); the host hears only of output.
    void open(const char* fixture) {
        OpenJpFile(d, 0, *fixture ? QString(SORVELA_FIXTURES "/%1").arg(fixture).toStdU16String() : u"");
        d.m_hWndParent = host;
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    std::u16string path(const QString& name) const { return file(name).toStdU16String(); }
    JpDocItems items() const { return d; }

    // Fills the main layer of slot 0 with red: a redraw clears it.
    void markScreen() { view.PageLayerDC().layer(0, Layer::Main).image().fill(Qt::red); }
    bool screenMarked() {
        return view.PageLayerDC().layer(0, Layer::Main).image().pixel(300, 300) == qRgb(255, 0, 0);
    }
};

}  // namespace output_test
