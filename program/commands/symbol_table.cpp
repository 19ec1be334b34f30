/*
 * Holds the symbol commands as constant tables and answers lookups on them, without carrying out a
 * command itself. Each row pairs a caption with an action, a message, its values and the follow-up
 * steps, and the two menus gather the rows into named arrays. Toolbar buttons either point at a
 * menu row by array name and position or carry a row of their own, so moving a row inside an array
 * can change what a button does. Typed keys map straight to mark numbers, and the enable rules are
 * worked out from the input state that the caller passes in.
 */
#include "program/commands/symbol_table.h"

#include <cstdlib>
#include <string_view>

#include "editor/document/tables.h"
#include "tools/records/Enums.h"

namespace {

using E = SymbolEnable;
// Shorthands for the step flags a row asks for, one letter per flag. They differ only in what is
// added to List, so picking CL instead of CLR drops the Redraw step and nothing else.
constexpr uint8_t CL = Collapse | List;
constexpr uint8_t CLR = Collapse | List | Redraw;
constexpr uint8_t LR = List | Redraw;
constexpr uint8_t LM = List | RedrawMarks;

// Works on a copy, so a row built by any of the helpers below can be given an enable rule without
// each helper needing a parameter for it.
constexpr SymbolItem with(SymbolItem item, E enable) {
    item.enable = enable;
    return item;
}
constexpr SymbolItem sep() { return {u"-"}; }
// Inserts a symbol character carrying mark t.
constexpr SymbolItem ins(const char16_t* caption, int32_t t, int32_t w = 0, uint8_t steps = 0) {
    // The defaults leave w and steps at 0, so an inserted symbol asks for no follow-up step unless
    // its row names one, as the PaYing rows do with Collapse.
    return {caption, SymbolAct::Send, EM_InstrMainAndExtralStr, t, w, steps};
}
// Attaches mark t with the packed values w to the character at the caret.
constexpr SymbolItem att(const char16_t* caption, int32_t t, int32_t w, uint8_t steps) {
    return {caption, SymbolAct::Send, EM_FormatSortInfo, t, w, steps};
}
// For rows whose message is neither of the two above. l fills the field that holds the mark in ins
// and att, and comes before w here.
constexpr SymbolItem send(const char16_t* caption, uint32_t msg, int32_t l, int32_t w, uint8_t steps) {
    return {caption, SymbolAct::Send, msg, l, w, steps};
}
// The argument order differs from the field order: msg comes last here but is stored before mark.
// The packed values are fixed at 0, so rows that need both an action and values (BarNumber, Tempo,
// CustomMark) are written out in full.
constexpr SymbolItem act(const char16_t* caption, SymbolAct a, int32_t mark = 0, uint8_t steps = 0,
                         uint32_t msg = 0) {
    return {caption, a, msg, mark, 0, steps};
}

// Shared by marks 9, 10, 12, 13 and 14 and by toolbar button 2, so a change here moves them all;
// marks 11 and 15 use a plain 18 instead.
constexpr int32_t DcRepeat = PackWords(-19, -1);
// Used well beyond the repeat marks: the octave signs, mark 86, mark 109 and the custom mark take
// the same values.
constexpr int32_t OneFifteen = PackWords(14, 1);

constexpr SymbolItem paiHao[] = {ins(u"节奏拍号", 33, PackWords(2, 4)), ins(u"混合拍连接符+", 67),
                                 ins(u"自由拍号", 62)};

// Separators take up positions too, so the first repeat sign, after five bar lines and a
// separator, is at index 6. Of the pair 70 and 71 only the second asks for Redraw.
constexpr SymbolItem XJX[] = {
    ins(u"小节线(可使用|输入）", 39), ins(u"虚小节线", 40), ins(u"终止线", 41), ins(u"段落线", 42),
    ins(u"特征小节线", 178), sep(),
    ins(u"前段落反复号", 43), ins(u"后段落反复号", 44), ins(u"前后反复段落号", 45), ins(u"反复标注点", 130), sep(),
    ins(u"一小节反复号", 46), ins(u"二小节反复号", 47), ins(u"音型反复号", 129), sep(),
    att(u"D.C.从头反复", 9, DcRepeat, CLR), sep(),
    att(u"D.S.反复起始", 10, DcRepeat, CLR), att(u"D.S.反复目标", 11, 18, CLR),
    att(u"D.C.al...Coda记号", 12, DcRepeat, CLR), sep(),
    att(u"D.C.al Fine记号", 13, DcRepeat, CLR), att(u"Fine记号", 14, DcRepeat, CLR),
    att(u"灯笼记号", 15, 18, CLR), sep(),
    att(u"无定次反复左", 70, OneFifteen, List), att(u"无定次反复右", 71, OneFifteen, LR), sep(),
    {u"小节编号...", SymbolAct::BarNumber, 0, 0, PackWords(24, 1), LR}};

constexpr SymbolItem XiuZiHu[] = {ins(u"小节休止符", 16, PackWords(0, 15)), ins(u"自由节拍休止符", 69)};
constexpr SymbolItem LRKuoHao[] = {ins(u"简谱左括号（", 179), ins(u"简谱右括号）", 180)};
// Both rows run the same action and have mark 0; only the message tells the plain form from the
// open one.
constexpr SymbolItem TFZ[] = {with(act(u"跳房子", SymbolAct::Volta, 0, List, EM_FormatTFZ), E::Range),
                              with(act(u"开放跳房子", SymbolAct::Volta, 0, List, EM_FormatKFTFZ), E::Range)};
// One message serves all five rows, and its l value, 0 to 4, picks the kind of line. The value is
// written in the row, so reordering the rows leaves it intact.
constexpr SymbolItem LPX[] = {send(u"连谱线", EM_InstrHwStr, 0, 0, 0), send(u"直连谱线", EM_InstrHwStr, 1, 0, 0),
                              send(u"辅助连谱线", EM_InstrHwStr, 2, 0, 0),
                              send(u"花连谱线/左", EM_InstrHwStr, 3, 0, 0),
                              send(u"花连谱线/右", EM_InstrHwStr, 4, 0, 0)};
// FYC(0..4), the separator being FYC(4); the last item is ZSX.
constexpr SymbolItem FYC[] = {
    with(act(u"四分音符", SymbolAct::NoteValue, 0), E::Selection),
    with(act(u"八分音符", SymbolAct::NoteValue, 1), E::Selection),
    with(act(u"十六分音符", SymbolAct::NoteValue, 2), E::Selection),
    with(act(u"三十二分音符", SymbolAct::NoteValue, 3), E::Selection), sep(),
    ins(u"增时线（可使用-输入）", 88)};
// An array even for one row, because single() takes a span and reads its first element.
constexpr SymbolItem FDYF[] = {ins(u"附点音符（可使用.输入）", 66)};
// Toolbar buttons 4 and 5 point at positions 0 and 4 here; position 3 is the separator, so 4 is
// the Tempo row.
constexpr SymbolItem SpeedWord[] = {
    att(u"渐慢", 34, PackWords(18, 1), CL), att(u"渐快", 35, PackWords(18, 1), CL), att(u"回原速", 36, 18, CL),
    sep(), {u"段落间速度变换...", SymbolAct::Tempo, 0, 0, PackWords(18, 1), CL}, sep(), ins(u"J 速度符号", 93)};
constexpr SymbolItem YcH[] = {att(u"延长号", 1, 12, CLR)};
constexpr SymbolItem HuXian[] = {with(act(u"弧线", SymbolAct::Slur, 72, List), E::Range),
                                 with(act(u"连音符", SymbolAct::Tuplet, 0, List), E::Range)};
// The values skip 1 and 5 because each equals the row's position, and those two positions are
// separators. The low octave, for example, is both row 6 and value 6. The values are spelled out,
// so a new row would break the match without changing what the others do.
constexpr SymbolItem YG[] = {
    with(act(u"中音", SymbolAct::Octave, 0), E::Selection), sep(),
    with(act(u"高音", SymbolAct::Octave, 2), E::Selection),
    with(act(u"倍高音", SymbolAct::Octave, 3), E::Selection),
    with(act(u"超高音", SymbolAct::Octave, 4), E::Selection), sep(),
    with(act(u"低音", SymbolAct::Octave, 6), E::Selection),
    with(act(u"倍低音", SymbolAct::Octave, 7), E::Selection),
    with(act(u"超低音", SymbolAct::Octave, 8), E::Selection)};
// Toolbar button 27 points at position 11, the last row, counting both separators; a row added
// before it shifts that button to another command.
constexpr SymbolItem DiaoHao[] = {
    ins(u"1", 54), ins(u"=", 154), sep(),
    ins(u"C", 55), ins(u"D", 56), ins(u"E", 57), ins(u"F", 58), ins(u"G", 59), ins(u"A", 60), ins(u"B", 61), sep(),
    att(u"段落间音调变换", 85, PackWords(12, 1), CL)};
// The three batch rows need a selection, whereas the size row sets no rule of its own. Adding asks
// only for List, while the other batch rows and the size row also ask for RedrawMarks.
constexpr SymbolItem ZhuYing[] = {
    att(u"do", 133, 13, CLR), att(u"re", 134, 13, CLR), att(u"mi", 135, 13, CLR), att(u"fa", 136, 13, CLR),
    att(u"sol", 137, 13, CLR), att(u"la", 138, 13, CLR), att(u"si", 139, 13, CLR), sep(),
    with(act(u"批量添加", SymbolAct::SolfegeAdd, 0, List), E::Selection),
    with(act(u"批量设置位置...", SymbolAct::SolfegePosition, 0, LM), E::Selection),
    with(act(u"批量删除", SymbolAct::SolfegeDelete, 0, LM), E::Selection), sep(),
    act(u"大小比例...", SymbolAct::SolfegeSize, 0, LM)};
constexpr SymbolItem MY_bhy[] = {ins(u"升号", 49), ins(u"降号", 50), ins(u"重升", 51), ins(u"重降", 52),
                                 ins(u"还原记号", 53)};
constexpr int32_t Hairpin = PackWords(10, 1);
// Toolbar buttons 11 and 31 point at positions 0 and 12. Position 12 is the first hairpin: nine
// dynamics and three separators come before it.
constexpr SymbolItem LIDUJIHAO[] = {
    att(u"很弱", 24, 12, CLR), att(u"弱", 25, 12, CLR), att(u"稍弱", 26, 12, CLR), sep(),
    att(u"稍强", 27, 12, CLR), att(u"强", 28, 12, CLR), att(u"很强", 29, 12, CLR), sep(),
    att(u"特强", 30, 12, CLR), att(u"强后即弱", 31, 12, CLR), att(u"特强后即弱", 32, 12, CLR), sep(),
    // 渐强号/换行 attaches 83 and 渐弱号 82, as the menu always did.
    att(u"渐强号", 81, Hairpin, CLR), att(u"渐强号/换行", 83, Hairpin, CLR), att(u"渐弱号", 82, Hairpin, CLR),
    att(u"渐弱号/换行", 84, Hairpin, CLR)};
constexpr SymbolItem BaBuhao[] = {att(u"高八度号", 76, OneFifteen, CLR), att(u"低八度号", 77, OneFifteen, CLR), sep(),
                                  att(u"高八度重复号", 78, OneFifteen, CLR),
                                  att(u"低八度重复号", 79, OneFifteen, CLR)};
// None of the ornaments redraws the selection.
constexpr SymbolItem ZhuagSeYing[] = {
    att(u"顺回音", 2, 12, CL), att(u"逆回音", 3, 12, CL), sep(),
    att(u"单上波音", 4, 12, CL), att(u"单下波音", 5, 12, CL), att(u"复上波音", 6, 12, CL), att(u"复下波音", 7, 12, CL),
    sep(), att(u"颤音/延长", 8, PackWords(12, 2), CL), sep(),
    with(act(u"倚音", SymbolAct::GraceNotes, 38, List | RedrawAll), E::Grace)};
constexpr SymbolItem JqYf[] = {ins(u"节奏音符X", 65)};
// The two breath signs differ in kind: 68 is attached to the character at the caret, while 143 is
// inserted as a character of its own.
constexpr SymbolItem HQFH[] = {att(u"不点位换气符", 68, PackWords(12, 1), LR), ins(u"占位换气符", 143)};
// The first three rows insert characters and the other five attach marks. Toolbar button 17 points
// at position 3, the first attached one.
constexpr SymbolItem FYHuhao[] = {ins(u"震音/4", 80), ins(u"震音/8", 140), ins(u"震音/16", 141),
                                  att(u"断音/顿音", 17, 12, CLR), att(u"重音", 18, 12, CLR),
                                  att(u"倍重音", 19, 12, CLR), att(u"保持音", 20, 12, CLR),
                                  att(u"跳音", 21, 12, CLR)};
// Toolbar buttons 18, 19, 34 and 33 point at positions 0, 3, 6 and 8, so the separators must keep
// their places as well.
constexpr SymbolItem HuaYng[] = {
    ins(u"上滑音", 63), ins(u"下滑音", 64), sep(),
    att(u"上回滑音", 22, 18, CLR), att(u"下回滑音", 23, 18, CLR), sep(),
    att(u"并重滑音", 86, OneFifteen, CLR), sep(),
    with(send(u"大滑音", EM_FormatBigHuaYing, 87, 0, List), E::Range)};
constexpr SymbolItem PaYing[] = {ins(u"顺琶音", 117, 0, Collapse), ins(u"逆琶音", 118, 0, Collapse)};
constexpr SymbolItem CustomWord[] = {{u"自定义附加符...", SymbolAct::CustomMark, 0, 0, OneFifteen, List}};

// Both range rows need at least two selected, but only the second carries a message and packed
// values; the first leaves both at 0 for its action to deal with.
constexpr SymbolItem GFHuHao[] = {
    att(u"拉弓（出弓）", 94, 12, CLR), att(u"推弓（入弓）", 95, 12, CLR), sep(),
    with(act(u"连弓", SymbolAct::SpanAtWidth, 150, LR), E::Range), att(u"顿弓", 123, 12, CLR),
    with(send(u"连顿弓", EM_FormatHuXian, 152, PackWords(300, 64), LR), E::Range), sep(),
    att(u"抛弓（击跳弓、鼓槌弓）", 96, 15, CLR), att(u"甩弓", 97, 15, CLR), att(u"保持弓", 126, 15, CLR), sep(),
    ins(u"双弓", 125, 0, Collapse), ins(u"颤弓（抖弓、碎弓）", 124, 0, Collapse)};
// 压弦符号 attaches 108 and 滑揉符号 107, as the menu always did.
constexpr SymbolItem ZFHuhao[] = {
    att(u"指序一", 98, 12, CL), att(u"指序二", 99, 12, CL), att(u"指序三", 100, 12, CL), att(u"指序四", 101, 12, CL),
    att(u"空弦", 102, 12, CL), sep(),
    att(u"弹弦（拔弦）符号", 103, 12, CL), att(u"勾弦符号", 104, 12, CL), att(u"压弦符号", 108, 12, CL),
    att(u"滑揉符号", 107, 12, CL), send(u"压弦滑揉符号", EM_FormatCombiningChar, 142, PackWords(12, 1), CL)};
// The StringHint rows carry no message, mark or steps, so the action alone decides what happens.
// The three EM_FormatHuXian rows work on a range and pass a plain 12.
constexpr SymbolItem HQHuaYing[] = {
    act(u"上、下滑音", SymbolAct::StringHint), sep(), ins(u"大上滑音", 105), ins(u"大下滑音", 106), sep(),
    act(u"上、下回转滑音", SymbolAct::StringHint), sep(),
    with(send(u"连线滑音", EM_FormatHuXian, 121, 12, LR), E::Range),
    with(send(u"垫指滑音", EM_FormatHuXian, 146, 12, LR), E::Range),
    with(send(u"垫指压弦滑音", EM_FormatHuXian, 148, 12, LR), E::Range), sep(),
    att(u"迟到揉弦符号", 109, OneFifteen, CLR), att(u"不揉弦符号", 110, 15, CLR)};
constexpr SymbolItem QTHuHao[] = {att(u"内弦", 111, 12, CLR), att(u"外弦", 112, 12, CLR)};
constexpr SymbolItem OtherHuHao[] = {att(u"拔奏符号", 113, 12, CLR), att(u"拉奏符号", 114, 12, CLR), sep(),
                                     att(u"自然泛音", 115, 12, CLR), att(u"人工泛音", 116, 12, CLR)};

// name and array are separate keys: FindSymbolItem matches array, so that text must agree with the
// one the toolbar rows use.
constexpr SymbolEntry sub(const char16_t* name, const char16_t* caption, E enable, const char16_t* array,
                          std::span<const SymbolItem> items) {
    return {name, caption, enable, array, items, true};
}
// The entry takes its caption from its only row and uses name as the array key too, which is how
// toolbar buttons 6 and 13 find YcH and JqYf. The span must not be empty.
constexpr SymbolEntry single(const char16_t* name, E enable, std::span<const SymbolItem> item) {
    return {name, item[0].caption, enable, name, item, false};
}
// The null array marks an entry without rows, and FindSymbolItem has to test for it before
// building a string view.
constexpr SymbolEntry line() { return {nullptr, u"-", E::Keep, nullptr, {}, false}; }

// Brace input disables nearly all of this menu and enables MyLPX alone; KuoHao and the separators
// keep the state they had.
constexpr SymbolEntry Common[] = {
    sub(u"JPH", u"节拍号", E::NotBrace, u"paiHao", paiHao),
    sub(u"AboutXJX", u"小节线及反复相关", E::NotBrace, u"XJX", XJX),
    sub(u"XZH", u"特殊休止符号", E::NotBrace, u"XiuZiHu", XiuZiHu),
    sub(u"KuoHao", u"括号", E::Keep, u"LRKuoHao", LRKuoHao),
    sub(u"LSXL", u"跳转", E::NotBrace, u"TFZ", TFZ),
    sub(u"MyLPX", u"连谱线相关", E::BraceOnly, u"LPX", LPX),
    line(),
    sub(u"FormatYC", u"时值线", E::NotBrace, u"FYC", FYC),
    single(u"FDYF", E::NotBrace, FDYF),
    sub(u"SPEEDWD", u"速度符号", E::NotBrace, u"SpeedWord", SpeedWord),
    single(u"YcH", E::NotBrace, YcH),
    sub(u"AboutHuXian", u"弧线相关", E::NotBrace, u"HuXian", HuXian),
    line(),
    sub(u"FormatYG", u"音高", E::NotBrace, u"YG", YG),
    sub(u"AboutDiaoHao", u"调号相关", E::NotBrace, u"DiaoHao", DiaoHao),
    sub(u"m_ZhuYing", u"唱名注音", E::NotBrace, u"ZhuYing", ZhuYing),
    sub(u"BHY", u"变音号", E::NotBrace, u"MY_bhy", MY_bhy),
    sub(u"LDJH", u"力度记号", E::NotBrace, u"LIDUJIHAO", LIDUJIHAO),
    sub(u"BaDu", u"八度号", E::NotBrace, u"BaBuhao", BaBuhao),
    line(),
    sub(u"ZSYH", u"装饰音", E::NotBrace, u"ZhuagSeYing", ZhuagSeYing),
    single(u"JqYf", E::NotBrace, JqYf),
    sub(u"HQ", u"换气", E::NotBrace, u"HQFH", HQFH),
    sub(u"FYHH", u"发音方式符号", E::NotBrace, u"FYHuhao", FYHuhao),
    sub(u"HuaYng1", u"滑音", E::NotBrace, u"HuaYng", HuaYng),
    sub(u"PY", u"琶音", E::NotBrace, u"PaYing", PaYing),
    line(),
    single(u"CustomWord", E::NotBrace, CustomWord),
};

// Each entry uses Keep, so neither brace input nor the selection changes these submenus; the rows
// inside can still have rules of their own.
constexpr SymbolEntry YueQi[] = {
    sub(u"GFHH", u"弓法符号", E::Keep, u"GFHuHao", GFHuHao),
    line(),
    sub(u"ZFHH", u"指法符号", E::Keep, u"ZFHuhao", ZFHuhao),
    sub(u"HQHY", u"指法滑音", E::Keep, u"HQHuaYing", HQHuaYing),
    line(),
    sub(u"QTHH", u"弦序符号", E::Keep, u"QTHuHao", QTHuHao),
    line(),
    sub(u"OtherHH", u"其他符号", E::Keep, u"OtherHuHao", OtherHuHao),
};

// The command of a symbol button: a menu item's, or its own row.
struct SymbolButton {
    const char16_t* array;  // the menu item it runs, nullptr when own is its command
    int index;
    SymbolItem own;
};

// The array must be listed in one of the two menus and the index must lie inside it, since
// SymbolButtonItem dereferences the lookup result without a test.
constexpr SymbolButton as(const char16_t* array, int index) { return {array, index, {}}; }
// An own row is independent of the menu row it resembles. Button 2 attaches mark 9 with CL, for
// example, while the XJX row for the same mark uses CLR.
constexpr SymbolButton own(SymbolItem item) { return {nullptr, 0, item}; }

// Tool button 36 inserts a bar rest whose first value is 2; the menu's has 0.
constexpr SymbolButton Buttons[kSymbolButtons] = {
    as(u"paiHao", 0), as(u"XJX", 0), own(att(u"D.C.反复记号", 9, DcRepeat, CL)), as(u"TFZ", 0),
    as(u"SpeedWord", 0), as(u"SpeedWord", 4), as(u"YcH", 0), as(u"HuXian", 0),
    own(ins(u"附点", 66)), own(ins(u"C 调", 55)), own(ins(u"降号", 50)), as(u"LIDUJIHAO", 0),
    own(att(u"顺回音", 2, 12, CL)), as(u"JqYf", 0), own(ins(u"开始位", 177)),
    own(att(u"换气", 68, PackWords(12, 1), LR)), own(ins(u"震音/4", 80)), as(u"FYHuhao", 3),
    as(u"HuaYng", 0), as(u"HuaYng", 3), own(ins(u"自由拍号", 62)), as(u"HuXian", 1),
    own(act(u"倚音", SymbolAct::GraceNotesIfAllowed, 38, List)), own(ins(u"+", 67)),
    own(ins(u"1小节反复号", 46)), own(att(u"无定次反复/L", 70, OneFifteen, List)), own(ins(u"增时线", 88)),
    as(u"DiaoHao", 11), own(ins(u"音调设置", 54)), own(ins(u"等于号", 154)), own(ins(u"音速J", 93)),
    as(u"LIDUJIHAO", 12), as(u"PaYing", 0), as(u"HuaYng", 8), as(u"HuaYng", 6), as(u"BaBuhao", 0),
    own(ins(u"小节休止符", 16, PackWords(2, 15)))};

struct SymbolKey {
    char16_t key;
    int32_t mark;
};
// Each mark is one that a menu row inserts too: typing C gives 55, the same as the C row of
// DiaoHao. A renumbered mark has to change in both places.
constexpr SymbolKey Keys[] = {{u'(', 179}, {u')', 180}, {u'+', 67}, {u'-', 88}, {u'.', 66}, {u'=', 154},
                              {u'A', 60},  {u'B', 61},  {u'C', 55}, {u'D', 56}, {u'E', 57}, {u'F', 58},
                              {u'G', 59},  {u'X', 65},  {u'|', 39}};

}  // namespace

