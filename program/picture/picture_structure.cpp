#include "program/picture/picture_structure.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace picture_structure {
namespace {

struct Bytes {
    QByteArrayView data;
    qsizetype size() const { return data.size(); }
    uint32_t at(qsizetype i) const { return i < data.size() ? uint8_t(data[i]) : 0; }
    uint32_t be16(qsizetype i) const { return at(i) << 8 | at(i + 1); }
    uint32_t le16(qsizetype i) const { return at(i) | at(i + 1) << 8; }
    uint32_t le32(qsizetype i) const { return le16(i) | le16(i + 2) << 16; }
};

// What the walk through a JPEG's segments finds: whether it reaches the end
// of the picture, and the frame's samples as a progressive decoder holds them.
struct JpegWalk {
    bool ended = false;
    qint64 progressiveSamples = 0;
};

bool isFrameStart(uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(uint32_t marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// Each component's samples, subsampled as its factors say, of the frame
// header whose marker is at `frame`.
qint64 samplesOf(const Bytes& b, qsizetype frame) {
    const qint64 height = b.be16(frame + 5), width = b.be16(frame + 7);
    const uint32_t components = b.at(frame + 9);
    uint32_t maxH = 1, maxV = 1;
    for (uint32_t c = 0; c < components; ++c) {
        maxH = std::max(maxH, b.at(frame + 11 + 3 * c) >> 4);
        maxV = std::max(maxV, b.at(frame + 11 + 3 * c) & 15);
    }
    qint64 samples = 0;
    for (uint32_t c = 0; c < components; ++c) {
        const uint32_t factors = b.at(frame + 11 + 3 * c);
        samples += width * (factors >> 4) / maxH * height * (factors & 15) / maxV;
    }
    return samples;
}

// The entropy-coded data of a scan run to the next marker: a 0xFF in them is
// followed by 0 or a restart marker.
qsizetype afterScan(const Bytes& b, qsizetype pos) {
    for (; pos + 1 < b.size(); ++pos) {
        const uint32_t next = b.at(pos + 1);
        if (b.at(pos) == 0xFF && next != 0 && !(next >= 0xD0 && next <= 0xD7)) return pos;
    }
    return b.size();
}

JpegWalk walkJpeg(const Bytes& b) {
    JpegWalk walk;
    if (b.be16(0) != 0xFFD8) {
        walk.ended = true;  // not a JPEG this walk can follow
        return walk;
    }
    qsizetype pos = 2;
    while (pos + 1 < b.size()) {
        const uint32_t marker = b.at(pos + 1);
        // Stray bytes before a marker, which decoders pass over, and fill bytes.
        if (b.at(pos) != 0xFF || marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0xD9) {
            walk.ended = true;
            return walk;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const qsizetype length = b.be16(pos + 2);
        if (length < 2) return walk;
        if (isFrameStart(marker) && isProgressive(marker)) walk.progressiveSamples = samplesOf(b, pos);
        pos += 2 + length;
        if (marker == 0xDA) pos = afterScan(b, pos);
    }
    return walk;
}

// Sub-blocks, each its length and bytes, up to an empty one; -1 when the data
// end first.
qsizetype afterSubBlocks(const Bytes& b, qsizetype pos) {
    while (pos < b.size()) {
        const uint32_t length = b.at(pos++);
        if (length == 0) return pos;
        pos += length;
    }
    return -1;
}

qsizetype colourTableBytes(uint32_t flags) { return flags & 0x80 ? qsizetype(3) << ((flags & 7) + 1) : 0; }

// A GIF ends with its trailer after the last block.
bool gifCutShort(const Bytes& b) {
    qsizetype pos = 13 + colourTableBytes(b.at(10));
    while (pos >= 0 && pos < b.size()) {
        switch (b.at(pos)) {
            case 0x3B:
                return false;
            case 0x21:  // extension: its label, then sub-blocks
                pos = afterSubBlocks(b, pos + 2);
                break;
            case 0x2C:  // image: descriptor, local colours, code size, sub-blocks
                pos = afterSubBlocks(b, pos + 10 + colourTableBytes(b.at(pos + 9)) + 1);
                break;
            default:
                return false;  // not a block this walk knows: the reader decides
        }
    }
    return true;
}

// Run-length coded rows end with the end-of-bitmap code (0, 1).
bool rleCutShort(const Bytes& b, qsizetype pos, bool fourBit) {
    while (pos + 1 < b.size()) {
        const uint32_t count = b.at(pos), code = b.at(pos + 1);
        pos += 2;
        if (count != 0 || code == 0) continue;  // a run, or the end of a row
        if (code == 1) return false;
        if (code == 2) {  // a move right and down
            pos += 2;
            continue;
        }
        const qsizetype literal = fourBit ? (code + 1) / 2 : code;
        pos += literal + (literal & 1);
    }
    return true;
}

bool bmpCutShort(const Bytes& b) {
    const qsizetype pixels = b.le32(10);
    const bool core = b.le32(14) == 12;  // the oldest header, of 16-bit sizes
    const qint64 width = core ? b.le16(18) : int32_t(b.le32(18));
    const qint64 height = core ? b.le16(20) : int32_t(b.le32(22));
    const uint32_t bits = core ? b.le16(24) : b.le16(28);
    const uint32_t compression = core ? 0 : b.le32(30);
    if (compression == 1 || compression == 2) return rleCutShort(b, pixels, compression == 2);
    if (compression != 0 && compression != 3 && compression != 6) return false;
    const qint64 rowBytes = (std::abs(width) * bits + 31) / 32 * 4;
    return b.size() < pixels + rowBytes * std::abs(height);
}

}  // namespace

bool CutShort(const QByteArray& format, QByteArrayView bytes) {
    const Bytes b{bytes};
    if (format == "jpeg") return !walkJpeg(b).ended;
    if (format == "gif") return gifCutShort(b);
    if (format == "bmp") return bmpCutShort(b);
    return false;
}

qint64 JpegWholeBytes(QByteArrayView bytes) { return 2 * walkJpeg(Bytes{bytes}).progressiveSamples; }

}  // namespace picture_structure
