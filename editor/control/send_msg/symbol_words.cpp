// The host's symbol commands: a mark type becomes one symbol word, a glyph of
// the base notation font or a character of the input font, carrying the
// command's mark in its first slot.
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/document_state.h"
#include "editor/document/tables.h"
#include "editor/layout/measure.h"

namespace {

struct SymbolGlyph {
    int16_t type;
    int16_t glyph;
    bool base;  // in the base notation font; else a character of the input font
};

// Double-byte glyphs as their signed 16-bit codes.
constexpr int16_t BigSlideUp = static_cast<int16_t>(0xF0AF);
constexpr int16_t BigSlideDown = static_cast<int16_t>(0xF0AE);
constexpr int16_t RightBracket = static_cast<int16_t>(0xE009);

constexpr SymbolGlyph SymbolGlyphs[] = {
    {16, 96, true},
    {22, 71, true},
    {63, 71, true},
    {23, 69, true},
    {62, 69, true},
    {33, 32, false},
    {39, 91, true},
    {40, 90, true},
    {41, 94, true},
    {42, 89, true},
    {43, 92, true},
    {44, 93, true},
    {45, 95, true},
    {46, 46, true},
    {47, 47, true},
    {49, 97, true},
    {50, 98, true},
    {51, 99, true},
    {52, 100, true},
    {53, 101, true},
    {54, '1', false},
    {55, 'C', false},
    {56, 'D', false},
    {57, 'E', false},
    {58, 'F', false},
    {59, 'G', false},
    {60, 'A', false},
    {61, 'B', false},
    {64, 72, true},
    {65, 'X', false},
    {66, 68, true},
    {67, '+', false},
    {68, 102, true},
    {143, 102, true},
    {69, 67, true},
    {80, 42, true},
    {124, 42, true},
    {88, 45, false},
    {93, 65, true},
    {105, BigSlideUp, true},
    {106, BigSlideDown, true},
    {117, 32, true},
    {118, 32, true},
    {125, 43, true},
    {140, 43, true},
    {129, 48, true},
    {130, 122, true},
    {141, 44, true},
    {154, '=', false},
    {177, 88, true},
    {178, 87, true},
    {179, '(', false},
    {180, RightBracket, false},
};

// Any other type: glyph 0 in the input font.
SymbolGlyph symbolGlyph(int16_t type) {
    for (const SymbolGlyph& g : SymbolGlyphs)
        if (g.type == type) return g;
    return {type, 0, false};
}

}  // namespace

void AboutSendMsg::MakeSymbolInput(int16_t IndexType, int32_t Values) {
    const SymbolGlyph g = symbolGlyph(IndexType);
    d.InputWords.resize(1);
    // The symbol takes the notation input font.
    d.SendMsgInfo.cInputState = JpState;
    SendSelStatusKeepState(d.m_selstart, d.m_sellength);
    d.InputWords[0] = MakeSymbolWord(g.glyph, IndexType, Values, g.base);
    SendStatus();
}

aWordInfo AboutSendMsg::MakeSymbolWord(int16_t Glyph, int16_t IndexType, int32_t Values, bool InBaseFont) {
    aWordInfo w = inputWord(Glyph, InBaseFont ? KindSymbol : KindNote, true);
    if (InBaseFont) {
        w.nLogFont.FontTblIndex = d.FileInfo.BaseFontTblIndex;
        w.WdSize = MeasureWordGdip(d, w);
    }
    w.ExtralWordInfo[0] = {IndexType, LoWord(Values), HiWord(Values), {}};
    return w;
}
