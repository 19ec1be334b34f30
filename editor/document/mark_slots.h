// A word's eight mark slots, read and written by mark type, and the 16-byte
// GBK text of a mark.
#pragma once

#include <cstdint>
#include <string>

#include "tools/records/DataTypes.h"

// Mark types the document code itself acts on.
constexpr int32_t GraceMark = 38;
constexpr int32_t LeftIndentMark = 155;
constexpr int32_t RightIndentMark = 156;
constexpr int32_t FirstLineIndentMark = 157;
constexpr int32_t SpacingBeforeMark = 158;
constexpr int32_t SpacingAfterMark = 159;
constexpr int32_t LineSpaceMark = 160;
constexpr int32_t AlignmentMark = 161;

struct DocumentState;

// Whether the word is in the document and the slot one of its eight.
bool ValidExtralSlot(const DocumentState& d, int32_t word, int16_t slot);
// The same, throwing std::out_of_range when it is not.
void RequireExtralSlot(const DocumentState& d, int32_t word, int16_t slot);

// A copy of the first slot of the type; all zero when there is none.
aExtralWordInfo GetExtralByType(const DocumentState& d, int32_t word, int16_t type);
// Overwrites the first slot of the type with the whole record; nothing when none.
void SetExtralByType(DocumentState& d, int32_t word, int16_t type, const aExtralWordInfo& info);
// The first empty slot, or -1 when all eight are used.
int16_t FreeExtralSlot(const DocumentState& d, int32_t word);
void ClearExtralSlot(DocumentState& d, int32_t word, int16_t slot);
// The text's GBK bytes, cut at a character boundary to fit the 16 bytes.
void SetExtralWordVal3(DocumentState& d, int32_t word, int16_t slot, std::u16string_view text);
// The 16 bytes as text, NUL bytes left out.
std::u16string GetExtralWordVal3(const DocumentState& d, int32_t word, int16_t slot);

// Spanning marks and the big glissando, whose second value is a pair number.
bool CarriesPairNumber(int32_t type);
// The highest pair number any spanning or big-glissando mark of the document
// carries; 0 when there is none. New pair numbers are taken above it.
int32_t HighestPairNumber(const DocumentState& d);
