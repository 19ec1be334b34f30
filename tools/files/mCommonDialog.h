// The common dialogs behind members that take and return plain values: open
// and save file, file title, colour with 16 custom colours kept for the life
// of the object, print, page setup and font. A cancelled dialog gives false.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dialogs/colour_dialog.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/window/window.h"
#include "tools/records/LayoutRecords.h"

class mCommonDialog {
  public:
    // What the last dialog call returned: 1 chosen, 0 cancelled.
    int32_t APIReturn() const { return APIReturn_; }
    int32_t ExtendedError() const { return ExtendedError_; }

    // Filter: descriptions and patterns alternating, separated by "|" or ":".
    // The open dialog always starts in the song folder (plat::songDir); InitDir is
    // not used. On success Filename is the full path, FileTitle its name,
    // Filter the chosen description and pattern with a NUL between them. On
    // cancel the outputs are cleared and FilterIndex is -1.
    bool VBGetOpenFileName(std::u16string& Filename, std::u16string& FileTitle, bool FileMustExist,
                           bool MultiSelect, bool& ReadOnly, bool HideReadOnly, std::u16string& Filter,
                           int32_t& FilterIndex, const std::u16string& InitDir,
                           const std::u16string& DlgTitle, const std::u16string& DefaultExt, plat::Hwnd Owner,
                           int32_t& Flags);
    // As the open dialog, starting in InitDir; on cancel FilterIndex is 0.
    bool VBGetSaveFileName(std::u16string& Filename, std::u16string& FileTitle, bool OverWritePrompt,
                           std::u16string& Filter, int32_t& FilterIndex, const std::u16string& InitDir,
                           const std::u16string& DlgTitle, const std::u16string& DefaultExt, plat::Hwnd Owner,
                           int32_t& Flags);
    // The name shown for a file: its last path part; "" when there is none.
    std::u16string VBGetFileTitle(const std::u16string& sFile) const;

    // color is an OLE colour 0x00BBGGRR; -1 after a cancel. Flags is not used.
    bool VBChooseColor(int32_t& color, bool AnyColor, bool FullOpen, bool DisableFullOpen, plat::Hwnd Owner,
                       int32_t Flags);
    // Custom colour i of 0..15; -1 (get) or nothing (let) for other indexes.
    int32_t CustomColor(int16_t i);
    void CustomColor(int16_t i, int32_t value);

    // hdc receives the printer set up as chosen. Printer, when given, takes
    // the chosen copies, orientation, paper and quality. Flags is not used.
    bool VBPrintDlg(std::shared_ptr<QPrinter>& hdc, int32_t& PrintRange, bool DisablePageNumbers,
                    int32_t& FromPage, int32_t& ToPage, bool DisableSelection, int16_t& Copies,
                    bool ShowPrintToFile, bool DisablePrintToFile, bool& PrintToFile, bool& Collate,
                    bool PreventWarning, plat::Hwnd Owner, plat::PrinterSettings* Printer, int32_t Flags);
    // Margins in whole millimetres (Units 1) or inches (Units 0).
    bool VBPageSetupDlg(plat::Hwnd Owner, bool DisableMargins, bool DisableOrientation, bool DisablePaper,
                        bool DisablePrinter, int32_t& LeftMargin, int32_t& MinLeftMargin,
                        int32_t& RightMargin, int32_t& MinRightMargin, int32_t& TopMargin,
                        int32_t& MinTopMargin, int32_t& BottomMargin, int32_t& MinBottomMargin,
                        int32_t& PaperSize, int32_t& Orientation, int32_t& PrintQuality, int32_t Units,
                        plat::PrinterSettings* Printer, int32_t Flags);
    // PrinterDC -1 becomes 0; any other non-zero value asks for printer fonts.
    bool VBChooseFont(StdFont& CurFont, intptr_t& PrinterDC, plat::Hwnd Owner, int32_t& color,
                      int32_t MinSize, int32_t MaxSize, int32_t& Flags);

  private:
    plat::CustomColours& customColours();

    int32_t APIReturn_ = 0;
    int32_t ExtendedError_ = 0;
    plat::CustomColours custom_{};
    bool customReady_ = false;
};
