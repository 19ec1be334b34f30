// A page of typical jianpu, placed with the editor's rules: glyphs bottom-aligned
// in their word's box, octave dots and duration lines moved by the font-table
// offsets of a new document (hYg 14, hYc 4) in steps of the font height / 20.4,
// duration lines as ten copies clipped to the note, marks in the note's box.
#include <QFontMetricsF>
#include <QStringList>
#include <utility>
#include <vector>

#include "specimen.h"

namespace specimen {
namespace {

constexpr qreal kEm = 40;  // note size in pixels
constexpr qreal kStep = kEm / 20.4;
constexpr qreal kHYg = 14, kHYc = 4;
constexpr qreal kNoteSpace = 0.55 * kEm;
constexpr qreal kGraceSize = 0.6;

struct Mark {
    int code;
    qreal v;        // offset steps, positive raises
    int count = 0;  // segments of a glyph string (0 = a single glyph)
    int fill = 0;
    int tail = 0;
};

struct Word {
    int code = 32;
    int yc = 0, yg = 0;
    bool grace = false;  // a grace note: drawn small and raised by graceGroup
    QString lyric;
    std::vector<Mark> marks;
    qreal left = 0, width = 0;
};

// One token per word: a digit with "'" for each octave up and "," down, "_" per
// duration line; "-" dash, "." augmentation dot, "|" "||" ":|" "|:" bar lines,
// "/" a blank that ends a beam, "g" before a digit a grace note.
Word parseToken(const QString& t) {
    static const std::pair<const char*, int> kSymbols[] = {{"|", 91}, {"||", 94}, {"|:", 92}, {":|", 93},
                                                           {"-", 45}, {".", 68},  {"/", 32}};
    Word w;
    for (const auto& [token, code] : kSymbols) {
        if (t == QLatin1String(token)) {
            w.code = code;
            return w;
        }
    }
    w.grace = t.startsWith('g');
    const QString note = w.grace ? t.mid(1) : t;
    w.code = note[0].unicode();
    for (QChar c : note.mid(1)) {
        if (c == '\'') w.yg = w.yg == 0 ? 1 : w.yg + 1;
        if (c == ',') w.yg = w.yg == 0 ? 4 : w.yg + 1;
        if (c == '_') ++w.yc;
    }
    return w;
}

struct Line {
    std::vector<Word> words;
    qreal bottom = 0;  // bottom of the notation boxes
};

class PageDrawer {
  public:
    PageDrawer(QPainter& p, const QString& family)
        : p_(p), notes_(family), graces_(family), lyrics_("AR PL UMing CN") {
        notes_.setPixelSize(int(kEm));
        graces_.setPixelSize(int(kEm * kGraceSize));
        lyrics_.setPixelSize(int(kEm * 0.62));
    }

    void layout(Line& line, qreal x) {
        for (Word& w : line.words) {
            w.left = x;
            w.width = QFontMetricsF(w.grace ? graces_ : notes_).horizontalAdvance(glyphText(w.code));
            x += w.width + (w.code == 32 || w.grace ? 0 : kNoteSpace);
        }
    }

    // A group of grace notes from word first on, raised above their boxes, with
    // the beam "S" and the slur "U" under them.
    void graceGroup(const Line& line, size_t first, size_t count) {
        const QFontMetricsF fm(graces_);
        const qreal step = kEm * kGraceSize / 20.4;
        const qreal top = line.bottom - fm.ascent() - fm.descent();
        const qreal r = -32 * step;
        const Word& a = line.words[first];
        const Word& b = line.words[first + count - 1];
        for (size_t i = first; i < first + count; ++i) {
            const Word& w = line.words[i];
            const QRectF box(w.left, top + r, w.width, line.bottom - top);
            drawInBox(p_, graces_, box, glyphText(w.code), Qt::AlignHCenter, false);
            if (w.yg >= 1 && w.yg <= 3)
                drawInBox(p_, graces_, box.translated(0, -kHYg * step), glyphText(35 + w.yg),
                          Qt::AlignHCenter, false);
        }
        const QRectF group(a.left, top + r, b.left + b.width - a.left, line.bottom - top);
        drawInBox(p_, graces_, group.translated(0, (kHYc + 12) * step), glyphText(83).repeated(4),
                  Qt::AlignHCenter, true);
        drawInBox(p_, graces_, group.translated(0, (kHYc + 14) * step), glyphText(85), Qt::AlignHCenter,
                  true);
    }