std::span<const SymbolEntry> CommonMenu() { return Common; }
std::span<const SymbolEntry> YueQiMenu() { return YueQi; }

// Compares array names by text, so the caller's pointer need not be the table's own, but it must
// not be null. The first match settles the result: SpeedWord with index 4 gives the Tempo row, and
// with index 7 gives nullptr because it has seven rows. The returned pointer refers to a constant
// table and stays valid.
const SymbolItem* FindSymbolItem(const char16_t* array, int index) {
    for (std::span<const SymbolEntry> menu : {CommonMenu(), YueQiMenu()})
        for (const SymbolEntry& entry : menu)
            if (entry.array && std::u16string_view(entry.array) == array)
                return index >= 0 && size_t(index) < entry.items.size() ? &entry.items[size_t(index)] : nullptr;
    return nullptr;
}

// index must be from 0 to kSymbolButtons - 1, as it is not checked. Index 5, for example, leads
// through SpeedWord position 4 to the Tempo row.
const SymbolItem& SymbolButtonItem(int index) {
    const SymbolButton& button = Buttons[index];
    return button.array ? *FindSymbolItem(button.array, button.index) : button.own;
}

// The match is exact, so a lower-case c or a full-width bracket yields no mark.
std::optional<int32_t> SymbolKeyMark(char16_t key) {
    for (const SymbolKey& k : Keys)
        if (k.key == key) return k.mark;
    return std::nullopt;
}

// selLength is signed and the rules treat the sign differently: -2 satisfies Selection and Grace
// but not Range. current matters only to Keep and to a value outside the enumeration.
bool SymbolEnabled(SymbolEnable rule, bool braceInput, int32_t selLength, bool current) {
    switch (rule) {
        case E::Keep:
            return current;
        case E::NotBrace:
            return !braceInput;
        case E::BraceOnly:
            return braceInput;
        case E::Selection:
            return selLength != 0;
        case E::Range:
            return selLength > 1;
        case E::Grace:
            // Accepts one to three in either direction; 0 needs its own test because its absolute
            // value would pass the limit.
            return selLength != 0 && std::abs(selLength) <= 3;
    }
    return current;
}
