/*
 * Builds the modal offset dialog and passes its clicks to a YcYgPosEdit, which changes the offsets
 * and draws on the picture box's canvas. The constructor lays out the controls, loads the edit and
 * then takes the caption and the buttons' enabled state from it. An offset click edits, repaints
 * and gives the focus back to OK; OK commits and Cancel only closes.
 */
#include "editor/render/offset_dialog/Form1.h"

#include <QGridLayout>
#include <QPushButton>

#include "editor/render/offset_dialog/PictureBox.h"
#include "platform/dialogs/modal.h"

namespace {

constexpr QSize PictureSize{420, 160};

struct OffsetButton {
    const char* caption;
    const char* toolTip;
    int row, column;
};

// Command1's buttons by index: the A buttons in one column, plus above minus,
// the B buttons in the next.
constexpr OffsetButton OffsetButtons[] = {
    {"A+", "相同字体的高音点。", 0, 1},
    {"A-", "相同字体的高音点。", 1, 1},
    {"B+", "相同字体的减时线、低音点。", 0, 2},
    {"B-", "相同字体的减时线、低音点。", 1, 2},
};

}  // namespace

Form1::Form1(DocumentState& doc, UndoRedo& log, EditHost& host, QWidget* parent) : QDialog(parent) {
    Picture1 = new PictureBox(PictureSize);
    // The edit draws on Picture1's canvas, so the box has to exist first; as a child widget it is
    // also destroyed after the edit_ member.
    edit_ = std::make_unique<YcYgPosEdit>(doc, log, host, Picture1->canvas());
    auto* grid = new QGridLayout(this);
    grid->addWidget(Picture1, 0, 0, 3, 1);
    for (int i = 0; i < static_cast<int>(Command1.size()); ++i) {
        const OffsetButton& b = OffsetButtons[i];
        auto* button = new QPushButton(QString::fromUtf8(b.caption));
        button->setToolTip(QString::fromUtf8(b.toolTip));
        grid->addWidget(button, b.row, b.column);
        connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[static_cast<size_t>(i)] = button;
    }
    Command2 = new QPushButton("确定");
    Command2->setToolTip("根据喜好，调整位置。");
    Command2->setDefault(true);
    Command3 = new QPushButton("取消");
    grid->addWidget(Command2, 2, 1, Qt::AlignBottom);
    grid->addWidget(Command3, 2, 2, Qt::AlignBottom);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);

    // Form_Load decides whether the caret is on a note, so the caption and the buttons can be set
    // only after it.
    edit_->Form_Load();
    setWindowTitle(QString::fromStdU16String(edit_->Caption()));
    for (QPushButton* button : Command1) button->setEnabled(edit_->OpenedOnNote());
    Picture1->update();
}

void Form1::Command1_Click(int Index) {
    edit_->Command1_Click(Index);
    Picture1->update();
    // With the focus back on OK, Enter confirms instead of repeating the offset step.
    Command2->setFocus();
}

void Form1::Command2_Click() {
    // accept hides the dialog but does not destroy it, so edit_ is still alive for the commit.
    accept();
    edit_->Command2_Click();
}

void Form1::Command3_Click() { reject(); }

void ShowFormSetYcYgPos(DocumentState& doc, UndoRedo& log, EditHost& host, QWidget* owner) {
    Form1 form(doc, log, host, owner);
    plat::execModal(form);
}
