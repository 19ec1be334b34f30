// Measures of rendered sound (mono samples, see wav_reader.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// Power of the frequency over the samples between the times from and to, in seconds (Goertzel).
inline double tonePower(const std::vector<float>& s, int rate, double from, double to, double hz) {
    const size_t a = static_cast<size_t>(std::max(0.0, from) * rate);
    const size_t b = std::min(s.size(), static_cast<size_t>(std::max(0.0, to) * rate));
    const double c = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double s1 = 0, s2 = 0;
    for (size_t k = a; k < b; ++k) {
        const double s0 = s[k] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

inline double hzOfPitch(double pitch) { return 440 * std::pow(2, (pitch - 69) / 12); }

// Root mean square level over consecutive windows of the given number of samples.
inline std::vector<double> rmsEnvelope(const std::vector<float>& s, size_t window) {
    std::vector<double> e;
    for (size_t k = 0; k + window <= s.size(); k += window) {
        double sum = 0;
        for (size_t j = k; j < k + window; ++j) sum += s[j] * s[j];
        e.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    return e;
}

// Where notes start in an envelope of windows windowMs long, in milliseconds
// (a window of whole samples is seldom a whole number of milliseconds, and
// counting it as one would stretch the time over a long song):
// where the level jumps above a fifth of its peak and to more than twice the
// window before, at least 100 ms after the onset before. The attack of a
// sample takes a window or more, so an onset is good to about 20 ms.
inline std::vector<int> onsetsMs(const std::vector<double>& e, double windowMs) {
    const double peak = e.empty() ? 0 : *std::max_element(e.begin(), e.end());
    std::vector<int> onsets;
    for (size_t k = 0; k < e.size(); ++k) {
        const int at = static_cast<int>(std::lround(static_cast<double>(k) * windowMs));
        if (e[k] > 0.2 * peak && e[k] > 2 * (k ? e[k - 1] : 0) &&
            (onsets.empty() || at - onsets.back() > 100))
            onsets.push_back(at);
    }
    return onsets;
}