    void draw(const Line& line) {
        const QFontMetricsF fm(notes_);
        const qreal top = line.bottom - fm.ascent() - fm.descent();
        for (size_t i = 0; i < line.words.size(); ++i) {
            const Word& w = line.words[i];
            if (w.grace) continue;
            const QRectF box(w.left, top, w.width, line.bottom - top);
            drawInBox(p_, notes_, box, glyphText(w.code), Qt::AlignHCenter, false);
            if (w.yc) drawLines(line, i, box);
            if (w.yg >= 1 && w.yg <= 3)
                drawInBox(p_, notes_, box.translated(0, -kHYg * kStep), glyphText(35 + w.yg),
                          Qt::AlignHCenter, false);
            if (w.yg >= 4)
                drawInBox(p_, notes_, box.translated(0, (kHYc + 12 + 2 * w.yc) * kStep), glyphText(35 + w.yg),
                          Qt::AlignHCenter, false);
            for (const Mark& m : w.marks) drawMark(box, m);
            if (!w.lyric.isEmpty()) {
                const QRectF under(w.left - kEm, line.bottom + 0.15 * kEm, w.width + 2 * kEm, kEm);
                p_.setFont(lyrics_);
                p_.drawText(under, Qt::AlignHCenter | Qt::AlignBottom, w.lyric);
            }
        }
    }

    // A slur over the words s..e: the whole-slur glyph stretched to the span,
    // at the height the editor proposes for it.
    void slur(const Line& line, size_t s, size_t e) {
        const QFontMetricsF fm(notes_);
        const Word& a = line.words[s];
        const Word& b = line.words[e];
        const qreal d = (b.left + b.width / 2) - (a.left + a.width / 2);
        const qreal v = 20.4 * (kEm + d * (30.0 / 24) / (1 + 2.0 / 28)) / kEm;
        const qreal y = line.bottom - v * kStep;
        const QRectF target(a.left + a.width / 4, y, b.left + 3 * b.width / 4 - a.left - a.width / 4,
                            d * 30 / 24);
        QFont f = notes_;
        f.setPixelSize(int(target.height() * 0.75));
        const QFontMetricsF sized(f);
        stretched(glyphText(0xF0C9), target, sized.ascent() + sized.descent(), f.pixelSize());
    }

    // A span too long for one slur glyph, built from pieces: start piece over the
    // first note, one body piece stretched across the gap, end piece over the last.
    void pieces(const Line& line, size_t s, size_t e, int endPiece) {
        const QFontMetricsF fm(notes_);
        const Word& a = line.words[s];
        const Word& b = line.words[e];
        const qreal top = line.bottom - fm.ascent() - fm.descent();
        drawInBox(p_, notes_, QRectF(a.left, top, a.width, line.bottom - top), glyphText(0xF09C),
                  Qt::AlignRight, false);
        drawInBox(p_, notes_, QRectF(b.left, top, b.width, line.bottom - top), glyphText(endPiece),
                  Qt::AlignLeft, false);
        const QRectF gap(a.left + a.width, top, b.left - a.left - a.width, line.bottom - top);
        stretched(glyphText(0xF09D), gap, fm.ascent() + fm.descent(), notes_.pixelSize());
    }

    // An arpeggio on a blank word, its wave and arrow turned to run upwards.
    void arpeggio(const Line& line, size_t i, int segments) {
        const Word& w = line.words[i];
        const QString text = glyphText(0xF0DF).repeated(segments + 1) + glyphText(0xF0E0);
        p_.save();
        p_.translate(w.left + w.width / 3, line.bottom);
        p_.rotate(-90);
        p_.setFont(notes_);
        p_.drawText(QPointF(0, QFontMetricsF(notes_).ascent()), text);
        p_.restore();
    }

