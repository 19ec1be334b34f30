// What a picture file's own structure says that the image reader does not:
// whether its data reach the end their format gives them, where the data a
// reader can use end, and what a reader holds beside the picture it decodes.
#pragma once

#include <QByteArray>
#include <QSize>
#include <limits>

class QIODevice;

namespace picture_structure {

struct Walk {
    // The data of a JPEG, GIF or BMP file stop before the picture's end (a
    // file cut short, which the reader shows partly blank without a word).
    // Other formats, and files these walks cannot follow, are left to the
    // reader.
    bool cutShort = false;
    // The file held fewer bytes than it had when the walk began: another
    // program is changing it.
    bool changed = false;
    // Where the bytes a reader can use end: for a JPEG whose data never end,
    // before the zero bytes that fill the rest of the file (a copy or a
    // download that reserved the file's size and stopped), which its reader
    // would otherwise wade through looking for the end; else the file's size.
    qint64 dataEnd = 0;
    // The picture as its reader decodes it, where that is not the size the
    // reader tells: a GIF's whole screen. Invalid where they agree.
    QSize decoded;
    // What the reader holds beside the picture while it decodes: a JPEG
    // decoder's coefficients of every block, for a file of many scans; the
    // copy of the frame a GIF reader keeps to restore after it.
    qint64 heldBytes = 0;
    // The rows of a BMP its file holds, from the top of the picture; the
    // others are never read, and hold whatever the memory held.
    int heldFrom = 0, heldTo = std::numeric_limits<int>::max();
};

// Walks the first `size` bytes of the file, a piece at a time.
Walk WalkFile(const QByteArray& format, QIODevice& file, qint64 size);

}  // namespace picture_structure
