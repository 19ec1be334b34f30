#include "program/picture/picture_structure.h"

#include <QIODevice>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace picture_structure {
namespace {

// How much of the file is read at a time.
constexpr qint64 kWindow = qint64{1} << 20;

// The file's bytes, read a window at a time as a walk goes through them:
// never held whole (a scan of many megabytes) nor mapped (a file cut while
// it is read would end the program). Bytes past what the file holds are 0.
class Bytes {
  public:
    Bytes(QIODevice& file, qint64 size) : file_(file), size_(size) {}

    qint64 size() const { return size_; }
    uint32_t at(qint64 i) { return holds(i) || load(i) ? uint8_t(window_[i - start_]) : 0; }
    uint32_t be16(qint64 i) { return at(i) << 8 | at(i + 1); }
    uint32_t le16(qint64 i) { return at(i) | at(i + 1) << 8; }
    uint32_t le32(qint64 i) { return le16(i) | le16(i + 2) << 16; }

    // Where the next byte 0xFF at or after `from` stands; the size when none
    // does.
    qint64 nextFF(qint64 from) {
        while (from < size_) {
            if (!holds(from) && !load(from)) break;
            const char* begin = window_.constData();
            const auto* found = static_cast<const char*>(
                std::memchr(begin + (from - start_), 0xFF, size_t(window_.size() - (from - start_))));
            if (found) return start_ + (found - begin);
            from = start_ + window_.size();
        }
        return size_;
    }

    // Where the zero bytes that end the file start; the size when it does
    // not end with them, or its end was not read.
    qint64 zeroTail() const { return start_ + window_.size() == size_ ? zeroTail_ : size_; }
    bool changed() const { return changed_; }

  private:
    bool holds(qint64 i) const { return i >= start_ && i < start_ + window_.size(); }

    bool load(qint64 from) {
        if (from < 0 || from >= size_) return false;
        const bool follows = from == start_ + window_.size();
        const qint64 wanted = std::min(kWindow, size_ - from);
        window_.resize(wanted);
        const qint64 got = file_.seek(from) ? file_.read(window_.data(), wanted) : -1;
        window_.resize(std::max<qint64>(got, 0));
        start_ = from;
        if (window_.size() < wanted) {
            // Shorter than it was: the walk ends where the file now does.
            changed_ = true;
            size_ = start_ + window_.size();
        }
        const qsizetype n = window_.size();
        const char* w = window_.constData();
        if (n > 0 && w[0] == 0 && std::memcmp(w, w + 1, size_t(n - 1)) == 0) {
            if (!follows) zeroTail_ = from;
        } else {
            qsizetype last = n;
            while (last > 0 && w[last - 1] == 0) --last;
            zeroTail_ = from + last;
        }
        return n > 0;
    }

