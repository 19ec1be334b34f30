// The symbol and mark commands of the 通用 and 二胡 menus and of the symbol
// buttons: the message each sends to the real editor and the mark that lands
// in the document.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <climits>
#include <cmath>

#include "button/control/Button.h"
#include "editor/document/tables.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/window.h"
#include "support/same_pixels.h"
#include "support/symbol_fixture.h"

namespace {

using main_form_test::DialogScript;
using symbol_test::Sent;
using symbol_test::SentLog;
using symbol_test::SymbolTest;

// A marker in the expectation tables, not a value that is sent. The test replaces it with the
// width read from the editor just before the command runs, since that width is not known when the
// tables are built.
constexpr int32_t kWidth = INT_MIN;  // the selected span's width, rounded

// What one item or button sends and whether it shrinks the selection first.
struct Expect {
    const char16_t* array;  // nullptr: a tool button
    // The position in the named array of SymbolItems, or in MunButton when there is no array.
    int index;
    uint32_t msg;
    // For marks, two 16-bit values packed in one: 65554 is 1 * 65536 + 18, so low 18 and high 1. A
    // negative number packs two negative ones: -19 has low -19 and high -1.
    int32_t wParam;
    // Mostly the mark's type; for EM_InstrHwStr it is the index of the item.
    int32_t lParam;
    // The loop below checks this only for EM_FormatSortInfo, where the selection must end with
    // length 0 if it is set and keep its length of 2 if not.
    bool collapse = false;
};

// For a symbol inserted as a character of its own. Most carry no values, so wParam defaults to 0.
Expect ins(const char16_t* a, int i, int32_t t, int32_t w = 0, bool c = false) {
    return {a, i, EM_InstrMainAndExtralStr, w, t, c};
}
// For a mark attached to an existing character. Unlike in the other two helpers, collapse defaults
// to true, so entries that keep the selection must say false.
Expect att(const char16_t* a, int i, int32_t t, int32_t w, bool c = true) { return {a, i, EM_FormatSortInfo, w, t, c}; }
Expect msg(const char16_t* a, int i, uint32_t m, int32_t w, int32_t l, bool c = false) { return {a, i, m, w, l, c}; }

// Single entries come first. Below them are the runs whose index and type rise together, and the
// pair lists for those with gaps.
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
    // Pairs of item index and mark type. Indices 5 and 10 have no entry, and 178 and 130 break the
    // sequence of types, so a plain loop would not do.
    const std::pair<int, int32_t> bars[] = {{0, 39}, {1, 40}, {2, 41},  {3, 42},  {4, 178}, {6, 43},
                                            {7, 44}, {8, 45}, {9, 130}, {11, 46}, {12, 47}, {13, 129}};
    for (auto [i, t] : bars) e.push_back(ins(u"XJX", i, t));
    for (int i = 0; i < 5; ++i) e.push_back(msg(u"LPX", i, EM_InstrHwStr, 0, i));
    // Items 3 to 9 send types 55 to 61.
    for (int i = 0; i < 7; ++i) e.push_back(ins(u"DiaoHao", 3 + i, 55 + i));
    for (int i = 0; i < 7; ++i) e.push_back(att(u"ZhuYing", i, 133 + i, 13));
    for (int i = 0; i < 5; ++i) e.push_back(ins(u"MY_bhy", i, 49 + i));
    const std::pair<int, int32_t> dynamics[] = {{0, 24}, {1, 25}, {2, 26}, {4, 27},  {5, 28},
                                                {6, 29}, {8, 30}, {9, 31}, {10, 32}};
    for (auto [i, t] : dynamics) e.push_back(att(u"LIDUJIHAO", i, t, 12));
    // Types 82 and 83 are swapped against the item order, so they can't be derived from the index.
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
    // The null array is what makes the test click a tool button instead of triggering a menu item.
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

// Names the entry in a failure message, for example "XJX(15)" or "MunButton(4)", since one loop
// runs through all of them.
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
        // Read while the two notes are still selected, because the command may shrink the
        // selection. It is rounded to a whole number for comparison with the wParam that is sent.
        const int32_t width = int32_t(std::nearbyint(form.VOVudi1->HuXianYPos()));
        // Made after the notes are in place, so it holds only what the command sends. The
        // comparison with a list of one message then also fails for a second one.
        SentLog log(form);
        // Emptied so that any entry found afterwards was put there by the command.
        form.ExtralValCombo->clear();
        if (e.array)
            form.SymbolItems.at(e.array).at(size_t(e.index))->trigger();
        else
            form.MunButton[size_t(e.index)]->events.Click();
        const int32_t wParam = e.wParam == kWidth ? width : e.wParam;
        ASSERT_EQ(log.sent, (std::vector<Sent>{{e.msg, wParam, e.lParam, {}}}));
        if (e.msg == EM_FormatSortInfo) {
            EXPECT_EQ(form.VOVudi1->SelLength(), e.collapse ? 0 : 2);
            // The mark is looked for on character 1, the first of the two selected notes, also
            // when the selection has been shrunk.
            const auto slot = mark(form, 1, e.lParam);
            ASSERT_TRUE(slot);
            // The list shows the new mark.
            EXPECT_GT(form.ExtralValCombo->count(), 0);
            EXPECT_EQ(slot->ExtralWordVal1, LoWord(wParam));
            EXPECT_EQ(slot->ExtralWordVal2, HiWord(wParam));
        } else if (e.msg == EM_InstrMainAndExtralStr) {
            // After an insertion the caret stands behind the new symbol, so the symbol is the word
            // before it.
            const int32_t at = form.VOVudi1->SelStart() - 1;
            EXPECT_EQ(word(form, at).ExtralWordInfo[0],
                      (aExtralWordInfo{e.lParam, LoWord(wParam), HiWord(wParam), {}}));
        } else if (e.msg == EM_FormatHuXian) {
            // A mark that spans notes is a pair: the start type on the first note and the next
            // higher number on the second, for example 150 and 151.
            EXPECT_EQ(mark(form, 1, e.lParam)->IndexType, e.lParam);
            EXPECT_EQ(mark(form, 2, e.lParam + 1)->IndexType, e.lParam + 1);
        }
    }
}