    // A closed volta bracket from word s to word e with its number in the text font.
    void volta(const Line& line, size_t s, size_t e, qreal v, const QString& number) {
        const QFontMetricsF fm(notes_);
        const Word& a = line.words[s];
        const Word& b = line.words[e];
        const QRectF band(a.left, line.bottom - fm.ascent() - fm.descent() - v * kStep, a.width,
                          fm.ascent() + fm.descent());
        QFont small = lyrics_;
        small.setPixelSize(int(kEm * 0.7));
        const qreal tw = QFontMetricsF(small).horizontalAdvance(number);
        drawInBox(p_, small, QRectF(a.left + a.width, band.top(), tw, band.height()), number, Qt::AlignLeft,
                  false);
        drawInBox(p_, notes_, band, glyphText(0xF0A9), Qt::AlignRight, true);
        drawInBox(p_, notes_,
                  QRectF(a.left + a.width + tw, band.top(), b.left - a.left - a.width - tw, band.height()),
                  glyphText(0xF0AA).repeated(80), Qt::AlignLeft, true);
        drawInBox(p_, notes_, QRectF(b.left, band.top(), b.width, band.height()), glyphText(0xF0AB),
                  Qt::AlignLeft, true);
    }

    // A staff brace of the given type drawn along the left of the lines, as the
    // editor turns and stretches it.
    void brace(int code, qreal x, qreal y, qreal width, qreal height) {
        QFont f = notes_;
        f.setPixelSize(int(width / 0.4 / 1.465));
        const QFontMetricsF fm(f);
        const QString text = glyphText(code);
        p_.save();
        p_.translate(x - (fm.ascent() + fm.descent()) * 4 / 15, y + height);
        p_.rotate(-90);
        p_.scale(height / fm.horizontalAdvance(text), 1);
        p_.setFont(f);
        p_.drawText(QPointF(0, fm.ascent()), text);
        p_.restore();
    }

    void text(const QString& s, qreal x, qreal y, qreal size) {
        QFont f = lyrics_;
        f.setPixelSize(int(size));
        p_.setFont(f);
        p_.drawText(QPointF(x, y), s);
    }

  private:
    void drawLines(const Line& line, size_t i, const QRectF& box) {
        const Word& w = line.words[i];
        qreal right = w.left + w.width;
        if (i + 1 < line.words.size() && line.words[i + 1].yc != 0) right = line.words[i + 1].left;
        const QRectF lines(w.left, box.top() + kHYc * kStep, right - w.left, box.height());
        drawInBox(p_, notes_, lines, glyphText(32 + w.yc).repeated(10), Qt::AlignLeft, true);
    }

    void drawMark(const QRectF& box, const Mark& m) {
        const QRectF moved = box.translated(0, -m.v * kStep);
        if (m.count == 0) {
            drawInBox(p_, notes_, moved, glyphText(m.code), Qt::AlignHCenter, false);
            return;
        }
        QString s = glyphText(m.code) + glyphText(m.fill).repeated(m.count - 1);
        if (m.tail) s += glyphText(m.tail);
        drawInBox(p_, notes_, moved, s, Qt::AlignLeft, false);
    }

    // The text's advance and cell height scaled onto the target box.
    void stretched(const QString& text, const QRectF& target, qreal cellHeight, int pixels) {
        QFont f = notes_;
        f.setPixelSize(pixels);
        const QFontMetricsF fm(f);
        p_.save();
        p_.translate(target.topLeft());
        p_.scale(target.width() / fm.horizontalAdvance(text), target.height() / cellHeight);
        p_.setFont(f);
        p_.drawText(QPointF(0, fm.ascent()), text);
        p_.restore();
    }

