// sorvela-export <document> <picture path>: opens the document as the editor
// control opens it and writes a picture of every page through the control's
// SavePic, as one process, so that the time and memory of an export can be
// measured beside other notation programs on the same song. The pictures'
// folder must be new or empty, so no overwrite question is ever asked; no
// window is shown.
//
// sorvela-export --midi <file.mid> <document>: writes the song as a MIDI file
// through SaveMidFile's own export, and nothing else: the document is read
// but not laid out or drawn, and no control is made, so that anything
// outside the program can check what the editor exports.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "editor/document/open_file.h"
#include "editor/music/MusicNoteGet.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/window.h"

namespace {

constexpr char kUsage[] =
    "usage: sorvela-export <document> <picture path>\n"
    "       sorvela-export --midi <file.mid> <document>\n";

int fail(const QString& text) {
    std::fprintf(stderr, "sorvela-export: %s\n", text.toLocal8Bit().constData());
    return 1;
}

// The control's messages, which nobody can answer here, as errors.
int failWithMessages(const plat::DialogScript& messages) {
    for (const plat::DialogRequest& request : messages.requests())
        fail(QString::fromStdU16String(request.text));
    return 1;
}

int exportPictures(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString document = QString::fromLocal8Bit(argv[1]);
    const QString pictures = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QDir folder = QFileInfo(pictures).absoluteDir();
    if (folder.exists() && !folder.isEmpty()) return fail("the folder " + folder.path() + " is not empty");
    if (!QDir().mkpath(folder.path())) return fail("cannot make the folder " + folder.path());

    // Every message the control would show is taken as the export's failure.
    plat::DialogScript messages;
    messages.then(plat::IdOk).then(plat::IdOk);
    QWidget host;
    plat::createWindow(&host);
    const PropertyBag properties;
    VOVudi control(&host, properties);
    control.FileName(document.toStdU16String());
    if (!messages.requests().empty()) return failWithMessages(messages);
    control.SavePic(pictures.toStdU16String());
    if (!messages.requests().empty()) return failWithMessages(messages);
    return 0;
}

int exportMidi(int argc, char** argv) {
    // Nothing is drawn: no font database, and the document's fonts go unchecked.
    QCoreApplication app(argc, argv);
    const std::u16string midi = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath().toStdU16String();
    const std::u16string document = QString::fromLocal8Bit(argv[3]).toStdU16String();
    // As for pictures, a message while reading is the export's failure; the
    // export's own message says that it saved, or why it could not.
    plat::DialogScript messages;
    messages.then(plat::IdOk).then(plat::IdOk);
    JpDocItems items;
    try {
        items = ReadJpFile(0, document, false);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    if (!messages.requests().empty()) return failWithMessages(messages);
    MusicState music;
    return MusicNoteGet(items, music).MakeMidFile(midi) ? 0 : failWithMessages(messages);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 4 && std::strcmp(argv[1], "--midi") == 0) return exportMidi(argc, argv);
    if (argc == 3 && argv[1][0] != '-') return exportPictures(argc, argv);
    std::fputs(kUsage, stderr);
    return 2;
}
