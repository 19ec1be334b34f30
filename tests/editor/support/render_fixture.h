// Documents built in code for the display suites: pages of small notation
// words laid out without measuring, a fake client window of the view, and a
// renderer whose layer drawers report every page pass.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "editor/layout/layout.h"
#include "editor/render/draw_edit_win.h"
#include "editor/support/layout_fixture.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/gdi/dc.h"
#include "platform/gdiplus/graphics.h"
#include "platform/numeric/numeric.h"
#include "support/fake_scroll_window.h"

namespace render_test {

using FakeClient = FakeScrollWindow;

// A renderer that logs each layer pass as "A0" (layer, page) and the marks
// handed to the spanning-mark hook, and can fail.
class SpyView : public DrawEditWin {
  public:
    using DrawEditWin::DrawEditWin;

    std::vector<std::string> passes;
    std::vector<int32_t> spanned;  // mark types
    bool throwInMain = false;
    bool drawSpans = false;  // hand spanning marks on to their drawers

    void DrawSpanningMark(plat::gdi::Dc& dc, plat::gdiplus::Graphics& g, int32_t word,
                          int16_t slot) override {
        spanned.push_back(
            d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo.at(static_cast<size_t>(slot)).IndexType);
        if (drawSpans) DrawEditWin::DrawSpanningMark(dc, g, word, slot);
    }

    void DrawMainLayer(plat::gdi::Dc& dc, int32_t page) override {
        passes.push_back("A" + std::to_string(page));
        if (throwInMain) throw std::runtime_error("drawer failed");
        DrawEditWin::DrawMainLayer(dc, page);
    }
    void DrawExtralLayer(plat::gdi::Dc& dc, plat::gdiplus::Graphics& g, int32_t page) override {
        passes.push_back("C" + std::to_string(page));
        DrawEditWin::DrawExtralLayer(dc, g, page);
    }
    void DrawHwWordLayer(plat::gdi::Dc& dc, int32_t page) override {
        passes.push_back("B" + std::to_string(page));
        DrawEditWin::DrawHwWordLayer(dc, page);
    }
};

// Pages 120 x 220 with a writing area 100 x 200 at (10, 10); words 10 wide.
class RenderTest : public testing::Test {
  protected:
    DocumentState d;
    FakeClient client;
    SpyView view{d};

    void SetUp() override {
        layout_test::initDoc(d, 10, 100, 200);
        d.WriteTopPx = 10;
        d.WriteRightPx = 110;
        d.WriteBottomPx = 210;
        d.PageWidthPx = 120;
        d.PageHeightPx = 220;
        d.PageInfo.nScale = 1;
        d.FileInfo.BaseFontTblIndex = 0;
        d.ScrollInfo.hwnd(true, &client);
    }

    // Paragraphs of the given word counts, laid out, with fresh surfaces.
    void build(const std::vector<int>& paragraphs) {
        for (int words : paragraphs) {
            layout_test::add(d, {}, words);
            layout_test::addMark(d);
        }
        d.WordInfo.push_back({});  // the spare entry edits read
        layout_test::layoutWithoutMeasuring(d);
        relayoutView();
    }

    void relayoutView() {
        d.ScrollInfo.InitPageScrollInfo(plat::toInt32(d.PageInfo.nScale * d.PageWidthPx),
                                        plat::toInt32(d.PageInfo.nScale * d.PageHeightPx), 1, d.PageCount);
        view.MakeBackBuffer();
        view.CreatePageDCs();
        view.RefreshEdit(0, 0, AllRefresh);
        view.passes.clear();
    }

    // Types one word at the position, as typing does: range, insert, re-layout.
    void typeAt(int32_t position) {
        SetReformatRange(d, position, 0, 1);
        d.WordInfo.insert(d.WordInfo.begin() + position, layout_test::makeWord({}));
        d.FileInfo.WordCount += 1;
        FormatInput(d, d.InputDat);
        d.m_selstart = position + 1;
    }

    aWordInfo& word(int32_t k) { return d.WordInfo.at(static_cast<size_t>(k)); }
};

// The same, with a device context and a graphics object that record their calls.
class RecordingTest : public RenderTest {
  protected:
    plat::RecordingCanvas canvas{QSize(600, 600)};
    plat::gdi::Dc dc{canvas};
    plat::gdiplus::Graphics graphics{canvas};
};

}  // namespace render_test
