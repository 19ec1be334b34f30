// Character formatting of the selection: colours, font flags, face, size,
// note value and octave. Each let is one undo step of type 1; the gets report
// a fixed value when the selected words differ.
#include <QString>
#include <algorithm>
#include <optional>
#include <utility>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/selection.h"
#include "editor/document/tables.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "editor/layout/measure.h"
#include "platform/numeric/numeric.h"
#include "platform/window/window.h"

namespace {

// The IndexType that ResizeJiePaiWord looks for among a word's marks.
constexpr int32_t TimeSignatureMark = 33;
// Stands for "no single face": SelFontName returns it when the selected text and note words
// differ, and for an empty selection that has only paragraph ends to read.
constexpr std::u16string_view MixedFace = u"宋体";

// A negative index becomes a huge size_t in the cast, so at() throws for it just as it does for an
// index past the last word.
const aWordInfo& wordAt(const DocumentState& d, int32_t k) { return d.WordInfo.at(static_cast<size_t>(k)); }

// A colour-table entry; an index outside the table (none, or a bad file) is 0.
JpColor colourAt(const DocumentState& d, int16_t index) {
    if (index < 0 || index >= static_cast<int32_t>(d.ColorTbl.size())) return 0;
    return d.ColorTbl[static_cast<size_t>(index)];
}

// The value all selected words share, nothing when they differ; an empty
// selection reports the word emptyWord.
template <typename Get>
auto sharedValue(const DocumentState& d, int32_t start, int32_t length, int32_t emptyWord, Get get)
    -> std::optional<decltype(get(std::declval<const aWordInfo&>()))> {
    // With length 0 the word at start is not read at all, so each get picks the word that answers
    // for a bare caret.
    if (length == 0) return get(wordAt(d, emptyWord));
    // The first word is the reference and the rest are compared with it, stopping at the first
    // difference: values 2, 2, 5 give nothing at the third word. A single selected word is its own
    // answer.
    const auto ref = get(wordAt(d, start));
    for (int32_t k = start + 1; k < start + length; ++k)
        if (get(wordAt(d, k)) != ref) return std::nullopt;
    return ref;
}

// The word the gets read when nothing is selected: the one before the caret.
int32_t wordBeforeCaret(int32_t start) { return start > 0 ? start - 1 : 0; }

bool inBraceInput(const DocumentState& d) { return d.SendMsgInfo.cInputState == LpxState; }

// The lookup counts as a hit only when the returned mark carries the type that was asked for.
bool isGraceWord(const DocumentState& d, int32_t k) {
    return GetExtralByType(d, k, GraceMark).IndexType == GraceMark;
}

// Words of these kinds get the document's base face whatever face is chosen. SelFontName leaves
// them out of its comparison for the same reason.
bool keepsBaseFont(const aWordInfo& w) { return w.IsJpGcCtl == KindSymbol || w.IsJpGcCtl == KindPartEnd; }

// A flag of the font record: how it reads, how it is written, which words take it.
struct FontFlag {
    // Plain function pointers are enough because the lambdas below capture nothing, and that lets
    // the flags be constexpr objects with static lifetime.
    bool (*isOn)(const mLogFont&);
    void (*set)(mLogFont&, bool);
    bool (*applies)(uint8_t kind);
};

// Only a weight of exactly 700 reads as bold. Turning bold off writes 400, so a word that had some
// other weight does not get it back.
constexpr FontFlag BoldFlag{[](const mLogFont& f) { return f.lfWeight == 700; },
                            [](mLogFont& f, bool on) { f.lfWeight = on ? 700 : 400; },
                            [](uint8_t) { return true; }};
constexpr FontFlag ItalicFlag{[](const mLogFont& f) { return f.lfItalic != 0; },
                              [](mLogFont& f, bool on) { f.lfItalic = on ? 1 : 0; },
                              [](uint8_t) { return true; }};
// The setter passes over notes and paragraph ends, but flagOf reads every selected word. After
// underlining text together with a note whose flag is off, the get still answers false.
constexpr FontFlag UnderlineFlag{[](const mLogFont& f) { return f.lfUnderline != 0; },
                                 [](mLogFont& f, bool on) { f.lfUnderline = on ? 1 : 0; },
                                 [](uint8_t kind) { return kind == KindText || kind == KindSymbol; }};
constexpr FontFlag StrikeOutFlag{[](const mLogFont& f) { return f.lfStrikeOut != 0; },
                                 [](mLogFont& f, bool on) { f.lfStrikeOut = on ? 1 : 0; },
                                 [](uint8_t kind) { return kind == KindText; }};

// False means either that the flag is off throughout or that the words differ. The selection is
// normalised first because wordBeforeCaret needs the final start.
bool flagOf(const DocumentState& d, int32_t start, int32_t length, const FontFlag& flag) {
    NormaliseSelection(start, length);
    return sharedValue(d, start, length, wordBeforeCaret(start),
                       [&](const aWordInfo& w) { return flag.isOn(w.nLogFont); })
        .value_or(false);
}

std::u16string faceOf(const DocumentState& d, int32_t fontTblIndex) {
    return FontEntryOf(d, fontTblIndex).FontName;
}

}  // namespace

