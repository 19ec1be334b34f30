// The notation editor control: a widget its host places on its own window. It
// owns one document with its layout, undo log and page display, shows the
// document's pages with scroll bars and a caret, scrolls with the wheel, zooms
// with Ctrl+wheel, takes typed notation and lyrics, and moves the caret,
// selects and drags words with the keys and the mouse. The host drives it
// through its members and the command messages sent to hwnd(); the control
// reports to the host's window (m_hWndParent), its status record among them.
// Persisted properties come from the PropertyBag the host passes.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/control/edit_window_proc.h"
#include "editor/document/document_state.h"
#include "editor/document/edit_host.h"
#include "editor/music/settings/RunPlaySettings.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/output/jprtf_print.h"
#include "platform/window/window.h"

class AboutSendMsg;
class DoArray;
class EventCopyPaste;
class EditArea;
class EventKeyBoardMouse;
class PropertyBag;
class QScrollBar;
class QtScrollWindow;
class UndoRedo;

// The control's events; the host sets the ones it listens to.
struct VOVudiEvents {
    std::function<void()> Change, Click, DblClick;
    std::function<void(int16_t KeyCode, int16_t Shift)> KeyDown, KeyUp;
    std::function<void(int16_t KeyAscii)> KeyPress;
    std::function<void(int16_t Button, int16_t Shift, float x, float y)> MouseDown, MouseMove, MouseUp;
    std::function<void()> SelectChange, OLEDragDrop, OLEDragOver, TRANSPARENT, VScroll, HScroll;
    std::function<void(bool& Cancel)> Validate;
    // The container's notice that a property changed.
    std::function<void(const char* name)> PropertyChanged;
};

class VOVudi : public QWidget, private EditHost {
  public:
    // Starts the scroll bars, the graphics, the document objects and an empty
    // document; properties come from the bag. The parent is the host's window.
    VOVudi(QWidget* parent, const PropertyBag& properties);
    ~VOVudi() override;

    VOVudiEvents events;
    // The host's own field; the control never reads it.
    bool OnWord = false;

    void WriteProperties(PropertyBag& properties) const;