namespace {

// Both at() calls throw for an unknown array or index, so a renamed or missing item fails the test
// instead of being passed over.
QAction* item(MainForm& form, const char16_t* array, int index) {
    return form.SymbolItems.at(array).at(size_t(index));
}

// Notes 1 2, a paragraph mark, notes 3 4.
void twoParagraphs(MainForm& form) {
    form.VOVudi1->FileName(u"");
    form.InputState_Click(0);
    for (char16_t c : std::u16string(u"12\r34")) plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, c, 0);
    // The tests below rely on these positions: words 0 and 1 are notes, 2 is the paragraph mark, 3
    // and 4 are notes. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(form.VOVudi1->SelIsCtl(2));
}

}  // namespace

TEST_F(SymbolTest, VoltaRefusalsAsksForALabelAndCutsIt) {
    MainForm form(u"");
    twoParagraphs(form);
    DialogScript script;
    SentLog log(form);
    // Nothing selected: a beep and no question.
    form.VOVudi1->SelStart(1);
    form.VOVudi1->SelLength(0);
    // The count runs on, so each check compares it with a value taken just before.
    int beeps = plat::beepCount();
    item(form, u"TFZ", 0)->trigger();
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    // A paragraph mark at either end, also of a selection made backwards: nothing at all.
    const std::pair<int32_t, int32_t> onAParagraphMark[] = {{1, 2}, {2, 2}, {4, -2}, {3, -1}};
    beeps = plat::beepCount();
    for (auto [start, length] : onAParagraphMark) {
        form.VOVudi1->SelStart(start);
        form.VOVudi1->SelLength(length);
        item(form, u"TFZ", 1)->trigger();
    }
    EXPECT_EQ(plat::beepCount(), beeps);
    EXPECT_TRUE(script.requests().empty());
    // Cancel sends nothing.
    form.VOVudi1->SelStart(3);
    form.VOVudi1->SelLength(2);
    script.then(std::u16string());
    item(form, u"TFZ", 0)->trigger();
    // One request in all, which also shows that none of the refused selections above asked
    // anything.
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].title, u"跳房子/重复绘制将删除");
    EXPECT_EQ(script.requests()[0].text, u"\n请输入形如“1.”“2-5.”“2.4-9.”“End.”的字符：");
    EXPECT_TRUE(log.sent.empty());

    // Eleven characters: one beep, ten sent; the open item sends its own message.
    for (auto [index, message, start] : {std::tuple{0, EM_FormatTFZ, 89}, std::tuple{1, EM_FormatKFTFZ, 91}}) {
        twoParagraphs(form);
        form.VOVudi1->SelStart(3);
        form.VOVudi1->SelLength(2);
        // Cleared after the notes are set up again, so that only the messages of this round are
        // compared.
        log.sent.clear();
        script.then(std::u16string(u"1.2.3.4.5.6"));
        beeps = plat::beepCount();
        item(form, u"TFZ", index)->trigger();
        EXPECT_EQ(plat::beepCount(), beeps + 1);
        const std::vector<Sent> expected{{EM_DelAreaExtralStr, 89, 0, {}},
                                         {EM_DelAreaExtralStr, 91, 0, {}},
                                         {uint32_t(message), 18, 0, u"1.2.3.4.5."}};
        EXPECT_EQ(log.sent, expected);
        // The volta is a pair of marks: type 89 or 91 on the first selected note, and 90 or 92 on
        // the last.
        EXPECT_TRUE(mark(form, 3, start));
        EXPECT_TRUE(mark(form, 4, start + 1));
    }
    // A selection made backwards from the second note is asked about like any other.
    twoParagraphs(form);
    form.VOVudi1->SelStart(1);
    form.VOVudi1->SelLength(-1);
    script.then(std::u16string());
    item(form, u"TFZ", 0)->trigger();
    // The scripted answer has been used up, which proves that the question was asked.
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(SymbolTest, AVoltaOverAVoltaWithAPickedMarkRemovesIt) {
    MainForm form(u"");
    notes(form);
    DialogScript script;
    // Two answers are ready, but only the first volta is made: the second command is expected to
    // remove it and to add nothing.
    script.then(std::u16string(u"1.")).then(std::u16string(u"2."));
    item(form, u"TFZ", 0)->trigger();
    ASSERT_TRUE(mark(form, 1, 89));
    // The mark list is filled by hand with a volta start as its current entry, which stands for
    // the user having picked that mark.
    form.ExtralValCombo->clear();
    form.ExtralValCombo->addItem(QStringLiteral("跳房子起点"));
    form.ExtralValCombo->setCurrentIndex(0);
    // Set again so that the second command covers the same two notes as the first.
    form.VOVudi1->SelStart(1);
    form.VOVudi1->SelLength(2);
    SentLog log(form);
    item(form, u"TFZ", 1)->trigger();
    // The two delete messages are sent, but no message that formats a new volta follows them.
    EXPECT_EQ(log.sent, (std::vector<Sent>{{EM_DelAreaExtralStr, 89, 0, {}}, {EM_DelAreaExtralStr, 91, 0, {}}}));
    EXPECT_FALSE(mark(form, 1, 89));
    EXPECT_FALSE(mark(form, 1, 91));
    EXPECT_EQ(form.ExtralValCombo->count(), 0);
}

