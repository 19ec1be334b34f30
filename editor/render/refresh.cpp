// The refresh pipeline: which layers a refresh kind redraws, the page passes,
// composition, the selection overlay and the copy into the control's image.
#include <QPainter>
#include <QRegion>
#include <QScopedValueRollback>
#include <algorithm>
#include <optional>

#include "editor/document/brace_pages.h"
#include "editor/document/caret_memory.h"
#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/spans/span_words.h"
#include "platform/numeric/numeric.h"

namespace {

// Restores the page's words however the pass ends.
class PageZoom {
  public:
    PageZoom(DrawEditWin& view, int32_t page, float factor) : view_(view), page_(page) {
        view_.ScalePageWords(page, factor);
    }
    ~PageZoom() { view_.RestorePageWords(page_); }
    PageZoom(const PageZoom&) = delete;
    PageZoom& operator=(const PageZoom&) = delete;

  private:
    DrawEditWin& view_;
    int32_t page_;
};

class BraceZoom {
  public:
    explicit BraceZoom(DrawEditWin& view) : view_(view) { view_.ScaleHwWords(); }
    ~BraceZoom() { view_.RestoreHwWords(); }
    BraceZoom(const BraceZoom&) = delete;
    BraceZoom& operator=(const BraceZoom&) = delete;

  private:
    DrawEditWin& view_;
};

// ANDs the rectangle of the image with the colour: darkens without a surface.
void andRect(QImage& image, QRect rect, QRgb mask) {
    rect = rect.intersected(image.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) row[x] &= mask | 0xFF000000u;
    }
}

constexpr QRgb SelectionMask = 0xC0C0C0;
const QColor ViewGrey(100, 100, 100);

}  // namespace

double DrawEditWin::scale() const { return static_cast<double>(d.PageInfo.nScale); }

void DrawEditWin::RefreshEdit(int32_t start, int32_t length, RefreshType kind) {
    if (IsPrinting) return;  // the words hold printer coordinates until the job ends
    focusFrame_.reset();
    if (length < 0) {
        start += length;
        length = -length;
    }
    if (d.PageCount != LastPageCount) kind = AllRefresh;
    const int32_t first = d.ScrollInfo.FristVisiblelPageY();
    const int32_t last = d.ScrollInfo.SecondVisiblelPageY();
    switch (kind) {
        case AutoRefresh:
            if (first != LastFirstVisiblePage) {
                DrawPages(first, last);
                LastFirstVisiblePage = first;
            }
            break;
        case AllRefresh:
            DrawPages(first, last);
            break;
        case MainRefresh:
            RefreshMain(first, last);
            break;
        case ExtralRefresh:
            RefreshExtral(first, last);
            break;
        case LpxRefresh:
            RefreshLpx(first, last);
            break;
        case MainExtralRefresh:
            RefreshMainExtral(first, last);
            break;
        case OnePageRefresh:
            RefreshOnePage(first, last);
            break;
        default:  // selection, scroll and unknown kinds only compose
            break;
    }
    drawStaleSlots(first, last);
    const bool seen = !unseen();
    if (seen) {
        BlitPageLayers(first, last);
        DrawSelColor(start, length, first, last);
    }
    if (hooks.hideCaret) hooks.hideCaret();

    if (seen) showBackBuffer();
    if (hooks.present) hooks.present();

    const bool playing = hooks.isPlaying && hooks.isPlaying();
    if (d.m_sellength == 0 && d.SendMsgInfo.cInputState != LpxState && !playing && hooks.showEditCaret)
        hooks.showEditCaret();
    LastPageCount = d.PageCount;
    d.ChangedSinceDrawn = {.Whole = false};
}

