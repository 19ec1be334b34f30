// The control's undo log and the operations that record into it: every change
// a user makes is one step with an undo image (the state before) and a redo
// image (the state after), written one after the other into the log store.
// Typing, single backspaces and repeated spacing, raise and mark-value changes
// stay open as one pending step until another operation closes it.
//
// Other edit operations record with the protocol: EndPendingStep; fill
// BeforeRange (or an Old member); SaveUndoData(type); SetReformatRange and the
// change; fill AfterRange (or a New member); SaveRedoData(type), or set
// PendingKind and its position to leave the step open. RecordGuard makes a
// recording that throws leave no step behind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "editor/document/arc_carry.h"
#include "editor/undo/DoArray.h"
#include "editor/undo/UndoRecords.h"
#include "editor/undo/UndoStore.h"
#include "tools/records/DataTypes.h"

struct DocumentState;
class EditHost;

class UndoRedo {
  public:
    // Sets the new control's page-number defaults and opens the log store.
    UndoRedo(DocumentState& doc, DoArray& arrays, EditHost* host = nullptr,
             UndoStore::Backing backing = UndoStore::Backing::File);

    // ---- Undo and redo. Nothing happens when there is nothing to take back
    // or to do again.
    void UserUndo();
    void UserRedo();
    // Undoes every step after the step given and forgets them, so that none
    // can be redone: for changes only tried, as a size the user is typing.
    void TakeBack(int32_t step);

    // ---- Availability of the edit commands.
    bool CanUndo() const { return StepIndex > 0; }
    bool CanRedo() const { return StepIndex < StepTop; }
    bool CanCut() const;
    bool CanCopy() const { return CanCut(); }
    bool CanDel() const;
    // Reads the clipboard into the paste buffers and says whether it held
    // something usable.
    bool CanPaste();
    // True when the clipboard holds text or the drag buffer holds words.
    bool ClipboardWord() const;

    // ---- Text edits on the control's selection (m_selstart, m_sellength).
    // Inserts InputWords at the caret or over the selection; false, with a
    // beep, inside a grace-note group.
    bool InputWord();
    // InputWord at the caret for a word that sets the notes after it apart,
    // as an alignment's space word does: the ties and slurs over the caret
    // keep their place over their notes, in the same step.
    bool InputWordCarryingArcs();
    void BackSpaceWord();
    void DeleteWord();
    void CutWord();
    // Inserts the paste buffer over the selection; the format name is not used.
    void PasteWord(const std::u16string& PasteType = {});
    // Moves the selection so that it starts at the drop position (a position
    // before the move, outside the selection).
    void DragDropWord(int32_t InstSelStart);

    // ---- Spacing, raise and vertical stacking.
    float SelWordSpace(int32_t start, int32_t length) const;
    void SetSelWordSpace(int32_t start, int32_t length, float space);
    void SetWordSpace(int32_t start, int32_t length, int16_t change);
    float UpSpace(int32_t start, int32_t length) const;
    void SetUpSpace(int32_t start, int32_t length, float raise);
    aShuPai ShuPai() const;
    void SetShuPai(const aShuPai& stack);
    bool MustFormatShuPai(int32_t kind, float space);
    ::FontExInfo FontExInfo() const;
    void SetFontExInfo(const ::FontExInfo& info);

    // ---- The log's state.
    void ZeroUnDoReDoVal();
    bool Modified();
    void SetModified(bool modified);

    // ---- The recording protocol, for the operations of other modules.
    void SaveUndoData(int32_t stepType);
    void SaveRedoData(int32_t stepType);
    void EndPendingStep();
    // The words the edit of n words at start must save so that spanning pairs
    // stay whole; with clear set, pairs cut by the edit lose both marks.
    WordArea ExtendRangeByArea(int32_t start, int32_t& n, bool clear);

    // The counters and ranges a recording changes, as one tuple of references.
    auto recordState() {
        return std::tie(StepIndex, StepTop, SavedStep, FilePos, PendingKind, PendingSlot, PendingSelStart,
                        PendingSelLength, TypedCount, BeforeRange, AfterRange, LoadedBefore, LoadedAfter);
    }
    using RecordState = std::tuple<int32_t, int32_t, int32_t, int64_t, int32_t, int16_t, int32_t, int32_t,
                                   int32_t, StepRange, StepRange, StepRange, StepRange>;

