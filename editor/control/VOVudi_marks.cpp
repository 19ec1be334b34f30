// The host's attached-mark members: one slot of one word, mark retyping, the
// solfège marks, grace-note groups, the span pairing checks, staff braces and
// digits typed as text turned into notation.
#include <algorithm>
#include <initializer_list>

#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/mark_slots.h"
#include "editor/document/selection.h"
#include "editor/layout/layout.h"
#include "platform/numeric/numeric.h"
#include "tools/records/WordRecords.h"

namespace {

// Whether the caret word carries an end mark of the family whose start, the
// type before it with the same pair number, is not found before the caret
// word's paragraph begins. End marks are tried slot by slot; an end mark
// whose start is found answers false at once, one whose scan reaches the
// document's start without an answer hands over to the next slot.
bool StartsOutsideParagraph(const DocumentState& d, std::initializer_list<int32_t> endTypes) {
    const int32_t caret = d.m_selstart;
    if (caret < 0 || caret >= d.FileInfo.WordCount) return false;
    for (const aExtralWordInfo& end : d.WordInfo[size_t(caret)].ExtralWordInfo) {
        if (std::find(endTypes.begin(), endTypes.end(), end.IndexType) == endTypes.end()) continue;
        for (int32_t j = caret; j >= 0; --j) {
            const aWordInfo& w = d.WordInfo[size_t(j)];
            if (w.IsJpGcCtl == KindPartEnd) return true;
            for (const aExtralWordInfo& e : w.ExtralWordInfo)
                if (e.IndexType == end.IndexType - 1 && e.ExtralWordVal2 == end.ExtralWordVal2) return false;
        }
    }
    return false;
}

}  // namespace

int32_t VOVudi::ExtralWordVal1(int32_t SelStart, int16_t Index) const {
    RequireExtralSlot(doc_, SelStart, Index);
    return UndoRedoObj->ExtralWordVal1(SelStart, Index);
}

void VOVudi::ExtralWordVal1(int32_t SelStart, int16_t Index, int32_t value) {
    RequireExtralSlot(doc_, SelStart, Index);
    UndoRedoObj->SetExtralWordVal1(SelStart, Index, value);
}

int32_t VOVudi::ExtralWordVal2(int32_t SelStart, int16_t Index) const {
    RequireExtralSlot(doc_, SelStart, Index);
    return UndoRedoObj->ExtralWordVal2(SelStart, Index);
}

void VOVudi::ExtralWordVal2(int32_t SelStart, int16_t Index, int32_t value) {
    RequireExtralSlot(doc_, SelStart, Index);
    UndoRedoObj->SetExtralWordVal2(SelStart, Index, value);
}

std::u16string VOVudi::ExtralWordVal3(int32_t SelStart, int16_t Index) const {
    RequireExtralSlot(doc_, SelStart, Index);
    return UndoRedoObj->ExtralWordVal3(SelStart, Index);
}

void VOVudi::ExtralWordVal3(int32_t SelStart, int16_t Index, std::u16string_view value) {
    RequireExtralSlot(doc_, SelStart, Index);
    UndoRedoObj->SetExtralWordVal3(SelStart, Index, value);
}

int16_t VOVudi::ExtralType(int32_t SelStart, int16_t Index) const {
    RequireExtralSlot(doc_, SelStart, Index);
    return plat::narrow16(doc_.WordInfo[size_t(SelStart)].ExtralWordInfo[size_t(Index)].IndexType);
}

void VOVudi::ExtralType(int32_t SelStart, int16_t Index, int16_t value) {
    RequireExtralSlot(doc_, SelStart, Index);
    doc_.WordInfo[size_t(SelStart)].ExtralWordInfo[size_t(Index)].IndexType = value;
}

void VOVudi::ChangExtralType(int32_t DelExtralType, int32_t AddExtralType, int32_t DelExtralType2,
                             int32_t AddExtralType2) {
    UndoRedoObj->ChangExtralType(DelExtralType, AddExtralType, DelExtralType2, AddExtralType2);
}

void VOVudi::ConChangInputWord(int32_t dType, int32_t iType) {
    UndoRedoObj->ConChangInputWord(dType, iType);
    Refresh(MainRefresh);
    view_.CheckAlignSources();
}

void VOVudi::JiePaiHaoWidth() { FormatInput(doc_, doc_.InputDat); }

int16_t VOVudi::WordShuPaiSpace() const {
    constexpr int16_t NotStacked = -1000;
    const int32_t caret = doc_.m_selstart;
    if (caret < 0 || caret >= doc_.FileInfo.WordCount) return NotStacked;
    const aShuPai& stack = doc_.WordInfo[size_t(caret)].ShuPai;
    return stack.Number >= 1 ? plat::toInt16(stack.Space) : NotStacked;
}

void VOVudi::DelSelZhuYing() { UndoRedoObj->DelSelZhuYing(); }

void VOVudi::SelZhuYingPosY(int16_t value) {
    zhuYingPosY_ = value;
    UndoRedoObj->FormatZhuYingWordPosY(value);
}

int16_t VOVudi::CanDelYY() const { return UndoRedoObj->CanDelYY(doc_.m_selstart, doc_.m_sellength); }

bool VOVudi::CanDelAreaInfo(int32_t IndexType) const { return UndoRedoObj->CanDelAreaInfo(IndexType); }

bool VOVudi::IsKhHuXianRight() const { return StartsOutsideParagraph(doc_, {73, 122, 147, 149, 151, 153}); }
bool VOVudi::IsKhLingYingRight() const { return StartsOutsideParagraph(doc_, {75}); }
bool VOVudi::IsKHTFZRight() const { return StartsOutsideParagraph(doc_, {90}); }
bool VOVudi::IsKfKhTFZRight() const { return StartsOutsideParagraph(doc_, {92}); }

void VOVudi::InsterHwWord(int16_t Index) {
    UndoRedoObj->InsterHwWord(0, 0, plat::narrow16(Index + 1), false);
    ShowAddedBrace();
}

void VOVudi::ShowAddedBrace() {
    Refresh(LpxRefresh);
    keyboard_->FrameFocusedBrace();
}

void VOVudi::TurnToYFWord() {
    NormaliseSelection(doc_.m_selstart, doc_.m_sellength);
    UndoRedoObj->TurnToYFWord(doc_.m_selstart, doc_.m_sellength);
    layOutAndRedraw(MainExtralRefresh);
}
