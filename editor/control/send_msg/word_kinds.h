// Searches over the kinds of the words round the caret (IsJpGcCtl: 0 text or
// lyric, 1 notation character, 2 notation symbol, 3 paragraph mark), from
// which the status record chooses input state and input font. A text word is
// any word but a paragraph mark. Words outside the document are never read.
#pragma once

#include <cstdint>

struct DocumentState;

struct KindFound {
    bool found = false;
    int32_t index = 0;
    bool operator==(const KindFound&) const = default;
};

struct TextKind {
    uint8_t kind = 0;
    int32_t index = 0;
    bool operator==(const TextKind&) const = default;
};

// The first word of kind k among s .. s+n-1.
KindFound FindKindIn(const DocumentState& d, int32_t s, int32_t n, uint8_t k);
// The nearest word of kind k before s; not found: index s-1.
KindFound FindKindBefore(const DocumentState& d, int32_t s, uint8_t k);
// The first text word among s .. s+n-1; none: kind 3 and index s+n.
TextKind FirstTextKindIn(const DocumentState& d, int32_t s, int32_t n);
// The nearest text word before s; none: kind 0 and index s.
TextKind LastTextKindBefore(const DocumentState& d, int32_t s);