    // Restores the log's counters when a recording operation is left by an
    // exception, so no half-written step stays in the table.
    class RecordGuard {
      public:
        explicit RecordGuard(UndoRedo& log);
        ~RecordGuard();
        RecordGuard(const RecordGuard&) = delete;
        RecordGuard& operator=(const RecordGuard&) = delete;

      private:
        UndoRedo& log_;
        RecordState saved_;
        size_t tableSize_;
        UndoStep last_;
        int exceptions_;
    };

    WordArea AreaRange;
    std::vector<UndoStep> StepTable{1};
    int32_t StepIndex = 0;
    int64_t FilePos = 1;  // 1-based, as the step positions are counted
    int32_t StepTop = 0;
    int32_t SavedStep = 0;
    int32_t PendingKind = 0;
    int16_t PendingSlot = 0;
    int32_t PendingSelStart = 0;
    int32_t PendingSelLength = 0;
    StepRange AfterRange;
    StepRange BeforeRange;
    int32_t InsertPage = 0;
    int32_t UndoWordCount = 0;
    int32_t RedoWordCount = 0;
    int32_t TypedCount = 0;
    // The ties and slurs the open spacing step carries along with their notes.
    ArcCarry SpacingCarry;
    FontOffsets OldFontOffsets, NewFontOffsets;
    int16_t OldPagePos = 0, NewPagePos = 0;
    int16_t OldPageNumberSize = 0, NewPageNumberSize = 0;
    RECT OldMargins, NewMargins;
    int16_t OldBackGround = 0, NewBackGround = 0;
    int32_t OldPaper = 0, NewPaper = 0;
    AboutPageInfo OldPageInfo, NewPageInfo;
    int32_t CurrentHwFocus = -1;
    StepRange LoadedBefore, LoadedAfter;

    bool logInMemory() const { return store_.inMemory(); }

    // ==== Formatting and mark operations (UndoRedo_*.cpp) ====
    // ---- Page settings and font-table offsets. The callers lay out and redraw.
    int32_t PaperType() const;
    void SetPaperType(int32_t paperType);
    int16_t BackGroundType() const;
    void SetBackGroundType(int16_t kind);
    int16_t PagePosIndexType() const;
    void SetPagePosIndexType(int16_t position);
    int16_t PageNumberSize() const;
    void SetPageNumberSize(int16_t size);
    void SetPageWordRect(const RECT& margins);
    // The page dialog's record, with the pages laid out for it and any brace
    // they leave wholly off its page brought onto one, as one step.
    void SetPageSeting(const AboutPageInfo& page);
    // Commits EditFontTbl over the entry EditFontIndex.
    void ChangFontTbl();

    // ---- Character formatting of the words start .. start + length - 1; a
    // negative length selects backwards. A get over words that differ reports
    // 0 for colours, note value and octave, false for flags, "宋体" for the face.
    JpColor SelForeColor(int32_t start, int32_t length) const;
    void SetSelForeColor(int32_t start, int32_t length, JpColor colour);
    JpColor SelBackColor(int32_t start, int32_t length) const;
    void SetSelBackColor(int32_t start, int32_t length, JpColor colour);
    // As the background, except that paragraph marks stay transparent.
    JpColor SelWordBkColor(int32_t start, int32_t length) const;
    void SetSelWordBkColor(int32_t start, int32_t length, JpColor colour);
    void DelBackColor(int32_t start, int32_t length);
    bool Bold(int32_t start, int32_t length) const;
    void SetBold(int32_t start, int32_t length, bool on);
    bool Italic(int32_t start, int32_t length) const;
    void SetItalic(int32_t start, int32_t length, bool on);
    bool Underline(int32_t start, int32_t length) const;
    void SetUnderline(int32_t start, int32_t length, bool on);
    bool StrikeOut(int32_t start, int32_t length) const;
    void SetStrikeOut(int32_t start, int32_t length, bool on);
    std::u16string SelFontName(int32_t start, int32_t length) const;
    void SetSelFontName(int32_t start, int32_t length, std::u16string_view face);
    float SelFontSize(int32_t start, int32_t length) const;
    void SetSelFontSize(int32_t start, int32_t length, float points);
    ::StdFont StdFont(int32_t start, int32_t length, JpColor& colour) const;
    void SetStdFont(int32_t start, int32_t length, JpColor colour, const ::StdFont& font);
    int32_t WordYC(int32_t start, int32_t length) const;
    void SetWordYC(int32_t start, int32_t length, int32_t value);
    int32_t WordYg(int32_t start, int32_t length) const;
    void SetWordYg(int32_t start, int32_t length, int32_t value);
    // Turns the digits 0 to 7 and dashes typed as text into notation words.
    void TurnToYFWord(int32_t start, int32_t length);

