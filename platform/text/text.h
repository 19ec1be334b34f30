// GBK (code page 936) text: documents, mark texts, drum names, INI files and the
// clipboard's plain text hold GBK bytes; memory holds UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// GBK bytes to UTF-16. Bytes that are not valid GBK become U+FFFD.
std::u16string fromGbk(std::string_view bytes);

// UTF-16 to GBK bytes. Characters GBK cannot hold become '?'.
std::string toGbk(std::u16string_view text);

// Number of GBK bytes the text takes.
std::size_t gbkLength(std::u16string_view text);

// The longest prefix of at most maxBytes bytes that does not split a character.
std::string gbkCut(std::string_view bytes, std::size_t maxBytes);

// One character as a document character code: a single byte as 0..255, a double
// byte as lead*256+trail taken as a signed 16-bit value. '?' for unmappable.
int16_t gbkCode(char16_t ch);

// The character of a document character code (U+FFFD when it is not GBK).
char16_t charOfGbkCode(int16_t code);

// The bytes of a document character code: one byte when 0..255, else lead, trail.
std::string gbkCodeBytes(int16_t code);

// True when the byte starts a double-byte GBK character.
constexpr bool isGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

std::u16string utf16(std::string_view utf8);
std::string utf8(std::u16string_view text);

}  // namespace plat
