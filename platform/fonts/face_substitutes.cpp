#include "platform/fonts/face_substitutes.h"

#include <QString>
#include <array>

namespace plat {
namespace {

using namespace std::string_view_literals;

// The Liberation families share the metrics of the faces they stand for, so a
// song keeps its line breaks.
constexpr std::array kSans{u"Liberation Sans"sv};
constexpr std::array kSerif{u"Liberation Serif"sv};
constexpr std::array kMono{u"Liberation Mono"sv};
constexpr std::array kSong{u"AR PL UMing CN"sv,    u"AR PL UMing TW"sv,    u"AR PL UMing HK"sv,
                           u"Noto Serif CJK SC"sv, u"Noto Serif CJK TC"sv, u"Source Han Serif SC"sv};
constexpr std::array kKai{u"AR PL UKai CN"sv, u"AR PL UKai TW"sv, u"AR PL UKai HK"sv};
constexpr std::array kHei{u"WenQuanYi Zen Hei"sv, u"Noto Sans CJK SC"sv, u"Noto Sans CJK TC"sv,
                          u"Source Han Sans SC"sv};

// 仿宋 is a Song face with an even, brush-like stroke; no free FangSong is
// packaged, and a Song face keeps its upright, square frame, where a Kai face
// would change the character shapes.
constexpr std::array<FaceSubstitute, 15> kSubstitutes{{
    {u"Arial", kSans},
    {u"Times New Roman", kSerif},
    {u"Courier New", kMono},
    {u"宋体", kSong},
    {u"SimSun", kSong},
    {u"新宋体", kSong},
    {u"NSimSun", kSong},
    {u"仿宋", kSong},
    {u"FangSong", kSong},
    {u"楷体", kKai},
    {u"KaiTi", kKai},
    {u"黑体", kHei},
    {u"SimHei", kHei},
    {u"微软雅黑", kHei},
    {u"Microsoft YaHei", kHei},
}};

struct StyleWord {
    std::u16string_view word;
    FamilyList families;
};

// Words in a face's name that tell its style, checked in this order.
constexpr std::array<StyleWord, 13> kStyleWords{{
    {u"楷", kKai},
    {u"kai", kKai},
    {u"黑", kHei},
    {u"hei", kHei},
    {u"宋", kSong},
    {u"song", kSong},
    {u"明", kSong},
    {u"ming", kSong},
    {u"mono", kMono},
    {u"courier", kMono},
    {u"sans", kSans},
    {u"serif", kSerif},
    {u"times", kSerif},
}};

// Character sets of Japanese, Korean (two) and Chinese (simplified, traditional).
constexpr std::array kCjkCharsets{128, 129, 130, 134, 136};

QString qstr(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

bool isCjkCharacter(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

std::span<const FaceSubstitute> faceSubstitutes() { return kSubstitutes; }

FamilyList nearestFamilies(std::u16string_view face, int charset) {
    const QString name = qstr(face);
    for (const StyleWord& style : kStyleWords)
        if (name.contains(qstr(style.word), Qt::CaseInsensitive)) return style.families;
    // A Chinese document's own default is 宋体; a Latin one's is Arial.
    return isCjkFace(face, charset) ? FamilyList(kSong) : FamilyList(kSans);
}

bool isCjkFace(std::u16string_view face, int charset) {
    for (int cjk : kCjkCharsets)
        if (charset == cjk) return true;
    for (char16_t c : face)
        if (isCjkCharacter(c)) return true;
    return false;
}

}  // namespace plat