TEST_F(SymbolTest, SlurAndTupletStopSilentlyWithoutASpan) {
    MainForm form(u"");
    twoParagraphs(form);
    SentLog log(form);
    const int beeps = plat::beepCount();
    // No selection, then three that touch the paragraph mark at word 2: {1, 2} at its end, {2, 2}
    // at its start, and {4, -2}, made backwards, which covers words 2 and 3.
    const std::pair<int32_t, int32_t> refused[] = {{1, 0}, {1, 2}, {2, 2}, {4, -2}};
    for (auto [start, length] : refused) {
        for (int index : {0, 1}) {
            // Set again for each item, so that the second one doesn't depend on what the first
            // left selected.
            form.VOVudi1->SelStart(start);
            form.VOVudi1->SelLength(length);
            item(form, u"HuXian", index)->trigger();
        }
    }
    EXPECT_TRUE(log.sent.empty());
    EXPECT_EQ(plat::beepCount(), beeps);

    // Words 3 and 4 lie in one paragraph, so the same item now goes through and sends the text
    // "3", with start type 74 on the first note and end type 75 on the last.
    form.VOVudi1->SelStart(3);
    form.VOVudi1->SelLength(2);
    item(form, u"HuXian", 1)->trigger();
    EXPECT_EQ(log.sent, (std::vector<Sent>{{EM_FormatLinYing, 0, 0, u"3"}}));
    EXPECT_TRUE(mark(form, 3, 74));
    EXPECT_TRUE(mark(form, 4, 75));
}

