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
#include "editor/render/glyph_ink.h"
#include "editor/render/page_surfaces.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdiplus/gdiplus_types.h"
#include "platform/gdiplus/image.h"
#include "tools/records/DataTypes.h"

struct AlignSourceKind;
struct DocumentState;

// What the renderer needs of its control beyond the document.
struct DisplayHooks {
    std::function<void()> present;  // the control's image changed: repaint
    std::function<void()> hideCaret;
    std::function<void()> showEditCaret;  // place and show the caret
    std::function<void()> sendSelStatus;  // send the status record to the host
    std::function<bool()> isPlaying;
    std::function<void(bool)> setModified;  // the undo log's Modified let
    // Whether anyone sees the view; none given, it is always seen. Unseen,
    // the view paints nothing: the layers a refresh would draw are owed and
    // painted when it is next seen, and its surfaces are made only then.
    std::function<bool()> seen;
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
    // The attached marks of a word, slot 0 to 7, and the key, tempo and time
    // signature they write into the playback settings.
    virtual void DrawExtralWord(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word);

    // The calls that draw the page's layers at the current zoom, as the
    // screen's page passes draw them, for painting away from the view.
    PageCalls RecordPage(int32_t page);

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
    // How far a note drawn in a face other than the notation face moves. The
    // offsets place lines and dots as they suit the notation face's digits;
    // a digit of another face reaches lower or higher in its cell. Its digit
    // rises until its ink stands a room of steps over the notation digits'
    // lowest ink at its size, and its high dots rise as far as it then
    // reaches, with a room of their own, over their highest. Its lines, low
    // dots and marks, and the bar lines beside it, stay where the offsets
    // put them; a note of the notation face moves nothing.
    struct DigitPlacement {
        int32_t raise = 0;
        int32_t dotRise = 0;
    };
    DigitPlacement TextDigitPlacement(int32_t w);
    // The boxes a word's character and a note's octave dots are drawn in,
    // bottom-aligned, in the page's pixels as drawn.
    plat::gdi::Rect WordGlyphBox(int32_t w);
    plat::gdi::Rect YgDotsBox(int32_t w);
    // The top of the highest row a note inks, its octave dots over it included:
    // measured on the glyphs as they are drawn.
    int32_t NoteInkTop(int32_t w);
    // The highest of those over the notes from `from` to `to`; past the
    // page's foot when none of them is a note.
    double NotesInkTop(int32_t from, int32_t to);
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
    // Whether the spanning mark in the word's slot, one step lower, would be
    // held at its notes' guard as the window's zoom draws it, so that the
    // step would not take it down by a whole step.
    bool SpanStepDownHeld(int32_t word, int16_t slot);

    // --- Attached marks ---
    // Offsets h and v count in steps of the word's font height / 20.4;
    // positive v raises a mark, positive h moves it right.
    void DrawExtralChar(plat::gdi::Dc& dc, int32_t word, uint16_t glyph, int32_t v);
    void DrawExtralCharXY(plat::gdi::Dc& dc, int32_t word, uint16_t glyph, int32_t h, int32_t v);
    // Trills, rit. and accel., octave lines, free-repeat brackets, double
    // slides and late vibratos: a head glyph, fill glyphs and a tail.
    void DrawGlyphString(plat::gdi::Dc& dc, int32_t word, int16_t slot);
    void DrawSpeedWord(plat::gdi::Dc& dc, int32_t word, int16_t slot);
    void DrawChangSpeed(plat::gdi::Dc& dc, int32_t word, std::u16string_view text, int16_t h, int16_t v);
    void DrawXjRest(plat::gdi::Dc& dc, int32_t word, int16_t slot);
    void DrawJiePai(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word, int32_t numerator,
                    int32_t denominator);
    // Crescendo, diminuendo and the halves of both broken across lines.
    void DrawHairpin(plat::gdiplus::Graphics& graphics, int32_t word, int16_t slot);
    void DrawKeyChange(plat::gdi::Dc& dc, int32_t word, int16_t slot);
    void DrawCustomWord(plat::gdi::Dc& dc, int32_t word, std::u16string_view text, int32_t h, int32_t v);
    void DrawTestWord(plat::gdi::Dc& dc, int32_t word);
    void DrawXiaoJieXuHao(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word,
                          std::u16string_view text, int32_t h, int32_t v);
    void DrawSolfege(plat::gdiplus::Graphics& graphics, int32_t word, std::u16string_view digit, int32_t v);
    void DrawArpeggio(plat::gdi::Dc& dc, int32_t word, int16_t slot);
    void DrawSlideVibrato(plat::gdi::Dc& dc, int32_t type, int32_t word, int32_t h, int32_t v);
    // Marks that reach from one word to another (slurs, tuplets, voltas, grace
    // groups, the big glissando): one hook for their drawers.
    virtual void DrawSpanningMark(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word,
                                  int16_t slot);

