/*
 * Holds the panels' buttons, the font sizes and the tooltip zones as constant arrays. Buttons and
 * sizes go out as spans over the arrays themselves, so nothing is copied and the entries stay
 * valid for the whole run. The zones are reached only through TopZoneTip, which searches them for
 * a pointer position. Top-panel buttons and zones share one twips scale but neither is derived
 * from the other, so moving a button may call for moving a zone's bounds as well.
 */
#include "program/panels/panel_tables.h"

#include <array>

namespace {

// Group and index together name a button; the row's position does not, as the MunButton rows begin
// with 14, 28 and 0. Their indices cover 0 to 36 without a gap or repeat. The icon is given
// separately because it does not follow from the index: 24 goes with icon 25, but 22 with 24 and
// 23 with 22. Neighbours in a block touch: left 240 plus width 360 ends at 600, where the next
// begins, and top 240 plus height 480 ends at 720, the second row. A changed size therefore means
// moving the neighbours too.
constexpr ButtonSpec kButtons[] = {
    {ButtonGroup::CmdFormatYc, 0, PanelId::Top, 3, 1, 240, 240, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYc, 1, PanelId::Top, 3, 2, 600, 240, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYc, 2, PanelId::Top, 3, 3, 240, 720, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYc, 3, PanelId::Top, 3, 4, 600, 720, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYg, 0, PanelId::Top, 4, 1, 1440, 240, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYg, 1, PanelId::Top, 4, 2, 1800, 240, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYg, 2, PanelId::Top, 4, 3, 2160, 240, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYg, 3, PanelId::Top, 4, 4, 2520, 240, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYg, 4, PanelId::Top, 4, 5, 1440, 720, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYg, 5, PanelId::Top, 4, 6, 1800, 720, 360, 480, nullptr},
    {ButtonGroup::CmdFormatYg, 6, PanelId::Top, 4, 7, 2160, 720, 360, 480, nullptr},
    {ButtonGroup::MunButton, 14, PanelId::Top, 14, 15, 4320, 240, 360, 480, u"演唱开始标志"},
    {ButtonGroup::MunButton, 28, PanelId::Top, 14, 29, 3240, 240, 360, 480, u"调号设置"},
    {ButtonGroup::MunButton, 0, PanelId::Top, 14, 1, 3960, 240, 360, 480, u"节拍号"},
    {ButtonGroup::MunButton, 29, PanelId::Top, 14, 30, 3600, 240, 360, 480, u"等于号"},
    {ButtonGroup::MunButton, 30, PanelId::Top, 14, 31, 3240, 720, 360, 480, u"音速设置"},
    {ButtonGroup::MunButton, 10, PanelId::Top, 14, 11, 3600, 720, 360, 480, u"变音号（降号）"},
    {ButtonGroup::MunButton, 9, PanelId::Top, 14, 10, 3960, 720, 360, 480, u"音调（C调）"},
    {ButtonGroup::MunButton, 20, PanelId::Top, 14, 21, 5000, 240, 360, 480, u"自由拍号"},
    {ButtonGroup::MunButton, 1, PanelId::Top, 14, 2, 5360, 240, 360, 480, u"小节线相关"},
    {ButtonGroup::MunButton, 36, PanelId::Top, 14, 41, 5720, 240, 360, 480, u"小节休止符"},
    {ButtonGroup::MunButton, 24, PanelId::Top, 14, 25, 6080, 240, 360, 480, u"小节反复号（一小节反复号）"},
    {ButtonGroup::MunButton, 3, PanelId::Top, 14, 4, 5000, 720, 360, 480, u"跳房子"},
    {ButtonGroup::MunButton, 2, PanelId::Top, 14, 3, 5360, 720, 360, 480, u"跳转记号（D.C.记号）"},
    {ButtonGroup::MunButton, 25, PanelId::Top, 14, 26, 5720, 720, 360, 480, u"无定次反复(左侧)"},
    {ButtonGroup::MunButton, 27, PanelId::Top, 14, 28, 6840, 240, 360, 480, u"段落间音调变换（转1=C）"},
    {ButtonGroup::MunButton, 31, PanelId::Top, 14, 42, 7200, 240, 360, 480, u"力度渐变号（渐强号）"},
    {ButtonGroup::MunButton, 11, PanelId::Top, 14, 12, 6840, 720, 360, 480, u"力度记号（很弱）"},
    {ButtonGroup::MunButton, 35, PanelId::Top, 14, 40, 7200, 720, 360, 480, u"八度号（高八度号）"},
    {ButtonGroup::MunButton, 26, PanelId::Top, 14, 27, 8140, 240, 360, 480, u"增时线"},
    {ButtonGroup::MunButton, 8, PanelId::Top, 14, 9, 8500, 240, 360, 480, u"附点音符"},
    {ButtonGroup::MunButton, 5, PanelId::Top, 14, 6, 8860, 240, 360, 480, u"段落间速度变换"},
    {ButtonGroup::MunButton, 4, PanelId::Top, 14, 5, 8140, 720, 360, 480, u"速度变化号（渐慢号）"},
    {ButtonGroup::MunButton, 6, PanelId::Top, 14, 7, 8500, 720, 360, 480, u"延长号"},
    {ButtonGroup::MunButton, 13, PanelId::Top, 14, 14, 9720, 240, 360, 480, u"节奏音符"},
    {ButtonGroup::MunButton, 15, PanelId::Top, 14, 16, 10080, 240, 360, 480, u"换气符号"},
    {ButtonGroup::MunButton, 34, PanelId::Top, 14, 37, 10800, 240, 360, 480, u"并重滑音"},
    {ButtonGroup::MunButton, 17, PanelId::Top, 14, 18, 10440, 240, 360, 480, u"断音/顿音"},
    {ButtonGroup::MunButton, 33, PanelId::Top, 14, 38, 11160, 240, 360, 480, u"大滑音"},
    {ButtonGroup::MunButton, 23, PanelId::Top, 14, 22, 11520, 240, 360, 480, u"加号"},
    {ButtonGroup::MunButton, 12, PanelId::Top, 14, 13, 9720, 720, 360, 480, u"装饰音（顺回音）"},
    {ButtonGroup::MunButton, 22, PanelId::Top, 14, 24, 10080, 720, 360, 480, u"装饰音（倚音）"},
    {ButtonGroup::MunButton, 16, PanelId::Top, 14, 17, 10440, 720, 360, 480, u"发音方式符号(震音)"},
    {ButtonGroup::MunButton, 18, PanelId::Top, 14, 19, 10800, 720, 360, 480, u"滑音"},
    {ButtonGroup::MunButton, 19, PanelId::Top, 14, 20, 11160, 720, 360, 480, u"回滑音（上回滑音）"},
    {ButtonGroup::MunButton, 32, PanelId::Top, 14, 39, 11520, 720, 360, 480, u"琶音（顺琶音）"},
    {ButtonGroup::MunButton, 7, PanelId::Top, 14, 8, 11880, 240, 360, 480, u"弧线"},
    {ButtonGroup::MunButton, 21, PanelId::Top, 14, 43, 11880, 720, 360, 480, u"三连音"},
    {ButtonGroup::CmdFoamatDq, 0, PanelId::Top, 5, 1, 12840, 240, 360, 480, u"左对齐"},
    {ButtonGroup::CmdFoamatDq, 1, PanelId::Top, 5, 2, 13200, 240, 360, 480, u"居中对齐"},
    {ButtonGroup::CmdFoamatDq, 2, PanelId::Top, 5, 3, 12840, 720, 360, 480,
     u"分散对齐。常用于简谱行，实行两端对齐"},
    {ButtonGroup::CmdFoamatDq, 3, PanelId::Top, 5, 4, 13560, 240, 360, 480, u"右对齐"},
    {ButtonGroup::CmdFoamatDq, 4, PanelId::Top, 5, 5, 13200, 720, 360, 480, u"词谱对齐（使用Ctrl+Tab）"},
    {ButtonGroup::CmdFoamatDq, 5, PanelId::Top, 5, 6, 13560, 720, 360, 480, u"小节对齐（使用Ctrl+Tab）"},
    {ButtonGroup::CmdFont, 0, PanelId::Font, 8, 1, 60, 2400, 300, 480, u"粗体"},
    {ButtonGroup::CmdFont, 1, PanelId::Font, 8, 2, 360, 2400, 300, 480, u"斜体"},
    {ButtonGroup::CmdFont, 2, PanelId::Font, 8, 3, 660, 2400, 300, 480, u"下划线(简谱无效)"},
    {ButtonGroup::CmdFont, 3, PanelId::Font, 8, 4, 960, 2400, 300, 480, u"删除线(简谱无效)"},
    {ButtonGroup::CmdBkColor, 0, PanelId::Font, 9, 1, 1380, 2400, 300, 480, u"字符背景颜色"},
    {ButtonGroup::CmdFrColor, 0, PanelId::Font, 10, 1, 1680, 2400, 300, 480, u"字符颜色"},
    {ButtonGroup::CmdChangExtralValue, 0, PanelId::Mark, 6, 1, 148, 1080, 360, 480, u"音符附加数据调整"},
    {ButtonGroup::CmdChangExtralValue, 1, PanelId::Mark, 6, 2, 148, 1560, 360, 480, u"音符附加数据调整"},
    {ButtonGroup::CmdChangExtralValue, 2, PanelId::Mark, 6, 3, 508, 1080, 360, 480, u"音符附加数据调整"},
    {ButtonGroup::CmdChangExtralValue, 3, PanelId::Mark, 6, 4, 508, 1560, 360, 480, u"音符附加数据调整"},
    {ButtonGroup::CmdChangExtralValue, 4, PanelId::Mark, 6, 5, 868, 1080, 360, 480, u"音符附加数据调整"},
    {ButtonGroup::CmdChangExtralValue, 5, PanelId::Mark, 6, 6, 868, 1560, 360, 480, u"音符附加数据调整"},
    {ButtonGroup::CmdDelExtralWd, 0, PanelId::Mark, 6, 7, 1500, 1080, 360, 480, u"删除"},
    {ButtonGroup::CmdAboutModifie, 0, PanelId::Mark, 6, 8, 1500, 1560, 360, 480, u"提示信息设置与修改"},
    {ButtonGroup::CmdInfo, 0, PanelId::Mark, 7, 1, 1455, 4680, 360, 360, u"保存修改"},
    {ButtonGroup::CmdInfo, 1, PanelId::Mark, 7, 2, 1080, 4680, 360, 360,
     u"指向特定格式音符，显示或关闭说明信息"},
};

// The named Chinese sizes run from the largest down, then the numbers from the smallest up, so the
// list as a whole is not sorted and a position says nothing about the size. Each entry is text,
// and the names cannot be parsed as numbers.
constexpr const char16_t* kFontSizes[] = {u"初号", u"小初", u"一号", u"小一", u"二号", u"小二", u"三号",
                                          u"小三", u"四号", u"小四", u"五号", u"小五", u"9",    u"10",
                                          u"11",   u"12",   u"14",   u"16",   u"18",   u"20",   u"24",
                                          u"28",   u"36",   u"48",   u"74"};

struct Zone {
    // Twips from the panel's left edge. The bounds are whole numbers small enough for a float to
    // hold exactly, so a pointer right on one compares as equal.
    float from, to;
    const char16_t* tip;
};

// Tried in order, bounds included; the first that holds wins.
constexpr Zone kZones[] = {{0, 1200, u"音长减时线"},        {1200, 3060, u"音高"},
                           {3060, 4560, u"简谱文件头相关"}, {4560, 6500, u"小节相关"},
                           {6300, 7765, u"强弱相关"},       {7765, 9400, u"速度相关"},
                           {9420, 12510, u"其他"},          {12510, 14220, u"对齐方式"}};

}  // namespace

// The CmdFormatYc and CmdFormatYg entries have a null tip, so check `tip` before making a string
// from it.
std::span<const ButtonSpec> PanelButtons() { return kButtons; }

// Decides by group alone, so it holds for each index in the group. These three groups make up
// eight buttons of the mark panel; CmdInfo, on the same panel, is not among them and starts
// enabled.
bool StartsDisabled(ButtonGroup group) {
    return group == ButtonGroup::CmdChangExtralValue || group == ButtonGroup::CmdDelExtralWd ||
           group == ButtonGroup::CmdAboutModifie;
}

std::span<const char16_t* const> FontSizeList() { return kFontSizes; }

// Where zones meet or overlap, the earlier one answers: 1200 belongs to the first zone, and 6400,
// inside both the fourth and the fifth, gets the fourth's tip, so the fifth takes effect only
// above 6500. Reordering the zones would change these results.
std::u16string TopZoneTip(float X) {
    for (const Zone& zone : kZones)
        if (X >= zone.from && X <= zone.to) return zone.tip;
    // Reached left of 0, right of 14220 and between 9400 and 9420, where no zone lies.
    return {};
}