void DrawEditWin::DrawPages(int32_t first, int32_t last) {
    pagePasses(first, last, LayerA | LayerC | LayerB);
}
void DrawEditWin::RefreshMain(int32_t first, int32_t last) { pagePasses(first, last, LayerA); }
void DrawEditWin::RefreshExtral(int32_t first, int32_t last) { pagePasses(first, last, LayerC); }
void DrawEditWin::RefreshLpx(int32_t first, int32_t last) { pagePasses(first, last, LayerB); }
void DrawEditWin::RefreshMainExtral(int32_t first, int32_t last) { pagePasses(first, last, LayerA | LayerC); }

void DrawEditWin::RefreshOnePage(int32_t first, int32_t last) {
    const int32_t page = PageOfWord(d, d.m_selstart);
    if (!onePageSuffices(page)) {
        RefreshMainExtral(first, last);
        return;
    }
    // A caret page out of view has no surface; nothing of it shows.
    if (page >= first && page <= last) drawPage(page, page - first, LayerA | LayerC);
}

// True when the layouts since the last refresh changed nothing outside the
// page: the same lines on the same pages, those before the page as they were,
// those after it only shifted by the number of words added or removed.
bool DrawEditWin::onePageSuffices(int32_t page) const {
    const LayoutChanges& changed = d.ChangedSinceDrawn;
    if (changed.Whole || d.LineCountChanged != VbFalse || page >= d.PageCount) return false;
    const aPageInfo& own = d.PageList[static_cast<size_t>(page)];
    return changed.FirstNotSame >= own.StartLine && changed.LastNotShifted < own.StartLine + own.LengthLine;
}

void DrawEditWin::pagePasses(int32_t first, int32_t last, unsigned layers) {
    if (d.PageCount <= 0) return;
    if (layers & LayerB) {
        BraceZoom braces(*this);
        for (int32_t page = first; page <= last; ++page) drawPage(page, page - first, layers);
    } else {
        for (int32_t page = first; page <= last; ++page) drawPage(page, page - first, layers);
    }
}

// A view scrolled onto other pages by a refresh that draws less than both
// pages (the playback cursor, a word typed at the foot of the view) would
// otherwise compose layers that still hold the pages shown before. Layers
// owed while the view was unseen are painted once it is seen.
void DrawEditWin::drawStaleSlots(int32_t first, int32_t last) {
    if (d.PageCount <= 0) return;
    const bool seen = !unseen();
    for (int32_t page = first; page <= last; ++page) {
        const int slot = page - first;
        const auto& held = slotPage_[static_cast<size_t>(slot)];
        unsigned stale = 0;
        unsigned owed = 0;
        for (unsigned layer : {LayerA, LayerC, LayerB}) {
            if (held[layerIndex(layer)] != page)
                stale |= layer;
            else if (seen)
                owed |= owed_[static_cast<size_t>(slot)] & layer;
        }
        if (!(stale | owed)) continue;
        std::optional<BraceZoom> braces;
        if ((stale | owed) & LayerB) braces.emplace(*this);
        if (stale) drawPage(page, slot, stale);
        if (owed) {
            // Owed layers read their marks when they were owed.
            const QScopedValueRollback marksRead(readingMarks_, false);
            drawPage(page, slot, owed);
        }
    }
}

