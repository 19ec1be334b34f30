// The host's page settings, font bar and colour buttons, and its requests to
// redraw. Each let goes through the undo log, then sets the input font where
// the font changed, lays out the edited range and redraws what it touched.
#include <stdexcept>

#include "editor/control/VOVudi.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/tables.h"
#include "editor/layout/layout.h"
#include "platform/numeric/numeric.h"

// ---- Page settings

int32_t VOVudi::Paper() const { return UndoRedoObj->PaperType(); }

// Paper goes through the view's repaging, where the settings below only ask for a redraw.
void VOVudi::Paper(int32_t value) {
    UndoRedoObj->SetPaperType(value);
    view_.RePageAndRefresh();
}

int16_t VOVudi::BoxBackGroundType() const { return UndoRedoObj->BackGroundType(); }

void VOVudi::BoxBackGroundType(int16_t value) {
    UndoRedoObj->SetBackGroundType(value);
    Refresh(MainRefresh);
}

int16_t VOVudi::PagePosType() const { return UndoRedoObj->PagePosIndexType(); }

void VOVudi::PagePosType(int16_t value) {
    UndoRedoObj->SetPagePosIndexType(value);
    Refresh(MainRefresh);
}

int16_t VOVudi::PgNumberSize() const { return UndoRedoObj->PageNumberSize(); }

void VOVudi::PgNumberSize(int16_t value) {
    UndoRedoObj->SetPageNumberSize(value);
    Refresh(MainRefresh);
}

// ---- The selection's font

void VOVudi::layOutAndRedraw(RefreshType kind) {
    const int32_t line = doc_.CurrentLine;
    FormatInput(doc_, doc_.InputDat);
    Refresh(kind);
    // The bar follows the caret's word to its new line.
    if (doc_.CurrentLine != line) SendPlaceStatus();
}

// The two member pointers must name the same attribute: words changes the selected words through
// the undo log, input sets what is typed next. A mismatched pair would still compile, since the
// flag setters of each class share one signature.
void VOVudi::setFontFlag(void (UndoRedo::*words)(int32_t, int32_t, bool), void (AboutSendMsg::*input)(bool),
                         bool value) {
    (UndoRedoObj.get()->*words)(doc_.m_selstart, doc_.m_sellength, value);
    (sendMsg_.get()->*input)(value);
    layOutAndRedraw(MainExtralRefresh);
}

std::u16string VOVudi::SelFontName() const {
    return UndoRedoObj->SelFontName(doc_.m_selstart, doc_.m_sellength);
}

// The same three steps as setFontFlag, written out because the value is a string and not a flag.
void VOVudi::SelFontName(const std::u16string& value) {
    UndoRedoObj->SetSelFontName(doc_.m_selstart, doc_.m_sellength, value);
    sendMsg_->SetInputFontName(value);
    layOutAndRedraw(MainExtralRefresh);
}

