// The editor's page display: the refresh pipeline that redraws the layers a
// change touched for the at most two visible pages, composes them into the back
// buffer with the selection and copies the visible part into the control's
// image; the page surfaces and the zoom pass; the drawing of the main
// characters, staff braces, page backgrounds, page numbers, corner marks and
// word backgrounds; the mark fonts and word geometry the mark drawers share.
//
// One instance per control; it owns every renderer variable, so two controls
// share nothing. Word and line boxes are page pixels at zoom 1 except while a
// page pass runs, when the page's words hold zoomed pixels.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/layout/layout_host.h"
#include "editor/render/page_surfaces.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdiplus/gdiplus_types.h"
#include "platform/gdiplus/image.h"
#include "tools/records/DataTypes.h"

struct DocumentState;

// What the renderer needs of its control beyond the document.
struct DisplayHooks {
    std::function<void()> present;  // the control's image changed: repaint
    std::function<void()> hideCaret;
    std::function<void()> showEditCaret;  // place and show the caret
    std::function<void()> sendSelStatus;  // send the status record to the host
    std::function<bool()> isPlaying;
    std::function<void(bool)> setModified;  // the undo log's Modified let
};

class DrawEditWin : public LayoutHost {
  public:
    explicit DrawEditWin(DocumentState& d);
    ~DrawEditWin() override;
    DrawEditWin(const DrawEditWin&) = delete;
    DrawEditWin& operator=(const DrawEditWin&) = delete;

    DisplayHooks hooks;

    // LayoutHost: what loading and layout ask of the display.
    void MakeBackBuffer() override;
    void CreatePageDCs() override;
    void AfterFormatRefresh() override;
    void SetModified(bool modified) override;

    // --- Refresh pipeline ---
    void RefreshEdit(int32_t start, int32_t length, RefreshType kind);
    void EnsureWordVisible(int32_t word);
    void RePageAndRefresh();

    void DrawPages(int32_t first, int32_t last);
    void RefreshMain(int32_t first, int32_t last);
    void RefreshExtral(int32_t first, int32_t last);
    void RefreshLpx(int32_t first, int32_t last);
    void RefreshMainExtral(int32_t first, int32_t last);
    void RefreshOnePage(int32_t first, int32_t last);

    // Layer drawers, with the page's words zoomed. Virtual so that tests can
    // watch the passes.
    virtual void DrawMainLayer(plat::gdi::Dc& dc, int32_t page);
    virtual void DrawExtralLayer(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t page);
    virtual void DrawHwWordLayer(plat::gdi::Dc& dc, int32_t page);
    // The attached marks of a word; drawn by the mark drawers once they exist.
    virtual void DrawExtralWord(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word);

    void BlitPageLayers(int32_t first, int32_t last);
    void DrawSelColor(int32_t start, int32_t length, int32_t first, int32_t last);

    // --- Surfaces ---
    void FreePageDCs();
    void InitGdipGraphics(plat::gdiplus::Graphics& graphics);
    void ClearLayer(plat::gdi::Dc& dc);
    void SelectWordFont(plat::gdi::Dc& dc, const mLogFont& font);
    // The zoom pass: words zoomed in place and restored byte for byte.
    void ScalePageWords(int32_t page, float factor);
    void RestorePageWords(int32_t page);
    void ScaleHwWords();
    void RestoreHwWords();

    // --- Main characters ---
    void DrawJpWord(plat::gdi::Dc& dc, int32_t w, int32_t line);
    void DrawYgDots(plat::gdi::Dc& dc, int32_t w);
    void DrawYcLines(plat::gdi::Dc& dc, int32_t w, int32_t line, bool inGrace);
    float LowDotOffset(int32_t w) const;
    float YcLineOffset(int32_t w) const;
    float SpecialYcLineOffset(int32_t w) const;
    float YcLineRight(int32_t w, int32_t line) const;
    void DrawWordRange(plat::gdi::Dc& dc, int32_t line, int32_t page);
    void DrawHwWord(plat::gdi::Dc& dc, int32_t i);

