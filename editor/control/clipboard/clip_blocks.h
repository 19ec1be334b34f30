// The two block formats the editor puts on the clipboard: words with their
// colours by value and faces by name, and one staff brace with its colour.
// Both are little-endian at fixed offsets, written field by field, every
// unused byte zero. The readers take outside input: a block whose sizes,
// counts or records are out of range reads as no block at all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/records/DataTypes.h"

inline constexpr char WordFormatName[] = "ZeZoravoWordInfo-Format";
inline constexpr char BraceFormatName[] = "ZeZoravoHwWordInfo-Format";

// Bytes of one word record: the word, its face name and its character set.
constexpr int64_t ClipWordBytes = 352;
constexpr size_t ClipFaceBytes = 33;
// Bytes of a brace block's data: the colour and the brace.
constexpr int64_t ClipBraceBytes = 28;
// The most words, and so colour runs, one block may carry.
constexpr int64_t MaxClipWords = 1 << 20;

struct ClipWordRecord {
    aWordInfo word;                                 // cf, cb and FontTblIndex still name the source's tables
    std::array<uint8_t, ClipFaceBytes> FaceName{};  // GBK, zero-filled
    uint8_t fcharset = 0;
    bool operator==(const ClipWordRecord&) const = default;
};

struct ClipWords {
    std::vector<uint32_t> foreColors;  // one colour per run of equal cf
    std::vector<uint32_t> backColors;  // the same for cb
    std::vector<ClipWordRecord> records;
};

struct ClipBrace {
    uint32_t colour = 0;
    aHwWordInfo brace;  // cf names the source's colour table
};

// The block, one zero byte after the data.
std::vector<unsigned char> WriteWordBlock(const ClipWords& words);
// nullopt unless every count is at least 1 and at most MaxClipWords, there
// are no more runs than words, the block holds them all, and every record is
// one the document could hold (kinds, marks, note values, finite lengths in
// range, a face name ending in a zero byte).
std::optional<ClipWords> ReadWordBlock(std::span<const unsigned char> block);

std::vector<unsigned char> WriteBraceBlock(const ClipBrace& brace);
// nullopt for a block under 28 bytes or a brace of an unknown kind or with a
// page, position or size out of range.
std::optional<ClipBrace> ReadBraceBlock(std::span<const unsigned char> block);
