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
    // The part before a cut is no song to export: the editor warns of it, and
    // the picture export refuses it.
    if (notes.cutShort) return fail(QString::fromStdU16String(cutShortWarning(document)));
    // Nor is music whose tracks lost what the user set for their playing.
    if (!notes.shortPlayLines.empty())
        return fail(QString::fromStdU16String(shortPlayLinesWarning(document, notes.shortPlayLines)));
    MusicState music;
    return MusicNoteGet(items, music).MakeMidFile(midi) ? 0 : failWithMessages(messages);
}
