#include "editor/render/marks/mark_table.h"

#include <array>

#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/mark_geometry.h"
#include "tools/records/MarkTypes.h"

namespace {

using A = MarkAction;

std::u16string textOf(const MarkCall& c) { return GetExtralWordVal3(c.doc, c.word, c.slot); }
int32_t val1(const MarkCall& c) { return c.mark.ExtralWordVal1; }
int32_t val2(const MarkCall& c) { return c.mark.ExtralWordVal2; }
// The values some marks read as 16-bit integers: a larger stored value wraps.
int16_t low16(int32_t value) { return static_cast<int16_t>(value); }

void glyphString(const MarkCall& c) { c.view.DrawGlyphString(c.dc, c.word, c.slot); }
void barRest(const MarkCall& c) { c.view.DrawXjRest(c.dc, c.word, c.slot); }
void timeSignature(const MarkCall& c) {
    c.view.ReadMeterMark(val1(c), val2(c));
    c.view.DrawJiePai(c.dc, c.graphics, c.word, val1(c), val2(c));
}
void tempoChange(const MarkCall& c) {
    c.view.DrawChangSpeed(c.dc, c.word, textOf(c), low16(val2(c)), low16(val1(c)));
}
void hairpin(const MarkCall& c) { c.view.DrawHairpin(c.graphics, c.word, c.slot); }
void keyChange(const MarkCall& c) { c.view.DrawKeyChange(c.dc, c.word, c.slot); }
void arpeggio(const MarkCall& c) { c.view.DrawArpeggio(c.dc, c.word, c.slot); }
void customMark(const MarkCall& c) { c.view.DrawCustomWord(c.dc, c.word, textOf(c), val2(c), val1(c)); }
void testMark(const MarkCall& c) { c.view.DrawTestWord(c.dc, c.word); }
void barNumber(const MarkCall& c) {
    c.view.DrawXiaoJieXuHao(c.dc, c.graphics, c.word, textOf(c), val2(c), val1(c));
}
void solfege(const MarkCall& c) {
    // Types 133 to 139 are do to xi: the digits 1 to 7.
    const std::u16string digit(1, static_cast<char16_t>(u'1' + (c.mark.IndexType - 133)));
    c.view.DrawSolfege(c.graphics, c.word, digit, val1(c));
}
void slideVibrato(const MarkCall& c) {
    c.view.DrawSlideVibrato(c.dc, c.mark.IndexType, c.word, val2(c), val1(c));
}
void tempoTerm(const MarkCall& c) { c.view.DrawSpeedWord(c.dc, c.word, c.slot); }

// Types first to last; a glyph row's code rises by one from type to type
// when `rising` is set.
struct Rows {
    int32_t first;
    int32_t last;
    MarkAction action;
    uint16_t glyph = 0;
    bool rising = false;
    MarkDrawer drawer = nullptr;
};

constexpr Rows kRows[] = {
    {1, 1, A::Glyph, 59},                      // fermata
    {2, 2, A::Glyph, 81},                      // turn
    {3, 3, A::Glyph, 82},                      // inverted turn
    {4, 4, A::Glyph, 64},                      // upper mordent
    {5, 5, A::Glyph, 73},                      // lower mordent
    {6, 6, A::Glyph, 74},                      // double upper mordent
    {7, 7, A::Glyph, 75},                      // double lower mordent
    {8, 8, A::Drawer, 0, false, glyphString},  // trill with extension
    {9, 9, A::GlyphXY, 0xF088},                // D.C.
    {10, 10, A::GlyphXY, 0xF089},              // D.S.
    {11, 11, A::GlyphXY, 0xF086},              // D.S. target
    {12, 12, A::GlyphXY, 0xF08E},              // D.C. al Coda
    {13, 13, A::GlyphXY, 0xF08D},              // D.C. al Fine
    {14, 14, A::GlyphXY, 0xF087},              // Fine
    {15, 15, A::GlyphXY, 0xF085},              // coda sign
    {16, 16, A::Drawer, 0, false, barRest},
    {17, 17, A::Glyph, 76},           // staccato
    {18, 18, A::Glyph, 78},           // accent
    {19, 19, A::Glyph, 79},           // double accent
    {20, 20, A::Glyph, 80},           // tenuto
    {21, 21, A::Glyph, 77},           // staccatissimo
    {22, 22, A::Glyph, 0xF0AD},       // upward return slide
    {23, 23, A::Glyph, 0xF0AC},       // downward return slide
    {24, 32, A::GlyphXY, 103, true},  // dynamics pp to sfp
    {33, 33, A::Drawer, 0, false, timeSignature},
    {34, 35, A::Drawer, 0, false, glyphString},  // rit., accel.
    {36, 36, A::Glyph, 114},                     // a tempo
    {37, 37, A::Drawer, 0, false, tempoChange},
    {38, 38, A::Span},                           // grace notes
    {49, 61, A::Settings},                       // accidentals, key digit, key letters
    {68, 68, A::GlyphXY, 102},                   // breath
    {70, 71, A::Drawer, 0, false, glyphString},  // free-repeat brackets
    {72, 75, A::Span},                           // slur, tuplet
    {76, 79, A::Drawer, 0, false, glyphString},  // octave lines
    {81, 84, A::Drawer, 0, false, hairpin},
    {85, 85, A::Drawer, 0, false, keyChange},
    {86, 86, A::Drawer, 0, false, glyphString},  // double slide
    {89, 92, A::Span},                           // volta brackets
    {93, 93, A::Settings},                       // tempo note
    {94, 104, A::Glyph, 0xF0B0, true},           // bowing, fingering and plucking
    {107, 107, A::GlyphXY, SlidingVibratoGlyph},
    {108, 108, A::GlyphXY, 0xF0BD},                // pressed string
    {109, 109, A::Drawer, 0, false, glyphString},  // late vibrato
    {110, 110, A::Glyph, 0xF0BF},                  // no vibrato
    {111, 111, A::Glyph, 0xF0BB},                  // inner string
    {112, 112, A::Glyph, 0xF0BC},                  // outer string
    {113, 113, A::Glyph, 0xF0E1},                  // pizzicato
    {114, 114, A::Glyph, 0xF0E2},                  // arco
    {115, 115, A::Glyph, 0xF0DD},                  // natural harmonic
    {116, 116, A::Glyph, 0xF0DE},                  // artificial harmonic
    {117, 118, A::Drawer, 0, false, arpeggio},
    {119, 119, A::Drawer, 0, false, customMark},
    {120, 120, A::Drawer, 0, false, testMark},
    {121, 122, A::Span},       // glide slur
    {123, 123, A::Glyph, 76},  // détaché bowing
    {126, 126, A::Glyph, 80},  // sustained bowing
    {131, 131, A::Drawer, 0, false, barNumber},
    {133, 139, A::Drawer, 0, false, solfege},
    {142, 142, A::Drawer, 0, false, slideVibrato},
    {144, 144, A::Span},      // big glissando
    {146, 153, A::Span},      // finger slides, bow slurs
    {154, 154, A::Settings},  // "="
    {163, 176, A::Drawer, 0, false, tempoTerm},
};

using Table = std::array<MarkRow, MaxMarkType + 1>;

Table makeTable() {
    Table table{};
    for (const Rows& r : kRows)
        for (int32_t t = r.first; t <= r.last; ++t)
            table[static_cast<size_t>(t)] = {
                r.action, static_cast<uint16_t>(r.glyph + (r.rising ? t - r.first : 0)), r.drawer};
    return table;
}

}  // namespace

const MarkRow& MarkRowOf(int32_t type) {
    static const Table table = makeTable();
    static const MarkRow none;
    if (type < 0 || type > MaxMarkType) return none;
    return table[static_cast<size_t>(type)];
}
