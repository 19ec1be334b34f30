// The drum-pattern editor window "鼓点编辑...": the two pattern lists on their
// tabs with their menus, the pattern editor with its step grid, and the
// status line. It shows the fields of a DrumEdit and forwards the user's
// actions to it; closing asks the model whether it may.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "editor/music/drums/DrumEdit.h"

class DrumStepRow;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QSlider;
class QStackedWidget;
class QTabBar;
class QToolButton;

class 鼓点编辑界面 : public QDialog {
  public:
    鼓点编辑界面(DrumEdit& edit, QWidget* parent = nullptr);
    ~鼓点编辑界面() override;

    // The controls, for the tests and the pictures that drive the window.
    QMenuBar* menuBar;
    QMenu *mun1, *mun2;
    QAction *MunEditXjDrum, *MunCopyXjDrum, *munPasteXjDrum, *munDelDataDrum, *munPasteXjDrumAll,
        *munAuditionXjDrum, *munPlayAllXjDrum, *StopPlay;
    QAction *MunEditModDrum, *MunCopyModDrum, *MunPasteModDrum, *munDelModDrum, *munAuditionModDrum,
        *SaveToFile;
    QTabBar* TabStrip1;
    std::array<QListWidget*, 2> DrumList;
    QGroupBox* Frame2;
    QLineEdit *Text1, *Text2, *Text_Speed;
    QScrollBar* VScroll1;
    QComboBox* ComboTime;
    QLabel* Label7;
    std::array<QCheckBox*, DrumRows> CheckChannel;
    std::array<QComboBox*, DrumRows> ComboDrum;
    std::array<QLineEdit*, DrumRows> TextVolume;
    std::array<QScrollBar*, DrumRows> VScrollvolume;
    std::array<QSlider*, DrumRows> Slider_Drum;
    std::array<DrumStepRow*, DrumRows> Grid;
    QCheckBox* CheckHaveDrum;
    QToolButton* Image1;
    QPushButton *CmdSave, *CmdAudition, *clsDrum;
    QLabel* StatusBar1;

    // Model to widgets.
    void showModel();
    // The right click on a list: paste mode from the pointer, then the menu
    // of the list shown at the pointer (menuAt: where it pops up).
    void rightClick(int list, int y, QPoint menuAt);
    // Escape and the close box: the window closes when the model lets it.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* makeListFrame();
    QGroupBox* makeEditFrame();
    void makeMenus();
    // Runs the handler, then shows the outcome.
    void forward(const std::function<void()>& handler);
    void applyMenu(int list);

    DrumEdit& edit_;
    QStackedWidget* frames_;
    bool showing_ = false;
    bool popping_ = false;  // mun1 shown by a right click, not from the menu bar
};