// Each layer is drawn as a whole and painted only where its drawing differs
// from the one it shows, so the slot is composed again only there. Unseen,
// the layers only take the page and read its marks, as drawing them would.
void DrawEditWin::drawPage(int32_t page, int slot, unsigned layers) {
    auto& held = slotPage_[static_cast<size_t>(slot)];
    unsigned& owed = owed_[static_cast<size_t>(slot)];
    if (unseen()) {
        for (unsigned layer : {LayerA, LayerC, LayerB})
            if (layers & layer) held[layerIndex(layer)] = page;
        owed |= layers;
        if (layers & LayerC) ReadPageMarks(page);
        return;
    }
    QRect& changed = slotChanged_[static_cast<size_t>(slot)];
    for (unsigned layer : {LayerA, LayerC, LayerB}) {
        // Unknown until drawn in full: a pass that throws leaves it to be drawn again.
        if (layers & layer) held[layerIndex(layer)] = -1;
    }
    drawLayers(page, layers, [&](Layer which, const LayerDrawer& draw) {
        // A page without braces leaves a brace layer white, and a white
        // layer composes to nothing: none is made for it, only drawn as calls.
        if (which == Layer::Brace && !layers_.exists(slot, which) && !hasBraces(page)) {
            RecordedLayer white(layers_.pageSize());
            draw(white.dc, white.graphics);
            return;
        }
        MemDC& target = layer(slot, which);
        plat::RetainedDrawing drawing(target.surface);
        draw(target.dc, target.graphics);
        changed |= drawing.finish();
    });
    for (unsigned layer : {LayerA, LayerC, LayerB})
        if (layers & layer) held[layerIndex(layer)] = page;
    owed &= ~layers;
}

// What each layer of a page is drawn with, in the order drawn; the caller
// gives each its target.
void DrawEditWin::drawLayers(int32_t page, unsigned layers, const LayerTargets& each) {
    if (layers & (LayerA | LayerC)) {
        PageZoom zoom(*this, page, d.PageInfo.nScale);
        if (layers & LayerA) {
            CachedColourIndex = -1;
            // Layers are drawn on white: a texture that cannot be read leaves a white page.
            each(Layer::Main, [&](plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics) {
                DrawPageBackGround(graphics);
                DrawMainLayer(dc, page);
            });
        }
        if (layers & LayerC)
            each(Layer::Mark, [&](plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics) {
                ClearLayer(dc);
                DrawExtralLayer(dc, graphics, page);
            });
    }
    if (layers & LayerB)
        each(Layer::Brace, [&](plat::gdi::Dc& dc, plat::gdiplus::Graphics&) {
            ClearLayer(dc);
            DrawHwWordLayer(dc, page);
        });
}

PageCalls DrawEditWin::RecordPage(int32_t page) {
    PageCalls calls;
    calls.size = QSize(plat::toInt32(scale() * d.PageWidthPx), plat::toInt32(scale() * d.PageHeightPx));
    // A page without braces leaves its brace layer white, which composes to nothing.
    const bool braces = hasBraces(page);
    std::optional<BraceZoom> braceZoom;
    if (braces) braceZoom.emplace(*this);
    drawLayers(page, LayerA | LayerC | (braces ? LayerB : 0u), [&](Layer which, const LayerDrawer& draw) {
        RecordedLayer target(calls.size);
        if (which == Layer::Mark) InitGdipGraphics(target.graphics);
        draw(target.dc, target.graphics);
        calls.layers[static_cast<size_t>(which)] = target.surface.takeCalls();
    });
    return calls;
}

bool DrawEditWin::SpanStepDownHeld(int32_t word, int16_t slot) {
    if (word < 0 || word >= d.FileInfo.WordCount || slot < 0 || slot >= ExtralSlotCount) return false;
    const int32_t page = PageOfWord(d, word);
    if (page < 0 || page >= static_cast<int32_t>(d.PageList.size())) return false;
    // The mark drawn with its value a step lower, nowhere but here.
    int32_t& value =
        d.WordInfo[static_cast<size_t>(word)].ExtralWordInfo[static_cast<size_t>(slot)].ExtralWordVal1;
    const QScopedValueRollback lowered(value, value - 1);
    PageZoom zoom(*this, page, d.PageInfo.nScale);
    RecordedLayer target(QSize(1, 1));
    InitGdipGraphics(target.graphics);
    double rise = 0;
    const QScopedValueRollback probe(guardProbe_, &rise);
    DrawSpanningMark(target.dc, target.graphics, word, slot);
    return rise > 0;
}

double DrawEditWin::guardRise(double lowest, double notesTop) {
    const double rise = RiseToGuard(lowest, notesTop, scale());
    if (guardProbe_) *guardProbe_ = std::max(*guardProbe_, rise);
    return rise;
}

