// The bar list and the play blocks.
#include <limits>
#include <utility>
#include <vector>

#include "editor/music/MusicNoteGet.h"
#include "tools/records/BarWords.h"

namespace {

constexpr int16_t PlainBarLetter = 'E';
constexpr int16_t VoltaBarLetter = 'Q';
constexpr int16_t VoltaNoteLetter = 'R';

// Letters of the repeat marks of a bar line, tested in this order; the last that holds wins.
constexpr std::pair<bool (MusicNoteGet::*)(int32_t) const, int16_t> kRepeatLetters[] = {
    {&MusicNoteGet::HasDCMark, 'J'},       {&MusicNoteGet::HasDSMark, 'K'},
    {&MusicNoteGet::HasDSTargetMark, 'L'}, {&MusicNoteGet::HasDCalFineMark, 'M'},
    {&MusicNoteGet::HasDCalCodaMark, 'N'}, {&MusicNoteGet::HasFineMark, 'O'},
    {&MusicNoteGet::HasCodaMark, 'P'}};

[[noreturn]] void tooMany() { throw MusicError("乐曲的小节或段落超过 32767 个，无法演奏或导出。"); }

}  // namespace

void MusicNoteGet::GetXjInfo() {
    std::vector<aXjInfo> bars;
    int32_t block = 0;
    const int32_t words = wordCount();
    for (int32_t c = 0; c < words; ++c) {
        const aWordInfo& w = word(c);
        aXjInfo bar;
        if (isBarLineWord(w)) {
            bar.OrderType = static_cast<int16_t>(w.WdAsc - 22);
            for (const auto& [test, letter] : kRepeatLetters)
                if ((this->*test)(c)) bar.OrderType = letter;
            if (HasTFZMark(c, &bar)) bar.OrderType = VoltaBarLetter;
            if (bar.OrderType != PlainBarLetter) ++block;
        } else if (w.IsJpGcCtl == KindNote && HasTFZMark(c, &bar)) {
            bar.OrderType = VoltaNoteLetter;
            ++block;
        } else {
            continue;
        }
        if (block > std::numeric_limits<int16_t>::max() || bars.size() > std::numeric_limits<int16_t>::max())
            tooMany();
        bar.XjSelStart = c;
        bar.WdAsc = w.WdAsc;
        bar.PlayBlock = static_cast<int16_t>(block);
        if (!bars.empty()) bars.back().XjSelEnd = c;
        bars.push_back(bar);
    }
    if (bars.size() >= 2) {
        d_.FileInfo.XjCount = static_cast<int16_t>(bars.size() - 1);
    } else {
        // One bar of block 1 over every word; an only opener keeps its code and volta text.
        aXjInfo bar = bars.empty() ? aXjInfo{} : bars.front();
        bar.OrderType = PlainBarLetter;
        bar.XjSelStart = 0;
        bar.XjSelEnd = words - 1;
        bar.PlayBlock = 1;
        bars.assign(1, bar);
        d_.FileInfo.XjCount = 1;
    }
    m_.XjInfo = std::move(bars);
}

bool MusicNoteGet::PlaysAnyNote() const {
    // notes[w]: the note words before word w.
    const int32_t words = wordCount();
    std::vector<int32_t> notes(static_cast<size_t>(words) + 1, 0);
    for (int32_t w = 0; w < words; ++w) {
        const bool note = word(w).IsJpGcCtl == KindNote && word(w).WdAsc >= '1' && word(w).WdAsc <= '7';
        notes[static_cast<size_t>(w) + 1] = notes[static_cast<size_t>(w)] + (note ? 1 : 0);
    }
    bool found = false;
    for (int32_t t = 1; t <= trackCount() && !found; ++t) {
        if (d_.PlayInfo.Track[static_cast<size_t>(t - 1)].IsUser == 0) continue;
        ForEachPlayedBar(t, [&](int32_t first, int32_t last, bool) {
            found = found || (last >= first && notes[static_cast<size_t>(last) + 1] > notes[static_cast<size_t>(first)]);
        });
    }
    return found;
}

void MusicNoteGet::RequirePlayableNotes() const {
    // Bars before the first block opener belong to block 0, which no play order names.
    if (!PlaysAnyNote())
        throw MusicError(
            "没有可以演奏的音符：播放顺序所列的段落中没有音符。请在乐曲开始的地方加上“开始位”记号："
            "上方工具面板“常用格式及字符”中的“演唱开始标志”按钮（设置 › 上方工具面板 › 显示）。");
}
