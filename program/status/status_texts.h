// What the main window shows of the editor's status record: the six status
// panel texts, the font panel's values and the attached-mark list items.
// Widget-free, so every case is testable without a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "program/status/mark_names.h"
#include "tools/records/LayoutRecords.h"

inline constexpr int kStatusPanels = 6;

struct StatusTexts {
    // Panels 1 to 6 (index 0 to 5); panel 5 is empty for an input state
    // without a text, which leaves the panel as it was.
    std::array<std::u16string, kStatusPanels> panels;
    // The font-name box; none for the notation font, which leaves the box.
    std::optional<std::u16string> fontName;
    std::u16string fontSize;
};

// An item of the attached-mark list and the mark slot it was made from.
struct MarkListItem {
    std::u16string text;
    int16_t slot;
};

StatusTexts StatusTextsOf(const aSendMsg& status, int32_t screenDpi);
// The progress text of panel 1 while a document is read, written or printed.
std::u16string ProgressText(int32_t percent);
inline const std::u16string kInputStateTip = u"歌词、简谱及连谱线输入模式，用户可自由切换。";
// The two listings of a character's marks: the status record's numbers slur
// starts and ends and leaves out blank names; the panel's own numbers only
// slur starts and lists every occupied slot.
enum class MarkListing { Status, Panel };
// One item per non-zero type, in slot order; slur items are numbered in slot
// order, e.g. "弧线起点2" followed by five blanks.
std::vector<MarkListItem> MarkListItems(std::span<const int16_t> types, const ExtralWordNameTable& names,
                                        MarkListing listing);
std::vector<MarkListItem> MarkListItems(const aSendMsg& status, const ExtralWordNameTable& names);
