// The back buffer, the page layers, font selection and the page zoom pass.
#include <cmath>

#include "editor/document/document_state.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "platform/numeric/numeric.h"
#include "platform/paths/paths.h"

DrawEditWin::DrawEditWin(DocumentState& doc)
    : TexturePath(plat::joinPath(plat::dataDir(), u"纹理.jpg")), d(doc) {}

DrawEditWin::~DrawEditWin() = default;

// Only works out the size and drops the old buffer, so it has to run again after a change of
// scale, page size or client size.
void DrawEditWin::MakeBackBuffer() {
    const double s = scale();
    const double clientW = d.ScrollInfo.ClientWidth();
    const double clientH = d.ScrollInfo.ClientHeight();
    const double w = s * d.PageWidthPx + 2.0 * d.ScrollInfo.PageSpaceX();
    // The width is the larger of w and the client width, plus one more client width: with a client
    // of 1000, w = 1500 gives 2500 and w = 900 gives 2000.
    BackBufferWidth = static_cast<float>(w > clientW ? w + clientW : 2 * clientW);
    const double h = (s * d.PageHeightPx + d.ScrollInfo.PageSpaceY()) * 2;
    BackBufferHeight = static_cast<float>(h > clientH ? h : clientH);
    // Made when first composed into: a view that is never seen never pays for it.
    backBuffer_.reset();
    composed_ = {};
    showAll_ = true;
}

// Frees first, so that no slot still claims a page whose pixels belonged to layers of the old
// size.
void DrawEditWin::CreatePageDCs() {
    FreePageDCs();
    layers_.reset(QSize(plat::toInt32(scale() * d.PageWidthPx), plat::toInt32(scale() * d.PageHeightPx)));
    // The mark font family and format follow the document's notation font.
    if (MarkFontFamily != d.NotationFontName) {
        MarkFontFamily = d.NotationFontName;
        MarkStringFormat = {plat::gdiplus::StringFormatFlagsNoFitBlackBox,
                            plat::gdiplus::StringAlignmentCenter, plat::gdiplus::StringAlignmentFar};
    }
}

void DrawEditWin::FreePageDCs() {
    layers_.release();
    // Pages are numbered from 0, so -1 marks a slot that holds none.
    for (auto& held : slotPage_) held.fill(-1);
    owed_.fill(0);
}

void DrawEditWin::InitGdipGraphics(plat::gdiplus::Graphics& graphics) {
    graphics.setTextRenderingHint(plat::gdiplus::TextRenderingHintAntiAlias);
    graphics.setSmoothingMode(plat::gdiplus::SmoothingModeAntiAlias);
    graphics.setPageUnit(plat::gdiplus::UnitPixel);
}

// Repeats the size expressions of CreatePageDCs. If the scale or page shrank without new layers, a
// strip of old pixels would stay uncleared.
void DrawEditWin::ClearLayer(plat::gdi::Dc& dc) {
    dc.fillRect({0, 0, plat::toInt32(scale() * d.PageWidthPx), plat::toInt32(scale() * d.PageHeightPx)},
                0xFFFFFF);
}

void DrawEditWin::SelectWordFont(plat::gdi::Dc& dc, const mLogFont& font) {
    dc.selectFont(WordLogFont(d, font));
}

namespace {

// A zoomed coordinate; one that does not come out finite keeps its value.
void scaleField(float& field, float factor) {
    // A product beyond the float range becomes infinite: 3e38 times 2 leaves the field at 3e38.
    const float zoomed = field * factor;
    if (std::isfinite(zoomed)) field = zoomed;
}

}  // namespace

// Scales the page's words in place after copying them to WordInfoBak. There is one backup, so
// RestorePageWords must run for this page before another is scaled; a second scaling would save
// zoomed values as the originals.
void DrawEditWin::ScalePageWords(int32_t page, float factor) {
    const aPageInfo& p = d.PageList.at(static_cast<size_t>(page));
    if (p.LengthWord <= 0) return;
    const auto first = d.WordInfo.begin() + p.StartWord;
    d.WordInfoBak.assign(first, first + p.LengthWord);
    for (int32_t k = p.StartWord; k < p.StartWord + p.LengthWord; ++k) {
        aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        try {
            // A height that overflows keeps its old value, and the fields below are still scaled.
            w.nLogFont.lfHeight = plat::toInt32(static_cast<double>(factor) * w.nLogFont.lfHeight);
        } catch (const plat::OverflowError&) {
        }
        for (float* field : {&w.Left, &w.Right, &w.Top, &w.Bottom, &w.WdSpace, &w.UpSpace, &w.WdSize.cx})
            scaleField(*field, factor);
    }
}

// Undoes ScalePageWords for the same page. Only the record count is compared, so a backup from
// another page of equal length would be accepted.
void DrawEditWin::RestorePageWords(int32_t page) {
    const aPageInfo& p = d.PageList.at(static_cast<size_t>(page));
    if (p.LengthWord > 0 && static_cast<int32_t>(d.WordInfoBak.size()) == p.LengthWord)
        std::copy(d.WordInfoBak.begin(), d.WordInfoBak.end(), d.WordInfo.begin() + p.StartWord);
    d.WordInfoBak.assign(1, aWordInfo{});
}

// Takes the braces of the whole document, not of one page, and reads its factor from PageInfo.
void DrawEditWin::ScaleHwWords() {
    if (d.FileInfo.HwWordCount <= 0) return;
    d.HwWordInfoBak.assign(d.HwWordInfo.begin(), d.HwWordInfo.begin() + d.FileInfo.HwWordCount);
    const float s = d.PageInfo.nScale;
    for (int32_t i = 0; i < d.FileInfo.HwWordCount; ++i) {
        aHwWordInfo& b = d.HwWordInfo[static_cast<size_t>(i)];
        for (float* field : {&b.X, &b.Y, &b.Width, &b.Height}) scaleField(*field, s);
    }
}

void DrawEditWin::RestoreHwWords() {
    if (d.FileInfo.HwWordCount <= 0) return;
    // Copies with no size check, so each call needs a ScaleHwWords before it and an unchanged
    // brace count in between.
    std::copy(d.HwWordInfoBak.begin(), d.HwWordInfoBak.end(), d.HwWordInfo.begin());
    d.HwWordInfoBak.assign(1, aHwWordInfo{});
}
