// The top panel's note-value, octave and alignment buttons with their menu
// twins, the input-mode options, the alignment target lines, the conversion
// of typed digits into notes and the octave-dot offset dialog.
#include <QMenu>
#include <QRadioButton>

#include "button/control/Button.h"
#include "editor/control/VOVudi.h"
#include "platform/window/window.h"
#include "program/window/MainForm.h"
#include "program/window/event_hook.h"
#include "tools/records/Enums.h"

namespace {

// The octave buttons run from the lowest position to the highest.
constexpr std::array<int32_t, 7> kButtonOctaves{超低音, 倍低音, 低音, 中音, 高音, 倍高音, 超高音};
// The octave menu lists the middle and the high positions, then the low ones;
// -1 marks its separators.
constexpr std::array<int32_t, 9> kMenuOctaves{中音, -1, 高音, 倍高音, 超高音, -1, 低音, 倍低音, 超低音};

}  // namespace

void MainForm::CmdFormatYc_Click(int Index) {
    if (VOVudi1->CanSetWordYc())
        VOVudi1->WordYC(Index);
    else
        plat::beep();
    VOVudi1->SetFocus();
}

// Unlike the button, a refused menu item is silent, and an accepted one lays
// everything out again.
void MainForm::FYC_Click(int Index) {
    if (!VOVudi1->CanSetWordYc()) return;
    VOVudi1->WordYC(Index);
    VOVudi1->RefreshAll();
}

void MainForm::CmdFormatYg_Click(int Index) {
    if (VOVudi1->CanSetWordYg())
        VOVudi1->WordYg(kButtonOctaves.at(size_t(Index)));
    else
        plat::beep();
    VOVudi1->SetFocus();
}

void MainForm::YG_Click(int Index) {
    const int32_t octave = kMenuOctaves.at(size_t(Index));
    if (octave < 0) return;
    if (VOVudi1->CanSetWordYg())
        VOVudi1->WordYg(octave);
    else
        plat::beep();
}

void MainForm::CmdFoamatDq_Click(int Index) {
    VOVudi1->Alignment(::Alignment(Index));
    ShowAlignment(Index);
    VOVudi1->SetFocus();
}

void MainForm::OptJpGc_MouseDown(int Index) {
    InputState_Click(Index);
    VOVudi1->SetFocus();
}

void MainForm::Mydq_Click(int Index) { VOVudi1->CPdqLine(Index == 0 ? VOVudi1->CurLine() : -1); }

void MainForm::MyXjdq_Click(int Index) { VOVudi1->XjdqLine(Index == 0 ? VOVudi1->CurLine() : -1); }

void MainForm::TurnToYF_Click() { VOVudi1->TurnToYFWord(); }

void MainForm::YGYCPos_Click() { SendToEditor(EM_ShowFormSetYcYgPos); }

void MainForm::BuildFormatControls() {
    FileEdit->addSeparator();
    TurnToYF = FileEdit->addAction(QStringLiteral("数字转音符"));
    connect(TurnToYF, &QAction::triggered, this, [this] { TurnToYF_Click(); });

    Setting->addSeparator();
    LINE888 = Setting->addMenu(QStringLiteral("词谱对齐设定"));
    LINE999 = Setting->addMenu(QStringLiteral("小节对齐设定"));
    struct TargetMenu {
        QMenu* menu;
        std::array<QAction*, 2>& items;
        void (MainForm::*click)(int);
    };
    const TargetMenu targets[] = {{LINE888, Mydq, &MainForm::Mydq_Click},
                                  {LINE999, MyXjdq, &MainForm::MyXjdq_Click}};
    for (const TargetMenu& target : targets) {
        target.items[0] = target.menu->addAction(QStringLiteral("目标行：无"));
        target.items[1] = target.menu->addAction(QStringLiteral("取消目标行"));
        for (int i = 0; i < 2; ++i)
            connect(target.items[size_t(i)], &QAction::triggered, this,
                    [this, click = target.click, i] { (this->*click)(i); });
    }
    YGYCPos = Setting->addAction(QStringLiteral("音高减时线位置..."));
    connect(YGYCPos, &QAction::triggered, this, [this] { YGYCPos_Click(); });

    for (int i = 0; i < int(CmdFormatYc.size()); ++i)
        CmdFormatYc[size_t(i)]->events.Click = [this, i] { CmdFormatYc_Click(i); };
    for (int i = 0; i < int(CmdFormatYg.size()); ++i)
        CmdFormatYg[size_t(i)]->events.Click = [this, i] { CmdFormatYg_Click(i); };
    for (int i = 0; i < int(CmdFoamatDq.size()); ++i)
        CmdFoamatDq[size_t(i)]->events.Click = [this, i] { CmdFoamatDq_Click(i); };
    // Any mouse button switches the mode, the right one included.
    for (int i = 0; i < int(OptJpGc.size()); ++i)
        OnEvent(OptJpGc[size_t(i)], QEvent::MouseButtonPress, [this, i](QEvent*) { OptJpGc_MouseDown(i); });

    BuildFontPanel();
}