// Must run before any word changes, since SaveUndoData takes the old state here. The reformat
// range gets the same length twice because formatting neither adds nor removes words.
void UndoRedo::beginWordStep(int32_t start, int32_t length, const StepRange& before) {
    ensureSpare();
    EndPendingStep();
    BeforeRange = before;
    SaveUndoData(StepWords);
    SetReformatRange(d, start, length, length);
}

// Runs after the last word has changed, so that the redo half holds the new state.
void UndoRedo::endWordStep(const StepRange& after) {
    AfterRange = after;
    SaveRedoData(StepWords);
}

// The frame shared by the lets: check the selection, save the old state, run perWord on each word,
// save the new state. For start 4 and length 3, the last four range values before and after are 4,
// 3, 0, 0 and 4, 3, 0, 0 for InPlace; 4, 3, 3, 0 and 4, 3, 0, 3 for Font; 4, 3, 3, 0 and 4, 0, 0,
// 3 for StdFont.
void UndoRedo::formatWords(int32_t start, int32_t length, FormatRanges ranges,
                           const std::function<void(aWordInfo&, int32_t)>& perWord) {
    NormaliseSelection(start, length);
    // Refused before the guard and the undo save, so a selection outside the document leaves no
    // step behind.
    if (!SelectionInside(d, start, length)) return leaveLayoutRangeEmpty();
    RecordGuard guard(*this);
    const bool font = ranges != FormatRanges::InPlace;
    beginWordStep(start, length, range(start, start + length, start, length, font ? length : 0, 0));
    // The unchecked index relies on SelectionInside above. The callback also gets k because
    // looking up a word's marks goes by index, not by reference.
    for (int32_t k = start; k < start + length; ++k) perWord(d.WordInfo[static_cast<size_t>(k)], k);
    endWordStep(range(start, start + length, start, ranges == FormatRanges::StdFont ? 0 : length, 0,
                      font ? length : 0));
}

// ---- Colours

JpColor UndoRedo::SelForeColor(int32_t start, int32_t length) const {
    // In brace input the words are not consulted and the answer is 0.
    if (inBraceInput(d)) return 0;
    NormaliseSelection(start, length);
    // Compares the colours themselves, so two table entries holding the same colour count as
    // equal.
    return sharedValue(d, start, length, wordBeforeCaret(start),
                       [&](const aWordInfo& w) { return colourAt(d, w.cf); })
        .value_or(0);
}

void UndoRedo::SetSelForeColor(int32_t start, int32_t length, JpColor colour) {
    // Looked up once, ahead of the step, and then shared by all the words.
    const int16_t index = ColorTblIndex(d, colour);
    formatWords(start, length, FormatRanges::InPlace, [&](aWordInfo& w, int32_t) { w.cf = index; });
}

JpColor UndoRedo::SelBackColor(int32_t start, int32_t length) const {
    if (inBraceInput(d)) return 0;
    NormaliseSelection(start, length);
    // Compares table indices, not colours: words using two entries of the same colour count as
    // different here and give 0.
    const auto index =
        sharedValue(d, start, length, wordBeforeCaret(start), [](const aWordInfo& w) { return w.cb; });
    return index ? colourAt(d, *index) : 0;
}