MemDC& DrawEditWin::layer(int slot, Layer which) {
    const bool fresh = !layers_.exists(slot, which);
    MemDC& made = layers_.layer(slot, which);
    if (fresh && which == Layer::Mark) InitGdipGraphics(made.graphics);
    return made;
}

void DrawEditWin::DrawMainLayer(plat::gdi::Dc& dc, int32_t page) {
    const aPageInfo& p = d.PageList.at(static_cast<size_t>(page));
    // One frame a page; the lyric source wins.
    const auto onPage = [&p](int32_t line) {
        return line >= p.StartLine && line < p.StartLine + p.LengthLine;
    };
    if (onPage(d.CpAlignSourceLine))
        DrawCpAlignSourceFrame(dc, d.CpAlignSourceLine);
    else if (onPage(d.XjAlignSourceLine))
        DrawXjAlignSourceFrame(dc, d.XjAlignSourceLine);
    for (int32_t line = p.StartLine; line < p.StartLine + p.LengthLine; ++line) {
        const aLineInfo& l = d.LineList.at(static_cast<size_t>(line));
        for (int32_t w = l.Start; w < l.Start + l.Length; ++w) DrawJpWord(dc, w, line);
    }
    DrawPageNumber(dc, page + 1, 0, 0);
}

void DrawEditWin::DrawExtralLayer(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t page) {
    FillWordBkColor(graphics, page);
    DrawMarginCorner(graphics, 0, 0);
    const aPageInfo& p = d.PageList.at(static_cast<size_t>(page));
    for (int32_t w = p.StartWord; w < p.StartWord + p.LengthWord; ++w) DrawExtralWord(dc, graphics, w);
}

bool DrawEditWin::hasBraces(int32_t page) const {
    for (int32_t i = 0; i < d.FileInfo.HwWordCount; ++i)
        if (ShownPageOf(d, d.HwWordInfo.at(static_cast<size_t>(i))) == page) return true;
    return false;
}

void DrawEditWin::DrawHwWordLayer(plat::gdi::Dc& dc, int32_t page) {
    for (int32_t i = 0; i < d.FileInfo.HwWordCount; ++i)
        if (ShownPageOf(d, d.HwWordInfo.at(static_cast<size_t>(i))) == page) DrawHwWord(dc, i);
}

QPoint DrawEditWin::backBufferOrigin() const {
    return {plat::toInt32(d.ScrollInfo.FristVisiblelPageScrollX().toDouble()),
            plat::toInt32(d.ScrollInfo.FristVisiblelPageScrollY().toDouble())};
}

QRect DrawEditWin::visibleBackBuffer() const {
    const QSize client(std::max(d.ScrollInfo.ClientWidth(), 1), std::max(d.ScrollInfo.ClientHeight(), 1));
    return QRect(-backBufferOrigin(), client).intersected(backBuffer_->image().rect());
}

