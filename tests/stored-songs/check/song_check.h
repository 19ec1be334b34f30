// The stored-songs check: each song of tests/stored-songs/songs exported as
// a user exports it (the page pictures at 96 DPI, the MIDI file), some
// printed to PDF at 300 DPI and rendered, and what the programs said, set
// against the song's references in tests/stored-songs/references/<song>.
#pragma once

#include <QString>
#include <QStringList>

namespace stored_songs {

// The songs' file names, in order.
QStringList songs();

// Makes every output of the song in the folder, emptied first: the pictures
// export's page pictures (page.png, page_1.png, …), the print's pages
// (print-1.png, …) for a song of printed-songs.txt, song.mid, and
// messages.txt when a program failed or said anything.
void makeOutputs(const QString& song, const QString& folder);
// Makes the outputs of the songs in their folders of the build, several
// songs at a time.
void makeOutputs(const QStringList& songs);

// One line for each output that differs from its reference, naming the song
// and the file: a picture with the number of its changed pixels, whose
// difference picture (changed pixels in red over the reference, faded) is
// written beside the outputs; MIDI at its first differing byte; messages
// with both texts; a file on one side only. Empty when all are the same.
QStringList differences(const QString& song, const QString& outputs, const QString& references);

// Where the song's references and its outputs in the build folder are.
QString referencesOf(const QString& song);
QString outputsOf(const QString& song);

// Makes the song's references its outputs, for scripts/update-references.sh.
void replaceReferences(const QString& song, const QString& outputs);

}  // namespace stored_songs
