// Number conversions with the rounding every layout and file rule depends on:
// halves go to the even neighbour.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace plat {

// Raised when a value does not fit the integer it is narrowed to.
class OverflowError : public std::overflow_error {
public:
    OverflowError() : std::overflow_error("Overflow") {}
};

// Rounds to the nearest integer, halves to even (10.5 -> 10, 11.5 -> 12).
double roundEven(double x);

// Rounds to n decimals, halves to even (1.125 -> 1.12).
double roundTo(double x, int decimals);

// Rounded to an integer of the given width; throws OverflowError when it does not fit.
int16_t toInt16(double x);
int32_t toInt32(double x);
// Checked narrowing of an integer to 16 bits.
int16_t narrow16(int64_t x);

// a * b / c in 64 bits, the quotient rounded with halves away from zero; -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The leading number of a text, as a BASIC "Val" reads it: spaces skipped,
// "&H"/"&O" prefixes, digits with one point and an exponent; 0 when none.
double vbVal(std::string_view text);
double vbVal(std::u16string_view text);

// Fixed-point money type: an integer count of ten-thousandths.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static Currency fromDouble(double v);
    constexpr Currency(int32_t whole) : raw_(int64_t{whole} * 10000) {}

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / 10000.0; }

    friend constexpr Currency operator+(Currency a, Currency b) { return fromRaw(a.raw_ + b.raw_); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromRaw(a.raw_ - b.raw_); }
    friend Currency operator*(Currency a, double k) { return fromDouble(a.toDouble() * k); }
    friend Currency operator/(Currency a, double k) { return fromDouble(a.toDouble() / k); }
    Currency& operator+=(Currency b) { raw_ += b.raw_; return *this; }
    Currency& operator-=(Currency b) { raw_ -= b.raw_; return *this; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    int64_t raw_ = 0;
};

}  // namespace plat
