#include "platform/fonts/glyphs.h"

#include "platform/fonts/fonts.h"

namespace plat {

bool isNotationFace(std::u16string_view face) {
    // Case folding keeps a name's length, so most faces are told apart without a string made.
    if (face.size() != kNotationFace.size()) return false;
    return QString::fromUtf16(face.data(), qsizetype(face.size()))
               .compare(QString::fromUtf16(kNotationFace.data(), qsizetype(kNotationFace.size())),
                        Qt::CaseInsensitive) == 0;
}

bool isGlyphFont(std::u16string_view face, int charset) {
    return charset == kSymbolCharset || isNotationFace(face);
}

std::u16string glyphCodeText(std::span<const int16_t> codes) {
    std::u16string text;
    text.reserve(codes.size());
    for (int16_t code : codes) text.push_back(char16_t(uint16_t(code)));
    return text;
}

QString glyphCodePoints(std::u16string_view codes) {
    QString drawn;
    drawn.reserve(qsizetype(codes.size()));
    // Single-byte codes live in the font's private-use block at U+F000.
    for (char16_t unit : codes) drawn.append(QChar(unit < 0x100 ? char16_t(0xF000 + unit) : unit));
    return drawn;
}

QString drawnText(std::u16string_view text, bool glyphCodes) {
    return glyphCodes ? glyphCodePoints(text) : QString::fromUtf16(text.data(), qsizetype(text.size()));
}

}  // namespace plat