bool VOVudi::SelFontBold() const { return UndoRedoObj->Bold(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::SelFontBold(bool value) {
    setFontFlag(&UndoRedo::SetBold, &AboutSendMsg::SetInputFontBold, value);
}

bool VOVudi::SelFontItalic() const { return UndoRedoObj->Italic(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::SelFontItalic(bool value) {
    setFontFlag(&UndoRedo::SetItalic, &AboutSendMsg::SetInputFontItalic, value);
}

bool VOVudi::SelFontUnderline() const { return UndoRedoObj->Underline(doc_.m_selstart, doc_.m_sellength); }

// Without a selection only the text typed next is underlined.
void VOVudi::SelFontUnderline(bool value) {
    // Leaves before the undo log is reached, so no word changes and nothing is laid out or
    // redrawn. Bold, italic and strike-out have no such exit and pass a zero length on to the log.
    if (doc_.m_sellength == 0) return sendMsg_->SetInputFontUnderline(value);
    setFontFlag(&UndoRedo::SetUnderline, &AboutSendMsg::SetInputFontUnderline, value);
}

bool VOVudi::SelFontStrikeOut() const { return UndoRedoObj->StrikeOut(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::SelFontStrikeOut(bool value) {
    setFontFlag(&UndoRedo::SetStrikeOut, &AboutSendMsg::SetInputFontStrikeOut, value);
}

int16_t VOVudi::SelFontSize() const {
    // The size is rounded before it is narrowed to 16 bits, so a fractional size does not survive
    // being read here and written back through the setter, which takes whole numbers.
    return plat::toInt16(plat::roundEven(UndoRedoObj->SelFontSize(doc_.m_selstart, doc_.m_sellength)));
}

void VOVudi::SelFontSize(int16_t value) {
    UndoRedoObj->SetSelFontSize(doc_.m_selstart, doc_.m_sellength, value);
    sendMsg_->SetInputFontSize(value);
    layOutAndRedraw(MainExtralRefresh);
}

::StdFont VOVudi::WordFont(JpColor& lColor) const {
    // lColor is a reference so that the log can hand back the colour beside the returned font.
    return UndoRedoObj->StdFont(doc_.m_selstart, doc_.m_sellength, lColor);
}

// Colour and font reach the log in one call. A font can change widths, so the range is laid out
// again, which the setters for colour alone do not need.
void VOVudi::WordFont(JpColor lColor, const ::StdFont& font) {
    UndoRedoObj->SetStdFont(doc_.m_selstart, doc_.m_sellength, lColor, font);
    layOutAndRedraw(MainExtralRefresh);
}

// ---- Colours: they change no widths, so nothing is laid out.

void VOVudi::colourChanged(int16_t& statusIndex, JpColor value, RefreshType kind, const char* property) {
    // statusIndex refers to a field of doc_.SendMsgInfo, cf for the text colour or cb for the
    // background, and holds a position in the colour table, not a colour value. Callers write the
    // colour to the log first; the index is set before the redraw, and the host is told last.
    statusIndex = ColorTblIndex(doc_, value);
    Refresh(kind);
    if (events.PropertyChanged) events.PropertyChanged(property);
}

JpColor VOVudi::SelForeColor() const { return UndoRedoObj->SelForeColor(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::SelForeColor(JpColor value) {
    UndoRedoObj->SetSelForeColor(doc_.m_selstart, doc_.m_sellength, value);
    // The host receives the name spelled "SelForecolor", which differs from the method's own
    // spelling, so a handler that compares names must match it exactly.
    colourChanged(doc_.SendMsgInfo.cf, value, MainExtralRefresh, "SelForecolor");
}

JpColor VOVudi::SelWordBkColor() const {
    return UndoRedoObj->SelWordBkColor(doc_.m_selstart, doc_.m_sellength);
}

void VOVudi::SelWordBkColor(JpColor value) {
    UndoRedoObj->SetSelWordBkColor(doc_.m_selstart, doc_.m_sellength, value);
    colourChanged(doc_.SendMsgInfo.cb, value, ExtralRefresh, "SelWordBkColor");
}

// The parameter hides the ColorTblIndex function inside this method. An index outside the table
// throws instead of giving a default colour: with 16 entries, 0 to 15 are accepted, while -1 and
// 16 throw.
int32_t VOVudi::GetColorLng(int16_t ColorTblIndex) const {
    if (ColorTblIndex < 0 || static_cast<size_t>(ColorTblIndex) >= doc_.ColorTbl.size())
        throw std::out_of_range("colour index outside the colour table");
    return static_cast<int32_t>(doc_.ColorTbl[static_cast<size_t>(ColorTblIndex)]);
}

// ---- Redraw requests

void VOVudi::RefreshExtralChang() { Refresh(ExtralRefresh); }

// Lays out the edited range before redrawing, which RefreshExtralChang and RefreshSel do not.
void VOVudi::RefreshAll() { layOutAndRedraw(OnePageRefresh); }

void VOVudi::RefreshSel() {
    Refresh(MainRefresh);
    // This second request uses the default kind declared with Refresh, so changing that default
    // changes what is redrawn here.
    Refresh();
}
