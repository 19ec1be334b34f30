// What a picture file's own structure says that the image reader does not:
// whether its data reach the end their format gives them, and what a JPEG
// decoder holds whole while it reads one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace picture_structure {

// Whether the data of a JPEG, GIF or BMP file stop before the picture's end
// (a file cut short, which the reader shows partly blank without a word).
// Other formats, and files these walks cannot follow, are left to the reader.
bool CutShort(const QByteArray& format, QByteArrayView bytes);

// The bytes a JPEG decoder holds for the whole picture whatever size it is
// read at: two a sample for a progressive one; 0 for one read a few lines at
// a time.
qint64 JpegWholeBytes(QByteArrayView bytes);

}  // namespace picture_structure
