// The editor control's one open document: the eight document items, the layout
// results computed from them and the objects and flags kept with them. Each
// control owns one; the renderer, the control and the music code read it
// directly, under the names every part of the control uses.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "editor/document/control_vars.h"
#include "editor/layout/layout_host.h"
#include "editor/layout/measure_cache.h"
#include "editor/layout/measure_fonts.h"
#include "editor/music/music_state.h"
#include "tools/files/MyScrollInfo.h"
#include "tools/records/DataTypes.h"

// What the layouts since the page surfaces were last drawn changed, so that a
// refresh can tell whether the caret's page alone is out of date. Whole: lines
// were added or removed, pages break elsewhere, or everything was laid out.
// Otherwise lines before FirstNotSame kept their words, and lines after
// LastNotShifted kept them moved by the words added or removed since.
struct LayoutChanges {
    bool Whole = true;
    int32_t FirstNotSame = std::numeric_limits<int32_t>::max();
    int32_t LastNotShifted = -1;
};

struct DocumentState : JpDocItems, ControlVars, MusicFlags, MusicState {
    // Layout results; derived, never saved.
    std::vector<aPartInfo> PartList;
    int32_t PartCount = 0;
    std::vector<aLineInfo> LineList;
    int32_t LineCount = 0;
    std::vector<aLineInfo> NewLineList;  // the line breaker's output
    std::vector<aPageInfo> PageList;
    int32_t PageCount = 0;
    int16_t LineCountChanged = VbFalse;
    LayoutChanges ChangedSinceDrawn;

    // Page geometry in page pixels.
    int32_t PageWidthPx = 0;
    int32_t PageHeightPx = 0;
    int32_t WriteLeftPx = 0;
    int32_t WriteTopPx = 0;
    int32_t WriteRightPx = 0;
    int32_t WriteBottomPx = 0;
    float WriteWidth = 0;
    float WriteHeight = 0;

    // The paragraph being broken: first-line left, other lines' left, right limit.
    int16_t ParaFirstLeft = 0;
    int16_t ParaLeft = 0;
    int16_t ParaRightLimit = 0;
    // The right limit stands at the paper's edge, the right indent reaching
    // past it: each line is then kept on the paper, its last word included.
    bool ParaEndsAtPaper = false;

    double ZoomFactor = 1.0;              // screen scale percentage / 100
    float PxPerTenthMm = 96.0f / 254.0f;  // display DPI / 254
    int32_t ScreenDpi = 96;               // converts points to font heights
    std::u16string NotationFontName;
    MeasureFonts DisplayDC;   // fonts and surface the word measures use
    WordSizeCache WordSizes;  // word measures already made
    int32_t SpanMarkSerial = 0;

    // Shared objects and flags.
    LayoutHost* Host = nullptr;  // the control; none in a bare model
    MyScrollInfo ScrollInfo;
    std::array<std::u16string, 10> Meters{u"1/4", u"2/4", u"3/4", u"4/4", u"5/4",
                                          u"3/8", u"6/8", u"7/8", u"9/8", u"12/8"};
    int16_t DocReady = VbFalse;  // 0 while a document loads; the control then ignores input
    aInputDat InputDat;          // the word and line range of the last edit
    aFontTbl EditFontTbl;
    std::vector<aWordInfo> WordInfoBak;
    std::vector<aHwWordInfo> HwWordInfoBak;
};