void UndoRedo::SetSelBackColor(int32_t start, int32_t length, JpColor colour) {
    const int16_t index = ColorTblIndex(d, colour);
    formatWords(start, length, FormatRanges::InPlace, [&](aWordInfo& w, int32_t) { w.cb = index; });
}

JpColor UndoRedo::SelWordBkColor(int32_t start, int32_t length) const { return SelBackColor(start, length); }

void UndoRedo::SetSelWordBkColor(int32_t start, int32_t length, JpColor colour) {
    const int16_t index = ColorTblIndex(d, colour);
    const int16_t none = ColorTblIndex(d, 0);
    // Paragraph ends take the entry for colour 0 instead of the new one, whereas SetSelBackColor
    // colours them like any other word.
    formatWords(start, length, FormatRanges::InPlace,
                [&](aWordInfo& w, int32_t) { w.cb = w.IsJpGcCtl == KindPartEnd ? none : index; });
}

void UndoRedo::DelBackColor(int32_t start, int32_t length) {
    const int16_t none = ColorTblIndex(d, 0);
    formatWords(start, length, FormatRanges::InPlace, [&](aWordInfo& w, int32_t) { w.cb = none; });
}

// ---- Font flags. The boxes keep their widths until the next full layout.

bool UndoRedo::Bold(int32_t start, int32_t length) const { return flagOf(d, start, length, BoldFlag); }
bool UndoRedo::Italic(int32_t start, int32_t length) const { return flagOf(d, start, length, ItalicFlag); }
bool UndoRedo::Underline(int32_t start, int32_t length) const {
    return flagOf(d, start, length, UnderlineFlag);
}
bool UndoRedo::StrikeOut(int32_t start, int32_t length) const {
    return flagOf(d, start, length, StrikeOutFlag);
}

namespace {

// The returned function keeps a reference to the flag, so the flag must outlive it; the four
// constants above do. A word the flag does not apply to keeps its old setting, also when turning
// off.
std::function<void(aWordInfo&, int32_t)> flagSetter(const FontFlag& flag, bool on) {
    return [&flag, on](aWordInfo& w, int32_t) {
        if (flag.applies(w.IsJpGcCtl)) flag.set(w.nLogFont, on);
    };
}

}  // namespace

void UndoRedo::SetBold(int32_t start, int32_t length, bool on) {
    formatWords(start, length, FormatRanges::Font, flagSetter(BoldFlag, on));
}
void UndoRedo::SetItalic(int32_t start, int32_t length, bool on) {
    formatWords(start, length, FormatRanges::Font, flagSetter(ItalicFlag, on));
}
void UndoRedo::SetUnderline(int32_t start, int32_t length, bool on) {
    formatWords(start, length, FormatRanges::Font, flagSetter(UnderlineFlag, on));
}
void UndoRedo::SetStrikeOut(int32_t start, int32_t length, bool on) {
    formatWords(start, length, FormatRanges::Font, flagSetter(StrikeOutFlag, on));
}

// ---- Face

std::u16string UndoRedo::SelFontName(int32_t start, int32_t length) const {
    NormaliseSelection(start, length);
    const auto isMark = [&](int32_t k) { return wordAt(d, k).IsJpGcCtl == KindPartEnd; };
    if (length == 0) {
        // At the very start there is no word before the caret, so word 0 answers.
        if (start == 0)
            return isMark(0) ? std::u16string(MixedFace) : faceOf(d, wordAt(d, 0).nLogFont.FontTblIndex);
        if (isMark(start - 1)) {
            // An empty paragraph has no face of its own; a caret opening a
            // paragraph reports the word after it.
            if (isMark(start)) return std::u16string(MixedFace);
            return faceOf(d, wordAt(d, start).nLogFont.FontTblIndex);
        }
        return faceOf(d, wordAt(d, start - 1).nLogFont.FontTblIndex);
    }
    std::optional<int16_t> face;
    for (int32_t k = start; k < start + length; ++k) {
        const aWordInfo& w = wordAt(d, k);
        // Symbols and paragraph ends hold the base face, so counting them would make almost any
        // selection look mixed. Text in face 4, a symbol in face 0 and a note in face 4 report
        // face 4.
        if (w.IsJpGcCtl != KindText && w.IsJpGcCtl != KindNote) continue;
        if (face && *face != w.nLogFont.FontTblIndex) return std::u16string(MixedFace);
        face = w.nLogFont.FontTblIndex;
    }
    // A selection without text or notes reports the base face.
    return faceOf(d, face.value_or(d.FileInfo.BaseFontTblIndex));
}