TEST_F(SymbolTest, SymbolKeysInsertInNotationInputOnly) {
    MainForm form(u"");
    notes(form, u"");
    // Sends the character straight to the editor's window, the way a typed key arrives there.
    auto type = [&](char16_t key) { plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, key, 0); };
    const std::pair<char16_t, int32_t> keys[] = {{u'(', 179}, {u')', 180}, {u'+', 67}, {u'-', 88}, {u'.', 66},
                                                 {u'=', 154}, {u'A', 60},  {u'B', 61},  {u'C', 55}, {u'D', 56},
                                                 {u'E', 57},  {u'F', 58},  {u'G', 59},  {u'X', 65}, {u'|', 39}};
    for (auto [key, type_] : keys) {
        SCOPED_TRACE(char(key));
        // Each symbol key follows a fresh note. The word count and the log are taken after that
        // note, so both cover the symbol key alone.
        type(u'1');
        const int32_t words = wordCount(form);
        SentLog log(form);
        type(key);
        EXPECT_EQ(log.sent, (std::vector<Sent>{{EM_InstrMainAndExtralStr, 0, type_, {}}}));
        // One character: the editor never typed the key itself.
        EXPECT_EQ(wordCount(form), words + 1);
        EXPECT_EQ(word(form, form.VOVudi1->SelStart() - 1).ExtralWordInfo[0].IndexType, type_);
    }
    SentLog log(form);
    // Only the capitals are symbol keys; the same letters in lower case must send no symbol
    // message.
    for (char16_t key : std::u16string(u"abcdefgx")) type(key);
    EXPECT_TRUE(log.sent.empty());

    // Lyric and brace input: the keys reach the editor unchanged.
    for (int mode : {1, 3}) {
        form.InputState_Click(mode);
        const int32_t words = wordCount(form);
        type(u'(');
        type(u'A');
        EXPECT_TRUE(log.sent.empty());
        // In mode 1 the two keys become two words. For mode 3 only the absence of symbol messages
        // is checked.
        if (mode == 1) {
            EXPECT_EQ(wordCount(form), words + 2);
        }
    }
}

TEST_F(SymbolTest, BarNumberAndCustomMarkPrompts) {
    MainForm form(u"");
    notes(form);
    DialogScript script;
    SentLog log(form);
    // Both prompts are cancelled first, so the log must still be empty once each has been shown.
    script.then(std::u16string()).then(std::u16string());
    item(form, u"XJX", 28)->trigger();
    // The editor asks for a custom mark through the window.
    plat::sendMessage(form.hWnd(), EM_Command_CustomWord, 0, 0);
    EXPECT_TRUE(log.sent.empty());
    ASSERT_EQ(script.requests().size(), 2u);
    EXPECT_EQ(script.requests()[0].title, u"小节编号");
    EXPECT_EQ(script.requests()[0].text, u"为小节增加一个编号（可为阿拉伯数字或罗马数字等）。\n\n\n\n请输入字符：");
    EXPECT_EQ(script.requests()[1].title, u"自定义附加字符...");
    EXPECT_EQ(script.requests()[1].text,
              u"自定义附加字符，16字符以内，以宋体显示，表示表情符号、声部序号等。\n\n\n\n请输入自定义字符：");

    script.then(std::u16string(u"IV")).then(std::u16string(u"p"));
    item(form, u"XJX", 28)->trigger();
    item(form, u"CustomWord", 0)->trigger();
    // Both wParams pack two values: 65560 is 65536 + 24 and 65550 is 65536 + 14. The typed text
    // travels with the message.
    EXPECT_EQ(log.sent, (std::vector<Sent>{{EM_XiaoJieXuHao, 65560, 0, u"IV"}, {EM_CustomWord, 65550, 0, u"p"}}));
    EXPECT_TRUE(mark(form, 1, 131));
    EXPECT_TRUE(mark(form, 1, 119));
}

