// Note values and octaves on the digit 6, as the notation pages write them:
// duration lines under the digit, octave dots above or below it.
#include <cmath>
#include <vector>

#include "skin_art/art.h"
#include "skin_art/catalogue.h"

namespace {

// Proportions of a written note at one digit height.
struct NoteSize {
    double digit;      // digit height
    double dot;        // octave dot diameter
    double dotStep;    // centre to centre
    double dotGap;     // digit to the nearest dot, edge to edge
    double line;       // duration line thickness
    double lineStep;   // top to top
    double lineGap;    // digit to the first line
    double lineWidth;  // for one digit
};

constexpr NoteSize kSmall{12, 3, 4, 2, 2, 4, 2, 11};
constexpr NoteSize kWide{15, 3, 5, 2, 2, 4, 2, 13};

// One written note: a digit with dots (positive above, negative below) and duration lines.
struct Note {
    int digit = 6;
    int dots = 0;
    int lines = 0;
};

// The note with its digit's top centre at (x, 0).
QPainterPath notePath(const Note& note, const NoteSize& s, double x) {
    QPainterPath path = art::digit(note.digit, s.digit, QPointF(x, 0));
    double below = s.digit;
    for (int k = 0; k < note.lines; ++k) {
        const double top = s.digit + s.lineGap + k * s.lineStep;
        path.addPath(art::bar(QRectF(x - s.lineWidth / 2, top, s.lineWidth, s.line)));
        below = top + s.line;
    }
    for (int k = 0; k < -note.dots; ++k)
        path.addPath(art::dot(QPointF(x, below + s.dotGap + s.dot / 2 + k * s.dotStep), s.dot));
    for (int k = 0; k < note.dots; ++k)
        path.addPath(art::dot(QPointF(x, -s.dotGap - s.dot / 2 - k * s.dotStep), s.dot));
    return path;
}

// An arrow beside a note: up lengthens or raises, down shortens or lowers.
QPainterPath sideArrow(const NoteSize& s, double x, bool up) {
    const double top = 0.5, bottom = s.digit - 0.5;
    return up ? art::arrow(QPointF(x, bottom), QPointF(x, top), 2, 5, 7)
              : art::arrow(QPointF(x, top), QPointF(x, bottom), 2, 5, 7);
}

Draw noteIcon(const Note& note) {
    return [note](QPainter& p) { art::ink(p, art::centred(notePath(note, kSmall, 0.5), art::area(p))); };
}

Draw noteWithArrow(bool up, const QColor& colour) {
    return [up, colour](QPainter& p) {
        const QPainterPath note = notePath({}, kSmall, 0.5);
        const QPainterPath pointer = sideArrow(kSmall, 10, up);
        QPainterPath both = note;
        both.addPath(pointer);
        const QRectF box = art::area(p);
        const QPointF shift =
            art::centred(both, box).boundingRect().topLeft() - both.boundingRect().topLeft();
        art::ink(p, note.translated(shift));
        art::ink(p, pointer.translated(shift), colour);
    };
}

// Several notes side by side, with extra duration lines joining runs of them.
struct Group {
    std::vector<Note> notes;
    struct Beam {
        int first, last, level;
    };
    std::vector<Beam> beams;
};

Draw groupIcon(Group group, const NoteSize& s) {
    return [group, s](QPainter& p) {
        const double pitch = std::round(s.digit * 0.9);
        QPainterPath path;
        for (size_t i = 0; i < group.notes.size(); ++i)
            path.addPath(notePath(group.notes[i], s, 0.5 + i * pitch));
        for (const Group::Beam& beam : group.beams) {
            const double y = s.digit + s.lineGap + beam.level * s.lineStep;
            const double left = beam.first * pitch - s.lineWidth / 2,
                         right = beam.last * pitch + s.lineWidth / 2;
            path.addPath(art::bar(QRectF(left, y, right - left, s.line)));
        }
        art::ink(p, art::centred(path, art::area(p)));
    };
}

Draw wideNote(const Note& note) { return groupIcon({{note}, {}}, kWide); }

// A small grace 6 crossed by a stroke.
void graceNote(QPainter& p) {
    QPainterPath path = art::digit(6, 12, QPointF(0, 0));
    QPainterPathStroker pen;
    pen.setWidth(1.6);
    pen.setCapStyle(Qt::RoundCap);
    QPainterPath stroke;
    stroke.moveTo(-7, 11);
    stroke.lineTo(7, 1);
    path.addPath(pen.createStroke(stroke));
    art::ink(p, art::centred(path, art::area(p)));
}

// Two notes tied by an arc over them.
void tiedNotes(QPainter& p) {
    const double pitch = 20;
    QPainterPath path = art::digit(6, kWide.digit, QPointF(0, 0));
    path.addPath(art::digit(6, kWide.digit, QPointF(pitch, 0)));
    path.addPath(art::stretch(art::glyph(0xF0C9), QRectF(-3, -8, pitch + 6, 6.5)));
    art::ink(p, art::centred(path, art::area(p)));
}

}  // namespace

void addNoteIcons(Catalogue& catalogue) {
    const QSize small(24, 32), wide(84, 37);
    catalogue.addIcons("FORMAT_YC", small,
                       {noteIcon({6, 0, 0}), noteIcon({6, 0, 1}), noteIcon({6, 0, 2}), noteIcon({6, 0, 3}),
                        noteWithArrow(true, art::kRed), noteWithArrow(false, art::kRed)},
                       2.0 / 3.0);
    catalogue.addIcons("FORMAT_YG", small,
                       {noteIcon({6, -3, 0}), noteIcon({6, -2, 0}), noteIcon({6, -1, 0}), noteIcon({6, 0, 0}),
                        noteIcon({6, 1, 0}), noteIcon({6, 2, 0}), noteIcon({6, 3, 0}),
                        noteWithArrow(true, art::kBlue), noteWithArrow(false, art::kBlue)},
                       0.5);
    const Note six{6, 0, 0};
    const Note five{5, 0, 0};
    catalogue.addIcons("FORMAT1_YC", wide,
                       {wideNote({6, 0, 0}), wideNote({6, 0, 1}), wideNote({6, 0, 2}), wideNote({6, 0, 3}),
                        groupIcon({{six, five, six}, {{0, 2, 0}}}, kWide),
                        groupIcon({{six, five, six}, {{0, 2, 0}, {0, 2, 1}}}, kWide),
                        groupIcon({{six, five, six}, {{0, 2, 0}, {1, 2, 1}}}, kWide), graceNote},
                       0);
    catalogue.addIcons("FORMAT1_YG", wide,
                       {wideNote({6, -3, 0}), wideNote({6, -2, 0}), wideNote({6, -1, 0}), wideNote({6, 0, 0}),
                        wideNote({6, 1, 0}), wideNote({6, 2, 0}), wideNote({6, 3, 0}), tiedNotes},
                       0);
}
