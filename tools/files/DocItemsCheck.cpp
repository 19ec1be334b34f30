#include "tools/files/DocItemsCheck.h"

#include <cmath>
#include <string>
#include <utility>

#include "tools/files/DocFileError.h"
#include "tools/records/MarkTypes.h"
#include "tools/records/PaperSize.h"

namespace {

// Lengths in page pixels (spacing, raise, stack gap, font height, brace box)
// and paragraph measures in 0.1 mm stay within this, so layout and drawing
// sums stay far from overflow; real songs use a few hundred at most.
constexpr double kMaxLength = 10000;
// The largest font size in points, as word processors allow.
constexpr double kMaxPoints = 1638;
// A font height is a character height (negative, as sizes in points give it)
// no taller than the largest size at 96 DPI, so that a .JpRtf save, which
// writes the size from the height, reads back.
constexpr double kMaxFontHeightPx = kMaxPoints * 96 / 72;
// The display zoom as the mouse wheel keeps it.
constexpr double kMinScale = 0.5, kMaxScale = 2.5;

// The first paragraph attribute (left indent) and the last (spacing after).
constexpr int32_t kFirstParagraphMark = 155, kLastParagraphMark = 159;

// What a check names: a text, or a function making it, called only when the
// check fails, so checking every word formats no text.
std::string nameOf(const char* what) { return what; }
template <class MakeName>
std::string nameOf(const MakeName& what) {
    return what();
}

template <class Name>
[[noreturn]] void outOfRange(const Name& what) {
    throw DocFileError(nameOf(what) + "的值超出范围。");
}

template <class Name>
void requireIndex(int64_t index, size_t count, const Name& what) {
    if (index < 0 || static_cast<size_t>(index) >= count) throw DocFileError(nameOf(what) + "超出范围。");
}

template <class Name>
void requireBetween(double v, double lo, double hi, const Name& what) {
    if (!(v >= lo && v <= hi)) outOfRange(what);
}

template <class Name>
void requireLength(double v, const Name& what) {
    requireBetween(v, -kMaxLength, kMaxLength, what);
}

// The name of a field of word k, made when a check fails.
auto ofWord(size_t k, const char* what) {
    return [k, what] { return "第 " + std::to_string(k + 1) + " 个字符的" + what; };
}

void checkPlay(const JpDocItems& doc) {
    const aPlayInfo& play = doc.PlayInfo;
    requireBetween(play.TotalTrack, 1, MaxTrackCount, "音轨数");
    requireBetween(play.MainTrack, 1, play.TotalTrack, "主音轨");
    if (play.Track.size() < play.TotalTrack) throw DocFileError("音轨数目与数据不符。");
    requireBetween(play.JiePai, 0, 9, "拍号");
    for (const aTrackInfo& t : play.Track) requireBetween(t.Yd, 0, 14, "调号");
    requireBetween(play.XjDrumCount, 0, static_cast<double>(doc.XjDrum.size()), "鼓点数");
}

void checkWord(const JpDocItems& doc, size_t k) {
    const aWordInfo& w = doc.WordInfo[k];
    requireIndex(w.nLogFont.FontTblIndex, doc.FontTbl.size(), ofWord(k, "字体索引"));
    requireIndex(w.cf, doc.ColorTbl.size(), ofWord(k, "颜色索引"));
    requireIndex(w.cb, doc.ColorTbl.size(), ofWord(k, "背景颜色索引"));
    checkWordValues(w, k);
}

void checkBrace(const JpDocItems& doc, const aHwWordInfo& h) {
    requireIndex(h.cf, doc.ColorTbl.size(), "括线的颜色索引");
    checkBraceValues(h);
}

}  // namespace

namespace {

// The paper's width and height in 0.1 mm, as margins are kept.
std::pair<int64_t, int64_t> paperTenths(const AboutPageInfo& page) {
    const PaperMm paper = paperOf(page, page.PaperType);
    return {int64_t{paper.width} * 10, int64_t{paper.height} * 10};
}

// Layout mirrors the left and top margins, so a pair leaves room to write
// when the first margin and the larger of the two are less than the paper.
bool pairFits(int32_t first, int32_t second, int64_t extent) {
    return int64_t{first} + std::max(first, second) < extent;
}

// Shrinks a pair in proportion until it takes half the paper at most.
bool fitPair(int32_t& first, int32_t& second, int64_t extent) {
    if (first < 0 || second < 0 || pairFits(first, second, extent)) return false;
    const int64_t half = extent / 2, taken = int64_t{first} + std::max(first, second);
    first = static_cast<int32_t>(first * half / taken);
    second = static_cast<int32_t>(second * half / taken);
    return true;
}

}  // namespace

