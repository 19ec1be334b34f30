// Pitch and length of a note word, and the mark tests of the music code.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "editor/music/MusicNoteGet.h"
#include "tools/records/BarWords.h"

namespace {

// The C-major degrees of the middle octave; each octave position moves them
// by whole octaves: 中音, 高音, 倍高音, 超高音, 低音, 倍低音, 超低音.
constexpr std::array<int16_t, 7> kMiddleDegrees{60, 62, 64, 65, 67, 69, 71};
constexpr std::array<int16_t, 7> kOctaveShift{0, 12, 24, 36, -12, -24, -36};

// Semitones above C of each key index: C, C♯, D, E♭, E, F, F♯, G, A♭, A, B♭,
// B, D♭, G♭, C♭.
constexpr std::array<int16_t, 15> kKeySemitones{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 6, -1};

// Span starts and ends that tie notes of one pitch (弧线, 连线滑音, 垫指滑音,
// 垫指压弦滑音, 连弓, 连顿弓).
constexpr int32_t kTieStarts[] = {72, 121, 146, 148, 150, 152};
constexpr int32_t kTieEnds[] = {73, 122, 147, 149, 151, 153};

}  // namespace

int32_t MusicNoteGet::wordCount() const {
    return static_cast<int32_t>(std::clamp<int64_t>(d_.FileInfo.WordCount, 0, static_cast<int64_t>(d_.WordInfo.size())));
}

int32_t MusicNoteGet::trackCount() const {
    return static_cast<int32_t>(std::min<size_t>(d_.PlayInfo.TotalTrack, d_.PlayInfo.Track.size()));
}

const aExtralWordInfo* MusicNoteGet::markOf(int32_t w, int32_t type) const {
    if (w < 0 || w >= wordCount()) return nullptr;
    for (const aExtralWordInfo& m : word(w).ExtralWordInfo)
        if (m.IndexType == type) return &m;
    return nullptr;
}

void MusicNoteGet::InitNoteTable() {
    for (size_t row = 0; row < kOctaveShift.size(); ++row)
        for (size_t k = 0; k < kMiddleDegrees.size(); ++k)
            m_.NoteTable[row * 7 + k] = static_cast<int16_t>(kMiddleDegrees[k] + kOctaveShift[row]);
}

int16_t MusicNoteGet::GetNotePitch(int32_t w, uint8_t key) const {
    const aWordInfo& x = word(w);
    if (x.YG >= kOctaveShift.size() || x.WdAsc < '1' || x.WdAsc > '7') return -1;
    const int16_t shift = key < kKeySemitones.size() ? kKeySemitones[key] : 0;
    return static_cast<int16_t>(m_.NoteTable[x.YG * 7u + static_cast<size_t>(x.WdAsc - '1')] + shift);
}

float MusicNoteGet::GetNoteTimer(int32_t w) const {
    switch (word(w).Yc) {
        case 0: return 1.0f;
        case 1: return 0.5f;
        case 2: return 0.25f;
        case 3: return 0.125f;
        default: return 0.0f;
    }
}

bool MusicNoteGet::HasDCMark(int32_t w) const { return markOf(w, 9); }
bool MusicNoteGet::HasDSMark(int32_t w) const { return markOf(w, 10); }
bool MusicNoteGet::HasDSTargetMark(int32_t w) const { return markOf(w, 11); }
bool MusicNoteGet::HasDCalFineMark(int32_t w) const { return markOf(w, 13); }
bool MusicNoteGet::HasDCalCodaMark(int32_t w) const { return markOf(w, 12); }
bool MusicNoteGet::HasFineMark(int32_t w) const { return markOf(w, 14); }
bool MusicNoteGet::HasCodaMark(int32_t w) const { return markOf(w, 15); }

bool MusicNoteGet::HasTFZMark(int32_t w, aXjInfo* bar) const {
    const aExtralWordInfo* m = w >= 0 && w < wordCount() ? voltaStartOf(word(w)) : nullptr;
    if (m && bar) bar->ExtralWord = m->ExtralWordVal3;
    return m;
}

bool MusicNoteGet::IsHuXianStart(int32_t w) const {
    return std::any_of(std::begin(kTieStarts), std::end(kTieStarts), [&](int32_t t) { return markOf(w, t); });
}

bool MusicNoteGet::IsHuXianEnd(int32_t w) const {
    return std::any_of(std::begin(kTieEnds), std::end(kTieEnds), [&](int32_t t) { return markOf(w, t); });
}