    // ---- Paragraph formatting of the paragraphs the selection touches. Over
    // paragraphs that differ the record reports -10001 per field, the
    // alignment -1 and the spacing before -10000; a record field of -10001
    // leaves the attribute as it is. The lets of the record and the alignment
    // leave the control's selection empty.
    aPartInfo PartAtt(int32_t start, int32_t length) const;
    void SetPartAtt(int32_t start, int32_t length, const aPartInfo& info);
    int32_t Alignment(int32_t start, int32_t length) const;
    void SetAlignment(int32_t start, int32_t length, int32_t value);
    int32_t SelSpacingBefore(int32_t start, int32_t length) const;
    // Presses in one paragraph coalesce into one step.
    void SetSelSpacingBefore(int32_t start, int32_t length, int32_t value);
    void SetSelParLineSpace(int32_t start, int32_t length, int32_t value);

    // ---- Attached marks. A new mark's values travel packed in ExtralValues:
    // LoWord is the first value, HiWord the second. A new mark goes to the
    // first free slot of the selection's first word; with none free the step
    // changes nothing.
    bool FormatWord(int32_t ExtralType, int32_t ExtralValues);
    bool FormatCombiningChar(int32_t ExtralType, int32_t ExtralValues);
    void FormatTestWord(int32_t start, int32_t length, const std::u16string& text, int32_t ExtralValues);
    void FormatXiaoJieXuHao(int32_t start, int32_t length, const std::u16string& text, int32_t ExtralValues);
    void Format_ChangSpeed(int32_t start, int32_t length, int32_t FormatType, int32_t ExtralValues);
    void Format_Custom_ChangSpeed(int32_t start, int32_t length, const std::u16string& text,
                                  int32_t ExtralValues);
    void FormatCustomWord(int32_t start, int32_t length, const std::u16string& text, int32_t ExtralValues);
    // Retypes the caret word's mark dType (a symbol word also takes the
    // type's glyph); false, with a beep, when the word has no such mark.
    bool ConChangInputWord(int32_t dType, int32_t iType);
    // Retypes a mark on the first selected word and, unless delType2 is -1,
    // one on the last; false, with a beep, when a mark is missing.
    bool ChangExtralType(int32_t delType, int32_t addType, int32_t delType2, int32_t addType2);
    // Removes every mark of the type from the first word of the range.
    bool DelExtralType(int32_t start, int32_t length, int16_t IndexType);
    // One slot of one word; repeated lets of one slot coalesce.
    int32_t ExtralWordVal1(int32_t SelStart, int16_t Index) const;
    void SetExtralWordVal1(int32_t SelStart, int16_t Index, int32_t value);
    int32_t ExtralWordVal2(int32_t SelStart, int16_t Index) const;
    void SetExtralWordVal2(int32_t SelStart, int16_t Index, int32_t value);
    std::u16string ExtralWordVal3(int32_t SelStart, int16_t Index) const;
    void SetExtralWordVal3(int32_t SelStart, int16_t Index, std::u16string_view text);