    // --- Spanning marks ---
    // The drawers find a mark's partner on the laid-out lines and draw the
    // whole figure from its start when both share a line, else the piece on
    // each end's line. None writes to the document.
    void DrawSpanStart(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word, int16_t slot,
                       int32_t type);
    void DrawSpanEnd(plat::gdi::Dc& dc, int32_t word, int16_t slot, int32_t type);
    void DrawLinYingStart(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word, int16_t slot);
    void DrawLinYingEnd(plat::gdi::Dc& dc, int32_t word, int16_t slot);
    void DrawTFZStart(plat::gdi::Dc& dc, int32_t word, int16_t slot);
    void DrawTFZEnd(plat::gdi::Dc& dc, int32_t word, int16_t slot, bool open);
    // Slurs, ties and bows (V: the start mark's Val1, or the end mark's for a
    // continuation).
    void DrawLianDunGongSpan(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t s, int32_t e,
                             int32_t V, int32_t startType);
    void DrawSpanOrnament(plat::gdi::Dc& dc, int32_t s, int32_t e, int32_t V, int32_t startType);
    void DrawHuXianArc(plat::gdi::Dc& dc, int32_t s, int32_t last, int32_t V, int32_t startType);
    void DrawSpanContinue(plat::gdi::Dc& dc, int32_t first, int32_t e, int32_t V, int32_t endType);
    // The text stretched to exactly width x height, its box's top-left at (x, y).
    void GdipScaledText(plat::gdiplus::Graphics& graphics, std::u16string_view text, float x, float y,
                        float width, float height, const std::u16string& face, uint32_t argb);
    // The lower edge of the lowest row that text inks, drawn so.
    double GdipScaledInkBottom(std::u16string_view text, float x, float y, float width, float height,
                               const std::u16string& face);
    // Glides: an arc with an arrow head, or the glyph-built form.
    void DrawYaXianHuaYingSpan(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t s, int32_t e,
                               int32_t V, int32_t startType);
    // Tuplets.
    void DrawLinYingBracket(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t s, int32_t e,
                            int16_t v, const std::u16string& text);
    void DrawLinYingLineBracket(plat::gdi::Dc& dc, int32_t s, int32_t e, int16_t v,
                                const std::u16string& text, float gap);
    void DrawLinYingStartPart(plat::gdi::Dc& dc, int32_t s, int32_t last, int16_t v,
                              const std::u16string& text);
    void DrawLinYingEndPart(plat::gdi::Dc& dc, int32_t first, int32_t e, int16_t v);
    // Volta brackets.
    void DrawTFZWhole(plat::gdi::Dc& dc, int32_t s, int32_t e, int16_t slot, bool open);
    void DrawTFZStartPart(plat::gdi::Dc& dc, int32_t s, int32_t last, int16_t slot);
    void DrawTFZEndPart(plat::gdi::Dc& dc, int32_t line, int32_t e, int16_t slot, bool open);
    // The big glissando: an arrow from the start word to its end's word.
    void DrawBigHuaYing(plat::gdiplus::Graphics& graphics, int32_t s, int16_t slot);
    void DrawBigHuaYingShape(plat::gdiplus::Graphics& graphics, uint32_t argb, double x1, double y1,
                             double x2, double y2);
    // A grace note, small and raised, with its group's beam and slur.
    void DrawYiYin(plat::gdi::Dc& dc, int32_t i, int32_t G, int32_t V2);
    // The pen of the glide arcs and the big glissando; of the tuplet arcs.
    float SpanPenWidth() const { return IsPrinting ? 6.0f : 1.0f; }
    float TupletPenWidth() const { return IsPrinting ? 3.0f : 1.0f; }
    // The playback settings marks carry: a key signature's and a tempo's
    // marks in turn, and the time signature of a time-signature mark.
    void ReadKeyAndTempoMark(int32_t word, int32_t type);
    void ReadMeterMark(int32_t numerator, int32_t denominator);
    // Writes the playback time signature into the first time-signature mark.
    void ApplyJiePaiToExtralWord();
    // Forgets a key signature or tempo mark read only in part.
    void ForgetPartialMarks();
    // The playback settings the page's marks carry, read as drawing its marks
    // reads them, with nothing drawn.
    void ReadPageMarks(int32_t page);
    // The pen of mark lines: wider on paper.
    float MarkPenWidth() const { return IsPrinting ? 6.0f : 2.0f; }

