// The alignment source lines on the page: the dotted frame round each, the
// check that forgets one edited in place, and the checks, with their messages,
// before the caret's line is aligned to one.
#include <string_view>
#include <vector>

#include "editor/document/document_state.h"
#include "editor/render/draw_edit_win.h"
#include "platform/dialogs/dialogs.h"
#include "platform/numeric/numeric.h"

// What tells the lyric source from the bar source.
struct AlignSourceKind {
    int32_t ControlVars::*line;
    std::vector<float> ControlVars::*columns;
    plat::gdi::Rect DrawEditWin::*frame;
    int32_t alignment;  // of the paragraphs aligned to it
    // The refusals after a stacked word's: no source line, the source line is
    // the caret's, the caret's paragraph is not aligned to this source.
    std::u16string_view noSource;
    std::u16string_view sameLine;
    std::u16string_view notAligned;
};

namespace {

constexpr std::u16string_view StackedWord = u"竖排不可设定。";

const AlignSourceKind LyricSource{&ControlVars::CpAlignSourceLine,
                                  &ControlVars::LyricAlignCols,
                                  &DrawEditWin::CpAlignFrameRect,
                                  AlignmentCpDq,
                                  u"先使用菜单，设定词谱对齐源行(即简谱行)。",
                                  u"词谱对齐源行与目标行相同。",
                                  u"设置当前行为词谱对齐属性。"};
const AlignSourceKind BarSource{&ControlVars::XjAlignSourceLine,   &ControlVars::BarAlignCols,
                                &DrawEditWin::XjAlignFrameRect,    AlignmentxjDq,
                                u"先使用菜单，设定小节对齐源行。", u"小节对齐源行与目标行相同。",
                                u"设置当前行为小节对齐属性。"};

}  // namespace

void DrawEditWin::ClearCpAlignSource() { clearSource(LyricSource); }
void DrawEditWin::ClearXjAlignSource() { clearSource(BarSource); }

void DrawEditWin::clearSource(const AlignSourceKind& kind) {
    d.*kind.line = -1;
    (d.*kind.columns).clear();
    this->*kind.frame = {};
}

void DrawEditWin::DrawCpAlignSourceFrame(plat::gdi::Dc& dc, int32_t line) {
    drawSourceFrame(dc, line, CpAlignFrameRect);
}

void DrawEditWin::DrawXjAlignSourceFrame(plat::gdi::Dc& dc, int32_t line) {
    drawSourceFrame(dc, line, XjAlignFrameRect);
}

// From the first word's top to 4 pixels below the line, the first word's left
// to the last word's right; the line's own box is not zoomed.
void DrawEditWin::drawSourceFrame(plat::gdi::Dc& dc, int32_t line, plat::gdi::Rect& frame) {
    const aLineInfo& l = d.LineList.at(static_cast<size_t>(line));
    const aWordInfo& first = d.WordInfo.at(static_cast<size_t>(l.Start));
    const aWordInfo& last = d.WordInfo.at(static_cast<size_t>(l.Start + l.Length - 1));
    frame = {plat::toInt32(first.Left), plat::toInt32(first.Top), plat::toInt32(last.Left + last.WdSize.cx),
             plat::toInt32(static_cast<double>(l.Bottom) * d.PageInfo.nScale + 4)};
    dc.drawFocusRect(frame);
}

void DrawEditWin::CheckCpAlignSource() { checkSource(LyricSource); }
void DrawEditWin::CheckXjAlignSource() { checkSource(BarSource); }

void DrawEditWin::CheckAlignSources() {
    CheckCpAlignSource();
    CheckXjAlignSource();
}

void DrawEditWin::checkSource(const AlignSourceKind& kind) {
    const int32_t source = d.*kind.line;
    if (source < 0) return;
    // A source beyond the lines is no longer usable at all, wherever the caret is.
    if (source < d.LineCount) {
        if (d.CurrentLine < 0 || d.CurrentLine >= d.LineCount) return;
        const aLineInfo& s = d.LineList[static_cast<size_t>(source)];
        const aLineInfo& c = d.LineList[static_cast<size_t>(d.CurrentLine)];
        const auto onCaretLine = [&c](int32_t w) { return w >= c.Start && w <= c.Start + c.Length - 1; };
        if (!onCaretLine(s.Start) && !onCaretLine(s.Start + s.Length - 1)) return;
    }
    clearSource(kind);
    RefreshEdit(d.m_selstart, d.m_sellength, MainRefresh);
}

bool DrawEditWin::CheckSetCpAlign(int32_t alignment) { return checkSet(LyricSource, alignment); }
bool DrawEditWin::CheckSetXjAlign(int32_t alignment) { return checkSet(BarSource, alignment); }

bool DrawEditWin::checkSet(const AlignSourceKind& kind, int32_t alignment) {
    const int32_t source = d.*kind.line;
    std::u16string_view refusal;
    if (CurWordIsShuPai())
        refusal = StackedWord;
    else if (source == -1)
        refusal = kind.noSource;
    else if (alignment != kind.alignment)
        refusal = kind.notAligned;
    else if (source == d.CurrentLine)
        refusal = kind.sameLine;
    else
        return true;
    plat::msgBox(std::u16string(refusal), plat::MbOk | plat::MbIconInformation);
    return false;
}

bool DrawEditWin::CurWordIsShuPai() const {
    const int16_t n = d.WordInfo.at(static_cast<size_t>(d.m_selstart)).ShuPai.Number;
    return n != 0 && n != 1 && n != -1;
}
