#include "platform/numeric/numeric.h"

#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/text/text.h"

namespace plat {

double roundEven(double x) {
    // Arithmetic, so that neither the rounding mode nor asking for it costs:
    // round takes halves away from zero, and an odd result of a half steps
    // back toward zero. The sign stays, so -0.5 gives -0 as nearbyint does.
    const double r = std::round(x);
    if (std::fabs(r - x) != 0.5 || std::fmod(r, 2.0) == 0) return r;
    return std::copysign(r - std::copysign(1.0, x), x);
}

namespace {

using Wide = unsigned __int128;

constexpr int SignificantDigits = 16;
constexpr int MaxFivePower = 32;

constexpr std::array<Wide, MaxFivePower + 1> fivePowers = [] {
    std::array<Wide, MaxFivePower + 1> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

constexpr Wide powerOfTen(int n) { return n == 0 ? 1 : 10 * powerOfTen(n - 1); }

int bitLength(Wide v) {
    const auto high = static_cast<uint64_t>(v >> 64);
    return high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<uint64_t>(v));
}

// The integer nearest quotient + rest / den (rest < den), halves to even.
Wide roundedHalfEven(Wide quotient, Wide rest, Wide den) {
    const Wide twiceRest = 2 * rest;
    return twiceRest > den || (twiceRest == den && (quotient & 1)) ? quotient + 1 : quotient;
}

Wide quotientHalfEven(Wide num, Wide den) { return roundedHalfEven(num / den, num % den, den); }

// The double nearest num / den, halves to even; num below 2^127, den below 2^76.
double nearestDouble(Wide num, Wide den) {
    int shift = 53 - (bitLength(num) - bitLength(den));
    // A quotient of exactly 53 bits; the estimate may give one more.
    if (((shift >= 0 ? num << shift : num) / (shift >= 0 ? den : den << -shift)) >> 53) --shift;
    const Wide scaledNum = shift >= 0 ? num << shift : num;
    const Wide scaledDen = shift >= 0 ? den : den << -shift;
    return std::ldexp(static_cast<double>(quotientHalfEven(scaledNum, scaledDen)), -shift);
}

// The double nearest |x| written with sixteen significant digits, the decimal
// the value stands for. Every product and quotient stays exact in 128 bits
// for magnitudes from 1e-16 to 1e47; smaller ones round to zero at the few
// decimals callers ask for and larger ones are integers beyond any float, so
// both keep their value.
double sixteenDigits(double a) {
    if (!(a >= 1e-16 && a < 1e47)) return a;
    int binExp = 0;
    const double fraction = std::frexp(a, &binExp);
    const auto mantissa = static_cast<Wide>(std::ldexp(fraction, 53));
    const int k = binExp - 53;  // a = mantissa * 2^k
    int e = static_cast<int>(std::floor(std::log10(a)));
    for (;;) {
        // a / 10^q = mantissa * 2^(k - q) / 5^q: the powers of two cancel first.
        const int q = e - (SignificantDigits - 1);
        const int twos = k - q;
        Wide num = q >= 0 ? mantissa : mantissa * fivePowers[static_cast<size_t>(-q)];
        Wide den = q >= 0 ? fivePowers[static_cast<size_t>(q)] : 1;
        Wide whole = 0;
        Wide rest = 0;
        if (twos >= 0) {
            num <<= twos;
            whole = num / den;
            rest = num % den;
        } else if (q < 0) {  // the usual case: the divisor is a power of two
            den <<= -twos;
            whole = num >> -twos;
            rest = num & (den - 1);
        } else {
            den <<= -twos;
            whole = num / den;
            rest = num % den;
        }
        if (whole >= powerOfTen(SignificantDigits)) {
            ++e;
            continue;
        }
        if (whole < powerOfTen(SignificantDigits - 1)) {
            --e;
            continue;
        }
        const Wide digits = roundedHalfEven(whole, rest, den);
        if (q >= 0) return std::ldexp(nearestDouble(digits * fivePowers[static_cast<size_t>(q)], 1), q);
        // digits / 5^-q, correctly rounded by the division itself when both are exact doubles.
        const Wide five = fivePowers[static_cast<size_t>(-q)];
        const double value = digits < (Wide{1} << 53) && five < (Wide{1} << 53)
                                 ? static_cast<double>(digits) / static_cast<double>(five)
                                 : nearestDouble(digits, five);
        return std::ldexp(value, q);
    }
}

}  // namespace

double roundTo(double x, int decimals) {
    if (decimals <= 0) return roundEven(x);
    // Round the sixteen-digit decimal of x, so 1.125 rounds as the decimal it shows.
    const double exact = std::copysign(sixteenDigits(std::fabs(x)), x);
    // Powers of ten up to 10^22 are exact doubles.
    static constexpr auto exactTens = [] {
        std::array<double, 23> p{};
        p[0] = 1;
        for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    const double scale = decimals < static_cast<int>(exactTens.size())
                             ? exactTens[static_cast<size_t>(decimals)]
                             : std::pow(10.0, decimals);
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
            int d = std::isxdigit(static_cast<unsigned char>(s[i]))
                        ? std::stoi(std::string(1, s[i]), nullptr, 16)
                        : -1;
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
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            num += s[i];
            digits = true;
        } else if (s[i] == '.' && !point) {
            num += '.';
            point = true;
        } else
            break;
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
