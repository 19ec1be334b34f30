// sorvela-export-pictures <document> <picture path>, which sorvela-export
// runs for its picture mode: opens the document as the editor control opens
// it and writes a picture of every page through the control's SavePic, as
// one process, so that the time and memory of an export can be measured
// beside other notation programs on the same song. The pictures' folder must
// be new or empty, so no overwrite question is ever asked; no window is shown.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "bench/export/opened_song.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: sorvela-export-pictures <document> <picture path>\n", stderr);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QString document = QString::fromLocal8Bit(argv[1]);
    const QString pictures = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QDir folder = QFileInfo(pictures).absoluteDir();

    // The messages the control would show are said on the error stream. The
    // export goes on only where the control opened the document as a whole
    // song, as the editor goes on. The document is read before the
    // folder is made, so that one that cannot be read leaves nothing behind;
    // each message names it.
    OpenedSong song(document);
    if (!song.opened()) return 1;
    const std::size_t read = song.messages.requests().size();
    if (folder.exists() && !folder.isEmpty()) return fail("the folder " + folder.path() + " is not empty");
    if (!QDir().mkpath(folder.path())) return fail("cannot make the folder " + folder.path());
    song.control.SavePic(pictures.toStdU16String());
    return song.messages.requests().size() > read ? failWithMessages(song.messages, read) : 0;
}
