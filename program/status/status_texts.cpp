#include "program/status/status_texts.h"

#include <QString>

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

bool isBlank(const std::u16string& text) { return text.find_first_not_of(u' ') == std::u16string::npos; }

}  // namespace

std::u16string ProgressText(int32_t percent) { return u"进度 " + num(percent) + u"%"; }

StatusTexts StatusTextsOf(const aSendMsg& s, int32_t screenDpi) {
    StatusTexts out;
    const double spacing = double(screenDpi) / 254 * s.ShowWordSpace;
    out.panels[0] = u"  位置：" + num(s.SelStart) + u"  当前行：" + num(s.CurrentLine) + u"  选中：" +
                    num(s.SelLength) + u"  ";
    // The size as the letters have it, fractions kept, as the size box shows it.
    out.panels[1] = u"  字号：" + ShortestText(s.StdFont.Size) + u"  字距：" +
                    QString::number(spacing, 'f', 1).toStdU16String() + u" 毫米";
    out.panels[2] = u"  行距：" + num(s.PartLineSpace) + u"  ";
    out.panels[3] = u"  总页：" + num(s.PageCount) + u"  ";
    out.panels[4] = inputStateText(s.cInputState);
    out.panels[5] = u" 缩放：" + ShortestText(s.Pro);
    if (QString::fromStdU16String(s.StdFont.Name).compare(QStringLiteral("Sorvanum"), Qt::CaseInsensitive) !=
        0)
        out.fontName = s.StdFont.Name;
    // A size's name only for the size it names: 13.5 is no 四号.
    out.fontSize = FontSizeToName(s.StdFont.Size);
    if (out.fontSize.empty() || FontNameToSize(out.fontSize) != s.StdFont.Size)
        out.fontSize = ShortestText(s.StdFont.Size);
    return out;
}

std::vector<MarkListItem> MarkListItems(std::span<const int16_t> types, const ExtralWordNameTable& names,
                                        MarkListing listing) {
    static const std::u16string kSlurStart = u"弧线起点", kSlurEnd = u"弧线落点", kGap = u"     ";
    const bool status = listing == MarkListing::Status;
    std::vector<MarkListItem> items;
    int starts = 0, ends = 0;
    for (int16_t slot = 0; slot < int16_t(types.size()); ++slot) {
        const int16_t type = types[size_t(slot)];
        if (type == 0) continue;
        const std::u16string name = MarkName(names, type);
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