    // ---- Spanning pairs over the selection: a start mark on its first word
    // and the end mark on its last, sharing a pair number. Each operation
    // first takes away such a pair over exactly the selection; only when
    // there is none does it add one, as one step.
    bool CanDelAreaInfo(int32_t IndexType) const;
    // The big glissando; explains in a message box when its arrow has no room.
    void FormatBigHuaYing();
    // Volta brackets: IndexType is the pair added; FormatTFZ first removes a
    // closed bracket, FormatKFTFZ an open one. No free slot beeps.
    void FormatKFTFZ(const std::u16string& text, int32_t ExtralValues, int16_t IndexType);
    void FormatTFZ(const std::u16string& text, int32_t ExtralValues, int16_t IndexType);
    // Tuplets and slur-like pairs, refused with a beep when they would cross
    // another slur-like pair or start or end on a grace note.
    void FormatLinYing(const std::u16string& text, int32_t ExtralValues);
    void FormatHuXian(int32_t start, int32_t length, int32_t FormatType, int32_t ExtralValues);
    // True when it removed a pair of the type from the range's ends. Given an
    // end type, the pair whose end mark word start carries goes, wherever
    // its start mark lies.
    bool DelAreaInfo(int32_t start, int32_t length, int32_t IndexType);

    // ---- Grace-note groups and solfège marks, on the control's selection
    // unless a range is given; a backward selection counts as forwards.
    bool CanFormatYYInfo() const;
    // 1 or 2 when the range is one whole group before or after its main note.
    int16_t CanDelYY(int32_t start, int32_t length) const;
    // True turns the selected group into one after its main note, false back.
    void SetQianYY(bool after);
    // ExtralValues: the group size times 10, plus 30 for a group after its
    // main note, plus 1; a size other than the selection's beeps.
    void FormatYYInfo(int32_t ExtralType, int32_t ExtralValues);
    void DelYY(int32_t start, int32_t length);
    void FormatZhuYingWord(int32_t ExtralValues);
    // Moves every selected solfège mark; a move out of 16 bits beeps.
    void FormatZhuYingWordPosY(int16_t move);
    void DelSelZhuYing();

    // ---- Staff braces in brace input. CurrentHwFocus names the focused
    // brace; an index outside the list means none, and the operations on the
    // focus then do nothing. Points are client coordinates.
    // Whether CurrentHwFocus names a brace.
    bool hasBraceFocus() const;
    // Throws std::out_of_range without a focused brace.
    JpColor HwWordColor() const;
    void SetHwWordColor(JpColor colour);
    // Replaces the focused brace by the control's edited copy HwWordEdit.
    void ChangHwWordInfo();
    // IntupMun puts the brace at (120, 120) display pixels on the page.
    void InsterHwWord(int32_t x, int32_t y, int16_t iType, bool IntupMun);
    void DelHwWord();
    // Puts the focused brace into the paste buffer and on the clipboard.
    void CutHwWord();
    void PasteHwWord(int32_t x, int32_t y);
    // ==== End of formatting and mark operations ====

  private:
    // Log positions and values.
    template <typename T>
    void put(const T& value);
    template <typename T>
    T get(int64_t pos) const;
    void putWord(int32_t word, int64_t& counted);
    void getWord(int64_t pos, int32_t word);
    void putRanges();
    void putPageValue(int32_t stepType, bool after, int64_t& counted);
    void readRanges(int64_t pos);
    int64_t stepSize(const UndoStep& step) const;

    // Replay.
    void undoWords(int32_t type, int64_t start);
    void redoWords(int32_t type, int64_t start);
    void undoValue(int32_t type, int64_t start);
    void redoValue(int32_t type, int64_t start);
    void getPageAndBraces(int64_t image);
    void RestoreUndoSel();
    void RestoreRedoSel();
    void restoreSel(int32_t start, int32_t length, int32_t state);
    void RefreshAll();
    void refresh(RefreshType kind);
    void putBraceBack(int64_t start);
    void takeBraceOut(int64_t start);
    // The sources the last re-layout forgot go with the step at StepIndex,
    // whose edit deleted their lines; undoing it sets them again.
    void keepDeletedSources();
    void bringBackSources(const AlignSources& deleted);

