/*
 * Edits the two offsets of one font-table entry in EditFontTbl, a working copy kept in the
 * document state, and redraws the preview after each step. Form_Load must run first: it sets
 * openedOnNote_, without which the button handlers do nothing, and keeps OldFontTbl for the
 * comparison that decides whether OK has anything to commit.
 */
#include "editor/render/offset_dialog/YcYgPosEdit.h"

#include "editor/document/UndoRedo.h"
#include "editor/document/edit_host.h"
#include "editor/layout/layout.h"
#include "editor/layout/measure.h"

namespace {

constexpr std::u16string_view NotOnNote = u"将光标放在简谱音符前。";
constexpr plat::gdi::Colorref PictureColour = 0xFFFFFF;

}  // namespace

YcYgPosEdit::YcYgPosEdit(DocumentState& doc, UndoRedo& log, EditHost& host, plat::Canvas& picture)
    : d(doc), log_(log), host_(host), dc_(picture), preview_(doc) {
    dc_.setBkMode(plat::gdi::Transparent);
}

void YcYgPosEdit::Form_Load() {
    plat::gdi::LogFont songTi;
    songTi.lfHeight = PointsToLogHeight(d, 12);
    songTi.lfCharSet = Gb2312Charset;
    songTi.lfFaceName = u"宋体";
    dc_.selectFont(songTi);
    clearPicture();

    const int32_t at = d.m_selstart;
    openedOnNote_ = false;
    // A caret after the last word, at == WordCount, has no word to read, and the index test covers
    // the unchecked FontTbl access below.
    if (at >= 0 && at < d.FileInfo.WordCount) {
        const aWordInfo& word = d.WordInfo.at(static_cast<size_t>(at));
        const int32_t index = word.nLogFont.FontTblIndex;
        openedOnNote_ =
            word.IsJpGcCtl == KindNote && index >= 0 && index < static_cast<int32_t>(d.FontTbl.size());
    }
    if (openedOnNote_) {
        d.EditFontIndex = d.WordInfo[static_cast<size_t>(at)].nLogFont.FontTblIndex;
        d.EditFontTbl = d.FontTbl[static_cast<size_t>(d.EditFontIndex)];
        OldFontTbl = d.EditFontTbl;
        caption_ = d.EditFontTbl.FontName + u"音高减时线位置 示例--";
        DrawYcYgPreview();
    } else {
        dc_.textOut(5, 5, NotOnNote);
    }
}

void YcYgPosEdit::Command1_Click(int Index) {
    if (!openedOnNote_) return;  // the buttons are disabled
    // hYg counts upwards and hYc downwards, so B+ subtracts: hYc 3 becomes 2.
    switch (Index) {
        case HighUp:
            d.EditFontTbl.hYg += 1;
            break;
        case HighDown:
            d.EditFontTbl.hYg -= 1;
            break;
        case LowUp:
            d.EditFontTbl.hYc -= 1;
            break;
        case LowDown:
            d.EditFontTbl.hYc += 1;
            break;
        default:
            return;
    }
    // The canvas keeps its drawing, so without this the old dots and lines would stay beside the
    // new ones.
    clearPicture();
    DrawYcYgPreview();
}

void YcYgPosEdit::Command2_Click() {
    if (!openedOnNote_) return;
    // Only the net change counts: A+ followed by A- ends equal and leaves no undo step.
    if (d.EditFontTbl.hYc == OldFontTbl.hYc && d.EditFontTbl.hYg == OldFontTbl.hYg) return;
    log_.ChangFontTbl();
    const int32_t last = d.FileInfo.WordCount - 1;
    // Other words may use the same entry, so the range runs from word 0 to the last one, not just
    // the caret's.
    SetReformatRange(d, 0, last, last);
    host_.RefreshEdit(d.m_selstart, d.m_sellength, MainExtralRefresh);
}

void YcYgPosEdit::clearPicture() {
    const QSize size = dc_.canvas().size();
    dc_.fillRect({0, 0, size.width(), size.height()}, PictureColour);
}

void YcYgPosEdit::DrawYcYgPreview() {
    const aWordInfo& note = d.WordInfo.at(static_cast<size_t>(d.m_selstart));
    preview_.DrawYcYgPreview(dc_, note.nLogFont, d.EditFontTbl, d.EditFontIndex);
}
