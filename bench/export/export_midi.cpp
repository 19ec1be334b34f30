// sorvela-export-midi <file.mid> <document>, which sorvela-export --midi runs:
// writes the song as a MIDI file through SaveMidFile's own export, and nothing
// else. The document is read but not laid out or drawn, no control is made,
// and the program links Qt Core alone, so that anything outside the editor can
// check what it exports, quickly.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <exception>

#include "bench/export/export_messages.h"
#include "editor/document/read_file.h"
#include "editor/music/MusicNoteGet.h"
#include "platform/dialogs/dialogs.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: sorvela-export-midi <file.mid> <document>\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::u16string midi =
        QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath().toStdU16String();
    const std::u16string document = QString::fromLocal8Bit(argv[2]).toStdU16String();
    // A message while reading is the export's failure; the export's own
    // message says that it saved, or why it could not. Nothing is drawn, so
    // the document's fonts go unchecked.
    plat::DialogScript messages;
    answerEveryMessage(messages);
    JpDocItems items;
    ReadNotes notes;
    try {
        items = ReadJpFile(0, document, {}, &notes);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    if (!messages.requests().empty()) return failWithMessages(messages);
    // A part of a file is no song to export: the editor warns of it, and the
    // picture export refuses it. Play values not read are a new song's, as
    // the editor plays them, and are told of.
    if (const std::u16string part = partReadWarning(document, notes); !part.empty())
        return fail(QString::fromStdU16String(part));
    if (notes.playLinesNotRead > 0) say(QString::fromStdU16String(playLinesNotReadWarning(document, notes)));
    MusicState music;
    return MusicNoteGet(items, music).MakeMidFile(midi) ? 0 : failWithMessages(messages);
}
