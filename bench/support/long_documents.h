// Long generated documents: the songbook of a given number of pages, and one
// paragraph of millions of notes, built from the template's words.
#pragma once

#include <cstdint>

#include "bench/support/generated_song.h"
#include "editor/layout/layout.h"

// One paragraph of this many notes of three durations, without bar lines:
// a document counts its bars in 16 bits.
inline JpDocItems GeneratedParagraph(int64_t notes) {
    auto [items, lyric, mark, note] = NewDocumentWords();
    items.WordInfo.clear();
    items.WordInfo.reserve(static_cast<size_t>(notes) + 1);
    for (int64_t k = 0; k < notes; ++k) {
        note.WdAsc = static_cast<int16_t>(49 + k % 7);
        note.Yc = static_cast<uint8_t>(1 + k % 3);
        items.WordInfo.push_back(note);
    }
    items.WordInfo.push_back(mark);
    items.FileInfo.WordCount = static_cast<int32_t>(items.WordInfo.size());
    return items;
}
