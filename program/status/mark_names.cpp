/*
 * Keeps the mark names in a fixed-width table and translates between types, names and list item
 * texts. InitExtralWordNames must fill the table first; until then its entries are empty and
 * lookups find nothing. From a list item, MarkNameOfItem gives the padded name that MarkTypeOfName
 * can match, while MarkHelpKey gives a name without padding. Both treat slur items apart, because
 * those carry a number that the table does not.
 */
#include "program/status/mark_names.h"

namespace {

// Names by type from 1; nullptr where a type has no name.
constexpr const char16_t* kNames[kLastMarkType] = {
    u"延长号",
    u"顺回音",
    u"逆回音",
    u"单上波音",
    u"单下波音",
    u"复上波音",
    u"复下波音",
    u"颤音/延长",
    u"D.C.反复记号",
    u"D.S.反复记号",
    u"D.S.反复目标记号",
    u"D.C.alCoda记号",
    u"D.C.alFine记号",
    u"Fine记号",
    u"灯笼记号",
    u"小节休止符",
    u"断音/顿音",
    u"重音",
    u"倍重音",
    u"保持音",
    u"跳音",
    u"上回滑音",
    u"下回滑音",
    u"很弱",
    u"弱",
    u"稍弱",
    u"稍强",
    u"强",
    u"很强",
    u"特强",
    u"强后即弱",
    u"特强后即弱",
    u"节奏拍号",
    u"渐慢",
    u"渐快",
    u"回原速",
    u"速度转换",
    u"倚音",
    u"小节线",
    u"虚小节线",
    u"终止线",
    u"段落线",
    u"前段落反复号",
    u"后段落反复号",
    u"前后段落反复号",
    u"1小节反复号",
    u"2小节反复号",
    u"目前没有使用",
    u"升号",
    u"降号",
    u"重升",
    u"重降",
    u"还原记号",
    u"音调设置",
    u"C 调",
    u"D 调",
    u"E 调",
    u"F 调",
    u"G 调",
    u"A 调",
    u"B 调",
    u"自由拍号",
    u"上滑音",
    u"下滑音",
    u"节奏音符X",
    u"附点",
    u"+",
    u"换气",
    u"自由节拍休止符",
    u"无定次反复/L",
    u"无定次反复/R",
    u"弧线起点",
    u"弧线落点",
    u"连音符起点",
    u"连音符落点",
    u"高八度号",
    u"低八度号",
    u"高八度重复号",
    u"低八度重复号",
    u"震音/4",
    u"渐强号",
    u"渐弱号",
    u"渐强号/换行",
    u"渐弱号/换行",
    u"段落间音调变换",
    u"并重滑音",
    u"大滑音",
    u"增时线",
    u"跳房子起点",
    u"跳房子结束",
    u"开放跳房子起点",
    u"开放跳房子结束",
    u"音速J",
    u"拉弓（出弓）",
    u"推弓（入弓）",
    u"抛弓",
    u"甩弓",
    u"指序一",
    u"指序二",
    u"指序三",
    u"指序四",
    u"空弦",
    u"弹弦符号",
    u"勾弦符号",
    u"大上滑音",
    u"大下滑音",
    u"滑揉符号",
    u"压弦符号",
    u"迟到揉弦符号",
    u"不揉弦符号",
    u"内弦符号",
    u"外弦符号",
    u"pizz.拔奏",
    u"arco 拉奏",
    u"自然泛音",
    u"人工泛音",
    u"顺琶音",
    u"逆琶音",
    u"自定义符号",
    u"测试符号",
    u"连线滑音起点",
    u"连线滑音落点",
    u"顿弓",
    u"颤弓",
    u"双弓",
    u"保持弓",
    nullptr,  // 127: never named
    u"间歇记号",
    u"音型反复号",
    u"反复标注点",
    u"小节序号",
    u"竖排",
    u"do",
    u"re",
    u"mi",
    u"fa",
    u"sol",
    u"la",
    u"xi",
    u"震音/8",
    u"震音/16",
    u"压弦滑揉",
    u"独立换气符",
    u"大滑音起点",
    u"大滑音终点",
    u"垫指滑音起点",
    u"垫指滑音落点",
    u"垫指压弦滑音起点",
    u"垫指压弦滑音落点",
    u"连弓起点",
    u"连弓落点",
    u"连顿弓起点",
    u"连顿弓落点",
    u"等于号",
    u"左侧缩进",
    u"右侧缩进",
    u"首行缩进",
    u"段前间距",
    u"段后间距",
    u"行间距",
    u"对齐",
    u"",
    u"庄板",
    u"广板",
    u"慢板",
    u"柔板",
    u"小广板",
    u"行板",
    u"小行板",
    u"中板",
    u"小快板",
    u"快板",
    u"小速板",
    u"速板",
    u"急板",
    u"极急",
    u"开始位",
    u"特征小节线",
    u"简谱左括号（",
    u"简谱右括号）",
};

}  // namespace

// Names are cut or padded to ten characters, so a caller must compare whole entries and not the
// literals above: "D.C.alCoda记号" is stored as "D.C.alCoda", and "重音" with eight blanks after it.
void InitExtralWordNames(ExtralWordNameTable& ExtralWordNames) {
    ExtralWordNames[0].clear();
    for (int16_t type = 1; type <= kLastMarkType; ++type) {
        std::u16string& entry = ExtralWordNames[type];
        // The literals start at type 1 but the table at entry 0, hence the shift by one.
        const char16_t* name = kNames[type - 1];
        if (!name) {
            // Clearing leaves the entry empty instead of ten blanks, which is how MarkTypeOfName
            // knows a type without a name. It also removes what an earlier fill left.
            entry.clear();
            continue;
        }
        entry = std::u16string(name).substr(0, kMarkNameLength);
        entry.resize(kMarkNameLength, u' ');
    }
}

std::u16string MarkName(const ExtralWordNameTable& ExtralWordNames, int16_t type) {
    if (type < 1 || type > kLastMarkType) return {};
    return ExtralWordNames[type];
}

int16_t MarkTypeOfName(const ExtralWordNameTable& ExtralWordNames, const std::u16string& text) {
    // The text needs its padding: "重音" without the eight blanks gives 0. The check for an empty
    // entry keeps an empty text from matching type 127.
    for (int16_t type = 1; type <= kLastMarkType; ++type)
        if (!ExtralWordNames[type].empty() && ExtralWordNames[type] == text) return type;
    return 0;
}

namespace {

// These must stay equal to the slur names in the table and to the prefixes MarkListItems numbers,
// or numbered items no longer lead back to a type.
const std::u16string kSlurNames[] = {u"弧线起点", u"弧线落点"};

}  // namespace

std::u16string MarkNameOfItem(const std::u16string& itemText) {
    for (const std::u16string& slur : kSlurNames) {
        if (itemText.find(slur) == std::u16string::npos) continue;
        std::u16string name = slur;
        // Six blanks replace the item's number and its gap, so "弧线起点2" and "弧线起点12" both give the
        // same table entry.
        name.resize(kMarkNameLength, u' ');
        return name;
    }
    return itemText;
}

std::u16string MarkHelpKey(const std::u16string& nameOrItem) {
    for (const std::u16string& slur : kSlurNames)
        if (nameOrItem.find(slur) != std::u16string::npos) return slur;
    // Trims blanks at both ends but keeps inner ones, as in "arco 拉奏". An all-blank text returns
    // before the length is worked out from the two positions.
    const size_t first = nameOrItem.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    return nameOrItem.substr(first, nameOrItem.find_last_not_of(u' ') - first + 1);
}
