// The fill operations of the status tables: each puts a new input font into
// the record (a word's, or the default one), the colours and the spacing and
// size, sets the input state or keeps it, and sends the record when asked.
// The input-font setters change the font in place.
#include <QMetaObject>
#include <algorithm>
#include <utility>

#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/clamp16.h"
#include "editor/document/document_state.h"
#include "editor/document/tables.h"
#include "editor/layout/measure.h"
#include "platform/window/window.h"

namespace {

constexpr int16_t DefaultSize = 16;
constexpr int16_t BoldWeight = 700;
constexpr int16_t NormalWeight = 400;

// Weight decides boldness: semi-bold and heavier read as bold.
void setWeight(StdFont& font, int32_t weight) {
    font.Weight = clamp16(weight);
    font.Bold = font.Weight >= 600;
}

// The font of word w as the status record gives it. Kept in the input state,
// bold is normalised to the weights 700 and 400.
StdFont wordFont(const DocumentState& d, const aWordInfo& w, bool keepState) {
    const mLogFont& f = w.nLogFont;
    StdFont font;
    font.Bold = f.lfWeight == BoldWeight;
    font.Italic = f.lfItalic != 0;
    font.Name = FontEntryOf(d, f.FontTblIndex).FontName;
    font.Size = w.SelSize;
    font.Strikethrough = f.lfStrikeOut != 0;
    font.Underline = f.lfUnderline != 0;
    setWeight(font, keepState ? (font.Bold ? BoldWeight : NormalWeight) : f.lfWeight);
    return font;
}

StdFont defaultFont() {
    StdFont font;
    font.Name = u"宋体";
    font.Size = DefaultSize;
    setWeight(font, NormalWeight);
    return font;
}

}  // namespace

int16_t AboutSendMsg::blackIndex() { return ColorTblIndex(d, 0); }

// Spacing and size from the font word; the spacing the host may change is 0
// in a lyric-alignment paragraph.
void AboutSendMsg::fillFromWord(int32_t w) {
    const aWordInfo& word = this->word(w);
    aSendMsg& r = d.SendMsgInfo;
    const bool lyricAligned = undoRedo_.Alignment(w, 0) == AlignmentCpDq;
    r.SelWordSpace = lyricAligned ? 0 : clamp16(word.WdSpace);
    r.SelFontSize = clamp16(word.SelSize);
    r.ShowWordSpace = clamp16(word.WdSpace);
}

void AboutSendMsg::fillDefault() {
    d.SendMsgInfo.StdFont = defaultFont();
    d.SendMsgInfo.SelWordSpace = 0;
    d.SendMsgInfo.SelFontSize = DefaultSize;
}

// A refill that chose the state sends only when the record changed; a lyric
// report is queued and reads the record when it runs. Within an action the
// report waits for its end; words built for a query report nothing.
void AboutSendMsg::report(Send when, bool posted) {
    if (scratch_ > 0) return;
    pending_ = std::max(pending_, when);
    posted_ = posted;
    if (actions_ == 0) flush();
}

void AboutSendMsg::flush() {
    if (pending_ == Send::None) return;
    if (!posted_) return deliver();
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(
        &queue_,
        [this] {
            queued_ = false;
            // Run inside another action, it goes when that one ends.
            if (actions_ == 0) deliver();
        },
        Qt::QueuedConnection);
}

void AboutSendMsg::deliver() {
    const Send when = std::exchange(pending_, Send::None);
    if (when == Send::None || (when == Send::IfChanged && d.LastSentStatus == d.SendMsgInfo)) return;
    d.LastSentStatus = d.SendMsgInfo;
    plat::sendMessage(d.m_hWndParent, EM_SendMsg, 0, reinterpret_cast<plat::LParam>(&d.SendMsgInfo));
}

void AboutSendMsg::SendWordStatus(int32_t w, InputState state) {
    aSendMsg& r = d.SendMsgInfo;
    r.cInputState = state;
    r.StdFont = wordFont(d, word(w), false);
    r.cf = word(w).cf;
    r.cb = word(w).cb;
    fillFromWord(w);
    report(Send::IfChanged, state == GcState);
}

void AboutSendMsg::SendDefaultStatus(int32_t w, InputState state) {
    d.SendMsgInfo.cInputState = state;
    fillDefault();
    d.SendMsgInfo.cf = word(w).cf;
    d.SendMsgInfo.cb = blackIndex();
    report(Send::IfChanged, false);
}

void AboutSendMsg::SendSplitStatus(int32_t c, int32_t dw) {
    aSendMsg& r = d.SendMsgInfo;
    r.cInputState = JpState;
    r.StdFont = wordFont(d, word(dw), false);
    r.cf = word(c - 1).cf;
    r.cb = word(c - 1).cb;
    fillFromWord(dw);
    report(Send::IfChanged, false);
}

void AboutSendMsg::KeepWordStatus(int32_t w) { KeepSplitStatus(w, w); }

void AboutSendMsg::KeepDefaultStatus(int32_t w) {
    fillDefault();
    d.SendMsgInfo.cf = word(w).cf;
    d.SendMsgInfo.cb = blackIndex();
    report(Send::Always, false);
}

void AboutSendMsg::KeepDefaultWordColours(int32_t w) {
    fillDefault();
    d.SendMsgInfo.cf = word(w).cf;
    d.SendMsgInfo.cb = word(w).cb;
    report(Send::Always, false);
}

void AboutSendMsg::KeepSplitStatus(int32_t f, int32_t c) {
    aSendMsg& r = d.SendMsgInfo;
    r.StdFont = wordFont(d, word(f), true);
    r.cf = word(c).cf;
    r.cb = word(c).cb;
    fillFromWord(f);
    report(Send::Always, false);
}

void AboutSendMsg::SetInputFontName(std::u16string_view Name) { d.SendMsgInfo.StdFont.Name = Name; }

void AboutSendMsg::SetInputFontSize(float Size) { d.SendMsgInfo.StdFont.Size = Size; }

void AboutSendMsg::SetInputFontBold(bool Bold) {
    d.SendMsgInfo.StdFont.Bold = Bold;
    setWeight(d.SendMsgInfo.StdFont, Bold ? BoldWeight : NormalWeight);
}

void AboutSendMsg::SetInputFontItalic(bool Italic) { d.SendMsgInfo.StdFont.Italic = Italic; }

void AboutSendMsg::SetInputFontUnderline(bool Underline) { d.SendMsgInfo.StdFont.Underline = Underline; }

void AboutSendMsg::SetInputFontStrikeOut(bool StrikeOut) { d.SendMsgInfo.StdFont.Strikethrough = StrikeOut; }
