/*
 * Turns copied words, or one brace, into a flat run of bytes and back. Each layout is stated once,
 * in templates that the writer and the reader both go through, so the order of calls in them is
 * the format itself. Writing ends in bytesOf, while reading starts at readerOf and returns a value
 * only after the sizes, counts and records have passed their checks. Colour and font indexes pass
 * through as they are, still meaning the source's tables.
 */
#include "editor/control/clipboard/clip_blocks.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/files/ByteStream.h"
#include "tools/files/DocFileError.h"
#include "tools/files/DocItemsCheck.h"

namespace {

// Brace kinds are 1 to 5, one glyph each.
constexpr int16_t BraceKinds = 5;
// Words and braces measure within this many page pixels, as in documents.
constexpr float MaxLength = 10000;

// The word's fields at their offsets in its 316 bytes, the padding between
// them as zeros; one list serves writing and reading.
template <class Io, class Word>
void wordFields(Io& io, Word& w) {
    io.field(w.WdAsc);
    io.pad(2);
    io.field(w.WdSize.cx);
    io.field(w.WdSize.cy);
    io.field(w.SelSize);
    io.field(w.WdSpace);
    io.field(w.UpSpace);
    io.field(w.ShuPai.Space);
    io.field(w.ShuPai.Number);
    io.pad(2);
    io.field(w.Yc);
    io.field(w.YG);
    io.pad(2);
    for (auto* v : {&w.Left, &w.Top, &w.Right, &w.Bottom}) io.field(*v);
    for (auto& m : w.ExtralWordInfo) {
        io.field(m.IndexType);
        io.field(m.ExtralWordVal1);
        io.field(m.ExtralWordVal2);
        io.field(m.ExtralWordVal3);
    }
    io.field(w.cf);
    io.field(w.cb);
    auto& f = w.nLogFont;
    io.field(f.FontTblIndex);
    io.pad(2);
    for (auto* v : {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight}) io.field(*v);
    for (auto* v : {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfOutPrecision, &f.lfClipPrecision,
                    &f.lfQuality, &f.lfPitchAndFamily})
        io.field(*v);
    io.pad(1);
    io.field(w.IsJpGcCtl);
    io.pad(3);
}

// The 316 bytes of the word, 33 of the face name, 1 of the character set and 2 of padding make the
// 352 of ClipWordBytes. A field added here must change that constant too, since ReadWordBlock
// trusts it to bound its reads.
template <class Io, class Record>
void recordFields(Io& io, Record& r) {
    wordFields(io, r.word);
    io.field(r.FaceName);
    io.field(r.fcharset);
    io.pad(2);
}

// The fields run on without padding, and their sum must stay equal to ClipBraceBytes, the one size
// ReadBraceBlock tests before it reads them all.
template <class Io, class Brace>
void braceFields(Io& io, Brace& b) {
    io.field(b.colour);
    io.field(b.brace.iPage);
    io.field(b.brace.HwWordtype);
    io.field(b.brace.cf);
    for (auto* v : {&b.brace.X, &b.brace.Y, &b.brace.Height, &b.brace.Width}) io.field(*v);
}

std::vector<unsigned char> bytesOf(const ByteWriter& out) {
    const std::string& s = out.bytes();
    std::vector<unsigned char> block;
    block.reserve(s.size() + 1);
    block.assign(s.begin(), s.end());
    block.push_back(0);  // the block's last byte, beyond the data
    return block;
}

// The view copies nothing, so the block has to outlive it.
ByteReader readerOf(std::span<const unsigned char> block) {
    return ByteReader(std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
}

// The bound is inclusive and holds for both signs: -10000 passes, 10000.5 fails, and so do NaN and
// the infinities.
bool finiteWithin(float v) { return std::isfinite(v) && std::fabs(v) <= MaxLength; }

// A record the document could hold: the values a document must have, sizes
// and boxes that are numbers, a face name that ends within its field.
bool usable(const ClipWordRecord& r, size_t k) {
    const aWordInfo& w = r.word;
    try {
        // A bad value is reported by a DocFileError, turned here into a plain refusal so that the
        // paste sees no exception from it.
        checkWordValues(w, k);
    } catch (const DocFileError&) {
        return false;
    }
    for (float v : {w.WdSize.cx, w.WdSize.cy, w.Left, w.Top, w.Right, w.Bottom})
        if (!finiteWithin(v)) return false;
    // A zero in the 33rd byte limits a name to 32 bytes, the length the copy cuts to, and gives
    // faceOf a zero to stop at.
    return r.FaceName.back() == 0;
}

// A count read from the block: at least 1, at most the cap.
bool countFits(int32_t n, int64_t cap) { return n >= 1 && n <= cap; }

// The count sizes the vector directly, so it must have passed countFits and the size check first.
std::vector<uint32_t> readColors(ByteReader& in, int32_t n) {
    std::vector<uint32_t> colours(static_cast<size_t>(n));
    for (uint32_t& c : colours) in.field(c);
    return colours;
}

}  // namespace

std::vector<unsigned char> WriteWordBlock(const ClipWords& words) {
    ByteWriter out;
    // The 12 is three counts of 4 bytes. Two text colours, one background colour and three words
    // take 12 + 12 + 1056 = 1080 bytes, and bytesOf adds one more.
    out.reserve(12 + 4 * (words.foreColors.size() + words.backColors.size()) +
                ClipWordBytes * words.records.size());
    for (const auto* colours : {&words.foreColors, &words.backColors}) {
        out.field(static_cast<int32_t>(colours->size()));
        for (uint32_t c : *colours) out.field(c);
    }
    out.field(static_cast<int32_t>(words.records.size()));
    for (const ClipWordRecord& r : words.records) recordFields(out, r);
    return bytesOf(out);
}

std::optional<ClipWords> ReadWordBlock(std::span<const unsigned char> block) {
    const auto size = static_cast<int64_t>(block.size());
    ByteReader in = readerOf(block);
    ClipWords words;
    // Each count is checked against the bytes before what it counts is read.
    int64_t need = 4;
    int32_t nf = 0, nb = 0, nw = 0;
    if (size < need) return std::nullopt;
    in.field(nf);
    // The sum takes in the colours and the 4 bytes of the count after them, so that count can be
    // read without another check. With nf = 2, need goes from 4 to 16; with nb = 1 it then goes to
    // 24. The sums are 64-bit and the count is capped first, so they can't overflow.
    if (!countFits(nf, MaxClipWords) || size < (need += 4 * int64_t{nf} + 4)) return std::nullopt;
    words.foreColors = readColors(in, nf);
    in.field(nb);
    if (!countFits(nb, MaxClipWords) || size < (need += 4 * int64_t{nb} + 4)) return std::nullopt;
    words.backColors = readColors(in, nb);
    in.field(nw);
    // A run covers at least one word, so more runs than words can't come from a copy. Three words
    // after a need of 24 ask for 1080 bytes; a longer block is accepted, which lets the closing
    // zero byte through.
    if (!countFits(nw, MaxClipWords) || nf > nw || nb > nw || size < need + ClipWordBytes * nw)
        return std::nullopt;
    words.records.resize(static_cast<size_t>(nw));
    for (size_t k = 0; k < words.records.size(); ++k) {
        recordFields(in, words.records[k]);
        // One unusable record refuses the whole block, so the caller never gets part of the words.
        if (!usable(words.records[k], k)) return std::nullopt;
    }
    return words;
}

std::vector<unsigned char> WriteBraceBlock(const ClipBrace& brace) {
    ByteWriter out;
    ClipBrace copy = brace;
    braceFields(out, copy);
    return bytesOf(out);
}

std::optional<ClipBrace> ReadBraceBlock(std::span<const unsigned char> block) {
    // Only too short a block is refused here; bytes after the brace, such as the closing zero, are
    // ignored.
    if (static_cast<int64_t>(block.size()) < ClipBraceBytes) return std::nullopt;
    ByteReader in = readerOf(block);
    ClipBrace brace;
    braceFields(in, brace);
    const aHwWordInfo& h = brace.brace;
    if (h.HwWordtype < 1 || h.HwWordtype > BraceKinds) return std::nullopt;
    try {
        checkBraceValues(h);
    } catch (const DocFileError&) {
        return std::nullopt;
    }
    return brace;
}