// Only the part of the back buffer the control shows is composed, and of
// that only what the back buffer does not hold yet: the part the view newly
// shows, the pixels of the slots' layers painted since, and the selection's
// darkening to take back.
void DrawEditWin::BlitPageLayers(int32_t first, int32_t last) {
    if (!backBuffer_) {
        if (BackBufferSize().isEmpty()) MakeBackBuffer();
        backBuffer_ = CreateMemDC(BackBufferSize());
        backBuffer_->image().fill(ViewGrey);
    }
    Composition now;
    now.visible = visibleBackBuffer();
    // Each layer arrives at its own size: a copy beyond a page would bring black.
    const int32_t w = layers_.pageSize().width();
    const int32_t h = layers_.pageSize().height();
    const int32_t gapX = d.ScrollInfo.PageSpaceX();
    const int32_t gapY = d.ScrollInfo.PageSpaceY();
    for (int32_t page = first; d.PageCount > 0 && page <= last; ++page) {
        const int k = page - first;
        const int32_t y = plat::toInt32(scale() * k * d.PageHeightPx + static_cast<double>(gapY) * (k + 1));
        now.pages[static_cast<size_t>(k)] = QRect(gapX, y, w, h);
    }
    QRegion stale(now.visible);
    if (now.pages == composed_.pages) stale -= composed_.visible;
    stale += darkened_;
    for (size_t k = 0; k < now.pages.size(); ++k)
        if (!now.pages[k].isEmpty()) stale += slotChanged_[k].translated(now.pages[k].topLeft());
    stale &= now.visible;

    QRegion grey = stale;
    for (const QRect& page : now.pages) grey -= page;
    if (!grey.isEmpty()) {
        QPainter painter(&backBuffer_->image());
        for (const QRect& part : grey) painter.fillRect(part, ViewGrey);
    }
    plat::gdi::Dc& target = backBuffer_->dc;
    for (size_t k = 0; k < now.pages.size(); ++k) {
        const int slot = static_cast<int>(k);
        for (const QRect& part : stale & now.pages[k]) {
            const QPoint from = part.topLeft() - now.pages[k].topLeft();
            target.bitBlt(part.x(), part.y(), part.width(), part.height(), layer(slot, Layer::Main).dc, from.x(),
                          from.y(), plat::RasterOp::SrcCopy);
            target.bitBlt(part.x(), part.y(), part.width(), part.height(), layer(slot, Layer::Mark).dc, from.x(),
                          from.y(), plat::RasterOp::SrcAnd);
            if (layers_.exists(slot, Layer::Brace))
                target.bitBlt(part.x(), part.y(), part.width(), part.height(), layer(slot, Layer::Brace).dc,
                              from.x(), from.y(), plat::RasterOp::SrcAnd);
        }
    }
    changedArea_ = stale.boundingRect();
    slotChanged_.fill(QRect());
    darkened_ = QRect();
    composed_ = now;
}

// The back buffer into the control's image, grey where it does not reach;
// when neither moved, only what the composition changed.
void DrawEditWin::showBackBuffer() {
    const QSize client(std::max(d.ScrollInfo.ClientWidth(), 1), std::max(d.ScrollInfo.ClientHeight(), 1));
    const QPoint origin = backBufferOrigin();
    if (!editDC_ || editDC_->image().size() != client) {
        editDC_ = CreateMemDC(client);
        showAll_ = true;
    }
    const bool whole = showAll_ || origin != shownAt_;
    const QRect covered = QRect(origin, backBuffer_->image().size()).intersected(editDC_->image().rect());
    QRect copy = covered;
    if (whole) {
        QRegion grey(editDC_->image().rect());
        grey -= covered;
        QPainter painter(&editDC_->image());
        for (const QRect& part : grey) painter.fillRect(part, ViewGrey);
    } else {
        copy = changedArea_.translated(origin).intersected(covered);
    }
    if (!copy.isEmpty())
        editDC_->dc.bitBlt(copy.x(), copy.y(), copy.width(), copy.height(), backBuffer_->dc,
                           copy.x() - origin.x(), copy.y() - origin.y(), plat::RasterOp::SrcCopy);
    shownAt_ = origin;
    showAll_ = false;
}