TEST_F(SymbolTest, SolfegePositionSizeAndBatchAdd) {
    MainForm form(u"");
    notes(form);
    DialogScript script;
    SentLog log(form);
    item(form, u"ZhuYing", 8)->trigger();
    // The number is read from the start of the answer, so "16abc" counts as 16.
    script.then(std::u16string(u"16abc"));
    item(form, u"ZhuYing", 9)->trigger();
    EXPECT_EQ(form.VOVudi1->SelZhuYingPosY(), 16);
    EXPECT_EQ(std::any_cast<std::u16string>(script.requests()[0].details), u"0");
    EXPECT_EQ(script.requests()[0].title, u"唱名注音字符位置设置");
    EXPECT_EQ(script.requests()[0].text,
              u"\n对选中唱名注音的上下位置进行设置(如设置16，表示向上移动16个单位)\r\n\n\r\n\n根据美观程度，确定一个数据：");
    item(form, u"ZhuYing", 8)->trigger();
    // The position set in between is added to the low value: 26 before it, 26 + 16 = 42 after.
    EXPECT_EQ(log.sent, (std::vector<Sent>{{EM_FormatZhuYing, 26, 0, {}}, {EM_FormatZhuYing, 42, 0, {}}}));

    // An answer past 16 bits is refused with a message and changes nothing; letters give 0.
    script.then(std::u16string(u"40000")).then(plat::MsgBoxResult::IdOk).then(std::u16string());
    item(form, u"ZhuYing", 9)->trigger();
    item(form, u"ZhuYing", 9)->trigger();
    EXPECT_EQ(form.VOVudi1->SelZhuYingPosY(), 16);
    // Requests 0 and 1 are the prompts for "16abc" and "40000", so number 2 is the message about
    // the refusal.
    EXPECT_EQ(script.requests()[2].kind, plat::DialogKind::MessageBox);
    script.then(std::u16string(u"abc"));
    item(form, u"ZhuYing", 9)->trigger();
    EXPECT_EQ(form.VOVudi1->SelZhuYingPosY(), 0);

    const int16_t scale = form.VOVudi1->ChangMingScale();
    // -99999 is below the 16-bit range and leaves the scale as it was; "60.5" is accepted and
    // loses its fraction, giving 60.
    script.then(std::u16string(u"-99999")).then(plat::MsgBoxResult::IdOk).then(std::u16string(u"60.5"));
    item(form, u"ZhuYing", 12)->trigger();
    EXPECT_EQ(form.VOVudi1->ChangMingScale(), scale);
    item(form, u"ZhuYing", 12)->trigger();
    EXPECT_EQ(form.VOVudi1->ChangMingScale(), 60);
    EXPECT_EQ(script.requests().back().title, u"唱名注音字符大小设置");
}

