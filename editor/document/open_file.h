// Loading a document into the control's state: the reader chosen by the file
// ending replaces the eight items, then the whole document is laid out.
#pragma once

#include <functional>
#include <string>

#include "platform/window/window.h"
#include "tools/records/DocumentRecords.h"

struct DocumentState;

// Reads the file (".jprtf" or ".jpdoc" in any case; the empty name gives the
// new-document template) into the eight items, with the spare word after the
// last that edits read, and lays out nothing. Progress goes to hostWindow;
// fonts the system lacks are told of when warnFonts is set. cutShort, when
// given, tells whether the file stops short of its end, as a file cut short
// does. Throws DocFileError, or the reader's error, when it cannot.
JpDocItems ReadJpFile(plat::Hwnd hostWindow, const std::u16string& fileName, bool warnFonts = true,
                      bool* cutShort = nullptr);

// Loads the file (".jprtf" or ".jpdoc" in any case; the empty name gives the
// new-document template), lays it out, refreshes and marks it unmodified.
// Progress goes to hostWindow. beforeReplace runs once the file has been read
// and checked, just before its items replace the open document. A reader,
// layout or drawing error, or an unsupported ending, leaves the open document
// as it was, usable and ready, and is thrown as DocFileError or the error met.
// True when the file was opened but stops short of its end, as a file cut
// short does; the caller warns the user.
bool OpenJpFile(DocumentState& d, plat::Hwnd hostWindow, const std::u16string& fileName,
                const std::function<void()>& beforeReplace = {});
