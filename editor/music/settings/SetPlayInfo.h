// The playback settings window "参数设置...": it shows the fields of a
// PlayInfoEdit and forwards the user's actions to it. Its modal run ends with
// OK, Cancel (or the close box) or, by 编辑>>, with EditDrums: the window
// then keeps its state, and running it again shows it as the user left it.
#pragma once

#include <QDialog>
#include <functional>

#include "editor/music/settings/PlayInfoEdit.h"

class BarDisplay;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

class SetPlayInfo : public QDialog {
  public:
    enum Outcome { Cancelled = QDialog::Rejected, Committed = QDialog::Accepted, EditDrums = 2 };

    SetPlayInfo(PlayInfoEdit& edit, QWidget* parent = nullptr);

    // The controls, for the tests that drive the window.
    QTabBar* TabStrip1;
    QComboBox *TotalTrackCombo, *MainTrackCob, *Combo节拍, *ComboSound, *Com音调;
    QLineEdit *Text4, *DrumVolumeTxt, *DrumCountTxt, *PlayOrderText, *Text音量, *Text声像, *Text2;
    QLineEdit *Text1, *Text3, *Text5;
    QCheckBox *Check3, *Check1;
    QPushButton *CmdDrumEdit, *SaveFile, *CancelSave;
    BarDisplay* ShowXjxWin1;
    QLabel* StatusBar1;

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* makeBaseFrame();
    QWidget* makeTrackFrame();
    QWidget* makeMidFrame();
    // Model to widgets, and the fields the user typed back into the model.
    void showModel();
    void readFields();
    // Reads the fields, runs the handler, shows the outcome.
    void forward(const std::function<void()>& handler);
    // The tempo check as the user leaves its box; false when refused, the
    // box then has the focus back with its text selected.
    bool leaveTempo();

    PlayInfoEdit& edit_;
    QStackedWidget* frames_;
    QLabel *DrumVolumeLab, *DrumCountLab;
    bool showing_ = false;
    // The key last pressed in the play order, until it is released.
    int orderKey_ = 0;
};