void checkPageInfo(const AboutPageInfo& page) {
    requireBetween(page.PageSize.cx, 1, kMaxPaperMm, "纸张宽度");
    requireBetween(page.PageSize.cy, 1, kMaxPaperMm, "纸张高度");
    requireBetween(page.nScale, kMinScale, kMaxScale, "显示比例");
    const RECT& m = page.PageMarginRect;
    const auto [width, height] = paperTenths(page);
    if (m.Left < 0 || m.Right < 0 || !pairFits(m.Left, m.Right, width)) outOfRange("左右页边距");
    if (m.Top < 0 || m.Bottom < 0 || !pairFits(m.Top, m.Bottom, height)) outOfRange("上下页边距");
}

void checkSavedPageInfo(const AboutPageInfo& page) {
    checkPageInfo(page);
    AboutPageInfo upright = page;
    upright.PageFX = 0;
    checkPageInfo(upright);
}

bool fitMargins(AboutPageInfo& page) {
    if (!(page.PageSize.cx >= 1 && page.PageSize.cx <= kMaxPaperMm && page.PageSize.cy >= 1 &&
          page.PageSize.cy <= kMaxPaperMm))
        return false;
    RECT& m = page.PageMarginRect;
    const auto [width, height] = paperTenths(page);
    const bool across = fitPair(m.Left, m.Right, width);
    const bool down = fitPair(m.Top, m.Bottom, height);
    return across || down;
}

void checkWordValues(const aWordInfo& w, size_t k) {
    requireBetween(w.IsJpGcCtl, 0, KindPartEnd, ofWord(k, "字符类型"));
    // .JpRtf writes a paragraph mark as "\\par", which stands for its one code.
    if (w.IsJpGcCtl == KindPartEnd)
        requireBetween(w.WdAsc, PartEndCode, PartEndCode, ofWord(k, "段落标记代码"));
    requireBetween(w.Yc, 0, 3, ofWord(k, "时值"));
    requireBetween(w.YG, 0, 6, ofWord(k, "音高"));
    requireBetween(w.SelSize, 0, kMaxPoints, ofWord(k, "字号"));
    requireBetween(w.nLogFont.lfHeight, -kMaxFontHeightPx, 0, ofWord(k, "字高"));
    requireLength(w.nLogFont.lfWidth, ofWord(k, "字宽"));
    requireLength(w.WdSpace, ofWord(k, "字间距"));
    requireLength(w.UpSpace, ofWord(k, "升降"));
    requireLength(w.ShuPai.Space, ofWord(k, "叠排间距"));
    for (const aExtralWordInfo& m : w.ExtralWordInfo) {
        requireBetween(m.IndexType, 0, MaxMarkType, ofWord(k, "附加符号类型"));
        if (m.IndexType >= kFirstParagraphMark && m.IndexType <= kLastParagraphMark)
            requireLength(m.ExtralWordVal1, ofWord(k, "段落格式"));
    }
}

void checkBraceValues(const aHwWordInfo& h) {
    requireBetween(h.iPage, 0, INT32_MAX, "括线页码");
    for (float v : {h.X, h.Y, h.Width, h.Height}) requireLength(v, "括线位置");
}

void checkDocTables(const JpDocItems& doc) {
    if (doc.FontTbl.empty()) throw DocFileError("文档没有字体表。");
    if (doc.ColorTbl.empty()) throw DocFileError("文档没有颜色表。");
    requireIndex(doc.FileInfo.BaseFontTblIndex, doc.FontTbl.size(), "简谱字体的索引");
    requireIndex(doc.FileInfo.m_cb, doc.ColorTbl.size(), "页面颜色的索引");
}

void checkDocItems(const JpDocItems& doc) {
    checkDocTables(doc);
    const AboutFileInfo& file = doc.FileInfo;
    if (file.WordCount < 1 || static_cast<size_t>(file.WordCount) > doc.WordInfo.size())
        throw DocFileError("字符数目不正确。");
    // Every paragraph, the last one included, ends with a paragraph mark.
    if (doc.WordInfo[static_cast<size_t>(file.WordCount) - 1].IsJpGcCtl != KindPartEnd)
        throw DocFileError("文档的最后一个字符不是段落标记。");
    for (size_t k = 0; k < static_cast<size_t>(file.WordCount); ++k) checkWord(doc, k);
    if (file.HwWordCount < 0 || static_cast<size_t>(file.HwWordCount) > doc.HwWordInfo.size())
        throw DocFileError("括线数目不正确。");
    for (const aHwWordInfo& h : doc.HwWordInfo) checkBrace(doc, h);
    checkPageInfo(doc.PageInfo);
    checkPlay(doc);
}