    // --- Alignment sources ---
    // Forget a source line: no line, no columns, no frame.
    void ClearCpAlignSource();
    void ClearXjAlignSource();
    // The dotted frame round a source line, with the page's words zoomed.
    void DrawCpAlignSourceFrame(plat::gdi::Dc& dc, int32_t line);
    void DrawXjAlignSourceFrame(plat::gdi::Dc& dc, int32_t line);
    // Forget the source line, and redraw without its frame, when the caret's
    // line holds its first or last word: an edit there made its columns stale.
    void CheckCpAlignSource();
    void CheckXjAlignSource();
    // Both checks, lyric source first.
    void CheckAlignSources();
    // Whether the caret's line may be aligned to the source line, given the
    // alignment of the caret's paragraph; otherwise false after telling the
    // user why.
    bool CheckSetCpAlign(int32_t alignment);
    bool CheckSetXjAlign(int32_t alignment);
    // The caret's word is stacked over or under another word.
    bool CurWordIsShuPai() const;

    // --- Caret ---
    // The caret's box in client pixels: at the left edge of the caret's word,
    // or after the word before when the caret shows at the end of a wrapped
    // line; from the top of that word as tall as its line plus 4 pixels; one
    // pixel wide while Insert is on, else two. Draws nothing.
    aPosXy CalcCaretPos() const;
    // Creates and places the caret on the control's window, shown only
    // without a selection and outside brace input; keeps its box in CaretPos.
    void ShowEditCaret();
    aPosXy CaretPos;

    // The image the control shows, client-sized.
    const QImage& EditImage() const;
    // The dotted frame the mouse draws over the control's image: the mark
    // that follows dragged words, or the rectangle of the focused staff brace
    // (an empty one hides it). Like a frame inverted on the window, it lasts
    // until the view is next redrawn: every refresh drops it, and the mouse
    // handlers set it again after their refresh. Every paint composes the
    // image afresh, so the frame is drawn over it at each paint.
    void SetFocusFrame(std::optional<plat::gdi::Rect> frame);
    const std::optional<plat::gdi::Rect>& FocusFrame() const { return focusFrame_; }
    // The back buffer's size, once it is made: it is made when first composed into.
    QSize BackBufferSize() const;
    const QImage& BackBufferImage() const;
    PageLayers& PageLayerDC() { return layers_; }

