/*
 * Converts between UTF-16 strings and GBK or UTF-8 bytes through iconv, and maps single characters
 * to 16-bit GBK codes and back. UTF-16 passes through iconv as little-endian byte pairs, which
 * toBytes packs and fromBytes unpacks. The string functions each keep one converter per thread,
 * while the single-character look-ups call them to fill tables that all threads share.
 */
#include "platform/text/text.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace plat {
namespace {

// One iconv conversion; undecodable input is replaced, never dropped silently.
class Converter {
  public:
    // iconv_open reports failure as -1, not null. A constructor that throws gets no destructor
    // call, so iconv_close never sees the failed handle.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert GBK");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in; on a bad sequence calls onBad(in, left, out) which must
    // advance the input by the bytes it skips and return them.
    template <typename OnBad>
    std::string run(std::string_view input, std::size_t inStep, OnBad onBad) {
        // The converter outlives the call, so state left by an earlier input is cleared first.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        std::vector<char> buf(input.size() * 4 + 16);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* o = buf.data();
            std::size_t oLeft = buf.size();
            std::size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buf.data(), o - buf.data());
            if (r == static_cast<std::size_t>(-1)) {
                // A full buffer is no error: its contents are already in out and iconv has moved
                // in and inLeft on, so the next round continues from there.
                if (errno == E2BIG) continue;
                // Invalid input and a character cut off at the end both arrive here. inStep is the
                // size of one source unit, 1 for GBK and UTF-8 and 2 for UTF-16, so skipping keeps
                // later units aligned; the cap stops inLeft from wrapping below zero.
                std::size_t skip = std::min(inStep, inLeft);
                out += onBad(std::string_view(in, skip));
                in += skip;
                inLeft -= skip;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
};

// Reads the low byte first: 2D 4E becomes U+4E2D. The unsigned casts stop bytes from 0x80 up from
// sign-extending over the other half, and an odd last byte is dropped.
std::u16string fromBytes(const std::string& b) {
    std::u16string s(b.size() / 2, u'\0');
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(static_cast<unsigned char>(b[2 * i]) |
                                     (static_cast<unsigned char>(b[2 * i + 1]) << 8));
    return s;
}

// Shifts and masks give little-endian pairs whatever the machine's own byte order, as the
// converters' UTF-16LE requires.
std::string toBytes(std::u16string_view s) {
    std::string b(s.size() * 2, '\0');
    for (std::size_t i = 0; i < s.size(); ++i) {
        b[2 * i] = static_cast<char>(s[i] & 0xFF);
        b[2 * i + 1] = static_cast<char>(s[i] >> 8);
    }
    return b;
}

}  // namespace

std::u16string fromGbk(std::string_view bytes) {
    thread_local Converter conv("UTF-16LE", "CP936");
    // The replacement joins the converter's output before fromBytes runs, so it must be U+FFFD
    // already in little-endian bytes.
    std::string out = conv.run(bytes, 1, [](std::string_view) { return std::string("\xFD\xFF", 2); });
    return fromBytes(out);
}

std::string toGbk(std::u16string_view text) {
    thread_local Converter conv("CP936", "UTF-16LE");
    return conv.run(toBytes(text), 2, [](std::string_view) { return std::string("?"); });
}

std::size_t gbkLength(std::u16string_view text) { return toGbk(text).size(); }

// Walks from the start because a trail byte can look like a lead byte, so a cut point cannot be
// judged alone. With maxBytes 2, the bytes 41 D6 D0 give only 41, since the pair would end at 3. A
// lead byte with nothing after it counts as one byte.
std::string gbkCut(std::string_view bytes, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t width =
            isGbkLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        if (i + width > maxBytes) break;
        i += width;
    }
    return std::string(bytes.substr(0, i));
}

// Codes with a lead byte from 0x80 up are negative as int16_t, so the split works on the unsigned
// value: -10544 is 0xD6D0 and gives D6, D0.
std::string gbkCodeBytes(int16_t code) {
    auto u = static_cast<uint16_t>(code);
    if (u < 0x100) return std::string(1, static_cast<char>(u));
    return std::string{static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
}

namespace {

int16_t convertedGbkCode(uint16_t ch) {
    const auto c = static_cast<char16_t>(ch);
    std::string b = toGbk(std::u16string_view(&c, 1));
    if (b.size() == 1) return static_cast<unsigned char>(b[0]);
    if (b.size() == 2)
        return static_cast<int16_t>(static_cast<uint16_t>((static_cast<unsigned char>(b[0]) << 8) |
                                                          static_cast<unsigned char>(b[1])));
    return '?';
}

// A code need not be one character: 0x4142 yields the bytes 41 42, which decode to two letters, so
// the result is U+FFFD.
char16_t convertedCharOfGbkCode(uint16_t code) {
    std::u16string s = fromGbk(gbkCodeBytes(static_cast<int16_t>(code)));
    return s.size() == 1 ? s[0] : u'\uFFFD';
}

// The conversion of one 16-bit value, from a table. Converting one character
// through iconv costs far more than a look-up and documents repeat a few
// hundred characters, so each block of 256 values (one high byte) is converted
// once, on first use.
template <typename To, To (*convert)(uint16_t)>
To convertedOnce(uint16_t value) {
    // Each instantiation has its own flags and tables, so the two directions never mix. call_once
    // makes other threads wait until a block is filled, and a conversion that throws leaves the
    // flag unset for another try. U+4E2D is entry 0x2D of block 0x4E.
    static std::array<std::once_flag, 256> built;
    static std::array<std::array<To, 256>, 256> blocks;
    const unsigned high = value >> 8;
    std::call_once(built[high], [high] {
        for (unsigned low = 0; low < 256; ++low)
            blocks[high][low] = convert(static_cast<uint16_t>(high << 8 | low));
    });
    return blocks[high][value & 0xFF];
}

}  // namespace

int16_t gbkCode(char16_t ch) { return convertedOnce<int16_t, convertedGbkCode>(ch); }

char16_t charOfGbkCode(int16_t code) {
    return convertedOnce<char16_t, convertedCharOfGbkCode>(static_cast<uint16_t>(code));
}

std::u16string utf16(std::string_view utf8) {
    thread_local Converter conv("UTF-16LE", "UTF-8");
    return fromBytes(conv.run(utf8, 1, [](std::string_view) { return std::string("\xFD\xFF", 2); }));
}

std::string utf8(std::u16string_view text) {
    thread_local Converter conv("UTF-8", "UTF-16LE");
    return conv.run(toBytes(text), 2, [](std::string_view) { return std::string("\xEF\xBF\xBD"); });
}

}  // namespace plat
