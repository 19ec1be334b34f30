// The fonts marks are drawn in, a word's centre and the suggested slur height.
#include "editor/document/document_state.h"
#include "editor/document/tables.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/mark_geometry.h"
#include "editor/render/marks/spans/span_words.h"
#include "platform/numeric/numeric.h"

void DrawEditWin::MakeExtralFont(const std::u16string& face, int32_t height, int32_t width,
                                 int16_t escapement) {
    mLogFont f;
    f.FontTblIndex = FontTblIndex(d, face);
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfEscapement = escapement;
    f.lfWeight = 400;
    f.lfQuality = 2;
    MarkLogFont = f;
}

plat::gdi::LogFont DrawEditWin::MakeTextLogFont(const std::u16string& face, int32_t height, int32_t width,
                                                int16_t escapement) const {
    plat::gdi::LogFont f;
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfEscapement = escapement;
    f.lfWeight = 400;
    f.lfCharSet = 1;
    f.lfQuality = 2;
    f.lfFaceName = face;  // whole: there is no fixed-size field to cut it to
    return f;
}

mLogFont DrawEditWin::MakeSongTiFont(int32_t word, float factor) {
    // Text marks follow the ordinary text font in use before them.
    const int16_t base = d.FileInfo.BaseFontTblIndex;
    mLogFont font = d.WordInfo.at(static_cast<size_t>(word)).nLogFont;
    int32_t k = word;
    while (k >= 0 && d.WordInfo[static_cast<size_t>(k)].nLogFont.FontTblIndex == base) --k;
    if (k >= 0)
        font = d.WordInfo[static_cast<size_t>(k)].nLogFont;
    else
        font.FontTblIndex = FontTblIndex(d, u"宋体");
    font.lfHeight =
        plat::toInt32(static_cast<double>(factor) * d.WordInfo[static_cast<size_t>(word)].nLogFont.lfHeight);
    return font;
}

float DrawEditWin::WordCenterX(int32_t word) const {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    return w.Left + w.WdSize.cx / 2;
}

float DrawEditWin::HuXianYPos() const {
    // Nothing to arch over: an empty or leftward selection.
    if (d.m_sellength <= 0) return 0;
    const int32_t a = d.m_selstart;
    const int32_t b = d.m_selstart + d.m_sellength - 1;
    if (a < 0 || b >= d.FileInfo.WordCount) return 0;
    // Proposed for the notes as their spacing sets them: on a dispersed line,
    // where the line left-aligned would put them.
    const aWordInfo& first = d.WordInfo[static_cast<size_t>(a)];
    return ProposedArcSteps(SpacedDistance(d, a, b), FirstGapBeyondEnd(d, a, b), first.WdSize.cx,
                            static_cast<float>(first.nLogFont.lfHeight), 1);
}

void DrawEditWin::setMarkColour(plat::gdi::Dc& dc, int32_t word) {
    dc.setTextColor(colourOf(d.WordInfo.at(static_cast<size_t>(word)).cf) & 0xFFFFFF);
}

void DrawEditWin::selectMarkFont(plat::gdi::Dc& dc, int32_t word, const std::u16string& face, int32_t height,
                                 int16_t escapement) {
    MakeExtralFont(face, height, 0, escapement);
    SelectWordFont(dc, MarkLogFont);
    setMarkColour(dc, word);
}

void DrawEditWin::selectSongTiFont(plat::gdi::Dc& dc, int32_t word, float factor) {
    MarkLogFont = MakeSongTiFont(word, factor);
    SelectWordFont(dc, MarkLogFont);
    setMarkColour(dc, word);
}