    int16_t Appearance() const { return m_Appearance; }
    void Appearance(int16_t value);
    int16_t BackStyle() const { return m_BackStyle; }
    void BackStyle(int16_t value);
    int16_t BorderStyle() const { return m_BorderStyle; }
    void BorderStyle(int16_t value);
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool value);
    int32_t ScrollBars() const { return m_ScrollBars; }
    void ScrollBars(int32_t value);

    std::u16string FileName() const { return m_FileName; }
    // Opens the named document (the empty name: a new one). A missing file or
    // one that cannot be read is refused with a message and changes nothing.
    void FileName(const std::u16string& value);
    // Whether only part of the file under FileName() was read (it stops short
    // of its end, or another song's tail follows it): saving over it would
    // put that part in place of the whole. False again once saved.
    bool ReadInPart() const { return readInPart_; }
    bool Modified() const;
    void Modified(bool value);
    // Exports the song as a MIDI file and says whether it was written; a
    // failure is reported and leaves no file behind.
    bool SaveMidFile(const std::u16string& FileName);
    // The playback settings window, modal; OK makes its settings part of the
    // document and redraws the rewritten time signature.
    void 设置演唱参数();
    // The offset dialog of the octave dots and duration lines of the note at
    // the caret's font, modal; OK makes a change one undo step.
    void ShowFormSetYcYgPos();
    // The drum-pattern editor on the bar patterns of the main track's played
    // bars; closing it leads to the settings window. With no played bar it
    // says so and opens nothing.
    void EditDrum();
    // What 编辑>> of the settings window runs: the drum-pattern editor.
    DrumEditorRun DrumEditor;
    // Writes the document under the name, as rich text (".jprtf") or in the
    // older format (".jpdoc"), either ending in any case. With a host window
    // the host gets the status record and the document counts as saved under
    // that name. A name of another kind, or a write that fails, is reported
    // and changes nothing; the file already there stays whole. True when written.
    bool SaveFile(const std::u16string& aFileName, plat::Hwnd m_hWndParent);
    // Prints through the print dialog the pages, order and copies chosen there,
    // the job named after the file and a file to print to proposed beside it;
    // the user may stop it while it prints.
    PrintEnd PrintDoc();
    // Saves every page as a picture in the format the name's ending gives.
    void SavePic(const std::u16string& FileName);

    // --- Live playback (control_playback.cpp) ---
    // Plays the song; a song that cannot be played is refused with a message.
    void 播放音乐();
    bool 暂停() const { return m_Paused; }
    // Pauses or resumes; kept for reading back even with nothing playing.
    void 暂停(bool value);
    bool 正在播放() const { return doc_.IsPlaying != 0; }
    void 关闭音乐();
    // The player's report: the word now sounding is scrolled to and
    // highlighted, the selection unchanged; −1 ends the playback.
    void ShowPlayPos(intptr_t word);

    int32_t SelStart() const { return doc_.m_selstart; }
    void SelStart(int32_t value) { doc_.m_selstart = value; }
    int32_t SelLength() const { return doc_.m_sellength; }
    void SelLength(int32_t value) { doc_.m_sellength = value; }
    // Selects every word but the closing paragraph mark and redraws the selection.
    void SelAll();
    // The first line's characters without paragraph marks, spaces and what no
    // file name can hold (folder separators, NUL), at most 32: the name
    // proposed for the document's files.
    std::u16string FristLineStr() const;
    plat::Hwnd hwnd() const { return doc_.EditHwnd; }
    void SetFocus();
    void Refresh();
    float pScale() const { return doc_.PageInfo.nScale; }
    static constexpr float PScaleMin = 0.55f;
    static constexpr float PScaleMax = 2.4f;
    // Zoom, kept to two decimals by cutting and to PScaleMin .. PScaleMax with a beep.
    void pScale(float value);
    float HuXianYPos() const { return view_.HuXianYPos(); }
    bool SpanStepDownHeld(int32_t word, int16_t slot) { return view_.SpanStepDownHeld(word, slot); }

    // --- Alignment source lines (VOVudi_align.cpp) ---
    // The caret's line.
    int32_t CurLine() const { return doc_.CurrentLine; }
    // The lyric and bar alignment source lines, -1 for none. Setting a line
    // takes its columns and shows its frame; a line without columns, or a
    // value below -1, changes nothing; -1 forgets the source.
    int32_t CPdqLine() const { return doc_.CpAlignSourceLine; }
    void CPdqLine(int32_t value);
    int32_t XjdqLine() const { return doc_.XjAlignSourceLine; }
    void XjdqLine(int32_t value);

    // --- Page, font and colour members (VOVudi_page.cpp) ---
    // Page settings: each let is one undo step when the value changes; a
    // value its byte field cannot hold beeps and records nothing. A paper
    // let lays the pages out again even when the paper stays.
    int32_t Paper() const;
    void Paper(int32_t value);
    int16_t BoxBackGroundType() const;
    void BoxBackGroundType(int16_t value);
    int16_t PagePosType() const;
    void PagePosType(int16_t value);
    int16_t PgNumberSize() const;
    void PgNumberSize(int16_t value);
    // The selection's font; each let also sets the input font, so that text
    // typed next takes it. Underline without a selection sets only the
    // input font. The size reads rounded to whole points, halves to even.
    std::u16string SelFontName() const;
    void SelFontName(const std::u16string& value);
    bool SelFontBold() const;
    void SelFontBold(bool value);
    bool SelFontItalic() const;
    void SelFontItalic(bool value);
    bool SelFontUnderline() const;
    void SelFontUnderline(bool value);
    bool SelFontStrikeOut() const;
    void SelFontStrikeOut(bool value);
    int16_t SelFontSize() const;
    void SelFontSize(int16_t value);
    // The selection's whole font and its text colour; the set leaves the
    // input font as it is.
    ::StdFont WordFont(JpColor& lColor) const;
    void WordFont(JpColor lColor, const ::StdFont& font);
    // Colour-table values (0xAABBGGRR). A let adds a new colour to the table,
    // makes it the status record's colour and tells the container.
    JpColor SelForeColor() const;
    void SelForeColor(JpColor value);
    JpColor SelWordBkColor() const;
    void SelWordBkColor(JpColor value);
    // Entry ColorTblIndex of the document's colour table, unchanged; an index
    // outside the table throws std::out_of_range.
    int32_t GetColorLng(int16_t ColorTblIndex) const;
    // The image the control's window shows.
    const QImage& hdc() const { return view_.EditImage(); }
    void RefreshExtralChang();
    // Lays out the range of the last edit again and redraws the visible pages.
    void RefreshAll();
    void RefreshSel();

    // --- Formatting members and queries of the selection (VOVudi_selection_format.cpp) ---
    // The octave and note value of the selection; setting one redraws.
    int32_t WordYg() const;
    void WordYg(int32_t value);
    int32_t WordYC() const;
    void WordYC(int32_t value);
    // The focused staff brace's colour (an error without a focused brace)
    // and its index, -1 for none.
    JpColor HwWordColor() const;
    void HwWordColor(JpColor value);
    int32_t HwWordFocus() const;
    // The alignment of the selected paragraphs. Setting the alignment they
    // already have changes nothing; the container hears of it either way.
    ::Alignment Alignment() const;
    void Alignment(::Alignment value);
    // Word spacing and raise of the selection, as whole numbers.
    int16_t SelWordSpace() const;
    void SelWordSpace(int16_t value);
    int16_t SelWordUpSpace() const;
    void SelWordUpSpace(int16_t value);
    // The raise; setting it also keeps the caret in view and sends the status.
    float UpSpace() const;
    void UpSpace(float value);
    // The line spacing of the selected paragraphs, -10001 when they differ.
    int32_t LineSpace() const;
    void LineSpace(int32_t value);
    // The paragraph record; setting it neither lays out nor redraws.
    aPartInfo PartAtt() const;
    void PartAtt(const aPartInfo& value);
    // The grace-note groups of the selection: removed, or moved after or
    // before their main notes. Neither redraws.
    void DelYY();
    void SetQianYY(bool after);
    // The solfège mark size of the document; setting it marks the document
    // changed, with no undo step.
    int16_t ChangMingScale() const { return doc_.FileInfo.CMScale; }
    void ChangMingScale(int16_t value);
    bool CanCopy() const;
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanCut() const;
    bool CanDel() const;
    bool CanFormatYYInfo() const;
    // Whether the word is a paragraph mark; a word outside the document throws
    // std::out_of_range.
    bool SelIsCtl(int32_t SelStart) const;
    // Whether the selection, or with none the caret word, holds a notation
    // digit 1 to 7 (octave) or a word a note value applies to.
    bool CanSetWordYg() const;
    bool CanSetWordYc() const;
    // Whether the selected words may be stacked: two or more, no paragraph
    // mark or grace note among them, no slur-like or tuplet mark on them.
    bool CanShuPaiWord() const;

    // --- Attached marks of the host's panel (VOVudi_marks.cpp) ---
    // One slot of one word; a word outside the document or a slot outside 0
    // to 7 throws std::out_of_range and changes nothing. The lets are undoable
    // and do not redraw.
    int32_t ExtralWordVal1(int32_t SelStart, int16_t Index) const;
    void ExtralWordVal1(int32_t SelStart, int16_t Index, int32_t value);
    int32_t ExtralWordVal2(int32_t SelStart, int16_t Index) const;
    void ExtralWordVal2(int32_t SelStart, int16_t Index, int32_t value);
    std::u16string ExtralWordVal3(int32_t SelStart, int16_t Index) const;
    void ExtralWordVal3(int32_t SelStart, int16_t Index, std::u16string_view value);
    // The slot's mark type, set in place: no undo step, layout or redraw.
    int16_t ExtralType(int32_t SelStart, int16_t Index) const;
    void ExtralType(int32_t SelStart, int16_t Index, int16_t value);
    // Retypes a mark on the first selected word and, unless DelExtralType2 is
    // -1, one on the last.
    void ChangExtralType(int32_t DelExtralType, int32_t AddExtralType, int32_t DelExtralType2 = -1,
                         int32_t AddExtralType2 = -1);
    // Retypes the caret word's mark dType to iType and redraws.
    void ConChangInputWord(int32_t dType, int32_t iType);
    // Lays out the range of the last edit again.
    void JiePaiHaoWidth();
    // The stacking space of the caret word, -1000 when it is not stacked.
    int16_t WordShuPaiSpace() const;
    // The solfège marks of the selection: removed, or moved down by the value.
    void DelSelZhuYing();
    int16_t SelZhuYingPosY() const { return zhuYingPosY_; }
    void SelZhuYingPosY(int16_t value);
    // 1 or 2 when the selection is one whole grace-note group before or after
    // its main note, else 0.
    int16_t CanDelYY() const;
    bool CanDelAreaInfo(int32_t IndexType) const;
    // Whether the caret word ends a span of the family whose start is not
    // found before its paragraph begins.
    bool IsKhHuXianRight() const;
    bool IsKhLingYingRight() const;
    bool IsKHTFZRight() const;
    bool IsKfKhTFZRight() const;
    // Inserts brace type Index + 1 at the client area's top-left corner.
    void InsterHwWord(int16_t Index);
    // Turns the digits 0 to 7 and dashes typed as text in the selection into
    // notation, as one undo step, and lays out and redraws.
    void TurnToYFWord();

    // What the window procedure and the tests reach.
    DocumentState& document() { return doc_; }
    DrawEditWin& view() { return view_; }
    UndoRedo& undoRedo() { return *UndoRedoObj; }
    EditWindowProc& windowProc() { return *windowProc_; }
    // R(kind): the refresh of the current selection.
    // While music plays the sounding note is shown in place of the selection.
    void Refresh(RefreshType kind);
    // After a brace was pasted or inserted: the brace layer redrawn and the
    // new brace framed as picked.
    void ShowAddedBrace();
    // After nScale changed: scroll ranges, surfaces, full redraw.
    void ApplyZoom();
    void SendSelStatus();
    // The caret's place and line to the host, the input state and font kept.
    void SendPlaceStatus();
    void SendFullStatus();
    // Puts the composed image on the window during its paint.
    void PaintNow();

    // --- Input state, status record and typing ---
    ::InputState InputState() const { return doc_.SendMsgInfo.cInputState; }
    // Sets the input state and sends the status record refilled for it.
    void InputState(::InputState value);
    AboutSendMsg& sendMsg() { return *sendMsg_; }
    EventKeyBoardMouse& keyboard() { return *keyboard_; }

    // --- Clipboard (control_clipboard.cpp) ---
    // Reads the clipboard into the paste buffers, which the paste commands
    // insert, and says whether it held something to paste.
    bool CanPaste();
    // Whether the paste commands are offered: CanPaste, or outside brace
    // input a text too long to paste, whose refusal the paste explains.
    bool PasteOffered();
    EventCopyPaste& copyPaste() { return *copyPaste_; }

  private:
    // EditHost: what undo and the edits ask of the control.
    void RefreshEdit(int32_t selStart, int32_t selLength, RefreshType kind) override;
    void EnsureWordVisible(int32_t word) override;
    void RePageAndRefresh() override;
    // The clipboard, through the control's copy and paste (control_clipboard.cpp).
    bool CopyToClipboard(int32_t start, int32_t length) override;
    bool ReadClipboard() override;
    bool ClipboardHasText() override;

    void ReadProperties(const PropertyBag& properties);
    void setSourceLine(int32_t value, bool (EventKeyBoardMouse::*makeColumns)(int32_t), int32_t& source,
                       void (DrawEditWin::*clear)());
    void runPlaySettings(bool drumsFirst);
    // The let of a selection font flag: the words, the input font, layout, redraw.
    void setFontFlag(void (UndoRedo::*words)(int32_t, int32_t, bool), void (AboutSendMsg::*input)(bool),
                     bool value);
    void layOutAndRedraw(RefreshType kind);
    void colourChanged(int16_t& statusIndex, JpColor value, RefreshType kind, const char* property);
    void UserControl_Resize();

    DocumentState doc_;
    DrawEditWin view_;
    EditArea* area_ = nullptr;
    QScrollBar* hBar_ = nullptr;
    QScrollBar* vBar_ = nullptr;
    std::unique_ptr<QtScrollWindow> scrollWindow_;
    std::unique_ptr<DoArray> DoArrayObj;
    std::unique_ptr<UndoRedo> UndoRedoObj;
    std::unique_ptr<EditWindowProc> windowProc_;
    bool painting_ = false;

    // The control's own procedure under the window procedure: it routes key
    // presses and raises the key events, then ends in default processing.
    plat::LResult UserControlProc(plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam);
    void UserControl_KeyPress(int16_t& KeyAscii);
    void UserControl_KeyDown(int16_t KeyCode, int16_t Shift);
    void UserControl_KeyUp(int16_t KeyCode, int16_t Shift);
    // Mouse messages become the control's mouse events (mouse_routing.cpp).
    void routeMouse(uint32_t msg, plat::WParam wParam, plat::LParam lParam);
    // Where the caret and selection stood before a press: a right or middle
    // release that finds them there reports nothing, so the context menu
    // keeps the input state the user chose.
    struct CaretPlace {
        int32_t start, length, line;
        bool operator==(const CaretPlace&) const = default;
    };
    CaretPlace caretPlace() const;
    std::optional<CaretPlace> placeAtPress_;
    std::unique_ptr<AboutSendMsg> sendMsg_;
    std::unique_ptr<EventKeyBoardMouse> keyboard_;
    std::unique_ptr<EventCopyPaste> copyPaste_;
    plat::WindowProcRef defaultProc_;

    int16_t zhuYingPosY_ = 0;  // the last SelZhuYingPosY set
    bool m_Paused = false;
    int32_t playWord_ = -1;  // the sounding note shown, -1 none
    int16_t m_Appearance = 0;
    int16_t m_BackStyle = 1;
    int16_t m_BorderStyle = 1;
    int32_t m_ScrollBars = 4;
    int32_t m_SelForeColor = static_cast<int32_t>(0x8000000E);
    int32_t m_SelBackColor = static_cast<int32_t>(0x8000000D);
    std::u16string m_FileName;
    bool readInPart_ = false;
    JpRtfPrint PrintObj{doc_, view_};
};
