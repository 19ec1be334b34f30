// The Standard MIDI File writer: format 1, 240 ticks per quarter note, a song
// track of texts, tempo and meter, one track per exported document track and
// an accompaniment drum track on channel 9. The whole file is built in memory;
// ColseFile puts it in place through a temporary file, so a failed export
// leaves no partial file and an existing one untouched.
//
// Order of calls: WriteMidHead, WriteTrackInfo for each track, WriteMidDrumInfo
// when the song has drums, ColseFile.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>

#include "tools/records/DocumentRecords.h"
#include "tools/records/MusicRecords.h"

// Play settings a file cannot be written with; what() is a message for the user (UTF-8).
class MidiExportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Microseconds per quarter note at bpm beats per minute, at most the 24 bits
// a tempo event holds.
uint32_t tempoOfBpm(int32_t bpm);

class MakeMid {
  public:
    // Keeps both records and starts the file: header and song track. Throws
    // MidiExportError, before anything is kept, for a tempo of 0 or less or a
    // meter index outside 0 to 9.
    void WriteMidHead(const aMidTxtInfo& iMidTxtInfo, const aPlayInfo& iPlayInfo);
    // One chunk for document track CurPlaySetTrack (1-based) with its events
    // (EventType 8, 9 or 11) on that track's channel.
    void WriteTrackInfo(std::span<const aMidEvent> events, int32_t CurPlaySetTrack);
    // The drum chunk: every pattern in turn, a step lasting a sixteenth note.
    void WriteMidDrumInfo(std::span<const XjDrumData> patterns);
    // Writes the file named by 歌曲文件名; throws DocFileError naming the file
    // and the reason, the old file left whole.
    void ColseFile() const;

    // Sets the header's track count.
    void ChangTrackNumber(int16_t n);
    // The variable-length quantity of value: seven bits a byte, most
    // significant first, bit 7 set on all but the last; values past the four
    // bytes a file allows are written as the largest (0x0FFFFFFF).
    static std::string EncodeVLQ(uint32_t value);

    // The file as built so far.
    const std::string& bytes() const { return file_; }

  private:
    void beginChunk();
    void endChunk();
    void event(uint32_t delta, std::initializer_list<uint8_t> data);
    void meta(uint8_t type, std::string_view data);
    void metaText(uint8_t type, const std::u16string& text);
    void tempoEvent();

    aMidTxtInfo txt_;
    aPlayInfo play_;
    std::string file_;
    size_t chunkData_ = 0;  // where the open chunk's data begins
    int16_t chunkNumber_ = 0;
    uint32_t tempo_ = 0;
};
