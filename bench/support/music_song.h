// A generated song that plays: a 开始位 bar line, then bars of four notes
// (quarters, eighths, a dotted note, a tie, a triplet and a grace note now
// and then) with a lyric paragraph under every line of eight bars, two used
// tracks and one 2/4 drum pattern per bar. About 72 bars make a page.
#pragma once

#include "bench/support/generated_song.h"
#include "platform/text/text.h"
#include "tools/midi/DrumPatterns.h"

constexpr int BarsPerPage = 72;

inline JpDocItems MusicSong(int bars) {
    auto [items, lyric, mark, note] = NewDocumentWords();
    aWordInfo barLine = note;
    barLine.IsJpGcCtl = KindSymbol;
    barLine.WdAsc = 88;  // 开始位
    const std::u16string words = u"好一朵美丽的茉莉花芬芳美丽满枝桠";

    items.WordInfo.clear();
    items.WordInfo.push_back(barLine);
    barLine.WdAsc = 91;
    int32_t pair = 0;
    for (int b = 0; b < bars; ++b) {
        for (int k = 0; k < 4; ++k) {
            aWordInfo w = note;
            w.WdAsc = static_cast<int16_t>('1' + (b * 3 + k * 2) % 7);
            w.YG = static_cast<uint8_t>(k == 3 && b % 5 == 0 ? 1 : 0);
            w.Yc = 1;
            if (b % 4 == 1 && k == 0) w.ExtralWordInfo[0] = {TupletStartMark, 0, ++pair, {'3'}};
            if (b % 6 == 2 && k == 1) w.ExtralWordInfo[0] = {38, 1, 1, {}};
            if (b % 8 == 3 && k == 2) w.ExtralWordInfo[0] = {72, 0, ++pair, {}};
            if (b % 8 == 3 && k == 3) {
                w.WdAsc = items.WordInfo.back().WdAsc;
                w.YG = items.WordInfo.back().YG;
                w.ExtralWordInfo[0] = {73, 0, pair, {}};
            }
            items.WordInfo.push_back(w);
            if (b % 7 == 4 && k == 1) items.WordInfo.push_back([&] {
                aWordInfo dot = barLine;
                dot.WdAsc = 68;
                return dot;
            }());
        }
        items.WordInfo.push_back(barLine);
        if (b % 8 == 7 || b + 1 == bars) {
            items.WordInfo.push_back(mark);
            for (int k = 0; k < 32; ++k) {
                aWordInfo w = lyric;
                w.WdAsc = plat::gbkCode(words[static_cast<size_t>(b + k) % words.size()]);
                items.WordInfo.push_back(w);
            }
            items.WordInfo.push_back(mark);
        }
    }
    items.FileInfo.WordCount = static_cast<int32_t>(items.WordInfo.size());

    aPlayInfo& play = items.PlayInfo;
    play.TotalTrack = 2;
    play.MainTrack = 1;
    play.Bpm = 96;
    play.JiePai = 1;
    play.Track.assign(2, aTrackInfo{});
    for (aTrackInfo& t : play.Track) {
        t.Volume = 100;
        t.SoundImage = 64;
        t.IsUser = VbTrue;
        t.tPlayOrder[0] = {1, VbTrue};
    }
    play.Track[1].ComSounds = 40;
    play.Track[1].Yd = 7;
    play.Track[1].DelayTimer = 4;

    分析鼓点 drums;
    for (int b = 0; b < bars; ++b) {
        drums.AddLastNullDrumData();
        drums.DefDrumData(b);
        drums.DrumTimeSignature(b, 1);
    }
    items.XjDrum = drums.DrumArrData();
    play.XjDrumCount = static_cast<int16_t>(bars);
    play.IsPlayDrum = VbTrue;
    return items;
}
