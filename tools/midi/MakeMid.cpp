#include "tools/midi/MakeMid.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/numeric/numeric.h"
#include "platform/text/text.h"
#include "tools/files/DocFileIo.h"
#include "tools/midi/DrumPatterns.h"
#include "tools/midi/MidiChannels.h"

namespace {

constexpr uint16_t kDivision = 240;  // ticks per quarter note
constexpr uint32_t kTicksPerStep = kDivision / 4;
constexpr uint32_t kMaxVlq = 0x0FFFFFFF;
constexpr uint32_t kMaxTempo = 0xFFFFFF;
constexpr size_t kTrackCountAt = 10;

// Numerator and the denominator's power of two of each meter index.
constexpr std::array<std::array<uint8_t, 2>, 10> kMeters{
    {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {3, 3}, {6, 3}, {7, 3}, {9, 3}, {12, 3}}};

// The key signature's sharps (positive) or flats of each key index: C, C♯, D,
// E♭, E, F, F♯, G, A♭, A, B♭, B, D♭, G♭, C♭.
constexpr std::array<int8_t, 15> kSharps{0, 7, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5, -5, -6, -7};

constexpr uint8_t dataByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 127)); }

uint32_t wholeTicks(double ticks) {
    const double t = plat::roundEven(ticks);
    if (!(t > 0)) return 0;
    return t >= kMaxVlq ? kMaxVlq : static_cast<uint32_t>(t);
}

void putBigEndian(std::string& s, size_t at, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) s[at + static_cast<size_t>(k)] = static_cast<char>(v >> (8 * (bytes - 1 - k)));
}

void appendBigEndian(std::string& s, uint32_t v, int bytes) {
    s.append(static_cast<size_t>(bytes), '\0');
    putBigEndian(s, s.size() - static_cast<size_t>(bytes), v, bytes);
}

}  // namespace

uint32_t tempoOfBpm(int32_t bpm) {
    return static_cast<uint32_t>(std::min<int64_t>(60'000'000 / std::max(bpm, 1), kMaxTempo));
}

