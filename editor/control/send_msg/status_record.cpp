// Filling and sending the status record: the fields every refill writes, and
// the tables that choose input state, input font and colours from the kinds
// of the words round the caret or in the selection.
#include <algorithm>

#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/control/send_msg/word_kinds.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/clamp16.h"
#include "editor/document/document_state.h"
#include "platform/numeric/numeric.h"

namespace {

void normalise(int32_t& s, int32_t& n) {
    if (n < 0) {
        s += n;
        n = -n;
    }
}

}  // namespace

AboutSendMsg::AboutSendMsg(DocumentState& doc, const UndoRedo& undoRedo) : d(doc), undoRedo_(undoRedo) {}

// Past the last word reads as the empty spare word.
const aWordInfo& AboutSendMsg::word(int32_t w) const {
    static const aWordInfo none{};
    if (w < 0 || w >= d.FileInfo.WordCount || w >= static_cast<int32_t>(d.WordInfo.size())) return none;
    return d.WordInfo[static_cast<size_t>(w)];
}

uint8_t AboutSendMsg::kind(int32_t w) const { return word(w).IsJpGcCtl; }

AboutSendMsg::Action::Action(AboutSendMsg& status) : status_(status) { ++status_.actions_; }

AboutSendMsg::Action::~Action() {
    if (--status_.actions_ == 0) status_.flush();
}

AboutSendMsg::Scratch::Scratch(AboutSendMsg& status) : status_(status), record_(status.d.SendMsgInfo) {
    ++status_.scratch_;
}

AboutSendMsg::Scratch::~Scratch() {
    restore();
    --status_.scratch_;
}

void AboutSendMsg::Scratch::restore() { status_.d.SendMsgInfo = record_; }

void AboutSendMsg::SendStatus() { report(Send::Always, false); }

void AboutSendMsg::SendFullStatus(int32_t SelStart, int32_t SelLength) {
    const Action action(*this);
    // Brace input has no input state to choose: its place alone is sent.
    if (d.SendMsgInfo.cInputState == LpxState) return SendPlaceStatus(SelStart, SelLength);
    SendSelStatus(SelStart, SelLength);
    report(Send::Always, false);
}

void AboutSendMsg::SendPlaceStatus(int32_t SelStart, int32_t SelLength) {
    normalise(SelStart, SelLength);
    FillStatus(SelStart, SelLength);
    report(Send::Always, false);
}

void AboutSendMsg::SendSelStatus(int32_t SelStart, int32_t SelLength) {
    if (d.SendMsgInfo.cInputState == LpxState) return;
    int32_t s = SelStart;
    int32_t n = SelLength;
    normalise(s, n);
    FillStatus(s, n);
    if (n > 0)
        selectionStatus(s, n);
    else if (s > 0)
        caretStatus(s);
    else
        startStatus();
}

void AboutSendMsg::SendSelStatusKeepState(int32_t SelStart, int32_t SelLength) {
    int32_t s = SelStart;
    int32_t n = SelLength;
    normalise(s, n);
    FillStatus(s, n);
    const InputState state = d.SendMsgInfo.cInputState;
    if (state != GcState && state != JpState) return;
    const uint8_t key = state == GcState ? KindText : KindNote;
    if (n > 0) {
        keepSelection(s, n, key);
    } else if (s == 0) {
        if (kind(0) == key)
            KeepWordStatus(0);
        else
            KeepDefaultStatus(0);
    } else if (state == GcState) {
        keepCaretLyric(s);
    } else {
        keepCaretNotation(s);
    }
}

void AboutSendMsg::FillStatus(int32_t s, int32_t n) {
    aSendMsg& r = d.SendMsgInfo;
    r.CurrentLine = d.CurrentLine;
    const auto page = static_cast<size_t>(d.FileInfo.m_cb);
    r.PageColor = page < d.ColorTbl.size() ? static_cast<int32_t>(d.ColorTbl[page]) : 0;
    r.PageCount = d.PageCount;
    r.PaperType = clamp16(undoRedo_.PaperType());
    r.PartAlignment = static_cast<Alignment>(undoRedo_.Alignment(s, n));
    r.PartLineSpace = plat::toInt32(undoRedo_.PartAtt(s, n).LineSpace / 10.0);
    r.Pro = static_cast<float>(plat::roundTo(d.PageInfo.nScale, 2));
    // From the caret's own word: for a leftward selection its right-hand end.
    const aWordInfo& caret = word(d.m_selstart);
    for (size_t k = 0; k < r.SelIndexType.size(); ++k)
        r.SelIndexType[k] = clamp16(caret.ExtralWordInfo[k].IndexType);
    r.SelLength = n;
    r.SelStart = s;
}