void DrawEditWin::DrawSelColor(int32_t start, int32_t length, int32_t first, int32_t last) {
    if (length <= 0 || d.PageCount <= 0 || !backBuffer_) return;
    const int32_t end = start + length;  // one past the last selected word
    const int32_t gapX = d.ScrollInfo.PageSpaceX();
    const int32_t gapY = d.ScrollInfo.PageSpaceY();
    const double s = scale();
    // Only the visible pages' words are visited, line by line, so each
    // word's line is known without a search.
    for (int32_t page = first; page <= last; ++page) {
        const aPageInfo& p = d.PageList.at(static_cast<size_t>(page));
        if (p.StartWord >= end || p.StartWord + p.LengthWord <= start) continue;
        const int32_t top = page == first ? gapY : plat::toInt32(s * d.PageHeightPx + 2.0 * gapY);
        for (int32_t line = p.StartLine; line < p.StartLine + p.LengthLine; ++line) {
            const aLineInfo& l = d.LineList.at(static_cast<size_t>(line));
            const int32_t from = std::max({l.Start, start, p.StartWord});
            const int32_t to = std::min({l.Start + l.Length, end, p.StartWord + p.LengthWord});
            const int32_t y1 = plat::toInt32(l.Top * s);
            const int32_t cy = plat::toInt32((l.Bottom - l.Top) * s + 4);
            for (int32_t w = from; w < to; ++w) {
                const aWordInfo& word = d.WordInfo[static_cast<size_t>(w)];
                const int32_t x1 = plat::toInt32(word.Left * s);
                const int32_t cx = plat::toInt32((word.Right - word.Left) * s + 1);
                const QRect darkened = QRect(x1 + gapX, y1 + top, cx, cy).intersected(composed_.visible);
                andRect(backBuffer_->image(), darkened, SelectionMask);
                darkened_ |= darkened;
                changedArea_ |= darkened;
            }
        }
    }
}

void DrawEditWin::EnsureWordVisible(int32_t word) {
    const int32_t page = PageOfWord(d, word);
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const double s = scale();
    const double gapX = d.ScrollInfo.PageSpaceX();
    const double gapY = d.ScrollInfo.PageSpaceY();
    const double pageTop = (s * d.PageHeightPx + gapY) * page + gapY;
    using plat::Currency;
    d.ScrollInfo.EnsureVisible(
        Currency(plat::toInt32(w.Left * s + gapX)), Currency(plat::toInt32(pageTop + w.Top * s)),
        Currency(plat::toInt32(w.Right * s + gapX)), Currency(plat::toInt32(pageTop + w.Bottom * s)));
}

void DrawEditWin::RePageAndRefresh() {
    SetPaperSize(d, d.PageInfo.PaperType);
    SetPageMargin(d);
    d.ScrollInfo.InitPageScrollInfo(plat::toInt32(scale() * d.PageWidthPx),
                                    plat::toInt32(scale() * d.PageHeightPx), 1, d.PageCount);
    MakeBackBuffer();
    CreatePageDCs();
    SetReformatRange(d, 0, d.FileInfo.WordCount - 1, d.FileInfo.WordCount - 1);
    FormatInput(d, d.InputDat);
    EnsureWordVisible(d.m_selstart);
    RefreshEdit(d.m_selstart, d.m_sellength, AllRefresh);
}

void DrawEditWin::AfterFormatRefresh() {
    texture_.reset();  // a new document reads the picture afresh
    ForgetPartialMarks();
    ClearCpAlignSource();
    ClearXjAlignSource();
    d.ScrollInfo.FristPageScrollX(plat::Currency());
    d.ScrollInfo.FristPageScrollY(plat::Currency());
    d.m_selstart = 0;
    d.m_sellength = 0;
    CaretFollowsWord(d);
    LastFirstVisiblePage = 0;
    RefreshEdit(0, 0, AllRefresh);
    if (hooks.sendSelStatus) hooks.sendSelStatus();
}

void DrawEditWin::SetModified(bool modified) {
    if (hooks.setModified) hooks.setModified(modified);
}

const QImage& DrawEditWin::EditImage() const {
    static const QImage none;
    return editDC_ ? editDC_->image() : none;
}

QSize DrawEditWin::BackBufferSize() const {
    return {plat::toInt32(BackBufferWidth), plat::toInt32(BackBufferHeight)};
}

const QImage& DrawEditWin::BackBufferImage() const {
    static const QImage none;
    return backBuffer_ ? backBuffer_->image() : none;
}
