// Marks put on the notes with the values the menus and tool buttons give
// them stand close above the notes: drawn on real pictures at the screen's
// zooms and at the scale of a 600-DPI printer, no ink of a mark comes within
// a screen pixel of the ink of the notes under it, be they plain digits,
// digits with a high dot, underlined eighths or dotted digits typed with
// spaces between them, and its lowest ink stands no more than the glyph
// marks' room above the notes' highest ink; each mark keeps its form and its
// place over the notes at every scale; a tuplet's number stands in the gap
// of its arcs or bracket. An arc over two notes does so however they are
// spaced before or after it is made, and a dotted bow's dots stand well clear
// of the octave dots under them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/open_file.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/page_surfaces.h"
#include "editor/undo/DoArray.h"
#include "support/fake_scroll_window.h"
#include "tools/records/Enums.h"

namespace {

constexpr int32_t Pack(int32_t low, int32_t high) { return (high << 16) | (low & 0xFFFF); }

// The values of the 通用 and 弓法符号 menus' items, and of the tuplet and
// slur commands, as the commands send them.
constexpr int32_t HairpinValues = Pack(10, 1);
constexpr int32_t DottedBowValues = Pack(300, 64);
constexpr int32_t VoltaValues = 18;
constexpr int32_t KeyChangeValues = Pack(12, 1);  // to C
constexpr int32_t FlatAKey = 13;

constexpr int32_t CustomValues = Pack(14, 1);
constexpr int32_t TempoValues = Pack(18, 1);
constexpr int32_t TempoTerm = 172;  // 快板
constexpr int32_t MarkValues = 12;
constexpr int32_t GlideValues = 12;
constexpr int32_t SolfegeValues = 13;
constexpr int32_t TrillValues = Pack(12, 2);
constexpr int16_t ClosedVolta = 89;
constexpr int16_t OpenVolta = 91;
constexpr int32_t PressedSlidingVibrato = 142;
constexpr int32_t PressedSlidingVibratoValues = Pack(12, 1);
// White pixels at zoom 1 between the pressed-string sign and the sliding
// vibrato's under it, as the two stood apart.
constexpr double SignsApart = 4;

// Twelve notes a line: plain digits, digits with a high dot, eighths, and
// digits with a high dot typed with a space after each.
constexpr int32_t NotesPerLine = 12;
constexpr const char* Rows[] = {"plain digits", "digits with a high dot", "underlined eighths",
                                "spaced digits with a high dot"};
constexpr int SpacedRow = 3;
// The most white rows between a mark and its notes at zoom 1: the room the
// glyph marks leave over a plain digit.
constexpr int MostRoom = 8;
// The white rows an arc keeps over its notes however low its offset is,
// at the most.
constexpr double GuardRows = 2;
// How far, in pixels at zoom 1, a mark's ink may stand elsewhere over its
// notes at another scale: no more than the rounding of its parts at zoom 1,
// and their rounding at that scale.
constexpr int SamePlace = 2;

// A mark as a command puts it: on the notes from `first`, `count` long.
struct Case {
    const char* name;
    int32_t first;
    int32_t count;
    std::function<void(UndoRedo&, DocumentState&, DrawEditWin&)> put;
    bool tuplet = false;
    // The fewest white rows between the mark and its notes at zoom 1.
    int least = 1;
};

bool isInk(QRgb c) { return qGray(c) < 192; }

struct Ink {
    QRect box;  // where to look, in the picture's pixels
    std::vector<bool> at;
    bool has(int x, int y) const {
        return box.contains(x, y) && at[static_cast<size_t>((y - box.top()) * box.width() + x - box.left())];
    }
};

Ink inkOf(const QImage& image, QRect box) {
    box &= image.rect();
    Ink ink{box, std::vector<bool>(static_cast<size_t>(box.width() * box.height()))};
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x)
            ink.at[static_cast<size_t>((y - box.top()) * box.width() + x - box.left())] = isInk(row[x]);
    }
    return ink;
}

