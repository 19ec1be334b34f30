// .JpDoc documents: one object reads one file (ReadDocFile, then GetJpData)
// or writes one (LetJpData, then WriteDocFile). Progress goes to the given
// window as EM_RunPre with the address of the percentage in lParam.
#pragma once

#include <string>

#include "platform/window/window.h"
#include "tools/files/windows_zoom.h"
#include "tools/records/DocumentRecords.h"

class ReadWriteDoc {
  public:
    // Takes the screen scale factor once, for every read and write.
    ReadWriteDoc();

    // Reads the file into the object; true on success. Throws DocFileError
    // ("文件未找到: " and the name, or why the file cannot be read) and then
    // keeps the items it held.
    bool ReadDocFile(plat::Hwnd m_hWndParent, const std::u16string& Filename);

    // Writes the items to the file through a temporary file, so the old file
    // stays whole when writing fails (DocFileError). m_hWndParent 0: no progress.
    void WriteDocFile(const std::u16string& Filename, plat::Hwnd m_hWndParent) const;

    // Deep copies of the eight items out of and into the object.
    void GetJpData(JpDocItems& items) const;
    void LetJpData(const JpDocItems& items);
    // Moves the object's items out, leaving it empty: a load without a copy.
    JpDocItems TakeJpData();

  private:
    VbGetWindowsZoom zoom_;
    double factor_;
    JpDocItems doc_;
};
