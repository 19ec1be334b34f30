// Mono samples of a 16-bit stereo WAV file, scaled to ±1; empty when it cannot be read.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Walks the chunks after the 12-byte file header until it meets the data chunk, then averages each
// left and right pair into one float.
inline std::vector<float> readWav(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    for (qsizetype at = 12; at + 8 <= b.size();) {
        uint32_t size = 0;
        std::memcpy(&size, b.constData() + at + 4, 4);
        if (b.mid(at, 4) == "data") {
            std::vector<float> mono;
            const auto* s = reinterpret_cast<const int16_t*>(b.constData() + at + 8);
            // The size is cut to the bytes left in the file, so a short file yields fewer samples;
            // the pair 16384 and 0 gives 0.25.
            for (uint32_t k = 0; k + 1 < std::min<qsizetype>(size, b.size() - at - 8) / 2; k += 2)
                mono.push_back((s[k] + s[k + 1]) / 65536.0f);
            return mono;
        }
        at += 8 + size;
    }
    return {};
}
