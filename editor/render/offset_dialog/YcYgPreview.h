// The offset dialog's preview: sixteen sample digits in the font of the note
// at the caret, with every combination of octave dots and duration lines. The
// samples are words of a small document of the preview's own, whose font table
// holds the entry being edited, and the page's drawers draw them, so the
// preview shows exactly what the page will show with those offsets.
#pragma once

#include <array>
#include <cstdint>

#include "editor/document/document_state.h"
#include "editor/render/draw_edit_win.h"
#include "platform/gdi/dc.h"

class YcYgPreview {
  public:
    static constexpr int SampleCount = 16;
    static constexpr int DigitCount = 8;

    // Draws with the document's fonts, screen scale and notation font.
    explicit YcYgPreview(const DocumentState& doc);
    YcYgPreview(const YcYgPreview&) = delete;
    YcYgPreview& operator=(const YcYgPreview&) = delete;

    // Draws the samples in the note's font with the entry's offsets; the entry
    // stands in for the font table's entry entryIndex.
    void DrawYcYgPreview(plat::gdi::Dc& dc, const mLogFont& noteFont, const aFontTbl& entry,
                         int32_t entryIndex);

    // The top-left corner of each sample's box, and the digits' sizes.
    std::array<aPosXy, SampleCount> SamplePos{};
    std::array<SIZEF, DigitCount> DigitSize{};

  private:
    // The digit of sample p alone.
    void DrawSampleText(plat::gdi::Dc& dc, int32_t p);
    // Sample p's dots (0 none, 1 to 3 above, 4 to 6 below) and lines; the
    // dots above stand alone.
    void DrawYgSample(plat::gdi::Dc& dc, int dots, int lines, int32_t p);
    void DrawYcSample(plat::gdi::Dc& dc, int lines, int32_t p);
    aWordInfo& sample(int32_t p) { return sample_.WordInfo.at(static_cast<size_t>(p)); }

    const DocumentState& doc_;
    DocumentState sample_;
    DrawEditWin drawer_{sample_};
};
