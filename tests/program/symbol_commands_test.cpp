// The symbol and mark commands of the 通用 and 二胡 menus and of the symbol
// buttons: the message each sends to the real editor and the mark that lands
// in the document.
#include <QComboBox>
#include <QMenu>
#include <climits>
#include <cmath>

#include "button/control/Button.h"
#include "editor/document/tables.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/window.h"
#include "support/symbol_fixture.h"

namespace {

using main_form_test::DialogScript;
using symbol_test::Sent;
using symbol_test::SentLog;
using symbol_test::SymbolTest;

constexpr int32_t kWidth = INT_MIN;  // the selected span's width, rounded

// What one item or button sends and whether it shrinks the selection first.
struct Expect {
    const char16_t* array;  // nullptr: a tool button
    int index;
    uint32_t msg;
    int32_t wParam;
    int32_t lParam;
    bool collapse = false;
};

Expect ins(const char16_t* a, int i, int32_t t, int32_t w = 0, bool c = false) {
    return {a, i, EM_InstrMainAndExtralStr, w, t, c};
}
Expect att(const char16_t* a, int i, int32_t t, int32_t w, bool c = true) { return {a, i, EM_FormatSortInfo, w, t, c}; }
Expect msg(const char16_t* a, int i, uint32_t m, int32_t w, int32_t l, bool c = false) { return {a, i, m, w, l, c}; }

std::vector<Expect> menuExpectations() {
    std::vector<Expect> e = {
        ins(u"paiHao", 0, 33, 262146), ins(u"paiHao", 1, 67), ins(u"paiHao", 2, 62),
        att(u"XJX", 15, 9, -19), att(u"XJX", 17, 10, -19), att(u"XJX", 18, 11, 18), att(u"XJX", 19, 12, -19),
        att(u"XJX", 21, 13, -19), att(u"XJX", 22, 14, -19), att(u"XJX", 23, 15, 18),
        att(u"XJX", 25, 70, 65550, false), att(u"XJX", 26, 71, 65550, false),
        ins(u"XiuZiHu", 0, 16, 983040), ins(u"XiuZiHu", 1, 69), ins(u"LRKuoHao", 0, 179), ins(u"LRKuoHao", 1, 180),
        ins(u"FYC", 5, 88), ins(u"FDYF", 0, 66),
        att(u"SpeedWord", 0, 34, 65554), att(u"SpeedWord", 1, 35, 65554), att(u"SpeedWord", 2, 36, 18),
        ins(u"SpeedWord", 6, 93), att(u"YcH", 0, 1, 12),
        ins(u"DiaoHao", 0, 54), ins(u"DiaoHao", 1, 154), att(u"DiaoHao", 11, 85, 65548),
        att(u"ZhuagSeYing", 8, 8, 131084), ins(u"JqYf", 0, 65),
        att(u"HQFH", 0, 68, 65548, false), ins(u"HQFH", 1, 143),
        ins(u"FYHuhao", 0, 80), ins(u"FYHuhao", 1, 140), ins(u"FYHuhao", 2, 141),
        ins(u"HuaYng", 0, 63), ins(u"HuaYng", 1, 64), att(u"HuaYng", 3, 22, 18), att(u"HuaYng", 4, 23, 18),
        att(u"HuaYng", 6, 86, 65550), msg(u"HuaYng", 8, EM_FormatBigHuaYing, 0, 87),
        ins(u"PaYing", 0, 117, 0, true), ins(u"PaYing", 1, 118, 0, true),
        att(u"GFHuHao", 0, 94, 12), att(u"GFHuHao", 1, 95, 12), msg(u"GFHuHao", 3, EM_FormatHuXian, kWidth, 150),
        att(u"GFHuHao", 4, 123, 12), msg(u"GFHuHao", 5, EM_FormatHuXian, 4194604, 152),
        att(u"GFHuHao", 7, 96, 15), att(u"GFHuHao", 8, 97, 15), att(u"GFHuHao", 9, 126, 15),
        ins(u"GFHuHao", 11, 125, 0, true), ins(u"GFHuHao", 12, 124, 0, true),
        att(u"ZFHuhao", 6, 103, 12), att(u"ZFHuhao", 7, 104, 12), att(u"ZFHuhao", 8, 108, 12),
        att(u"ZFHuhao", 9, 107, 12), msg(u"ZFHuhao", 10, EM_FormatCombiningChar, 65548, 142, true),
        ins(u"HQHuaYing", 2, 105), ins(u"HQHuaYing", 3, 106), msg(u"HQHuaYing", 7, EM_FormatHuXian, 12, 121),
        msg(u"HQHuaYing", 8, EM_FormatHuXian, 12, 146), msg(u"HQHuaYing", 9, EM_FormatHuXian, 12, 148),
        att(u"HQHuaYing", 11, 109, 65550), att(u"HQHuaYing", 12, 110, 15),
        att(u"QTHuHao", 0, 111, 12), att(u"QTHuHao", 1, 112, 12),
    };
    const std::pair<int, int32_t> bars[] = {{0, 39}, {1, 40}, {2, 41},  {3, 42},  {4, 178}, {6, 43},
                                            {7, 44}, {8, 45}, {9, 130}, {11, 46}, {12, 47}, {13, 129}};
    for (auto [i, t] : bars) e.push_back(ins(u"XJX", i, t));
    for (int i = 0; i < 5; ++i) e.push_back(msg(u"LPX", i, EM_InstrHwStr, 0, i));
    for (int i = 0; i < 7; ++i) e.push_back(ins(u"DiaoHao", 3 + i, 55 + i));
    for (int i = 0; i < 7; ++i) e.push_back(att(u"ZhuYing", i, 133 + i, 13));
    for (int i = 0; i < 5; ++i) e.push_back(ins(u"MY_bhy", i, 49 + i));
    const std::pair<int, int32_t> dynamics[] = {{0, 24}, {1, 25}, {2, 26}, {4, 27},  {5, 28},
                                                {6, 29}, {8, 30}, {9, 31}, {10, 32}};
    for (auto [i, t] : dynamics) e.push_back(att(u"LIDUJIHAO", i, t, 12));
    const std::pair<int, int32_t> hairpins[] = {{12, 81}, {13, 83}, {14, 82}, {15, 84}};
    for (auto [i, t] : hairpins) e.push_back(att(u"LIDUJIHAO", i, t, 65546));
    const std::pair<int, int32_t> octaves[] = {{0, 76}, {1, 77}, {3, 78}, {4, 79}};
    for (auto [i, t] : octaves) e.push_back(att(u"BaBuhao", i, t, 65550));
    const std::pair<int, int32_t> ornaments[] = {{0, 2}, {1, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}};
    for (auto [i, t] : ornaments) e.push_back(att(u"ZhuagSeYing", i, t, 12));
    for (int i = 0; i < 5; ++i) e.push_back(att(u"FYHuhao", 3 + i, 17 + i, 12));
    for (int i = 0; i < 5; ++i) e.push_back(att(u"ZFHuhao", i, 98 + i, 12));
    const std::pair<int, int32_t> others[] = {{0, 113}, {1, 114}, {3, 115}, {4, 116}};
    for (auto [i, t] : others) e.push_back(att(u"OtherHuHao", i, t, 12));
    return e;
}

// Buttons 3, 5, 21 and 22 ask, or depend on the editor; they are tried below.
std::vector<Expect> buttonExpectations() {
    const char16_t* b = nullptr;
    return {ins(b, 0, 33, 262146), ins(b, 1, 39), att(b, 2, 9, -19), att(b, 4, 34, 65554), att(b, 6, 1, 12),
            msg(b, 7, EM_FormatHuXian, kWidth, 72), ins(b, 8, 66), ins(b, 9, 55), ins(b, 10, 50),
            att(b, 11, 24, 12), att(b, 12, 2, 12), ins(b, 13, 65), ins(b, 14, 177), att(b, 15, 68, 65548, false),
            ins(b, 16, 80), att(b, 17, 17, 12), ins(b, 18, 63), att(b, 19, 22, 18), ins(b, 20, 62),
            ins(b, 23, 67), ins(b, 24, 46), att(b, 25, 70, 65550, false), ins(b, 26, 88), att(b, 27, 85, 65548),
            ins(b, 28, 54), ins(b, 29, 154), ins(b, 30, 93), att(b, 31, 81, 65546), ins(b, 32, 117, 0, true),
            msg(b, 33, EM_FormatBigHuaYing, 0, 87), att(b, 34, 86, 65550), att(b, 35, 76, 65550),
            ins(b, 36, 16, 983042)};
}

std::string nameOf(const Expect& e) {
    return e.array ? QString::fromStdU16String(e.array).toStdString() + "(" + std::to_string(e.index) + ")"
                   : "MunButton(" + std::to_string(e.index) + ")";
}

}  // namespace

