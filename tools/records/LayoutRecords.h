// Records that layout computes and that the editor exchanges with its host:
// lines, pages, paragraph attributes, edit ranges, the status record, the
// spacing record, the lexer's unit and a full logical font.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/records/Enums.h"
#include "tools/records/WordRecords.h"

// One laid-out line.
struct aLineInfo {
    int32_t Start = 0;
    int32_t Length = 0;
    int16_t NormalSpaceNum = 0;
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
    int16_t LineIsCtl = 0;
    float LineUpSpace = 0;
    int16_t IsAllLine = 0;
    int32_t WordHeight = 0;
    int32_t Part = 0;  // the paragraph marks before the line: its paragraph's ordinal
    bool operator==(const aLineInfo&) const = default;
};

// One laid-out page.
struct aPageInfo {
    int32_t StartLine = 0;
    int32_t LengthLine = 0;
    int32_t StartWord = 0;
    int32_t LengthWord = 0;
    bool operator==(const aPageInfo&) const = default;
};

// The attributes of one paragraph (carried as marks 155 to 161 of its mark).
struct aPartInfo {
    Alignment AlignmentMethod = AlignmentNear;
    int16_t FirstLineIndentation = 0;
    int16_t LeftIndentation = 0;
    int16_t RightIndentation = 0;
    int16_t LineSpace = 0;
    int16_t SpacingBefore = 0;
    int16_t SpacingAfter = 0;
    bool operator==(const aPartInfo&) const = default;
};

// The range of one edit, handed to incremental layout.
struct aInputDat {
    int32_t iLine1 = 0;
    int32_t iLine2 = 0;
    int32_t iWord1 = 0;
    int32_t iWord2 = 0;
    int32_t iAddLength = 0;
    int32_t iDelLength = 0;
    // The first word the edit removed or added: where iDelLength words went,
    // when the edit changed the number of words.
    int32_t iEditWord = 0;
    bool operator==(const aInputDat&) const = default;
};

// A box on a page, page pixels.
struct aPosXy {
    float X = 0;
    float Y = 0;
    float H = 0;
    float W = 0;
    bool operator==(const aPosXy&) const = default;
};

struct PointAPI {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const PointAPI&) const = default;
};

// The spacing of the selection, exchanged with the spacing dialog.
struct FontExInfo {
    float SelWdSpace = 0;
    float SelWdUpSpace = 0;
    aShuPai SelShuPai;
    bool operator==(const FontExInfo&) const = default;
};

// A standard font object: what a host reads and sets as one font, and what
// the font dialog edits. Size in points.
struct StdFont {
    std::u16string Name;
    float Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int16_t Weight = 400;
    bool operator==(const StdFont&) const = default;
};

// The status record the editor control sends its host.
struct aSendMsg {
    int32_t SelStart = 0;
    int32_t SelLength = 0;
    int32_t CurrentLine = 0;
    int32_t PageCount = 0;
    float Pro = 0;
    int16_t SelWordSpace = 0;
    int16_t SelFontSize = 0;
    int32_t PartLineSpace = 0;
    Alignment PartAlignment = AlignmentNear;
    std::array<int16_t, ExtralSlotCount> SelIndexType{};
    InputState cInputState = JpState;
    int32_t SourceWord = 0;
    int16_t FontIndex = 0;
    int16_t PaperType = 0;
    int32_t PageColor = 0;
    uint32_t WordColor = 0;
    uint32_t WordBkColor = 0;
    ::StdFont StdFont;
    int16_t cb = 0;
    int16_t cf = 0;
    int16_t ShowWordSpace = 0;
    bool operator==(const aSendMsg&) const = default;
};

// Decoded .JpRtf text: one document character code per character (a single
// byte as 0..255, a double byte as lead * 256 + trail), so that notation glyph
// codes that are no GBK characters pass through unchanged.
using GbkCodes = std::vector<int16_t>;

// One unit cut from a .JpRtf line: a control word with its value and the
// decoded text after it.
struct aCtlUnit {
    std::string CtlWord;  // "\fcharset"; empty for pure text
    float CtlVal = 0;     // -1 when the word has no value, and for pure text
    GbkCodes CtlObj;
    bool operator==(const aCtlUnit&) const = default;
};

// A complete logical font with an ANSI face name (NUL-terminated).
struct LogFont {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::array<uint8_t, 33> lfFaceName{};
    bool operator==(const LogFont&) const = default;
};