// Table A: the caret after word p = s - 1.
void AboutSendMsg::caretStatus(int32_t s) {
    const int32_t p = s - 1;
    // After a symbol: the font of the notation before it, or the default.
    const auto afterSymbol = [&](bool split) {
        const KindFound note = FindKindBefore(d, s, KindNote);
        if (!note.found)
            SendDefaultStatus(p, JpState);
        else if (split)
            SendSplitStatus(s, note.index);
        else
            SendWordStatus(note.index, JpState);
    };
    if (ownStatus(p)) return;
    if (kind(p) == KindSymbol) return afterSymbol(true);
    // After a paragraph mark: the caret's own word, else the text before.
    if (ownStatus(s)) return;
    if (kind(s) == KindSymbol) return SendDefaultStatus(s, JpState);
    const TextKind before = LastTextKindBefore(d, s);
    if (before.kind == KindSymbol) return afterSymbol(false);
    SendWordStatus(before.index, before.kind == KindNote ? JpState : GcState);
}

// Table B: the caret before the first word.
void AboutSendMsg::startStatus() {
    if (!ownStatus(0)) SendDefaultStatus(0, kind(0) == KindSymbol ? JpState : GcState);
}

// A lyric or a notation character gives its own state and font.
bool AboutSendMsg::ownStatus(int32_t w) {
    if (kind(w) != KindText && kind(w) != KindNote) return false;
    SendWordStatus(w, kind(w) == KindNote ? JpState : GcState);
    return true;
}

// Tables C and D: the first text word of the selection decides; a selection
// of paragraph marks alone looks before it, or at the start takes the default.
void AboutSendMsg::selectionStatus(int32_t s, int32_t n) {
    TextKind first = FirstTextKindIn(d, s, n);
    if (first.kind == KindPartEnd) {
        if (s == 0) return SendDefaultStatus(0, GcState);
        first = LastTextKindBefore(d, s);
    }
    if (first.kind != KindSymbol)
        return SendWordStatus(first.index, first.kind == KindNote ? JpState : GcState);
    const KindFound note = s > 0 ? FindKindBefore(d, s, KindNote) : FindKindIn(d, 0, n, KindNote);
    if (note.found)
        SendWordStatus(note.index, JpState);
    else
        SendDefaultStatus(s > 0 ? s - 1 : n, JpState);
}

// Table E: lyric input, the caret after word p = s - 1.
void AboutSendMsg::keepCaretLyric(int32_t s) {
    const KindFound lyric = FindKindBefore(d, s, KindText);
    const bool afterMark = kind(s - 1) == KindPartEnd;
    if (lyric.found && !(afterMark && kind(s) == KindText))
        KeepWordStatus(lyric.index);
    else if (kind(s) == KindText)
        KeepWordStatus(s);
    else
        KeepDefaultStatus(s);
}

// Table I: notation input, the caret after word p = s - 1.
void AboutSendMsg::keepCaretNotation(int32_t s) {
    const bool afterMark = kind(s - 1) == KindPartEnd;
    if (afterMark && kind(s) == KindNote) return KeepWordStatus(s);
    if (const KindFound note = FindKindBefore(d, s, KindNote); note.found) return KeepWordStatus(note.index);
    if (const KindFound symbol = FindKindBefore(d, s, KindSymbol); symbol.found) {
        if (!afterMark && kind(s) == KindNote)
            KeepSplitStatus(s, symbol.index);
        else
            KeepDefaultWordColours(symbol.index);
        return;
    }
    // After a paragraph mark with no notation before: filled, not sent.
    if (afterMark) return;
    if (kind(s) == KindNote)
        KeepWordStatus(s);
    else if (kind(s) == KindSymbol)
        KeepDefaultWordColours(s);
    else
        KeepDefaultStatus(s);
}

// Tables G, H, K and L: a word of the key kind in the selection, else before
// it; after a paragraph mark, or at the start, the word after the selection
// comes first.
void AboutSendMsg::keepSelection(int32_t s, int32_t n, uint8_t key) {
    if (const KindFound own = FindKindIn(d, s, n, key); own.found) return KeepWordStatus(own.index);
    const KindFound before = FindKindBefore(d, s, key);
    const int32_t e = s + n;
    if (s > 0 && kind(s - 1) != KindPartEnd) {
        if (before.found)
            KeepWordStatus(before.index);
        else
            KeepDefaultStatus(s);
    } else if (kind(e) == key) {
        KeepWordStatus(e);
    } else if (before.found) {
        KeepWordStatus(before.index);
    } else {
        KeepDefaultStatus(e);
    }
}
