// Parsing of the lines of a .JpRtf document into the eight document items.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/files/cText.h"
#include "tools/records/DocumentRecords.h"

// Whether the system has a font of this name. Reading is given one when the
// fonts it lacks are to be reported; a reader that draws nothing needs none.
using FontCheck = std::function<bool(std::u16string_view face)>;

class JpRtfReader {
  public:
    // f: the screen scale factor of the twips conversions; dpi: for "\fs";
    // fontInstalled: when given, the fonts it does not find are reported.
    JpRtfReader(double zoomFactor, int32_t dpi, FontCheck fontInstalled = {});

    // Parses one line; unknown lines beep. Throws DocFileError with the reason.
    // cut: the line is the file's last and has no line end, so the file stops
    // inside it; a play line cut short of its values is then left to the
    // check of a file cut short rather than refused.
    void readLine(std::string_view line, bool cut = false);

    // Makes room for at least this many words, and for the mark that may end
    // the last paragraph and the spare entry after the last word, so that
    // reading a document moves no word.
    void reserveWords(size_t count);

    // Ends the reading: checks what the lines left and counts. Throws DocFileError.
    JpDocItems finish();

    // After finish: whether the lines stop before the end the writer always
    // gives a file (a body closed by its paragraph mark, then, after a MAIN
    // play line, the play settings of every track it announces), as in a file
    // cut short. A file without play lines is whole.
    bool cutShort() const { return cutShort_; }
    // After finish: whether margins the upright paper cannot hold were fitted
    // to it (.JpRtf keeps no orientation, so a turned page comes back upright).
    bool marginsFitted() const { return marginsFitted_; }
    // Whether another song's header or body lines, or text from inside a
    // line, follow this song's closed body and the play settings of every
    // track, as the tail of a longer file a save broke off over: from there
    // on nothing is read. A file without play lines never ends before its
    // last line.
    bool runsOn() const { return runsOn_; }
    // How many track play lines could not be read whole, and the last of
    // them, named by its number with what it lacks: what a line lacks or
    // cannot give is a new song's. After finish, tracks the MAIN line
    // announces without lines of their own are told of too, by that line.
    size_t playLinesNotRead() const { return playLinesNotRead_; }
    const std::string& lastPlayLineNotRead() const { return lastPlayLineNotRead_; }

  private:
    struct Format {
        mLogFont font;
        int16_t cf = 0;
        int16_t cb = 0;
        float size = 0;
        float wordSpace = 0;
        float raise = 0;
        float stackGap = 0;
        int16_t stackPos = 0;
        uint8_t kind = 0;
    };

    void readFontLine(std::string_view line);
    void readColorLine(std::string_view line);
    void readPaperLine(std::string_view line);
    void readBodyLine(std::string_view line);
    void readBraceLine(std::string_view line);
    void readDrumLine(std::string_view line);
    void readPlayLine(std::string_view line);
    void readMainLine(const std::vector<std::string_view>& values);
    // A TRACK line, or with order a PLAYORDER line.
    void readTrackLine(const std::vector<std::string_view>& values, bool order);
    // Fill the track from a line's values (the track index first), a new
    // song's where a value is missing or empty; they return what those were
    // called, empty when every value was read.
    static std::string fillTrack(aTrackInfo& track, const std::vector<std::string_view>& values);
    static std::string fillOrder(aTrackInfo& track, const std::vector<std::string_view>& values);
    // Tells of a track's play line not read whole, by its number from 1.
    void notRead(size_t line, const std::string& what);
    // The MAIN line and the lines of every track it made have been read.
    bool playSettingsRead() const;

    template <class Act>
    void forEachUnit(std::string_view line, Act act);

    void appendWord(int16_t code);
    // next_, marked as changed so that it is cleared once its word is made.
    aWordInfo& nextWord();
    void placeMark(const GbkCodes& text);
    void checkFonts() const;
    aFontTbl& lastFont();
    float twipsToPixels(float twips) const;

    cText text_;
    aCtlUnit unit_;  // the unit being read, its storage kept from unit to unit
    double zoomFactor_;
    int32_t dpi_;
    FontCheck fontInstalled_;
    JpDocItems doc_;
    Format cur_;
    aWordInfo next_;  // the element the next character fills: Yc, YG and marks come first
    bool nextTouched_ = false;
    bool collecting_ = false;
    GbkCodes markText_;
    bool cutShort_ = false;
    bool marginsFitted_ = false;
    size_t playLinesNotRead_ = 0;
    std::string lastPlayLineNotRead_;
    bool runsOn_ = false;
    bool lineCut_ = false;
    size_t lines_ = 0;         // the lines read so far
    bool bodyClosed_ = false;  // the body has ended with its paragraph mark and lines after it follow
    bool mainPlayLine_ = false;
    size_t mainLine_ = 0;  // the number, from 1, of the MAIN line that made the tracks
    size_t trackPlayLines_ = 0;
    size_t orderPlayLines_ = 0;
    std::vector<bool> trackRead_, orderRead_;  // each track's TRACK and PLAYORDER line read
};
