#include "platform/numeric/numeric.h"

#include <cctype>
#include <cfenv>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/text/text.h"

namespace plat {

double roundEven(double x) {
    // nearbyint follows the current rounding mode, which is to-nearest-even unless
    // someone changed it; set it to be sure.
    const int saved = std::fegetround();
    if (saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(x);
    if (saved != FE_TONEAREST) std::fesetround(saved);
    return r;
}

double roundTo(double x, int decimals) {
    if (decimals <= 0) return roundEven(x);
    // Scale through the shortest decimal text so 1.125 rounds as the decimal it shows.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", 15, x);
    double exact = std::strtod(buf, nullptr);
    double scale = std::pow(10.0, decimals);
    double scaled = exact * scale;
    double nearest = roundEven(scaled);
    // Correct binary noise: a value meant as an exact half must round as a half.
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-9) {
        double lower = std::floor(scaled);
        nearest = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return nearest / scale;
}

namespace {
template <typename Int>
Int checkedRound(double x) {
    double r = roundEven(x);
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<Int>::max())))
        throw OverflowError();
    return static_cast<Int>(r);
}
}  // namespace

int16_t toInt16(double x) { return checkedRound<int16_t>(x); }
int32_t toInt32(double x) { return checkedRound<int32_t>(x); }

int16_t narrow16(int64_t x) {
    if (x < std::numeric_limits<int16_t>::min() || x > std::numeric_limits<int16_t>::max())
        throw OverflowError();
    return static_cast<int16_t>(x);
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    int64_t p = int64_t{a} * b;
    int64_t q = p / c;
    int64_t rem = p % c;
    if (2 * std::llabs(rem) >= std::llabs(int64_t{c})) q += ((p < 0) != (c < 0)) ? -1 : 1;
    if (q < std::numeric_limits<int32_t>::min() || q > std::numeric_limits<int32_t>::max()) return -1;
    return static_cast<int32_t>(q);
}

double vbVal(std::string_view text) {
    std::string s;
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r') s += ch;
    if (s.size() >= 2 && s[0] == '&') {
        int base = (s[1] == 'H' || s[1] == 'h') ? 16 : (s[1] == 'O' || s[1] == 'o') ? 8 : 0;
        if (base == 0) return 0;
        long long v = 0;
        for (std::size_t i = 2; i < s.size(); ++i) {
            int d = std::isxdigit(static_cast<unsigned char>(s[i])) ? std::stoi(std::string(1, s[i]), nullptr, 16) : -1;
            if (d < 0 || d >= base) break;
            v = v * base + d;
        }
        return static_cast<double>(v);
    }
    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) { num += s[i]; digits = true; }
        else if (s[i] == '.' && !point) { num += '.'; point = true; }
        else break;
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::string exp = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        std::size_t start = exp.size();
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exp += s[j++];
        if (exp.size() > start) num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

double vbVal(std::u16string_view text) { return vbVal(utf8(text)); }

Currency Currency::fromDouble(double v) { return fromRaw(static_cast<int64_t>(roundEven(v * 10000.0))); }

}  // namespace plat
