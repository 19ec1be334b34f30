// The bar list and the play blocks.
#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editor/music/MusicNoteGet.h"
#include "tools/midi/DrumPatterns.h"
#include "tools/records/BarWords.h"

namespace {

// Splits the song's words into bars, groups the bars into the play blocks that a track's play
// order names, and tells the user why a song would stay silent. GetXjInfo builds the list aside
// and stores it at the end. NotesBefore gives running note counts, from which TracksPlayingNotes
// and RequirePlayableNotes tell whether a bar holds notes without rescanning its words. Both read
// the stored list, so GetXjInfo has to run first, and again after the words change.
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

// A bar-line word, or a note that starts a volta, opens a bar; other words are skipped. The block
// number starts at 0 and grows at each opener whose letter is not the plain one, so a plain bar
// joins the block before it.
void MusicNoteGet::GetXjInfo() {
    std::vector<aXjInfo> bars;
    int32_t block = 0;
    const int32_t words = wordCount();
    for (int32_t c = 0; c < words; ++c) {
        const aWordInfo& w = word(c);
        aXjInfo bar;
        if (isBarLineWord(w)) {
            // Code 91 gives 69, 'E', which continues the current block unless a mark below
            // replaces the letter.
            bar.OrderType = static_cast<int16_t>(w.WdAsc - 22);
            for (const auto& [test, letter] : kRepeatLetters)
                if ((this->*test)(c)) bar.OrderType = letter;
            // Tested after the repeat marks, so a volta replaces their letter.
            if (HasTFZMark(c, &bar)) bar.OrderType = VoltaBarLetter;
            if (bar.OrderType != PlainBarLetter) ++block;
        } else if (w.IsJpGcCtl == KindNote && HasTFZMark(c, &bar)) {
            bar.OrderType = VoltaNoteLetter;
            ++block;
        } else {
            continue;
        }
        // Tested before the push: 32768 openers make 32767 bars, the most XjCount can hold.
        if (block > std::numeric_limits<int16_t>::max() || bars.size() > std::numeric_limits<int16_t>::max())
            tooMany();
        bar.XjSelStart = c;
        bar.WdAsc = w.WdAsc;
        bar.PlayBlock = static_cast<int16_t>(block);
        // Neighbouring bars share the opening word: openers at words 0, 8 and 16 give bars 0 to 8
        // and 8 to 16. ForEachPlayedBar takes the shared word off again where it is a volta note,
        // which would otherwise sound in both bars.
        if (!bars.empty()) bars.back().XjSelEnd = c;
        bars.push_back(bar);
    }
    if (bars.size() >= 2) {
        // The last opener only closes the bar before it. It stays in the list uncounted, so that
        // ForEachPlayedBar can see whether a volta note follows the last bar.
        d_.FileInfo.XjCount = static_cast<int16_t>(bars.size() - 1);
    } else {
        // One bar of block 1 over every word; an only opener keeps its code and volta text.
        aXjInfo bar = bars.empty() ? aXjInfo{} : bars.front();
        bar.OrderType = PlainBarLetter;
        bar.XjSelStart = 0;
        // Without words the end is −1, an empty range.
        bar.XjSelEnd = words - 1;
        bar.PlayBlock = 1;
        bars.assign(1, bar);
        d_.FileInfo.XjCount = 1;
    }
    m_.XjInfo = std::move(bars);
}

std::vector<int32_t> MusicNoteGet::NotesBefore() const {
    const int32_t words = wordCount();
    // The words first to last hold notes[last + 1] − notes[first] notes. For the words 1, -, 2 the
    // list is 0, 1, 1, 2, so the last two words hold one note.
    std::vector<int32_t> notes(static_cast<size_t>(words) + 1, 0);
    for (int32_t w = 0; w < words; ++w) {
        const bool note = word(w).IsJpGcCtl == KindNote && word(w).WdAsc >= '1' && word(w).WdAsc <= '7';
        notes[static_cast<size_t>(w) + 1] = notes[static_cast<size_t>(w)] + (note ? 1 : 0);
    }
    return notes;
}

std::vector<int32_t> MusicNoteGet::TracksPlayingNotes() const {
    const std::vector<int32_t> notes = NotesBefore();
    std::vector<int32_t> playing;
    for (int32_t t = 1; t <= trackCount(); ++t) {
        if (d_.PlayInfo.Track[static_cast<size_t>(t - 1)].IsUser == 0) continue;
        bool found = false;
        ForEachPlayedBar(t, [&](int32_t first, int32_t last, bool) {
            found = found || (last >= first && notes[static_cast<size_t>(last) + 1] > notes[static_cast<size_t>(first)]);
        });
        if (found) playing.push_back(t);
    }
    return playing;
}

bool MusicNoteGet::DrumsHeard() const {
    const aPlayInfo& play = d_.PlayInfo;
    if (play.IsPlayDrum == 0 || play.DrumVolume == 0) return false;
    // A negative count is taken as 0, and one beyond the stored drum data as the size of that
    // data.
    const size_t count =
        std::min(d_.XjDrum.size(), static_cast<size_t>(std::max<int16_t>(play.XjDrumCount, 0)));
    const 分析鼓点 drums(std::span<const XjDrumData>(d_.XjDrum).first(count));
    for (int32_t p = 0; p < drums.DrumCount(); ++p) {
        if (!drums.SoundsInSong(p)) continue;
        for (int32_t ch = 0; ch < 8; ++ch) {
            if (!drums.DrumChannel(p, ch) || drums.DrumVolume(p, ch) == 0) continue;
            for (int32_t X = 0; X < drums.StepsInSong(p, play.JiePai); ++X)
                if (drums.DrumRhythms(p, X, ch)) return true;
        }
    }
    return false;
}

void MusicNoteGet::RequirePlayableNotes() const {
    // Each cause with where the user mends it: the settings window's page of
    // the track, or the mark that opens the first block.
    const aPlayInfo& play = d_.PlayInfo;
    const std::string settings = "“演奏 › 演唱设置...”";
    const auto pageOf = [&](int32_t t) {
        return t == play.MainTrack ? "主音轨" : "音轨" + std::to_string(t);
    };
    const std::vector<int32_t> playing = TracksPlayingNotes();
    if (!playing.empty()) {
        const auto heard = [&](int32_t t) { return play.Track[static_cast<size_t>(t - 1)].Volume > 0; };
        if (std::any_of(playing.begin(), playing.end(), heard) || DrumsHeard()) return;
        const std::string page = pageOf(playing.front());
        throw MusicError("没有可以听到的声音：要演奏的音轨的“音量”都是 0。请在" + settings + "的“" + page +
                         "”页" + (playing.size() > 1 ? "（或其他要演奏的音轨的页）" : "") +
                         "上把“音量”设为 1 到 127。");
    }
    // From here on no used track reaches a note. The causes are tested from the broadest to the
    // narrowest, so the message names the first thing to mend.
    const auto tracks = std::span(play.Track).first(static_cast<size_t>(trackCount()));
    const auto on =
        std::find_if(tracks.begin(), tracks.end(), [](const aTrackInfo& t) { return t.IsUser != 0; });
    if (on == tracks.end())
        throw MusicError("没有可以演奏的音符：所有音轨都没有打开。请在" + settings +
                         "的“主音轨”页（或要演奏的音轨的页）上选中“音轨有效”。");
    const auto ordered = [](const aTrackInfo& t) {
        return std::any_of(t.tPlayOrder.begin(), t.tPlayOrder.end(),
                           [](const aPlayBlock& b) { return b.BlockIndex != 0; });
    };
    // Tracks before the first used one need no look, and one used track with a filled order is
    // enough to go on to the next cause.
    if (std::none_of(on, tracks.end(), [&](const aTrackInfo& t) { return t.IsUser != 0 && ordered(t); })) {
        const std::string page = pageOf(static_cast<int32_t>(on - tracks.begin()) + 1);
        throw MusicError("没有可以演奏的音符：“" + page + "”的演唱顺序是空的。请在" + settings + "的“" +
                         page + "”页上的“演唱顺序”中写上要演奏的演唱块，例如“1,”。");
    }
    const std::vector<int32_t> notes = NotesBefore();
    if (notes.back() == 0) throw MusicError("没有可以演奏的音符：乐谱中没有音符。");
    // Bars before the first block opener belong to block 0, which no play order names.
    const auto& bars = m_.XjInfo;
    const size_t count =
        std::min(bars.size(), static_cast<size_t>(std::max<int16_t>(d_.FileInfo.XjCount, 0)));
    for (size_t j = 0; j < count; ++j)
        if (bars[j].PlayBlock == 0 &&
            notes[static_cast<size_t>(bars[j].XjSelEnd) + 1] > notes[static_cast<size_t>(bars[j].XjSelStart)])
            throw MusicError(
                "没有可以演奏的音符：乐曲开始处的小节前面没有“开始位”记号，不属于任何演唱块。"
                "请在乐曲开始的地方加上“开始位”记号：上方工具面板“常用格式及字符”中的“演唱开始标志”按钮"
                "（设置 › 上方工具面板 › 显示）。");
    throw MusicError("没有可以演奏的音符：演唱顺序所列的演唱块中没有音符。请在" + settings +
                     "的“演唱顺序”中写上有音符的演唱块（乐谱上的红色数字）。");
}
