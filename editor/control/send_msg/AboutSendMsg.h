// The control's status record and the input it builds from it. The record
// (SendMsgInfo) tells the host the selection, caret line, page count, zoom,
// paper, page colour, paragraph settings, the caret word's marks, the input
// state, colours, spacing, size and font; its input state and input font are
// also the control's own, from which typed words take their kind and font.
//
// After a caret or selection change SendSelStatus refills the record, chooses
// input state and font from the kinds of the words round the caret, and sends
// the record (EM_SendMsg) to the host when anything in it changed since the
// host last received it; a change of input state refills with
// SendSelStatusKeepState, which always sends. Within one user action (an
// Action) the reports go to the host once, when the action ends. The
// builders turn typed text, the Enter key and the host's symbol commands into
// input words (InputWords); they never change the document's words.
#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/records/DataTypes.h"

struct DocumentState;
class UndoRedo;

class AboutSendMsg {
  public:
    AboutSendMsg(DocumentState& d, const UndoRedo& undoRedo);

    // One user action: what it reports reaches the host once, as it ends.
    class Action {
      public:
        explicit Action(AboutSendMsg& status);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

      private:
        AboutSendMsg& status_;
    };
    // Words built to answer a query, not to be inserted: the record, its
    // input state and what the host holds stay as they were.
    class Scratch {
      public:
        explicit Scratch(AboutSendMsg& status);
        ~Scratch();
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        // Back to the record the query started from.
        void restore();

      private:
        AboutSendMsg& status_;
        const aSendMsg record_;
    };

    // ---- Status record. Callers pass m_selstart and m_sellength.
    void SendSelStatus(int32_t SelStart, int32_t SelLength);
    void SendSelStatusKeepState(int32_t SelStart, int32_t SelLength);
    // SendSelStatus that sends the whole record even when nothing in it
    // changed, after what showed other things in the host's status bar (a
    // load, printing, saving pictures). In brace input it fills and sends.
    void SendFullStatus(int32_t SelStart, int32_t SelLength);
    // The caret's place, line and the other shared fields, sent whole with
    // the input state and font as they stand: after an edit or a re-layout
    // that moved the caret but chose no new input.
    void SendPlaceStatus(int32_t SelStart, int32_t SelLength);
    // The fields both share, for the normalised selection.
    void FillStatus(int32_t s, int32_t n);
    // Sends the record to the host as it stands, at the end of the action.
    void SendStatus();

    // ---- Input font setters: change the current input font, send nothing.
    void SetInputFontName(std::u16string_view Name);
    // Points, fractions kept: the host's size names (10.5 for "五号") reach typed words whole.
    void SetInputFontSize(float Size);
    void SetInputFontBold(bool Bold);
    void SetInputFontItalic(bool Italic);
    void SetInputFontUnderline(bool Underline);
    void SetInputFontStrikeOut(bool StrikeOut);

    // ---- Input words.
    // Typed or committed text: notation words in notation input when every
    // character is a notation input character, else lyric words (switching
    // notation input to lyric input first). Nothing in brace input.
    void TextToInputWords(std::u16string_view Text, std::vector<aWordInfo>& Words);
    // The input font the text would go in with; the record stays as it is.
    StdFont TextInputFont(std::u16string_view Text);
    static bool IsJpInputText(std::u16string_view Text);
    void TextToGcWords(std::u16string_view Text, std::vector<aWordInfo>& Words);
    void TextToJpWords(std::u16string_view Text, std::vector<aWordInfo>& Words);
    // One paragraph mark per character of Text, carrying the settings of the
    // paragraph it splits.
    void MakePartCtlWords(int32_t SelStart, int32_t SelLength, std::u16string_view Text,
                          std::vector<aWordInfo>& Words);
    // A host symbol command (mark type, packed values) into InputWords(0);
    // switches to notation input and reports twice.
    void MakeSymbolInput(int16_t IndexType, int32_t Values);
    aWordInfo MakeSymbolWord(int16_t Glyph, int16_t IndexType, int32_t Values, bool InBaseFont);
    // Ctrl+Tab's space word in the input font, to go before the caret's word:
    // its advance carries that word's centre onto its next alignment column
    // (lyric columns when a lyric source is set, else bar columns); with no
    // source it is a plain space.
    aWordInfo MakeAlignSpaceWord();

  private:
    // The fill operations of the status tables.
    enum class Send { None, IfChanged, Always };
    void fillFromWord(int32_t w);
    void fillDefault();
    void report(Send when, bool posted);
    void flush();
    void deliver();
    void SendWordStatus(int32_t w, InputState state);
    void SendDefaultStatus(int32_t w, InputState state);
    void SendSplitStatus(int32_t c, int32_t d);
    void KeepWordStatus(int32_t w);
    void KeepDefaultStatus(int32_t w);
    void KeepDefaultWordColours(int32_t w);
    void KeepSplitStatus(int32_t f, int32_t c);
    // The tables: A to D choose the state, E to L keep it.
    void caretStatus(int32_t s);
    void startStatus();
    bool ownStatus(int32_t w);
    void selectionStatus(int32_t s, int32_t n);
    void keepCaretLyric(int32_t s);
    void keepCaretNotation(int32_t s);
    void keepSelection(int32_t s, int32_t n, uint8_t key);

    const aWordInfo& word(int32_t w) const;
    uint8_t kind(int32_t w) const;
    int16_t blackIndex();
    // A word as typed in the input font and colours; kind and code set.
    aWordInfo inputWord(int16_t code, uint8_t kind, bool styled);

    DocumentState& d;
    const UndoRedo& undoRedo_;
    int actions_ = 0;       // depth of the user actions under way
    int scratch_ = 0;       // depth of the queries building words
    Send pending_ = Send::None;
    bool posted_ = false;   // the last refill asked for a queued report
    bool queued_ = false;
    // Context of the queued reports: they die with the control.
    QObject queue_;
};
