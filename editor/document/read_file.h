// Reading a document file into the eight items, with no layout: what opening
// a document and exporting its music share.
#pragma once

#include <string>
#include <vector>

#include "platform/window/window.h"
#include "tools/files/JpRtfReader.h"
#include "tools/records/DocumentRecords.h"

// What the user is to be told of a file that could be read.
struct ReadNotes {
    // The file stops short of its end, as a file cut short does.
    bool cutShort = false;
    // Text follows the end of the document, as after a save broken off in
    // place over a longer file; only the document up to its end was read.
    bool runsOn = false;
    // Its margins did not fit its paper and were fitted to it.
    bool marginsFitted = false;
    // How many track play lines could not be read whole, and the first few
    // of them, each named by its line with the values it lacks; those are a
    // new song's.
    size_t playLinesNotRead = 0;
    std::vector<std::string> namedPlayLines;
};

// Reads the file (".jprtf" or ".jpdoc" in any case; the empty name gives the
// new-document template) into the eight items, with the spare word after the
// last that edits read, and lays out nothing. Progress goes to hostWindow;
// fonts fontInstalled does not find are told of (none checked without it).
// notes, when given, receives what the user is to be told of the file.
// Throws DocFileError, or the reader's error, when it cannot.
JpDocItems ReadJpFile(plat::Hwnd hostWindow, const std::u16string& fileName,
                      const FontCheck& fontInstalled = {}, ReadNotes* notes = nullptr);

// What a reader is told of a file cut short: only the part before the cut is
// there, and it must not replace a whole copy.
std::u16string cutShortWarning(const std::u16string& fileName);

// What a reader is told of a file whose text goes on after the document's end:
// that part was not read, and what was must not replace a whole copy.
std::u16string runsOnWarning(const std::u16string& fileName);

// The warning of a file read only in part (cut short or running on), which
// no export may take for the song; empty for a whole one.
std::u16string partReadWarning(const std::u16string& fileName, const ReadNotes& notes);

// What a reader is told of a song whose track play lines could not be read
// whole: the lines named, each with what it lacks, and how many more.
std::u16string playLinesNotReadWarning(const std::u16string& fileName, const ReadNotes& notes);

// What a reader is told of a song whose margins were fitted to its paper.
std::u16string marginsFittedNotice(const std::u16string& fileName);
