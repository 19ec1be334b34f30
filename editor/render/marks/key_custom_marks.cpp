// The key change between paragraphs ("转1=" and the new key), the custom mark
// with the user's text and the test mark.
#include "editor/document/document_state.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/mark_geometry.h"
#include "platform/numeric/numeric.h"

namespace {

constexpr uint16_t NoSign = 0;
constexpr uint16_t SharpGlyph = 97;
constexpr uint16_t FlatGlyph = 98;

struct KeyName {
    char16_t letter;
    uint16_t sign;
};

// Key codes 1 to 17: the twelve semitones up from C, black keys by both names.
constexpr KeyName kKeys[] = {
    {u'C', NoSign},    {u'C', SharpGlyph}, {u'D', FlatGlyph}, {u'D', NoSign},     {u'D', SharpGlyph},
    {u'E', FlatGlyph}, {u'E', NoSign},     {u'F', NoSign},    {u'F', SharpGlyph}, {u'G', FlatGlyph},
    {u'G', NoSign},    {u'G', SharpGlyph}, {u'A', FlatGlyph}, {u'A', NoSign},     {u'A', SharpGlyph},
    {u'B', FlatGlyph}, {u'B', NoSign},
};

constexpr std::u16string_view KeyChangePrefix = u"转1=";
constexpr uint16_t TestGlyph = 67;
constexpr int64_t TestLetterGapSteps = 6;

}  // namespace

void DrawEditWin::DrawKeyChange(plat::gdi::Dc& dc, int32_t word, int16_t slot) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const aExtralWordInfo& mark = w.ExtralWordInfo.at(static_cast<size_t>(slot));
    const int32_t height = w.nLogFont.lfHeight;
    const double dy = RoomSteps(mark.ExtralWordVal1, TextRoomSteps, height);
    const int32_t code = mark.ExtralWordVal2;
    const bool known = code >= 1 && code <= static_cast<int32_t>(std::size(kKeys));
    const KeyName key = known ? kKeys[code - 1] : KeyName{};

    selectSongTiFont(dc, word, 0.7f);
    if (known && key.sign == NoSign) {
        dc.drawText(std::u16string(KeyChangePrefix) + key.letter, WordMarkBox(w, w.Left, w.Right, dy),
                    MarkTextFormat);
        return;
    }
    // The prefix, the sign in the notation font right after it, then the
    // letter; a code of no key shows the prefix alone.
    const double prefixWidth = MeasureTextGdi(d, MarkLogFont, KeyChangePrefix).cx;
    dc.drawText(KeyChangePrefix, WordMarkBox(w, w.Left, w.Right, dy), MarkTextFormat);
    if (!known) return;
    selectMarkFont(dc, word, d.NotationFontName, plat::toInt32(height * 0.7));
    const std::u16string sign = GlyphText(key.sign);
    const double signWidth = MeasureTextGdip(d, MarkLogFont, sign).cx;
    dc.drawText(sign, WordMarkBox(w, w.Left + prefixWidth, w.Right + prefixWidth + signWidth, dy),
                MarkTextFormat);
    selectSongTiFont(dc, word, 0.7f);
    const double shift = prefixWidth + signWidth;
    dc.drawText(std::u16string(1, key.letter), WordMarkBox(w, w.Left + shift, w.Right + shift, dy),
                MarkTextFormat);
}

void DrawEditWin::DrawCustomWord(plat::gdi::Dc& dc, int32_t word, std::u16string_view text, int32_t h,
                                 int32_t v) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const int32_t height = w.nLogFont.lfHeight;
    selectMarkFont(dc, word, u"宋体", plat::toInt32(height * 0.7));
    const double dx = -MarkSteps(h, height);
    dc.drawText(text,
                WordMarkBox(w, w.Left + dx, w.Left + w.WdSize.cx + dx, RoomSteps(v, TextRoomSteps, height)),
                MarkTextFormat);
}

void DrawEditWin::DrawTestWord(plat::gdi::Dc& dc, int32_t word) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    selectMarkFont(dc, word, d.NotationFontName, w.nLogFont.lfHeight);
    // The letter stands on the marks' reference line, one font height above
    // the word's bottom, raised by the room a high dot takes: just over our
    // digit, which reaches that line, and its dot.
    const double baseline =
        w.Bottom - w.UpSpace + w.nLogFont.lfHeight + MarkSteps(TestLetterGapSteps, w.nLogFont.lfHeight);
    dc.textOut(MarkPixel(w.Left), MarkPixel(baseline - dc.textMetrics().tmAscent), GlyphText(TestGlyph));
}
