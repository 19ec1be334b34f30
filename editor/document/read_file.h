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
    // Its margins did not fit its paper and were fitted to it.
    bool marginsFitted = false;
    // Track play lines passed over for the values they lack, each named by
    // its line; their tracks have the default play settings.
    std::vector<std::string> shortPlayLines;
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

// What a reader is told of a song whose track play lines were passed over.
std::u16string shortPlayLinesWarning(const std::u16string& fileName, const std::vector<std::string>& lines);

// What a reader is told of a song whose margins were fitted to its paper.
std::u16string marginsFittedNotice(const std::u16string& fileName);
