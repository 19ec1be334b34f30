// Typed access to drum-pattern records: the document's bar patterns, which the
// MIDI writer and the players read where they lie, and the drum editor's lists,
// which it copies into a store of its own and edits.
//
// A new object works on its own store, empty at first. An object made over a
// lent span works on the lender's records until one of the store operations
// (AddLastNullDrumData, DelLastDrumData, CoverDrumData, AddDrumData,
// DelDrumData, DrumArrData let) moves it onto its own store. The lender keeps
// a span alive and unmoved while the object uses it; a span lent read-only
// refuses every let.
//
// Every accessor checks its record index, channel (0 to 7) and step (0 to 31),
// and every store operation its index, and throws std::out_of_range outside
// them, changing nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/records/MusicRecords.h"

// Steps per bar of a pattern meter (DrumTimeSignature) and its text: a step is
// a sixteenth note. Values past the table give "2/4" with ten steps.
uint8_t drumStepsOf(uint8_t timeSignature, std::u16string* text = nullptr);

class 分析鼓点 {
  public:
    分析鼓点() = default;
    explicit 分析鼓点(std::span<XjDrumData> lent) : view_(lent), edit_(lent) {}
    explicit 分析鼓点(std::span<const XjDrumData> lent) : view_(lent) {}
    分析鼓点(const 分析鼓点&) = delete;
    分析鼓点& operator=(const 分析鼓点&) = delete;

    int32_t DrumCount() const { return static_cast<int32_t>(view_.size()); }
    // The records the object works on now, record 0 first.
    std::span<const XjDrumData> DrumAddress() const { return view_; }

    uint8_t DrumVer(int32_t index) const { return at(index).DrumVer; }
    void DrumVer(int32_t index, uint8_t value) { edit(index).DrumVer = value; }
    // The GBK name without NULs and surrounding spaces; "未命名" when nothing is left.
    std::u16string DrumName(int32_t index) const;
    // Stored as GBK, cut to 32 bytes without splitting a character, padded with NULs.
    void DrumName(int32_t index, const std::u16string& value);
    bool DrumChannel(int32_t index, int32_t ch) const;
    void DrumChannel(int32_t index, int32_t ch, bool on);
    uint8_t DrumVolume(int32_t index, int32_t ch) const { return at(index).DrumVolume[channel(ch)]; }
    void DrumVolume(int32_t index, int32_t ch, uint8_t v) { edit(index).DrumVolume[channel(ch)] = v; }
    uint8_t DrumSounds(int32_t index, int32_t ch) const { return at(index).DrumSounds[channel(ch)]; }
    void DrumSounds(int32_t index, int32_t ch, uint8_t v) { edit(index).DrumSounds[channel(ch)] = v; }
    uint8_t DrumTrack(int32_t index) const { return at(index).DrumTrack; }
    void DrumTrack(int32_t index, uint8_t value) { edit(index).DrumTrack = value; }
    uint8_t DrumTimeSignature(int32_t index) const { return at(index).DrumTimeSignature; }
    void DrumTimeSignature(int32_t index, uint8_t value) { edit(index).DrumTimeSignature = value; }
    uint8_t DrumSpeed(int32_t index) const { return at(index).DrumSpeed; }
    void DrumSpeed(int32_t index, uint8_t value) { edit(index).DrumSpeed = value; }
    // Step X of channel ch: channel ch owns bytes 4ch … 4ch + 3 of the steps,
    // step X being bit 7 − X mod 8 of byte 4ch + X div 8.
    bool DrumRhythms(int32_t index, int32_t X, int32_t ch) const;
    void DrumRhythms(int32_t index, int32_t X, int32_t ch, bool on);
    uint8_t DrumSoundImage(int32_t index, int32_t ch) const { return at(index).DrumSoundImage[channel(ch)]; }
    void DrumSoundImage(int32_t index, int32_t ch, uint8_t v) { edit(index).DrumSoundImage[channel(ch)] = v; }
    uint8_t BarsOfSong(int32_t index) const { return at(index).BarsOfSong; }
    void BarsOfSong(int32_t index, uint8_t value) { edit(index).BarsOfSong = value; }
    uint8_t HaveDrum(int32_t index) const { return at(index).HaveDrum; }
    void HaveDrum(int32_t index, uint8_t value) { edit(index).HaveDrum = value; }
    int32_t XJLong(int32_t index) const;
    void XJLong(int32_t index, int32_t value);
    int16_t BeginSelStart(int32_t index) const;
    void BeginSelStart(int32_t index, int16_t value);
    uint8_t sTimetmp(int32_t index, int32_t i) const;
    void sTimetmp(int32_t index, int32_t i, uint8_t value);
    // Steps per bar of the record's meter; S1, when given, receives the meter's text.
    uint8_t DrumTime(int32_t index, std::u16string* S1 = nullptr) const;
    // Whether the record stands in for a bar the user gave no pattern: no
    // rhythm and no meter, and either no speed or nothing but a speed. A
    // pattern the user saved always has a speed, a version and a name.
    bool NeverSet(int32_t index) const;
    // Steps the pattern lasts in a song of that meter (aPlayInfo.JiePai): its
    // own meter's, but a record never set is a silent bar of the song, so the
    // patterns after it stay on their bars. An empty pattern of "1/4" is a
    // one-beat pickup.
    uint8_t StepsInSong(int32_t index, uint8_t songMeter) const;
    // The speed the drum editor shows the pattern at and auditions it at:
    // its own, or the song's tempo for a bar without a speed of its own (one
    // never set, or one whose speed is 0), as the song plays it.
    int SpeedShown(int32_t index, int songTempo) const;
    // Whether the pattern sounds in a song: its "鼓点在歌曲中可用" is ticked.
    bool SoundsInSong(int32_t index) const { return at(index).HaveDrum == 1; }

    // The default pattern: all rows on at volume 100, sound 22 and centre pan,
    // row 0 on the four beats of a 4/4 bar at 120 beats per minute. The track,
    // bar and position fields keep their values.
    void DefDrumData(int32_t index);

    void AddLastNullDrumData();
    void DelLastDrumData();
    void CoverDrumData(int32_t index, const XjDrumData& record);
    // Inserts the record as record index; an index at or past the end appends it.
    void AddDrumData(int32_t index, const XjDrumData& record);
    void DelDrumData(int32_t index);
    // The own store's records, or none.
    std::vector<XjDrumData> DrumArrData() const { return own_; }
    void DrumArrData(std::span<const XjDrumData> records);
    // Replaces the file's content by the own records, 103 bytes each, through a
    // temporary file: on failure (DocFileError naming the file) the old file stays.
    void SaveDrum(const std::u16string& path) const;

  private:
    const XjDrumData& at(int32_t index) const;
    XjDrumData& edit(int32_t index);
    static size_t channel(int32_t ch);
    void useOwn();

    std::vector<XjDrumData> own_;
    std::span<const XjDrumData> view_;
    std::span<XjDrumData> edit_;
};
