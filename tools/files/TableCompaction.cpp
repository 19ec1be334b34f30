/*
 * Picks the fonts and colours a document still needs, copies them into new tables and maps each
 * old index to its new one. The constructor does all the work in a fixed order: it checks the
 * counts and indexes, marks what is used, copies the kept entries, then matches the old tables
 * against them. Because each index is checked before it is used, the marking and copying steps can
 * index the tables directly.
 */
#include "tools/files/TableCompaction.h"

#include <QString>

#include "tools/files/DocFileError.h"

namespace {

bool inTable(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

void requireIndex(int index, size_t count, const char* what) {
    if (!inTable(index, count)) throw DocFileError(std::string("无法保存文档：") + what + "超出范围。");
}

// For each old entry, the first kept entry it matches, else 0.
template <class Entry, class Same>
std::vector<int16_t> remap(const std::vector<Entry>& old, const std::vector<Entry>& kept, Same same) {
    // An entry without a match stays 0, so its old index turns into that of the first kept entry.
    std::vector<int16_t> map(old.size(), 0);
    for (size_t i = 0; i < old.size(); ++i)
        for (size_t j = 0; j < kept.size(); ++j)
            if (same(old[i], kept[j])) {
                map[i] = static_cast<int16_t>(j);
                break;
            }
    return map;
}

}  // namespace

bool sameFontName(std::u16string_view a, std::u16string_view b) {
    return QString::fromUtf16(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf16(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
}

CompactedTables::CompactedTables(const JpDocItems& doc) {
    const auto& fonts = doc.FontTbl;
    const auto& colors = doc.ColorTbl;
    const auto& file = doc.FileInfo;
    // The counts, not the vector sizes, say how much is in use: entries past them are neither
    // checked nor marked.
    if (file.WordCount < 0 || static_cast<size_t>(file.WordCount) > doc.WordInfo.size() ||
        file.HwWordCount < 0 || static_cast<size_t>(file.HwWordCount) > doc.HwWordInfo.size())
        throw DocFileError("无法保存文档：字符或括线的数目与数据不符。");
    requireIndex(file.BaseFontTblIndex, fonts.size(), "简谱字体的索引");
    requireIndex(file.m_cb, colors.size(), "页面颜色的索引");

    std::vector<bool> fontUsed(fonts.size(), false);
    std::vector<bool> colorUsed(colors.size(), false);
    colorUsed[static_cast<size_t>(file.m_cb)] = true;
    for (int32_t i = 0; i < file.WordCount; ++i) {
        const aWordInfo& w = doc.WordInfo[static_cast<size_t>(i)];
        requireIndex(w.nLogFont.FontTblIndex, fonts.size(), "字符的字体索引");
        requireIndex(w.cf, colors.size(), "字符的颜色索引");
        requireIndex(w.cb, colors.size(), "字符的背景颜色索引");
        fontUsed[static_cast<size_t>(w.nLogFont.FontTblIndex)] = true;
        colorUsed[static_cast<size_t>(w.cf)] = true;
        colorUsed[static_cast<size_t>(w.cb)] = true;
    }
    for (int32_t i = 0; i < file.HwWordCount; ++i) {
        const aHwWordInfo& hw = doc.HwWordInfo[static_cast<size_t>(i)];
        requireIndex(hw.cf, colors.size(), "括线的颜色索引");
        colorUsed[static_cast<size_t>(hw.cf)] = true;
    }

    const std::u16string& baseName = fonts[static_cast<size_t>(file.BaseFontTblIndex)].FontName;
    for (size_t i = 0; i < fonts.size(); ++i) {
        const std::u16string& name = fonts[i].FontName;
        // The notation font and 宋体 stay even when no character uses them. Other names match a used
        // one in any letter case: with Arial at 1, ARIAL at 3 and only 3 used, both stay, and both
        // old indexes map to the first.
        bool used = name == baseName || name == u"宋体";
        for (size_t j = 0; j < fonts.size() && !used; ++j)
            used = fontUsed[j] && sameFontName(fonts[j].FontName, name);
        if (!used) continue;
        aFontTbl kept = fonts[i];
        kept.fcharset = name == baseName ? SymbolCharset : Gb2312Charset;
        fonts_.push_back(kept);
    }
    // Colours are kept by index, so an unused duplicate of a used colour is dropped but still maps
    // to it by value.
    for (size_t i = 0; i < colors.size(); ++i)
        if (colorUsed[i]) colors_.push_back(colors[i]);

    fontMap_ = remap(fonts, fonts_, [](const aFontTbl& a, const aFontTbl& b) {
        return sameFontName(a.FontName, b.FontName);
    });
    colorMap_ = remap(colors, colors_, [](JpColor a, JpColor b) { return a == b; });
}