// Every item and button sends its message once, and its mark lands where the
// editor puts it: an attached mark on the caret character with the two
// packed values, an inserted symbol carrying the mark in its first slot.
TEST_F(SymbolTest, ItemsAndButtonsSendTheirMessageAndTheMarkLands) {
    MainForm form(u"");
    std::vector<Expect> all = menuExpectations();
    for (const Expect& e : buttonExpectations()) all.push_back(e);
    for (const Expect& e : all) {
        SCOPED_TRACE(nameOf(e));
        DialogScript script;  // any dialog but the big slide's notice fails the test
        // Two notes side by side leave the big slide no room: the editor says so.
        if (e.msg == EM_FormatBigHuaYing) script.then(plat::MsgBoxResult::IdOk);
        notes(form);
        const int32_t width = int32_t(std::nearbyint(form.VOVudi1->HuXianYPos()));
        SentLog log(form);
        if (e.array)
            form.SymbolItems.at(e.array).at(size_t(e.index))->trigger();
        else
            form.MunButton[size_t(e.index)]->events.Click();
        const int32_t wParam = e.wParam == kWidth ? width : e.wParam;
        ASSERT_EQ(log.sent, (std::vector<Sent>{{e.msg, wParam, e.lParam, {}}}));
        if (e.msg == EM_FormatSortInfo) {
            EXPECT_EQ(form.VOVudi1->SelLength(), e.collapse ? 0 : 2);
            const auto slot = mark(form, 1, e.lParam);
            ASSERT_TRUE(slot);
            EXPECT_EQ(slot->ExtralWordVal1, LoWord(wParam));
            EXPECT_EQ(slot->ExtralWordVal2, HiWord(wParam));
        } else if (e.msg == EM_InstrMainAndExtralStr) {
            const int32_t at = form.VOVudi1->SelStart() - 1;
            EXPECT_EQ(word(form, at).ExtralWordInfo[0],
                      (aExtralWordInfo{e.lParam, LoWord(wParam), HiWord(wParam), {}}));
        } else if (e.msg == EM_FormatHuXian) {
            EXPECT_EQ(mark(form, 1, e.lParam)->IndexType, e.lParam);
            EXPECT_EQ(mark(form, 2, e.lParam + 1)->IndexType, e.lParam + 1);
        }
    }
}