    QPainter& p_;
    QFont notes_, graces_, lyrics_;
};

Line makeLine(const QString& notes, const QString& lyrics) {
    Line line;
    const QStringList lyricChars = lyrics.split(' ', Qt::SkipEmptyParts);
    int next = 0;
    for (const QString& t : notes.split(' ', Qt::SkipEmptyParts)) {
        Word w = parseToken(t);
        if (w.code >= '1' && w.code <= '7' && !w.grace && next < lyricChars.size())
            w.lyric = lyricChars[next++];
        line.words.push_back(w);
    }
    return line;
}

}  // namespace

QImage jianpuPage(const QString& family) {
    QImage image(1300, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PageDrawer drawer(p, family);

    drawer.text(QStringLiteral("茉 莉 花"), 540, 70, 36);
    // Header: key and tempo typed as notation words.
    Line head = makeLine(QStringLiteral("1 = F / / / A = 7 2"), QString());
    head.bottom = 150;
    drawer.layout(head, 90);
    drawer.draw(head);

    std::vector<Line> lines = {
        makeLine(
            QStringLiteral("3 / 3_ 5_ / 6_ 1'_ / 1'_ 6_ | 5 / 5_ 6_ / 5 - | 3 / 3_ 5_ / 6_ 1'_ / 1'_ 6_ |"),
            QStringLiteral("好 一 朵 美 丽 的 茉 莉 花 好 一 朵 美 丽 的 茉 莉")),
        makeLine(QStringLiteral("5 / 5_ 6_ / 5 - | 5 5 5 / 3_ 5_ | 6 6 5 - | 3 / 2_ 3_ / 5 / 3_ 2_ |"),
                 QStringLiteral("花 好 一 朵 满 园 花 草 香 也 香 不 过 它 我 有 心 采")),
        makeLine(QStringLiteral(
                     "1 / 1_ 2_ / 1 - | 3 . 2_ / 1_ 6,_ / 5, - | 6,_ 1_ / 2__ 3__ 2_ / 1 6, | 5, - - - ||"),
                 QStringLiteral("一 朵 戴 看 花 的 人 儿 要 将 我 骂 我 有 心")),
        makeLine(QStringLiteral("|: 5 6 1' 2' | 3' - 2'_ 1'_ 6_ 5_ | / 3 5 g1' g6 2 | 1 - - - :|"),
                 QStringLiteral("啊 啊 啊 啊 啊 啊 啊 啊 啊 啊 啊 啊 啊")),
    };
    qreal bottom = 330;
    for (Line& line : lines) {
        line.bottom = bottom;
        drawer.layout(line, 90);
        bottom += 3.9 * kEm;
    }
    // Marks at the offsets the editor gives them by default: dynamics, a trill with
    // its wave, fermatas, accents, rit. with dashes, a breath, Fine under the last
    // note, the press sign, an octave line, a free-repeat bracket and a double slide.
    lines[0].words[0].marks.push_back({106, 12});
    lines[0].words[12].marks.push_back({59, 12});
    lines[1].words[0].marks.push_back({62, 12, 3, 63});
    lines[1].words[8].marks.push_back({78, 12});
    lines[1].words[9].marks.push_back({76, 12});
    lines[1].words[10].marks.push_back({76, 12});
    lines[1].words[14].marks.push_back({102, 12});
    lines[2].words[0].marks.push_back({112, 18, 5, 86});
    lines[2].words[23].marks.push_back({59, 12});
    lines[3].words[23].marks.push_back({0xF087, -19});
    lines[3].words[1].marks.push_back({108, 16});
    lines[3].words[6].marks.push_back({0xF0A4, 14, 6, 0xF0A6, 0xF0A7});
    lines[3].words[14].marks.push_back({0xF09F, 14, 4, 0xF0A1, 0xF0A0});
    lines[3].words[20].marks.push_back({0xF0A1, 14, 3, 0xF0A1, 0xF0A8});
    for (Line& line : lines) drawer.draw(line);
    drawer.slur(lines[0], 2, 3);
    drawer.slur(lines[0], 9, 10);
    drawer.slur(lines[2], 10, 12);
    drawer.pieces(lines[3], 1, 4, 0xF09E);
    drawer.pieces(lines[3], 8, 11, 0xF09B);
    drawer.arpeggio(lines[3], 13, 1);
    drawer.graceGroup(lines[3], 16, 2);
    drawer.volta(lines[2], 14, 23, 24, QStringLiteral("1."));
    drawer.brace('x', 60, lines[0].bottom - 1.6 * kEm, 18, lines[1].bottom - lines[0].bottom + 1.6 * kEm);
    return image;
}

}  // namespace specimen
