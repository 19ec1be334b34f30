// The Play menu and the MIDI export. The control plays; the window locks its
// other commands while the music plays, following the control's reports, so
// that a song that ends by itself unlocks the window too.
#include <QMenu>

#include "editor/control/VOVudi.h"
#include "program/window/MainForm.h"
#include "program/window/panel_frame.h"

void MainForm::RefreshPlayMenu() {
    PausePlay->setEnabled(VOVudi1->正在播放());
    // Stopping waits until a paused song runs again, also when the menu opens anew.
    CloesMusic->setEnabled(VOVudi1->正在播放() && !VOVudi1->暂停());
    PausePlay->setText(VOVudi1->暂停() ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void MainForm::Play_Click() { RefreshPlayMenu(); }

void MainForm::PlayMusic_Click() {
    VOVudi1->播放音乐();
    RefreshPlayMenu();
}

void MainForm::PausePlay_Click() {
    VOVudi1->暂停(!VOVudi1->暂停());
    const bool paused = VOVudi1->暂停();
    PausePlay->setText(paused ? QStringLiteral("继续") : QStringLiteral("暂停"));
    CloesMusic->setEnabled(!paused);
}

void MainForm::CloesMusic_Click() {
    VOVudi1->关闭音乐();
    PausePlay->setText(QStringLiteral("暂停"));
}

void MainForm::SetPlaying_Click() { VOVudi1->设置演唱参数(); }

void MainForm::OutputMid_Click() {
    std::u16string name = VOVudi1->FristLineStr();
    int32_t filterIndex = 1;
    if (!ChooseSaveFile(u"Mid 文件(*.Mid)|*.Mid|所有文件(*.*)| *.*", u"选择导出文件", name, filterIndex))
        return;
    const std::u16string path = nFileName(name, filterIndex == 1 ? u".Mid" : u"");
    if (MayOverwrite(path)) VOVudi1->SaveMidFile(path);
}

// Locking remembers each command's state, so unlocking gives back exactly
// what was enabled before: items disabled for their own reasons stay so.
// Disabling a menu's items, and not only the menu, also silences their
// shortcuts.
void MainForm::EnableCtrl(bool b) {
    if (b) {
        for (const auto& unlock : locked_) unlock();
        locked_.clear();
        return;
    }
    if (!locked_.empty()) return;
    auto lockAction = [this](QAction* action) {
        locked_.emplace_back([action, was = action->isEnabled()] { action->setEnabled(was); });
        action->setEnabled(false);
    };
    std::function<void(QMenu*)> lockMenu = [&](QMenu* menu) {
        lockAction(menu->menuAction());
        for (QAction* action : menu->actions()) {
            if (action->menu())
                lockMenu(action->menu());
            else
                lockAction(action);
        }
    };
    for (QMenu* menu : {File, FileEdit, Setting, Common, YueQi, Help}) lockMenu(menu);
    for (QWidget* panel : {static_cast<QWidget*>(TopFaceFrame), static_cast<QWidget*>(FaceFrame[0]),
                           static_cast<QWidget*>(FaceFrame[1])}) {
        locked_.emplace_back(
            [panel, was = !panel->testAttribute(Qt::WA_ForceDisabled)] { panel->setEnabled(was); });
        panel->setEnabled(false);
    }
    lockAction(PlayMusic);
    lockAction(SetPlaying);
}
