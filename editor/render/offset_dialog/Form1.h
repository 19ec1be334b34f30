// The offset dialog: the preview of the note's octave dots and duration lines
// (Picture1), the offset buttons A+, A-, B+ and B- (Command1), OK (Command2)
// and Cancel (Command3). It shows a YcYgPosEdit and forwards the buttons to it.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "editor/render/offset_dialog/YcYgPosEdit.h"

class EditHost;
class PictureBox;
class QPushButton;
class UndoRedo;

class Form1 : public QDialog {
  public:
    Form1(DocumentState& doc, UndoRedo& log, EditHost& host, QWidget* parent = nullptr);

    // The controls, for the tests that drive the dialog.
    PictureBox* Picture1;
    std::array<QPushButton*, 4> Command1;
    QPushButton *Command2, *Command3;

    YcYgPosEdit& edit() { return *edit_; }

  private:
    void Command1_Click(int Index);
    void Command2_Click();
    void Command3_Click();

    std::unique_ptr<YcYgPosEdit> edit_;
};

// The dialog on the note at the caret, modal; OK commits a change of the
// offsets as one undo step and redraws the page.
void ShowFormSetYcYgPos(DocumentState& doc, UndoRedo& log, EditHost& host, QWidget* owner);
