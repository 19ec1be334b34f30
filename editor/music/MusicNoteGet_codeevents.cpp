// The live event list of one track: one event per note and rest of the bars
// its play order names, then tuplets, ties, grace notes and dynamics. Each
// pass leaves alone a group that would reach past either end of the list.
#include <algorithm>

#include "editor/music/MusicNoteGet.h"

namespace {

constexpr int16_t DotCode = 68;    // 附点, a notation symbol
constexpr int32_t GraceMark = 38;  // 倚音: ExtralWordVal1 the group kind, ExtralWordVal2 the position
constexpr uint8_t FullVelocity = 127;
constexpr uint8_t AfterAccent = 65;
constexpr uint8_t HairpinVelocity = 75;
constexpr int32_t Crescendo = 81;
constexpr int32_t Diminuendo = 82;

// Velocity of a dynamics mark (很弱 … 特强); 0 for other marks.
uint8_t levelOf(int32_t type) {
    static constexpr uint8_t levels[] = {50, 65, 70, 80, 110, 120, 127};
    return type >= 24 && type <= 30 ? levels[type - 24] : 0;
}

}  // namespace

void MusicNoteGet::GetTrackCodeEvents(int32_t t) {
    m_.CodeEvents.clear();
    ForEachPlayedBar(t, [this, t](int32_t first, int32_t last, bool IsPlay) { GetXjCodeEvents(t, first, last, IsPlay); });
    SetCodeLinYing();
    MergeCodeHuXian();
    SetCodeYYInfo();
    SetCodeLiDu();
}

void MusicNoteGet::GetXjCodeEvents(int32_t t, int32_t first, int32_t last, bool IsPlay) {
    const aTrackInfo& track = d_.PlayInfo.Track[static_cast<size_t>(t - 1)];
    auto& events = m_.CodeEvents;
    for (int32_t w = first; w <= last; ++w) {
        const aWordInfo& x = word(w);
        if (x.IsJpGcCtl == KindNote && x.WdAsc >= '1' && x.WdAsc <= '7') {
            const int16_t pitch = GetNotePitch(w, track.Yd);
            if (pitch < 0) continue;  // no such octave: the note is left out, as in the file
            aCodeEvent e;
            e.DelayTimer = GetNoteTimer(w);
            e.Audio = pitch;
            e.Volume = IsPlay ? track.Volume : uint8_t{0};
            e.SelStart = w;
            events.push_back(e);
        } else if (x.IsJpGcCtl == KindNote && x.WdAsc == '0') {
            aCodeEvent e;
            e.DelayTimer = GetNoteTimer(w);
            e.SelStart = w;
            events.push_back(e);
        } else if (!events.empty() && x.IsJpGcCtl == KindNote && x.WdAsc == '-') {
            events.back().DelayTimer += 1;
        } else if (!events.empty() && x.IsJpGcCtl == KindSymbol && x.WdAsc == DotCode) {
            events.back().DelayTimer *= 1.5f;
        }
    }
}

bool MusicNoteGet::GetCodeLinYingNum(int32_t w, int32_t& n) const {
    n = TupletNotes(w);
    return n >= 1;
}

void MusicNoteGet::SetCodeLinYing() {
    auto& events = m_.CodeEvents;
    for (size_t b = 0; b < events.size();) {
        int32_t n = 0;
        if (!GetCodeLinYingNum(events[b].SelStart, n) || static_cast<uint64_t>(n) > events.size() - b) {
            ++b;
            continue;
        }
        const float each = events[b].DelayTimer * static_cast<float>(TupletTime(n)) / static_cast<float>(n);
        for (size_t k = b; k < b + static_cast<size_t>(n); ++k) events[k].DelayTimer = each;
        b += static_cast<size_t>(n);
    }
}

void MusicNoteGet::MergeCodeHuXian() {
    // A tied note lends its length to the chain's first note and sounds
    // nothing itself (the player skips a length of 0).
    auto& events = m_.CodeEvents;
    size_t head = 0, merged = 0;  // the chain's first note and the last merged into it
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        if (events[i].Audio != events[i + 1].Audio || !IsHuXianStart(events[i].SelStart) ||
            !IsHuXianEnd(events[i + 1].SelStart))
            continue;
        if (i != merged) head = i;
        merged = i + 1;
        events[head].DelayTimer += events[i + 1].DelayTimer;
        events[i + 1].DelayTimer = 0;
    }
}

void MusicNoteGet::SetCodeYYInfo() {
    auto& events = m_.CodeEvents;
    const int64_t count = static_cast<int64_t>(events.size());
    for (int64_t i = 0; i < count; ++i) {
        const aExtralWordInfo* mark = markOf(events[static_cast<size_t>(i)].SelStart, GraceMark);
        if (!mark) continue;
        events[static_cast<size_t>(i)].DelayTimer = 0.25f;
        const int32_t k = mark->ExtralWordVal1, p = mark->ExtralWordVal2;
        if (k < 1 || k > 6) continue;
        const int64_t n = k <= 3 ? k : k - 3;
        if (p < 1 || p > n) continue;
        const int64_t main = k <= 3 ? i + n - p + 1 : i - p;
        if (main < 0 || main >= count) continue;
        float& mainLength = events[static_cast<size_t>(main)].DelayTimer;
        if (mainLength > 0.25f) mainLength -= 0.25f;
        if (p != 1) continue;
        const int64_t from = k <= 3 ? i : i - 1;
        const int64_t to = std::min(k <= 3 ? i + n : i + n - 1, count - 1);
        for (int64_t g = from; g <= to; ++g) events[static_cast<size_t>(g)].State = k;
    }
}

void MusicNoteGet::SetCodeLiDu() {
    auto& events = m_.CodeEvents;
    const auto slots = [this](const aCodeEvent& e) -> const auto& { return word(e.SelStart).ExtralWordInfo; };
    for (aCodeEvent& e : events) {
        if (e.Volume == 0) continue;
        e.Volume = FullVelocity;
        for (const aExtralWordInfo& m : slots(e))
            if (const uint8_t level = levelOf(m.IndexType)) {
                e.Volume = level;
                break;
            }
    }
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].Volume == 0) continue;
        const auto accent = std::find_if(slots(events[i]).begin(), slots(events[i]).end(),
                                         [](const aExtralWordInfo& m) { return m.IndexType == 31 || m.IndexType == 32; });
        if (accent == slots(events[i]).end()) continue;
        events[i].Volume = accent->IndexType == 31 ? 110 : 127;
        if (i + 1 < events.size() && events[i + 1].Volume != 0) events[i + 1].Volume = AfterAccent;
        ++i;  // the softened note's own accent is not read
    }
    for (aCodeEvent& e : events) {
        if (e.Volume == 0) continue;
        for (const aExtralWordInfo& m : slots(e))
            if (m.IndexType == Crescendo || m.IndexType == Diminuendo) {
                e.Volume = HairpinVelocity;
                e.State = m.IndexType;
                break;
            }
    }
}