void UndoRedo::SetSelFontName(int32_t start, int32_t length, std::u16string_view face) {
    const int16_t index = FontTblIndex(d, face);
    // Only the face index changes; the word's box is not measured again here, unlike in
    // SetSelFontSize.
    formatWords(start, length, FormatRanges::Font, [&](aWordInfo& w, int32_t) {
        w.nLogFont.FontTblIndex = keepsBaseFont(w) ? d.FileInfo.BaseFontTblIndex : index;
    });
}

// ---- Size

float UndoRedo::SelFontSize(int32_t start, int32_t length) const {
    if (inBraceInput(d)) return 0;
    NormaliseSelection(start, length);
    // The selected words are not compared: sizes 12 and 18 report 12. SelSize holds the chosen
    // points, so a grace note reports the full size and not its reduced height.
    return wordAt(d, length == 0 ? wordBeforeCaret(start) : start).SelSize;
}

void UndoRedo::SetSelFontSize(int32_t start, int32_t length, float points) {
    // The control's selection grows to whole grace-note groups; the size
    // still goes to the words it was given.
    ExtendSelToGroups(d);
    // The height a full layout gives the size, so that saving the song and
    // opening it again draws it as it was chosen.
    const int32_t height = PointsToLogHeight(d, points);
    formatWords(start, length, FormatRanges::Font, [&](aWordInfo& w, int32_t k) {
        w.SelSize = points;
        const bool grace = isGraceWord(d, k);
        // Grace notes are drawn at six tenths of the height, so 40 becomes 24, while SelSize above
        // keeps the chosen size.
        w.nLogFont.lfHeight = grace ? plat::toInt32(height * 0.6) : height;
        // Has to follow the height, because the box is measured with the word's own font record.
        w.WdSize = MeasureWordGdip(d, w);
        // Comes after the measuring because it replaces the width just found when the word carries
        // a time signature. The -1 searches all its marks.
        if (!grace) ResizeJiePaiWord(k, -1);
    });
}

// ---- The whole font record

::StdFont UndoRedo::StdFont(int32_t start, int32_t length, JpColor& colour) const {
    ::StdFont font;
    // Built from the single gets, so a mixed selection gives false flags, MixedFace and colour 0,
    // but the size of its first word.
    font.Bold = Bold(start, length);
    font.Italic = Italic(start, length);
    font.Name = SelFontName(start, length);
    font.Size = SelFontSize(start, length);
    font.Strikethrough = StrikeOut(start, length);
    font.Underline = Underline(start, length);
    colour = SelForeColor(start, length);
    return font;
}

// The font dialog's names are kept in lower case; its height counts whole
// points at the screen's pixels per inch.
void UndoRedo::SetStdFont(int32_t start, int32_t length, JpColor colour, const ::StdFont& font) {
    const int16_t face = FontTblIndex(d, QString::fromStdU16String(font.Name).toLower().toStdU16String());
    const int16_t cf = ColorTblIndex(d, colour);
    // Negated here and again at each use, so words end up with the height PointsToLogHeight gives,
    // as in SetSelFontSize.
    const int32_t v = -PointsToLogHeight(d, font.Size);
    // Here strikeout and underline go to every kind of word, without the limits the single flag
    // setters apply.
    formatWords(start, length, FormatRanges::StdFont, [&](aWordInfo& w, int32_t k) {
        w.nLogFont.lfWeight = font.Bold ? 700 : 400;
        w.nLogFont.lfItalic = font.Italic ? 1 : 0;
        w.nLogFont.FontTblIndex = keepsBaseFont(w) ? d.FileInfo.BaseFontTblIndex : face;
        w.SelSize = font.Size;
        const bool grace = isGraceWord(d, k);
        w.nLogFont.lfHeight = grace ? plat::toInt32(-v * 0.6) : -v;
        // Weight, slant, face and height must already be set, since the measured box depends on
        // them.
        w.WdSize = MeasureWordGdip(d, w);
        if (!grace) ResizeJiePaiWord(k, -1);
        w.nLogFont.lfStrikeOut = font.Strikethrough ? 1 : 0;
        w.nLogFont.lfUnderline = font.Underline ? 1 : 0;
        w.cf = cf;
    });
}

