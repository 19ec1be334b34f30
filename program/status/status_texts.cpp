/*
 * Builds the status bar texts and the list of marks from a message describing the current
 * selection. StatusTextsOf decides once whether the font size goes by its name, and both the size
 * box text and the second panel follow that decision. MarkListItems numbers slurs as it goes and
 * gives each item its slot, so equal texts still lead to different marks.
 */
#include "program/status/status_texts.h"

#include <QString>
#include <cmath>

#include "platform/numeric/numeric.h"
#include "program/status/conversions.h"

namespace {

std::u16string num(int64_t value) { return QString::number(value).toStdU16String(); }

std::u16string inputStateText(InputState state) {
    switch (state) {
        case JpState:
            return u"   简谱输入模式   ";
        case GcState:
            return u"   歌词输入模式   ";
        case LpxState:
            return u"   连谱线输入模式   ";
        default:
            return {};
    }
}

// A size halfway between whole points is named only by a name of its own
// (五号 10.5); 13.5 is no 四号. Other sizes go by their whole points, as a new
// document's 16.2 shows 三号.
bool halfPoint(float size) { return std::abs(size - std::trunc(size)) == 0.5f; }

// An empty text counts as blank too, so a type without a name is covered.
bool isBlank(const std::u16string& text) { return text.find_first_not_of(u' ') == std::u16string::npos; }

}  // namespace

std::u16string ProgressText(int32_t percent) { return u"进度 " + num(percent) + u"%"; }

StatusTexts StatusTextsOf(const aSendMsg& s, int32_t screenDpi) {
    StatusTexts out;
    // The cast must come before the division: in integers, 96 / 254 is 0.
    const double spacing = double(screenDpi) / 254 * s.ShowWordSpace;
    out.panels[0] = u"  位置：" + num(s.SelStart) + u"  当前行：" + num(s.CurrentLine) + u"  选中：" +
                    num(s.SelLength) + u"  ";
    // The size as the size box shows it: a name's whole points, or the number.
    const float size = s.StdFont.Size;
    out.fontSize = FontSizeToName(size);
    // Converting the name back shows whether rounding chose it: 15.5 finds 三号, which is 16, so the
    // number is shown instead. 10.5 comes back unchanged and keeps 五号.
    const bool named = !out.fontSize.empty() && (!halfPoint(size) || FontNameToSize(out.fontSize) == size);
    if (!named) out.fontSize = ShortestText(size);
    out.panels[1] = u"  字号：" + (named ? num(int64_t(plat::roundEven(size))) : out.fontSize) + u"  字距：" +
                    QString::number(spacing, 'f', 1).toStdU16String() + u" 毫米";
    out.panels[2] = u"  行距：" + num(s.PartLineSpace) + u"  ";
    out.panels[3] = u"  总页：" + num(s.PageCount) + u"  ";
    out.panels[4] = inputStateText(s.cInputState);
    out.panels[5] = u" 缩放：" + ShortestText(s.Pro);
    // For this one font, in any letter case, fontName keeps its default.
    if (QString::fromStdU16String(s.StdFont.Name).compare(QStringLiteral("Sorvanum"), Qt::CaseInsensitive) !=
        0)
        out.fontName = s.StdFont.Name;
    return out;
}

std::vector<MarkListItem> MarkListItems(std::span<const int16_t> types, const ExtralWordNameTable& names,
                                        MarkListing listing) {
    // With a one-digit number, the four-character name and five blanks make ten characters, the
    // width of a table entry.
    static const std::u16string kSlurStart = u"弧线起点", kSlurEnd = u"弧线落点", kGap = u"     ";
    const bool status = listing == MarkListing::Status;
    std::vector<MarkListItem> items;
    int starts = 0, ends = 0;
    // The slot also counts the zero entries skipped below, so it stays an index into types. The
    // list must fit the int16_t range.
    for (int16_t slot = 0; slot < int16_t(types.size()); ++slot) {
        const int16_t type = types[size_t(slot)];
        if (type == 0) continue;
        const std::u16string name = MarkName(names, type);
        // Stored names are padded, so the slur name is searched for, not compared. Start, end,
        // start gives 弧线起点1, 弧线落点1, 弧线起点2. Outside the status listing, ends keep their plain name
        // and blank names stay listed.
        if (name.find(kSlurStart) != std::u16string::npos)
            items.push_back({kSlurStart + num(++starts) + kGap, slot});
        else if (status && name.find(kSlurEnd) != std::u16string::npos)
            items.push_back({kSlurEnd + num(++ends) + kGap, slot});
        else if (!status || !isBlank(name))
            items.push_back({name, slot});
    }
    return items;
}

std::vector<MarkListItem> MarkListItems(const aSendMsg& s, const ExtralWordNameTable& names) {
    return MarkListItems(s.SelIndexType, names, MarkListing::Status);
}
