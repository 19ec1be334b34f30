// Printing the document and saving its pages as pictures, both drawn with the
// screen's drawers. A print job scales the document to the printer in place,
// draws the pages chosen straight onto the printer's sheets and puts the document
// back; pictures draw each page at zoom 1 as calls, and threads paint,
// compose and encode them, one file per page. Either way the
// document, the zoom and the page surfaces are as before when the call
// returns, however it ends, and the screen is redrawn.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DocumentState;
class DrawEditWin;

namespace plat {
class JobProgress;
class PrinterDc;
}  // namespace plat

// How a print job ended: printed, not printed (the dialog cancelled, or the
// printer refused and a message said so), or stopped by the user.
enum class PrintEnd { Printed, NotPrinted, Cancelled };

class JpRtfPrint {
  public:
    JpRtfPrint(DocumentState& d, DrawEditWin& view);
    ~JpRtfPrint();
    JpRtfPrint(const JpRtfPrint&) = delete;
    JpRtfPrint& operator=(const JpRtfPrint&) = delete;

    // Asks for the printer and prints the pages chosen, in the order and
    // copies chosen, as the job named (the untitled document as "简谱文本");
    // fileName is proposed for printing to a file. Cancel prints nothing; a
    // printer that refuses the job stops it with a message. While the job
    // runs a progress dialog lets the user stop it between sheets, and then
    // nothing is printed.
    PrintEnd PrintWithDialog(const std::u16string& name, const std::u16string& fileName = u"");

    // One picture per page, in the format the path's last four characters
    // name (.JPG at quality 100, .PNG, .BMP, .GIF in any case). Any other
    // ending is refused with a message before anything is drawn; taken names
    // of the first two pages are overwritten only after a question; a picture
    // that cannot be written is reported and ends the export.
    void SavePagePics(const std::u16string& path);
    // Asks about each page's picture whose file exists; true when every
    // answer was OK or nothing was asked.
    bool AskOverwritePics(const std::u16string& path);
    // Writes one page's encoded picture under its name; false, after a
    // message, when it could not be encoded or written.
    bool SavePagePic(const std::u16string& name, const std::optional<QByteArray>& bytes);
    // base + extension for page 0, base + "_" + page after it; from page 2 on
    // a taken name becomes base + i + "_" + page for the first free i.
    static std::u16string PagePicName(const std::u16string& base, const std::u16string& extension,
                                      int32_t page);

    int32_t PrinterDpi = 0;
    int32_t PrinterOffsetX = 0;
    int32_t PrinterOffsetY = 0;

  private:
    struct JobEnd {
        PrintEnd end;
        std::u16string refusal;  // why the printer stopped the job
    };
    // Draws one job on the printer, one sheet for each page listed (from 0),
    // each with the document in printer coordinates at the scale and the
    // host told of its progress.
    JobEnd PrintPages(plat::PrinterDc& printer, const std::u16string& jobName,
                      const std::vector<int32_t>& sheets, float scale, plat::JobProgress& progress);
    void printSheet(plat::PrinterDc& printer, int32_t page);

    DocumentState& d;
    DrawEditWin& view;
};