// ---- Note value and octave: read from the word at the caret, not before it.

int32_t UndoRedo::WordYC(int32_t start, int32_t length) const {
    NormaliseSelection(start, length);
    // An empty selection reads the word at start, which must exist or at() throws. Differing words
    // give 0, the same as a shared value of 0.
    return sharedValue(d, start, length, start, [](const aWordInfo& w) { return w.Yc; }).value_or(0);
}

int32_t UndoRedo::WordYg(int32_t start, int32_t length) const {
    NormaliseSelection(start, length);
    return sharedValue(d, start, length, start, [](const aWordInfo& w) { return w.YG; }).value_or(0);
}

namespace {

// An empty selection or a value the byte cannot hold is refused.
bool byteLetRefused(int32_t length, int32_t value) {
    // The range matters because the setters narrow the value to uint8_t, where 256 would become 0.
    if (length != 0 && value >= 0 && value <= 255) return false;
    plat::beep();
    return true;
}

}  // namespace

void UndoRedo::SetWordYC(int32_t start, int32_t length, int32_t value) {
    if (byteLetRefused(length, value)) return leaveLayoutRangeEmpty();
    formatWords(start, length, FormatRanges::InPlace, [&](aWordInfo& w, int32_t k) {
        // Words that do not qualify are passed over, though the undo step still spans the whole
        // selection.
        if (IsYcCharWord(d, k)) w.Yc = static_cast<uint8_t>(value);
    });
}

void UndoRedo::SetWordYg(int32_t start, int32_t length, int32_t value) {
    if (byteLetRefused(length, value)) return leaveLayoutRangeEmpty();
    formatWords(start, length, FormatRanges::InPlace, [&](aWordInfo& w, int32_t) {
        // The codes 49 to 55 are the digits '1' to '7', so a note written '0' or '-' keeps its YG.
        if (w.IsJpGcCtl == KindNote && w.WdAsc >= 49 && w.WdAsc <= 55) w.YG = static_cast<uint8_t>(value);
    });
}

void UndoRedo::TurnToYFWord(int32_t start, int32_t length) {
    // Only the kind changes; the character and its font stay. Text '5' or '-' becomes a note,
    // while '8', '9' and letters remain text.
    formatWords(start, length, FormatRanges::Font, [](aWordInfo& w, int32_t) {
        const bool digit = w.WdAsc >= '0' && w.WdAsc <= '7';
        if (w.IsJpGcCtl == KindText && (digit || w.WdAsc == '-')) w.IsJpGcCtl = KindNote;
    });
}

// ---- Time signatures

void UndoRedo::ResizeJiePaiWord(int32_t word, int16_t slot) {
    aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const aExtralWordInfo* mark = nullptr;
    if (slot >= 0) {
        const aExtralWordInfo& e = w.ExtralWordInfo.at(static_cast<size_t>(slot));
        if (e.IndexType == TimeSignatureMark) mark = &e;
    } else {
        for (const aExtralWordInfo& e : w.ExtralWordInfo) {
            if (e.IndexType == TimeSignatureMark) {
                mark = &e;
                break;
            }
        }
    }
    if (!mark) return;
    // The wider of the two numbers decides the width: 6 and 8 give the width of "1", 12 and 8 that
    // of "12". Sample digits are measured, not the actual ones, so all one-digit signatures in a
    // font are equally wide.
    const int32_t m =
        std::max(static_cast<int16_t>(mark->ExtralWordVal1), static_cast<int16_t>(mark->ExtralWordVal2));
    // Only the width is replaced; the height stays as measured before. The font record must
    // already have its final size.
    w.WdSize.cx = MeasureTextGdi(d, w.nLogFont, m > 9 ? u"12" : u"1").cx;
}
