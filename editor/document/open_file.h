// Loading a document into the control's state: the reader chosen by the file
// ending (read_file.h) replaces the eight items, then the whole document is
// laid out.
#pragma once

#include <functional>
#include <string>

#include "editor/document/read_file.h"
#include "platform/window/window.h"

struct DocumentState;

// Loads the file (".jprtf" or ".jpdoc" in any case; the empty name gives the
// new-document template), lays it out, brings a brace that lies off its page
// onto it, refreshes and marks it unmodified.
// Progress goes to hostWindow. beforeReplace runs once the file has been read
// and checked, just before its items replace the open document. A reader,
// layout or drawing error, or an unsupported ending, leaves the open document
// as it was, usable and ready, and is thrown as DocFileError or the error met.
// Returns what the user is to be told of the file opened; the caller tells it.
ReadNotes OpenJpFile(DocumentState& d, plat::Hwnd hostWindow, const std::u16string& fileName,
                     const std::function<void()>& beforeReplace = {});
