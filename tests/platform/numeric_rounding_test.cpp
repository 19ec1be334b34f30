// Rounding to n decimals against the text-based rounding it replaced: the
// sixteen-digit decimal of the value decides, so exact and near ties, large
// and small magnitudes and random values must all come out the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/numeric/numeric.h"

namespace {

// The rounding as it was done through the printed sixteen-digit decimal.
double textRoundTo(double x, int decimals) {
    if (decimals <= 0) return plat::roundEven(x);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", 15, x);
    const double exact = std::strtod(buf, nullptr);
    const double scale = std::pow(10.0, decimals);
    const double scaled = exact * scale;
    double nearest = plat::roundEven(scaled);
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-9) {
        const double lower = std::floor(scaled);
        nearest = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return nearest / scale;
}

// Equal bit for bit, so a zero's sign counts too.
void expectSame(double x, int decimals) {
    const double now = plat::roundTo(x, decimals);
    const double before = textRoundTo(x, decimals);
    EXPECT_EQ(std::memcmp(&now, &before, sizeof now), 0)
        << std::hexfloat << x << " to " << decimals << ": " << now << " vs " << before;
}

}  // namespace

TEST(NumericRounding, TiesAndNearTiesAsTheDecimalShows) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.005,
                                  1.015,
                                  2.675,
                                  -2.675,
                                  1.125,
                                  -1.125,
                                  0.125,
                                  -0.005,
                                  0.045,
                                  1e-9,
                                  999999.995,
                                  0.285,
                                  1.0e15,
                                  2.5e15,
                                  9.99999999999999e15,
                                  4503599627370495.5,
                                  1e16,
                                  1.2345678901234567e16,
                                  1125899906842624.5,
                                  9007199254740993.0,
                                  5e-324,
                                  1e-300,
                                  1e300,
                                  1.7e308,
                                  INFINITY,
                                  -INFINITY,
                                  NAN};
    // Every tie k + 1/2 at n decimals, written as a decimal and as its neighbours.
    std::mt19937_64 random(7);
    for (int decimals = 1; decimals <= 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        for (int i = 0; i < 4000; ++i) {
            const auto k = static_cast<int64_t>(random() % 2000000000) - 1000000000;
            const double tie = (static_cast<double>(k) + 0.5) / scale;
            for (double v : {tie, std::nextafter(tie, INFINITY), std::nextafter(tie, -INFINITY)})
                values.push_back(v);
            // Just inside and outside the band where binary noise counts as a half.
            const double edge = (static_cast<double>(k) + 0.5 + 1e-9) / scale;
            for (double v : {edge, std::nextafter(edge, INFINITY), std::nextafter(edge, -INFINITY)})
                values.push_back(v);
        }
    }
    for (double v : values)
        for (int decimals = 0; decimals <= 8; ++decimals) expectSame(v, decimals);
}

TEST(NumericRounding, RandomValuesOfEveryMagnitude) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-20.0, 46.9);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 300000; ++i) {
        const double magnitude = std::pow(10.0, exponent(random));
        expectSame(unit(random) * magnitude, 1 + i % 6);
        // Raw bit patterns of ordinary size: every last bit of the mantissa.
        uint64_t bits = random();
        double raw = 0;
        std::memcpy(&raw, &bits, sizeof raw);
        if (std::fabs(raw) >= 1e-16 && std::fabs(raw) < 1e47) expectSame(raw, 1 + i % 4);
    }
}