    // --- Page background, number and word backgrounds ---
    struct WordBkRun {
        int32_t first = 0;
        int32_t last = 0;
        int16_t colour = 0;
    };
    void DrawPageBackGround(plat::gdiplus::Graphics& graphics);
    void DrawPageNumber(plat::gdi::Dc& dc, int32_t n, int32_t offsetX, int32_t offsetY);
    void DrawMarginCorner(plat::gdiplus::Graphics& graphics, int32_t offsetX, int32_t offsetY);
    void FillWordBkColor(plat::gdiplus::Graphics& graphics, int32_t page);
    void FillWordBkRuns(plat::gdiplus::Graphics& graphics, const std::vector<WordBkRun>& runs);
    uint32_t ArgbFromColorTbl(int32_t word) const;

    // --- Mark fonts and word geometry ---
    void MakeExtralFont(const std::u16string& face, int32_t height, int32_t width, int16_t escapement);
    plat::gdi::LogFont MakeTextLogFont(const std::u16string& face, int32_t height, int32_t width,
                                       int16_t escapement) const;
    mLogFont MakeSongTiFont(int32_t word, float factor);
    float WordCenterX(int32_t word) const;
    float HuXianYPos() const;

    // --- Alignment sources ---
    void ClearCpAlignSource();
    void ClearXjAlignSource();

    // The image the control shows, client-sized.
    const QImage& EditImage() const;
    QSize BackBufferSize() const;
    const QImage& BackBufferImage() const;
    PageLayers& PageLayerDC() { return layers_; }

    // Renderer variables.
    int32_t LastPageCount = 0;
    int32_t LastFirstVisiblePage = 0;
    // The colour index the main layer's drawing last set on its DC; -1 when unknown.
    int16_t CachedColourIndex = -1;
    int32_t CachedPrintPage = -1;
    mLogFont MarkLogFont;
    plat::gdi::Rect DrawRect;
    plat::gdi::Rect CpAlignFrameRect;
    plat::gdi::Rect XjAlignFrameRect;
    float BackBufferWidth = 0;
    float BackBufferHeight = 0;
    std::u16string MarkFontFamily;
    plat::gdiplus::StringFormat MarkStringFormat;
    // The view's texture picture; the data folder's "纹理.jpg".
    std::u16string TexturePath;
    // The picture, read once for each document rather than on every page drawn.
    const plat::gdiplus::Image& Texture();

  protected:
    DocumentState& d;

  private:
    enum LayerSet : unsigned { LayerA = 1, LayerC = 2, LayerB = 4 };
    void pagePasses(int32_t first, int32_t last, unsigned layers);
    void drawPage(int32_t page, int slot, unsigned layers);
    void drawStaleSlots(int32_t first, int32_t last);
    static size_t layerIndex(unsigned layer) { return layer == LayerA ? 0 : layer == LayerC ? 1 : 2; }
    bool onePageSuffices(int32_t page) const;
    MemDC& layer(int slot, Layer which);
    // The colour-table entry; black for an index outside the table.
    uint32_t colourOf(int32_t index) const;
    void selectBaseFont(plat::gdi::Dc& dc, int32_t w);
    void fillBackBuffer();
    void showBackBuffer();
    QPoint backBufferOrigin() const;
    QRect visibleBackBuffer() const;
    double scale() const;

    // What the back buffer holds: the part composed and the page slots in it.
    struct Composition {
        QRect visible;
        std::array<QRect, 2> pages;
    };

    PageLayers layers_;
    // The page each slot's layers (A, C, B) hold; -1 when undefined.
    std::array<std::array<int32_t, 3>, 2> slotPage_{{{-1, -1, -1}, {-1, -1, -1}}};
    std::unique_ptr<MemDC> backBuffer_;
    std::unique_ptr<MemDC> editDC_;
    Composition composed_;
    std::optional<plat::gdiplus::Image> texture_;
    std::u16string textureOf_;
    // The pixels of each slot's layers painted since the slot was composed
    // (page pixels), and the part of the back buffer the selection darkened.
    std::array<QRect, 2> slotChanged_;
    QRect darkened_;
    // The back buffer's pixels the last composition changed, where it was last
    // shown, and whether the control's image must take all of it.
    QRect changedArea_;
    QPoint shownAt_;
    bool showAll_ = true;
};
