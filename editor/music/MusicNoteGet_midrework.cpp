// The passes over a finished track list: tuplets, then ties, then grace notes.
// Each leaves alone a group that would reach past either end of the list.
#include <array>
#include <bit>
#include <cmath>
#include <queue>
#include <limits>
#include <string_view>

#include "editor/music/MusicNoteGet.h"
#include "platform/numeric/numeric.h"
#include "tools/records/MarkTypes.h"

namespace {

constexpr uint8_t NoteOff = 8;
constexpr int32_t GraceMark = 38;  // 倚音: ExtralWordVal1 the group kind, ExtralWordVal2 the position

}  // namespace

int32_t MusicNoteGet::TupletNotes(int32_t word) const {
    const aExtralWordInfo* mark = markOf(word, TupletStartMark);
    if (!mark) return 0;
    const auto& text = mark->ExtralWordVal3;
    const std::string_view digits(reinterpret_cast<const char*>(text.data()), text.size());
    const double number = plat::roundEven(plat::vbVal(digits.substr(0, digits.find('\0'))));
    // No number, or one of 0 or less, makes no tuplet.
    if (!(number >= 1)) return 0;
    return number >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                          : static_cast<int32_t>(number);
}

int32_t MusicNoteGet::TupletTime(int32_t n) {
    return n <= 2 ? 2 : static_cast<int32_t>(std::bit_floor(static_cast<uint32_t>(n - 1)));
}

bool MusicNoteGet::GetMidLinYingNum(size_t b, float& length, int32_t& n) const {
    const aMidEvent& e = m_.MidEvents[b];
    n = e.EventType == NoteOff ? TupletNotes(e.SelStart) : 0;
    if (n < 1) return false;
    length = e.DeltaTime * static_cast<float>(TupletTime(n)) / static_cast<float>(n);
    return true;
}

void MusicNoteGet::SetMidLinYing() {
    // A tuplet of n notes starting at note-off b gives the note-offs b, b + 2,
    // … b + 2(n − 1) its length, each that is above 0 when the tuplet is met;
    // tuplets are met in list order. No length is below 0 before this pass,
    // so a tuplet of length 0 makes every later one that starts inside it 0
    // too, and an event ends with the length of the latest tuplet over it.
    // One pass finds that, however long the groups.
    struct Tuplet {
        size_t start, last;
        float length;
        bool operator<(const Tuplet& later) const { return start < later.start; }
    };
    std::array<std::priority_queue<Tuplet>, 2> over;  // per parity of the position, the latest on top
    auto& events = m_.MidEvents;
    for (size_t e = 0; e < events.size(); ++e) {
        auto& tuplets = over[e % 2];
        while (!tuplets.empty() && tuplets.top().last < e) tuplets.pop();
        float& length = events[e].DeltaTime;
        if (length > 0 && !tuplets.empty()) length = tuplets.top().length;

        Tuplet t{e, 0, 0};
        int32_t n = 0;
        // A tuplet past the end of the list keeps its written lengths.
        if (!GetMidLinYingNum(e, t.length, n) || e + 2 * (static_cast<uint64_t>(n) - 1) >= events.size()) continue;
        t.last = e + 2 * (static_cast<size_t>(n) - 1);
        if (length > 0) length = t.length;
        tuplets.push(t);
    }
}

void MusicNoteGet::MergeMidHuXian() {
    // A note-off tied to the note after it takes that note's length, and the
    // note's own on and off go; a chain of ties becomes one note of the whole
    // length. The scan goes on after the merged note.
    auto& events = m_.MidEvents;
    const size_t count = events.size();
    size_t kept = 0;
    for (size_t p = 0; p < count;) {
        aMidEvent e = events[p];
        size_t tail = p;  // the note-off of the chain's last note so far
        while (e.EventType == NoteOff && tail + 2 < count && e.cc == events[tail + 2].cc &&
               IsHuXianStart(events[tail].SelStart) && IsHuXianEnd(events[tail + 2].SelStart)) {
            e.DeltaTime += events[tail + 2].DeltaTime;
            tail += 2;
        }
        events[kept++] = e;
        p = tail + 1;
    }
    events.resize(kept);
}

void MusicNoteGet::SetMidYYInfo() {
    auto& events = m_.MidEvents;
    const int64_t count = static_cast<int64_t>(events.size());
    for (int64_t i = 0; i < count; ++i) {
        const aMidEvent& e = events[static_cast<size_t>(i)];
        const aExtralWordInfo* mark = e.EventType == NoteOff ? markOf(e.SelStart, GraceMark) : nullptr;
        if (!mark || mark->ExtralWordVal2 != 1 || mark->ExtralWordVal1 < 1 || mark->ExtralWordVal1 > 6) continue;
        // Kinds 1 … 3: that many grace notes before their main note; 4 … 6: k − 3 after it.
        const int32_t k = mark->ExtralWordVal1;
        const int64_t n = k <= 3 ? k : k - 3;
        const int64_t main = k <= 3 ? i + 2 * n : i - 2;
        if (main < 0 || main >= count || i + 2 * (n - 1) >= count) continue;
        float& mainLength = events[static_cast<size_t>(main)].DeltaTime;
        const float group = mainLength <= 0.25f ? 0.0625f : 0.125f;
        for (int64_t g = 0; g < n; ++g) events[static_cast<size_t>(i + 2 * g)].DeltaTime = group / static_cast<float>(n);
        mainLength -= group;
    }
}
