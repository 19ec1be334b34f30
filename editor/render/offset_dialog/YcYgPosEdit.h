// The offsets being edited in the offset dialog: the font-table entry of the
// note at the caret (EditFontTbl, EditFontIndex), the entry as it was, the
// preview and the commit as one undo step. It knows no widgets: the dialog
// shows the preview's picture and the caption and forwards the buttons here.
#pragma once

#include <string>

#include "editor/render/offset_dialog/YcYgPreview.h"
#include "platform/canvas/canvas.h"
#include "tools/records/DataTypes.h"

class EditHost;
class UndoRedo;

class YcYgPosEdit {
  public:
    // The offset buttons, in the order of Command1's indexes.
    enum Offset { HighUp = 0, HighDown = 1, LowUp = 2, LowDown = 3 };

    // Draws on the picture, which must outlive the edit; commits through the
    // log and redraws through the host.
    YcYgPosEdit(DocumentState& doc, UndoRedo& log, EditHost& host, plat::Canvas& picture);

    // Takes the note at the caret and its entry and draws the preview, or
    // writes the hint when the caret is not before a note.
    void Form_Load();
    // An offset button: one step of the font height / 20.4, up for a plus
    // button, down for a minus one; then the preview again.
    void Command1_Click(int Index);
    // OK: a changed entry becomes one undo step and the page is redrawn.
    void Command2_Click();

    bool OpenedOnNote() const { return openedOnNote_; }
    const std::u16string& Caption() const { return caption_; }
    const YcYgPreview& preview() const { return preview_; }

    aFontTbl OldFontTbl;

  private:
    void clearPicture();
    void DrawYcYgPreview();

    DocumentState& d;
    UndoRedo& log_;
    EditHost& host_;
    plat::gdi::Dc dc_;
    YcYgPreview preview_;
    bool openedOnNote_ = false;
    std::u16string caption_;
};
