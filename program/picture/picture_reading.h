// A picture file read for showing at a given width, within a bound on the
// memory the reading takes: a file whose header asks for more is refused
// before anything of it is decoded, so that no picture, however small its
// file, can take the memory the open song lives in.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace picture_reading {

// The most one reading may take by what the file's header says: the decoded
// picture (whole, for the formats that cannot be read smaller) and the
// picture made to be shown. A page scanned at 600 dpi at sixteen bits a
// channel takes about 330 MB shown on a 1920-pixel-wide desktop.
constexpr qint64 kReadingBytes = qint64{384} << 20;

// A file that changed while it was read is told as one cut short; a pipe or
// a device, which might never end, is not a file to read.
enum class Outcome { Whole, CutShort, Unreadable, TooLarge, OutOfMemory, NotAFile };

struct Picture {
    Outcome outcome = Outcome::Unreadable;
    // Turned as the file asks and no wider than asked; null unless Whole or
    // CutShort (what could be read of a file cut short).
    QImage image;
};

Picture Read(const QString& path, int width);

// Run once the file is open, before anything of it is read: where a test
// changes the file as another program may while it is read.
extern std::function<void()> whileOpen;

}  // namespace picture_reading
