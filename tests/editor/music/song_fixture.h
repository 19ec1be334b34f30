// Songs for the music suites, written as strings: "1" … "7" a note ("'"
// after it one octave up, "," one down, each "_" halving its value), "0" a
// rest, "-" a dash, "." a dot, "[" the 开始位 bar line, "|" a plain bar line,
// "!" a 特征小节线; blanks separate nothing. Marks go on words afterwards.
#pragma once

#include <string_view>
#include <vector>

#include "editor/music/MusicNoteGet.h"
#include "tools/records/MarkTypes.h"

namespace music_test {

constexpr int16_t StartBarCode = 88;
constexpr int16_t PlainBarCode = 91;
constexpr int16_t FeatureBarCode = 87;

struct Song : JpDocItems, MusicState {
    explicit Song(std::string_view notes = "", int tracks = 1) {
        for (char c : notes) {
            if (c == ' ') continue;
            if (c == '\'' || c == ',') {
                WordInfo.back().YG = static_cast<uint8_t>(WordInfo.back().YG + (c == '\'' ? 1 : 4));
                continue;
            }
            if (c == '_') {
                ++WordInfo.back().Yc;
                continue;
            }
            aWordInfo w{};
            w.IsJpGcCtl = KindNote;
            w.WdAsc = c;
            if (c == '.' || c == '[' || c == '|' || c == '!') {
                w.IsJpGcCtl = KindSymbol;
                w.WdAsc = c == '.' ? 68 : c == '[' ? StartBarCode : c == '|' ? PlainBarCode : FeatureBarCode;
            }
            WordInfo.push_back(w);
        }
        aWordInfo end{};
        end.IsJpGcCtl = KindPartEnd;
        end.WdAsc = PartEndCode;
        WordInfo.push_back(end);
        FileInfo.WordCount = static_cast<int32_t>(WordInfo.size());
        PlayInfo.TotalTrack = static_cast<uint8_t>(tracks);
        PlayInfo.MainTrack = 1;
        PlayInfo.Bpm = 120;
        PlayInfo.JiePai = 3;
        PlayInfo.Track.resize(static_cast<size_t>(tracks));
        for (aTrackInfo& t : PlayInfo.Track) {
            t.Volume = 100;
            t.SoundImage = 64;
            t.IsUser = VbTrue;
            t.tPlayOrder[0] = {1, VbTrue};
        }
    }

    MusicNoteGet music() { return MusicNoteGet(*this, *this); }

    // Puts a mark in the word's first free slot.
    Song& mark(size_t word, int32_t type, int32_t v1 = 0, int32_t v2 = 0, std::string_view text = "") {
        for (aExtralWordInfo& m : WordInfo[word].ExtralWordInfo) {
            if (m.IndexType != 0) continue;
            m = {type, v1, v2, {}};
            std::copy(text.begin(), text.begin() + std::min<size_t>(text.size(), 16), m.ExtralWordVal3.begin());
            break;
        }
        return *this;
    }

    Song& order(std::vector<aPlayBlock> entries, int track = 1) {
        auto& o = PlayInfo.Track[static_cast<size_t>(track - 1)].tPlayOrder;
        o = {};
        std::copy(entries.begin(), entries.end(), o.begin());
        return *this;
    }
};

}  // namespace music_test
