/*
 * Checks the constant tables behind the panels: the tooltip for a horizontal position, with an
 * empty text in gaps and outside the zones, the font size list, and the button list, walked once
 * to count buttons and tooltips.
 */
#include "program/panels/panel_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(PanelTables, ZoneTooltipsOfTheTopPanel) {
    const struct {
        float x;
        const char16_t* tip;
    } cases[] = {{1200, u"音长减时线"},
                 {6400, u"小节相关"},
                 {6600, u"强弱相关"},
                 {9410, u""},
                 {12510, u"其他"},
                 {14300, u""},
                 {-1, u""}};
    for (const auto& c : cases) EXPECT_EQ(TopZoneTip(c.x), c.tip) << c.x;
}

TEST(PanelTables, SizeListAndTooltips) {
    const auto sizes = FontSizeList();
    ASSERT_EQ(sizes.size(), 25u);
    EXPECT_EQ(std::u16string(sizes.back()), u"74");
    auto has = [&](std::u16string_view name) {
        return std::any_of(sizes.begin(), sizes.end(), [&](const char16_t* s) { return name == s; });
    };
    EXPECT_TRUE(has(u"小五"));
    EXPECT_FALSE(has(u"六号"));

    int count = 0, tips = 0;
    for (const ButtonSpec& spec : PanelButtons()) {
        ++count;
        // These two groups are the ones without a tooltip. They account for the difference between
        // the totals below: 70 buttons less 59 tips leaves 11.
        const bool plain = spec.group == ButtonGroup::CmdFormatYc || spec.group == ButtonGroup::CmdFormatYg;
        EXPECT_EQ(spec.tip == nullptr, plain);
        if (spec.tip) ++tips;
        if (spec.group == ButtonGroup::CmdChangExtralValue) {
            EXPECT_EQ(std::u16string(spec.tip), u"音符附加数据调整");
        }
    }
    EXPECT_EQ(count, 70);
    EXPECT_EQ(tips, 59);
}