// The solfège commands that change marks already made show the change at
// once on the page in view, as a full redraw would show it.
TEST_F(SymbolTest, SolfegeChangesShowAtOnce) {
    MainForm form(u"");
    // The form has to be shown, because the test compares what is drawn on screen.
    form.show();
    const struct {
        const char* what;
        int item;
        std::u16string answer;  // "": no dialog
    } commands[] = {
        {"大小比例...", 12, u"200"},
        {"批量设置位置...", 9, u"16"},
        {"批量删除", 10, u""},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        notes(form);
        // Each command needs solfège marks to change or delete, so they are added and drawn before
        // the first picture is taken.
        item(form, u"ZhuYing", 8)->trigger();  // 批量添加
        QApplication::processEvents();
        const QImage before = form.VOVudi1->grab().toImage();
        DialogScript script;
        if (!c.answer.empty()) script.then(c.answer);
        // Nothing asks for a redraw after this. The next picture must differ from the first by the
        // command's own doing, and then equal the one taken after a full refresh.
        item(form, u"ZhuYing", c.item)->trigger();
        EXPECT_EQ(script.pending(), 0u);
        QApplication::processEvents();
        const QImage shown = form.VOVudi1->grab().toImage();
        EXPECT_FALSE(samePixels(shown, before)) << "the solfège changed on screen";
        form.VOVudi1->Refresh(AllRefresh);
        QApplication::processEvents();
        EXPECT_TRUE(samePixels(shown, form.VOVudi1->grab().toImage())) << "as a full redraw shows it";
    }
}

TEST_F(SymbolTest, GraceButtonAsksTheEditorFirstAndButtonsGiveTheFocusBack) {
    MainForm form(u"");
    form.show();
    notes(form);
    SentLog log(form);
    // The focus is moved away from the editor first; otherwise the last check would hold even if
    // the buttons never gave it back.
    form.cmbFontName->setFocus();
    ASSERT_TRUE(form.VOVudi1->CanFormatYYInfo());
    form.MunButton[22]->events.Click();
    EXPECT_EQ(log.sent, (std::vector<Sent>{{EM_FormatYYInfo, 21, 38, {}}}));
    log.sent.clear();
    // With nothing selected the editor says it can't make the group, and the button must then send
    // no message.
    form.VOVudi1->SelLength(0);
    ASSERT_FALSE(form.VOVudi1->CanFormatYYInfo());
    form.MunButton[22]->events.Click();
    EXPECT_TRUE(log.sent.empty());
    // The focus may be on the editor itself or on a widget inside it. It is checked after the
    // refused click, so a button that does nothing has to give it back too.
    EXPECT_TRUE(form.VOVudi1->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == form.VOVudi1);
}

// Two notes selected from right to left make the same grace group.
TEST_F(SymbolTest, GraceNotesFromTheMenuOverALeftwardSelection) {
    MainForm form(u"");
    notes(form);
    // Start 3 with length -2 covers words 1 and 2, the same notes as start 1 with length 2.
    form.VOVudi1->SelStart(3);
    form.VOVudi1->SelLength(-2);
    form.Common_Click();
    QAction* grace = nullptr;
    // The item is found by its text, not its index; if none matches, the pointer stays null and
    // the ASSERT below stops the test before it is used.
    for (QAction* action : form.SymbolItems.at(u"ZhuagSeYing"))
        if (action->text() == QStringLiteral("倚音")) grace = action;
    ASSERT_TRUE(grace && grace->isEnabled());
    const int beeps = plat::beepCount();
    grace->trigger();
    EXPECT_EQ(plat::beepCount(), beeps);
    // Both notes must carry type 38, whichever end the selection was made from.
    for (int32_t at : {1, 2}) EXPECT_TRUE(mark(form, at, 38)) << at;
}

TEST_F(SymbolTest, NoteValueAndOctaveItemsSetTheSelectedNotes) {
    MainForm form(u"");
    notes(form);
    item(form, u"FYC", 2)->trigger();
    EXPECT_EQ(word(form, 1).Yc, 2);
    EXPECT_EQ(word(form, 2).Yc, 2);
    // The word after the selection must stay untouched.
    EXPECT_EQ(word(form, 3).Yc, 0);
    item(form, u"YG", 7)->trigger();
    EXPECT_EQ(word(form, 1).YG, 5);
    EXPECT_EQ(word(form, 2).YG, 5);
}