    // Renderer variables.
    int32_t LastPageCount = 0;
    int32_t LastFirstVisiblePage = 0;
    // The colour index the main layer's drawing last set on its DC; -1 when unknown.
    int16_t CachedColourIndex = -1;
    int32_t CachedPrintPage = -1;
    // The ink of each face's digits, dots and mark pieces at each size drawn.
    GlyphInks GlyphInkOf;
    mLogFont MarkLogFont;
    // Set while a print job draws: the words hold printer coordinates, and the
    // mark drawers take their wider printing pens.
    bool IsPrinting = false;
    // The key signature ("1", "1=", "1=#", "1=b") and tempo ("J") marks seen so
    // far in the words drawn.
    std::u16string DiaoHaoStr;
    std::u16string SpeedStr;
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
    using LayerDrawer = std::function<void(plat::gdi::Dc&, plat::gdiplus::Graphics&)>;
    using LayerTargets = std::function<void(Layer, const LayerDrawer&)>;
    void drawLayers(int32_t page, unsigned layers, const LayerTargets& each);
    void drawStaleSlots(int32_t first, int32_t last);
    static size_t layerIndex(unsigned layer) { return layer == LayerA ? 0 : layer == LayerC ? 1 : 2; }
    bool onePageSuffices(int32_t page) const;
    bool unseen() const { return hooks.seen && !hooks.seen(); }
    bool hasBraces(int32_t page) const;
    MemDC& layer(int slot, Layer which);
    // The colour-table entry; black for an index outside the table.
    uint32_t colourOf(int32_t index) const;
    void selectBaseFont(plat::gdi::Dc& dc, int32_t w);
    // The mark drawers' fonts, selected with the word's colour.
    void setMarkColour(plat::gdi::Dc& dc, int32_t word);
    void selectMarkFont(plat::gdi::Dc& dc, int32_t word, const std::u16string& face, int32_t height,
                        int16_t escapement = 0);
    void selectSongTiFont(plat::gdi::Dc& dc, int32_t word, float factor);
    // Spanning pieces: a body piece stretched from left to right in the band of
    // a word moved by dy; the signs of the finger slides at a centre, over
    // the pieces whose cell top is at `pieceTop`.
    void drawStretchedBody(plat::gdi::Dc& dc, const aWordInfo& band, double left, double right, double dy,
                           int32_t height);
    void drawGlideSigns(plat::gdi::Dc& dc, int32_t startType, double centreX, double pieceTop,
                        int32_t height);
    // Starts the marks of each page afresh, whoever draws them.
    void followMarkPages(int32_t word);
    // The two alignment sources, told apart by data (align_sources.cpp).
    void clearSource(const AlignSourceKind& kind);
    void drawSourceFrame(plat::gdi::Dc& dc, int32_t line, plat::gdi::Rect& frame);
    void checkSource(const AlignSourceKind& kind);
    bool checkSet(const AlignSourceKind& kind, int32_t alignment);
    void showBackBuffer();
    QPoint backBufferOrigin() const;
    QRect visibleBackBuffer() const;
    double scale() const;
    // How far a span whose lowest ink reaches `lowest` rises to keep the guard
    // over its notes' ink from `notesTop` down; told to a guard probe.
    double guardRise(double lowest, double notesTop);
    // The lower edge of the lowest row a span built of pieces inks, its pieces
    // standing in the band's box moved by dy in the font selected, a dotted
    // bow's dots included.
    double piecesLowest(const plat::gdi::Dc& dc, const aWordInfo& band, double dy, int32_t type, int32_t V);
    double* guardProbe_ = nullptr;

    // What the back buffer holds: the part composed and the page slots in it.
    struct Composition {
        QRect visible;
        std::array<QRect, 2> pages;
    };

    PageLayers layers_;
    // The word the marks drawn last are followed by, and the end of its page.
    int32_t nextMarkWord_ = -1;
    int32_t markPageEnd_ = -1;
    // The page each slot's layers (A, C, B) hold; -1 when undefined.
    std::array<std::array<int32_t, 3>, 2> slotPage_{{{-1, -1, -1}, {-1, -1, -1}}};
    // The layers (LayerSet) of each slot drawn while the view was unseen: they
    // hold their page, but are painted only when it is seen, and painting
    // them then reads no marks again.
    std::array<unsigned, 2> owed_{};
    // False while owed layers are painted: their marks were read when owed.
    bool readingMarks_ = true;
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
    std::optional<plat::gdi::Rect> focusFrame_;
};