    QIODevice& file_;
    qint64 size_;
    qint64 start_ = 0;
    QByteArray window_;
    qint64 zeroTail_ = 0;
    bool changed_ = false;
};

qint64 ceilDiv(qint64 a, qint64 b) { return (a + b - 1) / b; }
qint64 roundUp(qint64 a, qint64 b) { return ceilDiv(a, b) * b; }

bool isFrameStart(uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(uint32_t marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// The coefficients a JPEG decoder keeps for every block of the frame whose
// header's marker is at `frame`: 64 of two bytes a block, each component's
// blocks counted as its factors subsample it and rounded up to whole units.
qint64 coefficientBytes(Bytes& b, qint64 frame) {
    const qint64 height = b.be16(frame + 5), width = b.be16(frame + 7);
    const uint32_t components = b.at(frame + 9);
    std::vector<uint32_t> factors(components);
    for (uint32_t c = 0; c < components; ++c) factors[c] = b.at(frame + 11 + 3 * c);
    qint64 maxH = 1, maxV = 1;
    for (uint32_t f : factors) {
        maxH = std::max<qint64>(maxH, f >> 4);
        maxV = std::max<qint64>(maxV, f & 15);
    }
    qint64 bytes = 0;
    for (uint32_t f : factors) {
        const qint64 h = std::max<qint64>(1, f >> 4), v = std::max<qint64>(1, f & 15);
        bytes += roundUp(ceilDiv(width * h, maxH * 8), h) * roundUp(ceilDiv(height * v, maxV * 8), v) * 128;
    }
    return bytes;
}

// The entropy-coded data of a scan run to the next marker: a 0xFF in them is
// followed by 0 or a restart marker.
qint64 afterScan(Bytes& b, qint64 pos) {
    for (pos = b.nextFF(pos); pos + 1 < b.size(); pos = b.nextFF(pos + 1)) {
        const uint32_t next = b.at(pos + 1);
        if (next != 0 && !(next >= 0xD0 && next <= 0xD7)) return pos;
    }
    return b.size();
}

// A JPEG's decoder keeps the coefficients of the whole picture when its data
// come in more than one scan: a progressive frame, or a first scan that does
// not carry every component.
void walkJpeg(Bytes& b, Walk& walk) {
    if (b.be16(0) != 0xFFD8) return;  // not a JPEG this walk can follow
    qint64 pos = 2, frame = -1, headers = 2;
    bool progressive = false, scanned = false;
    while (pos + 1 < b.size()) {
        // Stray bytes before a marker, which decoders pass over.
        if (b.at(pos) != 0xFF) {
            pos = b.nextFF(pos);
            continue;
        }
        const uint32_t marker = b.at(pos + 1);
        if (marker == 0xFF) {  // a fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD9) return;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const qint64 length = b.be16(pos + 2);
        if (length < 2) return;
        if (isFrameStart(marker) && frame < 0) {
            frame = pos;
            progressive = isProgressive(marker);
        }
        if (marker == 0xDA && frame >= 0 && !scanned) {
            scanned = true;
            if (progressive || b.at(pos + 4) < b.at(frame + 9)) walk.heldBytes = coefficientBytes(b, frame);
        }
        pos += 2 + length;
        headers = pos;
        if (marker == 0xDA) pos = afterScan(b, pos);
    }
    walk.cutShort = true;
    walk.dataEnd = std::max(b.zeroTail(), std::min(headers, b.size()));
}

// Sub-blocks, each its length and bytes, up to an empty one; -1 when the data
// end first.
qint64 afterSubBlocks(Bytes& b, qint64 pos) {
    while (pos < b.size()) {
        const uint32_t length = b.at(pos++);
        if (length == 0) return pos;
        pos += length;
    }
    return -1;
}

qint64 colourTableBytes(uint32_t flags) { return flags & 0x80 ? qint64(3) << ((flags & 7) + 1) : 0; }

// The GIF reader decodes the first frame onto the whole screen (the first
// frame's extent where the screen gives none), and when that frame is to be
// restored after it (disposal 3) keeps a copy of the screen under it, both at
// 32 bits a pixel.
void readFirstFrame(Bytes& b, qint64 descriptor, uint32_t disposal, Walk& walk) {
    const qint64 left = b.le16(descriptor + 1), top = b.le16(descriptor + 3);
    const qint64 width = b.le16(descriptor + 5), height = b.le16(descriptor + 7);
    qint64 screenWidth = b.le16(6), screenHeight = b.le16(8);
    if (screenWidth == 0) screenWidth = left + width;
    if (screenHeight == 0) screenHeight = top + height;
    walk.decoded = QSize(int(screenWidth), int(screenHeight));
    if (disposal != 3) return;
    const auto across = [](qint64 start, qint64 extent, qint64 screen) {
        const qint64 end = std::min(screen - 1, std::max<qint64>(0, std::min(start + extent, screen) - 1));
        return std::max<qint64>(0, end - std::min(screen - 1, start) + 1);
    };
    walk.heldBytes = across(left, width, screenWidth) * across(top, height, screenHeight) * 4;
}

// A GIF ends with its trailer after the last block.
void walkGif(Bytes& b, Walk& walk) {
    qint64 pos = 13 + colourTableBytes(b.at(10));
    uint32_t disposal = 0;
    bool framed = false;
    while (pos >= 0 && pos < b.size()) {
        switch (b.at(pos)) {
            case 0x3B:
                return;
            case 0x21:  // extension: its label, then sub-blocks
                if (b.at(pos + 1) == 0xF9 && !framed) disposal = b.at(pos + 3) >> 2 & 7;
                pos = afterSubBlocks(b, pos + 2);
                break;
            case 0x2C:  // image: descriptor, local colours, code size, sub-blocks
                if (!framed) readFirstFrame(b, pos, disposal, walk);
                framed = true;
                pos = afterSubBlocks(b, pos + 10 + colourTableBytes(b.at(pos + 9)) + 1);
                break;
            default:
                return;  // not a block this walk knows: the reader decides
        }
    }
    walk.cutShort = true;
}

// Run-length coded rows, from the bottom, end with the end-of-bitmap code
// (0, 1). The rows finished before the data end.
qint64 rleRowsRead(Bytes& b, qint64 pos, bool fourBit, bool& cutShort) {
    qint64 row = 0;
    while (pos + 1 < b.size()) {
        const uint32_t count = b.at(pos), code = b.at(pos + 1);
        pos += 2;
        if (count != 0) continue;  // a run
        if (code == 0) {           // the end of a row
            ++row;
            continue;
        }
        if (code == 1) return row;
        if (code == 2) {  // a move right and down
            row += b.at(pos + 1);
            pos += 2;
            continue;
        }
        const qint64 literal = fourBit ? (code + 1) / 2 : code;
        pos += literal + (literal & 1);
    }
    cutShort = true;
    return row;
}

void walkBmp(Bytes& b, Walk& walk) {
    const qint64 pixels = b.le32(10);
    const bool core = b.le32(14) == 12;  // the oldest header, of 16-bit sizes
    const qint64 width = core ? b.le16(18) : int32_t(b.le32(18));
    const qint64 height = core ? b.le16(20) : int32_t(b.le32(22));
    const uint32_t bits = core ? b.le16(24) : b.le16(28);
    const uint32_t compression = core ? 0 : b.le32(30);
    const qint64 rows = std::abs(height);
    qint64 read = rows;
    if (compression == 1 || compression == 2) {
        read = rleRowsRead(b, pixels, compression == 2, walk.cutShort);
    } else if (compression == 0 || compression == 3 || compression == 6) {
        const qint64 rowBytes = (std::abs(width) * bits + 31) / 32 * 4;
        walk.cutShort = b.size() < pixels + rowBytes * rows;
        if (walk.cutShort) read = rowBytes > 0 ? std::max<qint64>(0, b.size() - pixels) / rowBytes : rows;
    }
    if (!walk.cutShort) return;
    // Rows stored from the bottom, unless the height is negative.
    read = std::min(read, rows);
    walk.heldFrom = int(height < 0 ? 0 : rows - read);
    walk.heldTo = int(height < 0 ? read : rows);
}

}  // namespace

Walk WalkFile(const QByteArray& format, QIODevice& file, qint64 size) {
    Bytes b(file, size);
    Walk walk;
    walk.dataEnd = size;
    if (format == "jpeg") walkJpeg(b, walk);
    if (format == "gif") walkGif(b, walk);
    if (format == "bmp") walkBmp(b, walk);
    walk.changed = b.changed();
    return walk;
}

}  // namespace picture_structure
