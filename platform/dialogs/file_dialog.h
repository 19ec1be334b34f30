// Open and save file dialogs. In tests a DialogScript answers them
// (DialogKind::OpenFile or SaveFile, details the FileDialogRequest, answer a
// std::optional<FileDialogAnswer>, nothing for Cancel).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window/window.h"

namespace plat {

// One entry of the file-type list: what the user reads and its patterns
// separated by ";" ("*.JpRtf;*.JpDoc").
struct FileFilter {
    std::u16string description;
    std::u16string patterns;
    bool operator==(const FileFilter&) const = default;
};

// A folder offered in the dialog's side bar, under its own name or, where
// that would not tell it from another, under the label given.
struct Place {
    std::u16string folder;
    std::u16string label;  // "" for the folder's own name
    bool operator==(const Place&) const = default;
};

struct FileDialogRequest {
    bool save = false;
    Hwnd owner = 0;  // 0: no owner
    std::u16string title;
    std::u16string folder;    // where the dialog starts
    std::u16string fileName;  // the name proposed
    std::vector<FileFilter> filters;
    int filterIndex = 1;        // the filter shown first, from 1
    std::u16string defaultExt;  // added to a name typed without extension
    bool mustExist = false;
    bool multiSelect = false;
    bool overwritePrompt = false;
    std::vector<Place> places;  // added to the dialog's side bar
};

struct FileDialogAnswer {
    std::u16string fileName;  // full path; the first file when several were chosen
    int filterIndex = 1;      // the filter in use, from 1
    bool readOnly = false;    // the read-only choice where the dialog offers one
};

// The filter as the dialog takes it, "description (pattern pattern)": blanks
// around patterns dropped, "*.*" become "*" so that names without a dot show
// too, and letters matched in either case ("*.Jprtf" lists a.JpRtf).
std::u16string nameFilterText(const FileFilter& filter);

// The file the user chose, or nothing when the dialog was cancelled.
std::optional<FileDialogAnswer> fileDialog(const FileDialogRequest& request);

}  // namespace plat