    // Text edit cases.
    void InputAtCaret(int32_t a, const ArcCarry* carry = nullptr);
    void InputReplaceSel(int32_t start, int32_t n);
    void BackSpaceOneWord();
    void BackSpaceSel(int32_t start, int32_t length);
    void BackSpaceCtlWord();
    void DeleteRecorded(int32_t stepType, int32_t start, int32_t n, int32_t selLength);
    void SetMoveReformatRange(int32_t s1, int32_t s2, int32_t n);
    void replaceWords(int32_t start, int32_t n, const std::vector<aWordInfo>& words, int32_t k);
    bool CanInputAtCaret() const;
    int32_t ExtendAreaToPartner(int32_t w, int slot, int32_t partnerType, int step, WordArea inside,
                                bool clear);
    void ensureSpare();
    void leaveLayoutRangeEmpty();
    StepRange range(int32_t first, int32_t last, int32_t selStart, int32_t selLength, int32_t removed,
                    int32_t added) const;

    // Spacing helpers.
    bool stackExtent(int32_t s, int32_t n, int32_t& first, int32_t& last) const;
    bool recordStack(int32_t s, int32_t n, int32_t first, int32_t last, int32_t kind, float space);

    // ==== Formatting and mark helpers (UndoRedo_*.cpp) ====
    // A step of type 1: begin it with the words before, laying out the
    // paragraphs of start .. start + length; complete it with the words after.
    void beginWordStep(int32_t start, int32_t length, const StepRange& before);
    void endWordStep(const StepRange& after);
    // How a formatting step describes its words to undo and redo.
    enum class FormatRanges { InPlace, Font, StdFont };
    // One step of type 1 over the selection: perWord runs on each selected word.
    void formatWords(int32_t start, int32_t length, FormatRanges ranges,
                     const std::function<void(aWordInfo&, int32_t)>& perWord);
    // A time-signature word takes the width of "1" or "12" in its own font.
    void ResizeJiePaiWord(int32_t word, int16_t slot);
    void addMark(int32_t start, int32_t length, int32_t type, int32_t values, const std::u16string* text);
    // Opens or continues the coalesced step of one slot; false when refused.
    bool beginSlotChange(int32_t kind, int32_t SelStart, int16_t Index);
    void recordPartMarks(int32_t start, int32_t length, int32_t first, int32_t last,
                         const std::function<void(int32_t)>& perMark);
    // The marks of a new pair.
    struct PairMarks {
        int32_t startType;
        bool values;  // whether the marks take startValue and endValue
        int32_t startValue;
        int32_t endValue;
        const std::u16string* text;  // the start mark's text, or none
        bool widenShortArc;          // a pair over two words gives the first room for its arc
    };
    bool addPair(int32_t s, int32_t n, const PairMarks& marks);
    bool delAreaFromEnd(int32_t end, int32_t EndType);
    void toggleBracket(const std::u16string& text, int32_t values, int16_t startType, int32_t removeType);
    int32_t nextPairNumber();
    bool CheckAreaNesting(int32_t s, int32_t n);
    bool FindAreaMarkForward(int32_t p, int32_t q, int32_t t, int32_t s, int32_t n) const;
    bool FindAreaMarkBackward(int32_t p, int32_t q, int32_t t, int32_t s) const;
    void changeSolfege(int32_t s, int32_t n, const std::function<void(aExtralWordInfo&)>& change);
    aHwWordInfo& focusedBrace();
    void addBrace(const aHwWordInfo& brace);
    void removeFocusedBrace();
    void formatGroupWords(int32_t s, int32_t n, const std::function<void(aWordInfo&, int32_t)>& perWord);
    // ==== End of formatting and mark helpers ====

    DocumentState& d;
    DoArray& arrays_;
    EditHost* host_;
    UndoStore store_;
};

template <typename T>
inline void UndoRedo::put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    store_.write(FilePos - 1, {reinterpret_cast<const uint8_t*>(&value), sizeof(T)});
    FilePos += sizeof(T);
}

template <typename T>
inline T UndoRedo::get(int64_t pos) const {
    T value;
    store_.read(pos - 1, {reinterpret_cast<uint8_t*>(&value), sizeof(T)});
    return value;
}
