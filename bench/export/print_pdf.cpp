// sorvela-print-pdf <document> <file.pdf> [dpi]: opens the document as the
// editor control opens it and prints every page through the control's own
// print command onto a PDF printer of A4 sheets at the resolution (300 DPI
// unless given), as a user prints to a file from the print dialog. The
// stored-songs check renders the file to compare what a song puts on paper.
#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "bench/export/opened_song.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/printing/printer_dc.h"

int main(int argc, char** argv) {
    const int dpi = argc == 4 ? std::atoi(argv[3]) : 300;
    if ((argc != 3 && argc != 4) || dpi <= 0) {
        std::fputs("usage: sorvela-print-pdf <document> <file.pdf> [dpi]\n", stderr);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    OpenedSong song(QString::fromLocal8Bit(argv[1]));
    if (!song.opened()) return 1;
    const std::size_t read = song.messages.requests().size();
    plat::PrintDialogAnswer answer;
    answer.printer =
        plat::pdfPrinter(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath().toStdU16String(), dpi);
    song.messages.then(std::optional(answer));
    song.control.PrintDoc();
    // The print dialog is the first request after reading; any after it is
    // the job's failure.
    return song.messages.requests().size() > read + 1 ? failWithMessages(song.messages, read + 1) : 0;
}