std::string MakeMid::EncodeVLQ(uint32_t value) {
    value = std::min(value, kMaxVlq);
    std::string out(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return out;
}

void MakeMid::WriteMidHead(const aMidTxtInfo& iMidTxtInfo, const aPlayInfo& iPlayInfo) {
    if (iPlayInfo.Bpm <= 0)
        throw MidiExportError("速度为每分钟 " + std::to_string(iPlayInfo.Bpm) + " 拍，必须大于 0。");
    if (iPlayInfo.JiePai >= kMeters.size())
        throw MidiExportError("拍号索引 " + std::to_string(iPlayInfo.JiePai) + " 不在 0 到 9 之间。");
    txt_ = iMidTxtInfo;
    play_ = iPlayInfo;
    tempo_ = tempoOfBpm(play_.Bpm);

    file_.assign("MThd");
    appendBigEndian(file_, 6, 4);
    appendBigEndian(file_, 1, 2);  // format 1
    appendBigEndian(file_, 1, 2);  // tracks so far
    appendBigEndian(file_, kDivision, 2);

    chunkNumber_ = 0;
    beginChunk();
    // A song without a track text is named by its title.
    metaText(0x03, txt_.音轨文本.empty() ? txt_.歌曲标题 : txt_.音轨文本);
    tempoEvent();
    const auto [nn, dd] = kMeters[play_.JiePai];
    meta(0x58, std::string{static_cast<char>(nn), static_cast<char>(dd), 0x18, 0x08});
    meta(0x06, plat::toGbk(txt_.文本标记));
    metaText(0x02, txt_.歌曲版权);
    if (!txt_.歌曲备注.empty()) meta(0x01, plat::toGbk(txt_.歌曲备注) + "\n");
    endChunk();
}

void MakeMid::WriteTrackInfo(std::span<const aMidEvent> events, int32_t CurPlaySetTrack) {
    const aTrackInfo& track = play_.Track.at(static_cast<size_t>(CurPlaySetTrack - 1));
    const uint8_t c = channelOfTrack(CurPlaySetTrack);
    const size_t main = static_cast<size_t>(play_.MainTrack) - 1;
    const uint8_t key = main < play_.Track.size() ? play_.Track[main].Yd : 0;
    const uint8_t program = dataByte(track.ComSounds);

    beginChunk();
    tempoEvent();
    meta(0x59, std::string{static_cast<char>(key < kSharps.size() ? kSharps[key] : 0), 0});
    event(0, {static_cast<uint8_t>(0xC0 | c), program});
    meta(0x03, plat::toGbk(u"本音轨乐器索引：") + std::to_string(program));
    event(0, {static_cast<uint8_t>(0xB0 | c), 7, dataByte(track.Volume)});
    // Each length's part of a tick goes on to the next, as the live player
    // carries its milliseconds, so that notes of a seventh of a beat add up
    // to the beat and the track keeps time with the others.
    double carry = 0;
    for (const aMidEvent& e : events) {
        const double ticks = (e.DeltaTime > 0 ? double{e.DeltaTime} * kDivision : 0) + carry;
        const uint32_t delta = wholeTicks(ticks);
        carry = delta < kMaxVlq ? ticks - delta : 0;
        event(delta, {static_cast<uint8_t>(e.EventType << 4 | c), dataByte(e.cc), dataByte(e.vv)});
    }
    endChunk();
}

void MakeMid::WriteMidDrumInfo(std::span<const XjDrumData> patterns) {
    const 分析鼓点 drums(patterns);
    beginChunk();
    event(0, {0xC0 | DrumChannelNo, 0});
    tempoEvent();
    // Steps since the last note; a note carries the whole gap, and the further
    // notes of its step follow at once.
    uint64_t gap = 0;
    for (int32_t p = 0; p < drums.DrumCount(); ++p) {
        const uint8_t steps = drums.StepsInSong(p, play_.JiePai);
        // A bar whose drums are switched off keeps its time and sounds nothing, as it plays live.
        const bool audible = drums.SoundsInSong(p);
        for (int32_t X = 0; X < steps; ++X, ++gap)
            for (int32_t ch = 0; ch < 8; ++ch) {
                if (!(drums.DrumChannel(p, ch) && drums.DrumRhythms(p, X, ch))) continue;
                const uint64_t ticks = std::min<uint64_t>(gap * kTicksPerStep, kMaxVlq);
                event(static_cast<uint32_t>(ticks), {0x90 | DrumChannelNo, dataByte(drums.DrumSounds(p, ch) + DrumNoteOffset),
                                                     audible ? dataByte(drums.DrumVolume(p, ch)) : uint8_t{0}});
                event(0, {0xB0 | DrumChannelNo, 10, dataByte(drums.DrumSoundImage(p, ch))});
                gap = 0;
            }
    }
    endChunk();
}

void MakeMid::ColseFile() const { saveDocFileBytes(txt_.歌曲文件名, file_); }

void MakeMid::ChangTrackNumber(int16_t n) { putBigEndian(file_, kTrackCountAt, static_cast<uint16_t>(n), 2); }

void MakeMid::beginChunk() {
    ++chunkNumber_;
    file_.append("MTrk");
    appendBigEndian(file_, 0, 4);
    chunkData_ = file_.size();
}

void MakeMid::endChunk() {
    meta(0x2F, {});
    putBigEndian(file_, chunkData_ - 4, static_cast<uint32_t>(file_.size() - chunkData_), 4);
    ChangTrackNumber(chunkNumber_);
}

void MakeMid::event(uint32_t delta, std::initializer_list<uint8_t> data) {
    file_ += EncodeVLQ(delta);
    for (uint8_t b : data) file_ += static_cast<char>(b);
}

void MakeMid::meta(uint8_t type, std::string_view data) {
    event(0, {0xFF, type});
    file_ += EncodeVLQ(static_cast<uint32_t>(data.size()));
    file_ += data;
}

void MakeMid::metaText(uint8_t type, const std::u16string& text) {
    if (!text.empty()) meta(type, plat::toGbk(text));
}

void MakeMid::tempoEvent() {
    std::string t;
    appendBigEndian(t, tempo_, 3);
    meta(0x51, t);
}