// The first mark pixel within `reach` of a note pixel, if any.
std::optional<QPoint> touching(const Ink& mark, const Ink& notes, int reach) {
    for (int y = mark.box.top(); y <= mark.box.bottom(); ++y)
        for (int x = mark.box.left(); x <= mark.box.right(); ++x) {
            if (!mark.has(x, y)) continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (notes.has(x + dx, y + dy)) return QPoint(x, y);
        }
    return std::nullopt;
}

// Where a mark's ink stands over its notes, in pixels at zoom 1 from the
// notes' highest ink row up to its lowest and its highest ink row.
struct Place {
    double bottom;
    double top;
};

bool columnHasInk(const Ink& ink, int x) {
    for (int y = ink.box.top(); y <= ink.box.bottom(); ++y)
        if (ink.has(x, y)) return true;
    return false;
}

// The rows with ink in columns from x0 to x1.
std::pair<int, int> rowsOf(const Ink& ink, int x0, int x1) {
    int top = INT_MAX, bottom = INT_MIN;
    for (int x = x0; x <= x1; ++x)
        for (int y = ink.box.top(); y <= ink.box.bottom(); ++y)
            if (ink.has(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

class MarkClearance : public testing::Test {
  protected:
    DocumentState d;
    FakeScrollWindow client;
    DrawEditWin view{d};
    DoArray arrays{d};
    UndoRedo log{d, arrays, nullptr, UndoStore::Backing::File};

    void SetUp() override {
        client.width = 1000;
        client.height = 1400;
        d.ScrollInfo.hwnd(true, &client);
        d.Host = &view;
        OpenJpFile(d, 0, (QStringLiteral(SORVELA_FIXTURES "/display/clearance.JpRtf")).toStdU16String());
        log.ZeroUnDoReDoVal();
    }

    int32_t noteOf(int row, int32_t k) const { return row * (NotesPerLine + 1) + k; }
    void select(int32_t start, int32_t length) {
        d.m_selstart = start;
        d.m_sellength = length;
    }

    // The ink of the row's notes and of the case's mark drawn apart at the
    // scale, the mark put on the row as its command puts it and then undone.
    std::pair<Ink, Ink> draw(const Case& c, int row, float scale) {
        const int32_t first = noteOf(row, c.first);
        select(first, c.count);
        c.put(log, d, view);
        FormatInput(d, d.InputDat);
        const float kept = d.PageInfo.nScale;
        d.PageInfo.nScale = scale;
        view.IsPrinting = scale > 2;
        view.ScalePageWords(0, scale);
        const aWordInfo& a = d.WordInfo[static_cast<size_t>(noteOf(row, 0))];
        const aWordInfo& z = d.WordInfo[static_cast<size_t>(noteOf(row, NotesPerLine - 1))];
        const double em = std::abs(a.nLogFont.lfHeight);
        const QRect area(static_cast<int>(a.Left - em), static_cast<int>(a.Top - 3 * em),
                         static_cast<int>(z.Right - a.Left + 2 * em), static_cast<int>(5 * em));
        MemDC notes(QSize(area.right() + 1, area.bottom() + 1));
        MemDC marks(QSize(area.right() + 1, area.bottom() + 1));
        notes.image().fill(Qt::white);
        marks.image().fill(Qt::white);
        const int32_t line = LineOfWord(d, first);
        for (int32_t k = noteOf(row, 0); k < noteOf(row, NotesPerLine); ++k)
            view.DrawJpWord(notes.dc, k, line);
        for (int32_t k = first; k < first + c.count; ++k) view.DrawExtralWord(marks.dc, marks.graphics, k);
        view.RestorePageWords(0);
        view.IsPrinting = false;
        d.PageInfo.nScale = kept;
        if (!qEnvironmentVariableIsEmpty("SORVELA_PAGE_PICTURES")) {
            QImage both = notes.image().copy(area);
            QPainter p(&both);
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.drawImage(0, 0, marks.image().copy(area));
            both.save(QString::fromLocal8Bit(qgetenv("SORVELA_PAGE_PICTURES")) +
                      QStringLiteral("/clearance-%1-%2-%3.png").arg(c.name).arg(row).arg(scale));
        }
        // Back to the fixture, however many steps the case took.
        do log.UserUndo();
        while (log.CanUndo());
        return {inkOf(notes.image(), area), inkOf(marks.image(), area)};
    }

    // Draws the case's mark on the row at the scale and expects it clear of
    // the notes and no higher than the glyph marks' room above them; gives
    // the mark's place.
    Place check(const Case& c, int row, float scale) {
        SCOPED_TRACE(testing::Message() << c.name << " over " << Rows[row] << " at scale " << scale);
        const int32_t first = noteOf(row, c.first);
        const int32_t last = first + c.count - 1;
        const auto [noteInk, markInk] = draw(c, row, scale);
        int markPixels = 0;
        for (bool b : markInk.at) markPixels += b;
        EXPECT_GT(markPixels, 0) << "the mark draws nothing";
        const auto hit = touching(markInk, noteInk, static_cast<int>(std::ceil(scale)));
        EXPECT_FALSE(hit) << "the mark's ink at " << hit->x() << "," << hit->y()
                          << " comes within a screen pixel of the notes";
        if (c.tuplet) expectNumberInGap(markInk, first, last, scale);
        const Place place = placeOver(markInk, noteInk, first, last, scale);
        const double white = place.bottom * scale - 1;
        EXPECT_GE(white, std::floor(c.least * scale))
            << white << " white rows between the mark and its notes";
        EXPECT_LE(white, MostRoom * scale) << white << " white rows between the mark and its notes";
        return place;
    }

    // The rows of the mark's ink counted up from the highest ink of the notes
    // under its span, in pixels at zoom 1.
    Place placeOver(const Ink& mark, const Ink& notes, int32_t first, int32_t last, float scale) const {
        const aWordInfo& a = d.WordInfo[static_cast<size_t>(first)];
        const aWordInfo& b = d.WordInfo[static_cast<size_t>(last)];
        const auto noteRows =
            rowsOf(notes, static_cast<int>(scale * a.Left), static_cast<int>(scale * b.Right));
        const auto markRows = rowsOf(mark, mark.box.left(), mark.box.right());
        return {(noteRows.first - markRows.second) / static_cast<double>(scale),
                (noteRows.first - markRows.first) / static_cast<double>(scale)};
    }

    // From the middle of the span out: the number's ink, a blank gap, then
    // the arcs' or the bracket's inner ends, which stand level with the number.
    void expectNumberInGap(const Ink& ink, int32_t first, int32_t last, float scale) {
        const aWordInfo& a = d.WordInfo[static_cast<size_t>(first)];
        const aWordInfo& b = d.WordInfo[static_cast<size_t>(last)];
        const int mid = static_cast<int>(scale * (a.Left + a.WdSize.cx / 2 + b.Left + b.WdSize.cx / 2) / 2);
        int left = mid, right = mid;
        while (left > ink.box.left() && columnHasInk(ink, left - 1)) --left;
        while (right < ink.box.right() && columnHasInk(ink, right + 1)) ++right;
        const auto number = rowsOf(ink, left, right);
        ASSERT_LE(number.first, number.second) << "no number in the middle";
        int arcLeft = left - 1;
        while (arcLeft > ink.box.left() && !columnHasInk(ink, arcLeft)) --arcLeft;
        const int reach = static_cast<int>(std::ceil(2 * scale));
        const auto ends = rowsOf(ink, arcLeft - reach, arcLeft);
        const int endMiddle = (ends.first + ends.second) / 2;
        EXPECT_LT(number.first, endMiddle) << "the number stands below its arcs' or bracket's ends";
        EXPECT_GT(number.second, endMiddle) << "the number stands above its arcs' or bracket's ends";
    }
};

TEST_F(MarkClearance, MarksAtTheMenusValuesKeepClearOfTheNotesAtEveryScale) {
    const auto word = [](int32_t type, int32_t values) {
        return [=](UndoRedo& log, DocumentState&, DrawEditWin&) { log.FormatWord(type, values); };
    };
    const auto span = [](int32_t type, int32_t values) {
        return [=](UndoRedo& log, DocumentState& d, DrawEditWin& view) {
            log.FormatHuXian(d.m_selstart, d.m_sellength, type,
                             values == 0 ? static_cast<int32_t>(std::nearbyint(view.HuXianYPos())) : values);
        };
    };
    const auto tuplet = [](UndoRedo& log, DocumentState&, DrawEditWin&) { log.FormatLinYing(u"3", 0); };
    // An arc over the two notes selected, at the height the editor proposes,
    // with the end note's gap widened by Ctrl+→ presses after it; after its
    // first note was widened by 12; or with a slur from its end note after it.
    const auto endGap = [&](int16_t presses) {
        return [=](UndoRedo& log, DocumentState& d, DrawEditWin& view) {
            span(72, 0)(log, d, view);
            log.SetWordSpace(d.m_selstart + 1, 1, presses);
        };
    };
    const auto widenedFirst = [&](UndoRedo& log, DocumentState& d, DrawEditWin& view) {
        log.SetWordSpace(d.m_selstart, 1, 12);
        FormatInput(d, d.InputDat);
        span(72, 0)(log, d, view);
    };
    const auto tieIntoSlur = [&](UndoRedo& log, DocumentState& d, DrawEditWin& view) {
        span(72, 0)(log, d, view);
        FormatInput(d, d.InputDat);
        d.m_selstart += 1;
        span(72, 0)(log, d, view);
    };
    const auto collapsed = [](std::function<void(UndoRedo&, DocumentState&, DrawEditWin&)> put) {
        return [=](UndoRedo& log, DocumentState& d, DrawEditWin& view) {
            d.m_sellength = 0;
            put(log, d, view);
        };
    };
    const std::vector<Case> cases = {
        {"tuplet of three", 1, 3, tuplet, true},
        {"tuplet of six", 1, 6, tuplet, true},
        {"slur over two", 1, 2, span(72, 0)},
        {"slur over three", 1, 3, span(72, 0)},
        {"slur over four", 1, 4, span(72, 0)},
        {"bow slur over three", 1, 3, span(150, 0)},
        {"tie", 4, 2, span(72, 0)},
        {"tie, end note 2 wider", 4, 2, endGap(2)},
        {"tie, end note 4 wider", 4, 2, endGap(4)},
        {"tie, end note 8 wider", 4, 2, endGap(8)},
        {"tie, end note 30 wider", 4, 2, endGap(30)},
        {"slur, end note 2 wider", 1, 2, endGap(2)},
        {"slur, end note 4 wider", 1, 2, endGap(4)},
        {"slur, end note 8 wider", 1, 2, endGap(8)},
        {"slur, end note 30 wider", 1, 2, endGap(30)},
        {"tie over a widened note", 4, 2, widenedFirst},
        {"tie into a slur", 4, 2, tieIntoSlur},
        {"crescendo", 1, 3, collapsed(word(81, HairpinValues))},
        {"crescendo continued", 1, 3, collapsed(word(83, HairpinValues))},
        {"diminuendo", 1, 3, collapsed(word(82, HairpinValues))},
        {"diminuendo ending a line", 1, 3, collapsed(word(84, HairpinValues))},
        {"key change", 1, 1, collapsed(word(85, KeyChangeValues))},
        {"key change to a flat key", 1, 1, collapsed(word(85, Pack(12, FlatAKey)))},
        {"custom text", 1, 1,
         [](UndoRedo& log, DocumentState& d, DrawEditWin&) {
             log.FormatCustomWord(d.m_selstart, 0, u"深情地", CustomValues);
         }},
        {"tempo term", 1, 1,
         [](UndoRedo& log, DocumentState& d, DrawEditWin&) {
             log.Format_ChangSpeed(d.m_selstart, 0, TempoTerm, TempoValues);
         }},
        {"tempo change", 1, 1,
         [](UndoRedo& log, DocumentState& d, DrawEditWin&) {
             log.Format_Custom_ChangSpeed(d.m_selstart, 0, u"96", TempoValues);
         }},
        {"glide", 1, 2, span(121, GlideValues)},
        {"pad-finger glide", 1, 2, span(146, GlideValues)},
        {"glide over six", 1, 6, span(121, GlideValues)},
        {"pressed pad-finger glide over six", 1, 6, span(148, GlideValues)},
        {"dotted bow over three", 1, 3, span(152, DottedBowValues), false, 3},
        {"dotted bow over six", 1, 6, span(152, DottedBowValues), false, 3},
        {"volta", 1, 4,
         [](UndoRedo& log, DocumentState&, DrawEditWin&) { log.FormatTFZ(u"1.", VoltaValues, ClosedVolta); }},
        {"open volta", 1, 4,
         [](UndoRedo& log, DocumentState&, DrawEditWin&) { log.FormatKFTFZ(u"2.", VoltaValues, OpenVolta); }},
        {"fermata", 2, 1, collapsed(word(1, MarkValues))},
        {"f", 2, 1, collapsed(word(28, MarkValues))},
        {"p", 2, 1, collapsed(word(25, MarkValues))},
        {"trill", 2, 1, collapsed(word(8, TrillValues))},
        {"accent", 2, 1, collapsed(word(18, MarkValues))},
        {"pressed string", 2, 1, collapsed(word(108, MarkValues))},
        {"test mark", 2, 1,
         [](UndoRedo& log, DocumentState& d, DrawEditWin&) { log.FormatTestWord(d.m_selstart, 0, u"", 0); }},

    };
    const Case spacedTuplet{"tuplet of three over spaced notes", 0, 5, tuplet, true};
    const auto everyScale = [&](const Case& c, int row) {
        SCOPED_TRACE(testing::Message() << c.name << " over " << Rows[row]);
        const Place one = check(c, row, 1);
        for (float scale : {1.5f, 2.0f, 6.25f}) {
            const Place other = check(c, row, scale);
            // Each drawing rounds the mark and the notes to its own pixels.
            const double near = SamePlace + 2.0 / scale;
            EXPECT_NEAR(other.bottom, one.bottom, near) << "lowest ink at scale " << scale;
            EXPECT_NEAR(other.top, one.top, near) << "highest ink at scale " << scale;
        }
    };
    for (const Case& c : cases)
        for (int row = 0; row < SpacedRow; ++row) everyScale(c, row);
    everyScale(spacedTuplet, SpacedRow);
}

// A tie over two notes and a dotted bow over two high ones, put by their
// menu items and moved with the mark panel's P↑ and P↓ from the value the
// menu gives them: each step up draws the arc higher than the step below,
// from the menu's value both ways, down to the white row a tie keeps over
// its notes, which no step takes from it; the menu's value stands just over
// the notes, and widening either note's gap after the arc is made leaves it
// where it stood.
TEST_F(MarkClearance, EachStepOfAnArcsOffsetMovesItAndSpacingItsNotesDoesNot) {
    struct Arc {
        const char* name;
        int32_t type;
        int row;
        int least;
    };
    const Arc arcs[] = {{"tie", 72, 0, 1}, {"tie", 72, 1, 1}, {"dotted bow", 152, 1, 3}};
    struct Widened {
        const char* name;
        int32_t note;  // 0 the first, 1 the end note
        int16_t presses;
    };
    std::vector<Widened> widenings{{"unwidened", 0, 0}};
    // The first note's gap no wider than keeps the arc one whole glyph.
    for (const int16_t presses : {2, 4, 8, 30}) {
        widenings.push_back({"end note wider", 1, presses});
        if (presses < 30) widenings.push_back({"first note wider", 0, presses});
    }
    // The arc from its menu item, then the panel's button pressed once a step,
    // then Ctrl+→ on one of its notes.
    const auto arcAt = [](const Arc& arc, int steps, const Widened& widened) {
        return [=](UndoRedo& log, DocumentState& d, DrawEditWin& view) {
            const int32_t s = d.m_selstart;
            log.FormatHuXian(
                s, d.m_sellength, arc.type,
                arc.type == 152 ? DottedBowValues : static_cast<int32_t>(std::nearbyint(view.HuXianYPos())));
            int16_t slot = 0;
            while (d.WordInfo[static_cast<size_t>(s)].ExtralWordInfo[static_cast<size_t>(slot)].IndexType !=
                   arc.type)
                ++slot;
            for (int k = 0; k < std::abs(steps); ++k)
                log.SetExtralWordVal1(s, slot,
                                      d.WordInfo[static_cast<size_t>(s)]
                                              .ExtralWordInfo[static_cast<size_t>(slot)]
                                              .ExtralWordVal1 +
                                          (steps > 0 ? 1 : -1));
            if (widened.presses) log.SetWordSpace(s + widened.note, 1, widened.presses);
        };
    };
    // The ink's mean row: it moves with every pixel the arc moves.
    const auto meanRow = [](const Ink& ink) {
        double sum = 0, count = 0;
        for (int y = ink.box.top(); y <= ink.box.bottom(); ++y)
            for (int x = ink.box.left(); x <= ink.box.right(); ++x)
                if (ink.has(x, y)) {
                    sum += y;
                    ++count;
                }
        return count > 0 ? sum / count : 0.0;
    };
    for (const Arc& arc : arcs) {
        SCOPED_TRACE(testing::Message() << arc.name << " over " << Rows[arc.row]);
        check({arc.name, 4, 2, arcAt(arc, 0, widenings[0]), false, arc.least}, arc.row, 1);
        std::optional<double> below;
        // The white rows under the step below: at the guard, a step up may
        // leave the arc where it stands.
        double whiteBelow = 0;
        for (int steps = -6; steps <= 12; ++steps) {
            SCOPED_TRACE(testing::Message() << steps << " steps from the menu's value");
            std::optional<Place> unwidened;
            for (const Widened& widened : widenings) {
                SCOPED_TRACE(testing::Message() << widened.name << " by " << widened.presses);
                const Case c{arc.name, 4, 2, arcAt(arc, steps, widened)};
                const auto [notes, ink] = draw(c, arc.row, 1);
                const Place place = placeOver(ink, notes, noteOf(arc.row, 4), noteOf(arc.row, 5), 1);
                if (!unwidened) {
                    unwidened = place;
                    const double row = meanRow(ink);
                    const double white = place.bottom - 1;
                    EXPECT_GE(white, steps >= 0 ? arc.least : 1) << "the arc reaches its notes";
                    // From one step under the menu's value up, and wherever
                    // the step below left more than the guard.
                    if (below && (steps >= 0 || whiteBelow > GuardRows)) {
                        EXPECT_LT(row, *below) << "the arc stands no higher than one step lower";
                    }
                    below = row;
                    whiteBelow = white;
                    continue;
                }
                // Either note's gap leaves the arc's ends where they were,
                // within the pixel a whole step of the stored value makes;
                // the end note's leaves its top there too.
                EXPECT_NEAR(place.bottom, unwidened->bottom, 1) << "the arc's ends moved";
                if (widened.note) {
                    EXPECT_NEAR(place.top, unwidened->top, 1) << "the arc's top moved";
                }
            }
        }
    }
}

// The pressed-string sliding vibrato from its menu item: the pressed-string
// sign stands over the sliding-vibrato sign with white rows between them.
TEST_F(MarkClearance, ThePressedStringSignStandsApartOverTheSlidingVibrato) {
    const Case vibrato{"pressed-string sliding vibrato", 2, 1,
                       [](UndoRedo& log, DocumentState&, DrawEditWin&) {
                           log.FormatWord(PressedSlidingVibrato, PressedSlidingVibratoValues);
                       }};
    for (float scale : {1.0f, 1.5f, 2.0f, 6.25f}) {
        SCOPED_TRACE(testing::Message() << "at scale " << scale);
        const Ink ink = draw(vibrato, 0, scale).second;
        // Up from the lowest ink row: the vibrato sign, then the widest run of
        // white rows below the ink above it.
        const auto rows = rowsOf(ink, ink.box.left(), ink.box.right());
        ASSERT_LE(rows.first, rows.second) << "the mark draws nothing";
        const auto rowHasInk = [&](int y) {
            for (int x = ink.box.left(); x <= ink.box.right(); ++x)
                if (ink.has(x, y)) return true;
            return false;
        };
        int widest = 0, white = 0;
        for (int y = rows.second; y >= rows.first; --y) {
            white = rowHasInk(y) ? 0 : white + 1;
            widest = std::max(widest, white);
        }
        EXPECT_GE(widest / scale, SignsApart) << "the two signs run together";
    }
}

// A glide keeps its place over its notes when its paragraph leaves more
// space above its line and between its lines, as the paragraph dialog sets.
TEST_F(MarkClearance, AGlideStandsOverItsNotesWhateverTheSpaceAboveItsLine) {
    const Case glide{"glide", 1, 2, [](UndoRedo& log, DocumentState& d, DrawEditWin&) {
                         log.FormatHuXian(d.m_selstart, d.m_sellength, 121, GlideValues);
                     }};
    std::optional<Place> before;
    for (const int16_t tenths : {0, 120}) {
        SCOPED_TRACE(testing::Message() << "spacing " << tenths);
        aPartInfo part = log.PartAtt(noteOf(1, 0), 0);
        part.SpacingBefore = tenths;
        part.LineSpace = tenths;
        log.SetPartAtt(noteOf(1, 0), 0, part);
        FormatFromLine(d, d.InputDat);
        for (const float scale : {1.0f, 2.0f}) {
            const Place place = check(glide, 1, scale);
            if (scale == 1 && before) {
                EXPECT_NEAR(place.bottom, before->bottom, 1) << "the glide moved";
            }
            if (scale == 1) before = place;
        }
    }
}

// A diminuendo and the two halves of a broken wedge lengthened with P→ past
// the end of their line, in the song's first line and in its last, run
// rightwards from their note to the line's end and cover the stretch a
// crescendo with the same values covers.
TEST_F(MarkClearance, HairpinsLengthenedPastTheirLineStopAtItsEnd) {
    constexpr int32_t Note = 6;
    constexpr int32_t PastTheLine = 23;
    for (const int row : {0, SpacedRow}) {
        SCOPED_TRACE(testing::Message() << "over " << Rows[row]);
        // The first and last inked columns of the wedge of the type.
        const auto columnsOf = [&](int32_t type) {
            const Case wedge{"lengthened wedge", Note, 1,
                             [type](UndoRedo& log, DocumentState& d, DrawEditWin&) {
                                 d.m_sellength = 0;
                                 log.FormatWord(type, HairpinValues);
                                 log.SetExtralWordVal2(d.m_selstart, 0, PastTheLine);
                             }};
            const Ink ink = draw(wedge, row, 1).second;
            int left = INT_MAX, right = INT_MIN;
            for (int x = ink.box.left(); x <= ink.box.right(); ++x)
                if (columnHasInk(ink, x)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            return std::pair{left, right};
        };
        const auto crescendo = columnsOf(81);
        const aWordInfo& note = d.WordInfo[static_cast<size_t>(noteOf(row, Note))];
        ASSERT_LE(crescendo.first, crescendo.second) << "the crescendo draws nothing";
        EXPECT_NEAR(crescendo.first, note.Left, 2) << "the crescendo starts elsewhere than at its note";
        for (const int32_t type : {82, 83, 84}) {
            SCOPED_TRACE(testing::Message() << "type " << type);
            const auto [left, right] = columnsOf(type);
            ASSERT_LE(left, right) << "the wedge draws nothing";
            EXPECT_NEAR(left, crescendo.first, 1) << "the wedge starts elsewhere than a crescendo";
            EXPECT_NEAR(right, crescendo.second, 1) << "the wedge ends elsewhere than a crescendo";
        }
    }
}

// A solfège digit put from the menu, in a song whose header sets no size
// (a new song's, molihua's), stands clear of its note at every scale.
TEST_F(MarkClearance, TheSolfegeDigitOfASongWithoutASizeStandsClearOfItsNote) {
    d.FileInfo.CMScale = 0;
    const Case mi{"mi", 2, 1, [](UndoRedo& log, DocumentState& d, DrawEditWin&) {
                      d.m_sellength = 0;
                      log.FormatWord(135, SolfegeValues);
                  }};
    for (int row = 0; row < SpacedRow; ++row)
        for (const float scale : {1.0f, 1.5f, 2.0f, 6.25f}) check(mi, row, scale);
}

}  // namespace
