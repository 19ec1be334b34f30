// Reading and writing of .JpRtf documents. One object serves one load
// (ReadRtfFile, then GetJpData) or one save (LetJpData, then WriteRtfFile).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/window.h"
#include "tools/files/JpRtfReader.h"
#include "tools/files/windows_zoom.h"
#include "tools/records/DocumentRecords.h"

class ReadWriteRtf {
  public:
    // Takes the screen scale factor once; every twips conversion uses it.
    ReadWriteRtf();

    // Reads the file, or the new-document template when the name is empty,
    // into the object's items, sending EM_RunPre progress to the window before
    // each line and letting non-input events run once per percent. Returns
    // true. A file that cannot be read raises DocFileError and leaves the
    // object's items as they were.
    bool ReadRtfFile(plat::Hwnd m_hWndParent, const std::u16string& nFileName);
    // After a read: whether the file stops short of the end the writer always
    // gives it (its last line without a line end, the body not closed, or
    // fewer track play lines than its MAIN line announces), as a file cut
    // short does.
    bool CutShort() const { return cutShort_; }
    // After a read: whether margins the upright paper cannot hold were fitted.
    bool MarginsFitted() const { return marginsFitted_; }
    // After a read: whether text follows the play settings that end the
    // document, as after a save broken off in place over a longer file; it is
    // not read.
    bool RunsOn() const { return runsOn_; }
    // After a read: how many track play lines could not be read whole, and
    // the first PlayLinesNamed of them, each named by its line ("第 42 行：…")
    // with what it lacks, which is a new song's. However many there are, a
    // few are enough to tell the user of.
    static constexpr size_t PlayLinesNamed = 3;
    size_t PlayLinesNotRead() const { return playLinesNotRead_; }
    const std::vector<std::string>& NamedPlayLines() const { return namedPlayLines_; }
    // Reading tells of the fonts the check does not find; without one (a
    // caller that draws nothing, such as a MIDI export) it checks none.
    void WarnOfMissingFonts(FontCheck fontInstalled) { fontInstalled_ = std::move(fontInstalled); }

    // Copies the object's items over the caller's.
    void GetJpData(JpDocItems& items) const;
    // Moves the object's items out, leaving it empty: a load without a copy.
    JpDocItems TakeJpData();
    // Copies the caller's items into the object.
    void LetJpData(const JpDocItems& items);

    // Writes the items to the file through a temporary file beside it, renamed
    // over it only when all is written; progress goes to the window unless it
    // is 0. Returns true; raises DocFileError, the old file intact, on failure.
    bool WriteRtfFile(const std::u16string& nFileName, plat::Hwnd m_hWndParent);

    // The text of mark slot j of character i, zero bytes left out.
    std::u16string SetV3ArrToStr(int32_t i, int16_t j) const;

  private:
    VbGetWindowsZoom zoom_;
    double zoomFactor_;
    FontCheck fontInstalled_;
    JpDocItems items_;
    bool cutShort_ = false;
    bool runsOn_ = false;
    bool marginsFitted_ = false;
    size_t playLinesNotRead_ = 0;
    std::vector<std::string> namedPlayLines_;
};
