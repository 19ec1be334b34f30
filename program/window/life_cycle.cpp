#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>

#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialogs.h"
#include "platform/paths/paths.h"
#include "platform/window/timers.h"
#include "program/status/conversions.h"
#include "program/window/MainForm.h"
#include "tools/records/Enums.h"

namespace {

const QString kCaption = QStringLiteral("Sorvela--");
const QString kUntitledCaption = QStringLiteral("Sorvela--新文档");
const std::u16string kBackupEnding = u".Bak.JpRtf";
const std::u16string kDocumentFilter =
    u"JpDoc 文件(*.JpDoc)|*.JpDoc|JpRtf 文件(*.JpRtf)|*.Jprtf|所有文件(*.*)| *.*";
constexpr uintptr_t kBackupTimer = 1;
constexpr uint32_t kBackupInterval = 60000;
constexpr int kRecentCount = 4;

// The name less its last six characters (the extension) and then ending.
std::u16string replaceExtension(const std::u16string& name, const std::u16string& ending) {
    return name.substr(0, name.size() > 6 ? name.size() - 6 : 0) + ending;
}

std::u16string recentKey(int i) { return u"最近文件" + QString::number(i + 1).toStdU16String(); }

}  // namespace

std::u16string CommandLinePath(const std::u16string& argument) {
    if (argument.size() >= 2 && argument.front() == u'"' && argument.back() == u'"')
        return argument.substr(1, argument.size() - 2);
    return argument;
}

void MainForm::Form_Load(const std::u16string& commandLinePath) {
    setWindowTitle(kUntitledCaption);
    WinProc.IniFile = std::make_unique<ReadWriteIni>();
    WinProc.ComDlg = std::make_unique<mCommonDialog>();
    InitExtralWordNames(WinProc.ExtralWordNames);
    WinProc.OldMainProc = plat::setWindowProc(
        hWnd_,
        [this](plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) { return MainWndProc(h, m, w, l); });
    richBoxWnd_ = plat::createWindow(RichTextBox1);
    WinProc.OldRichBoxProc =
        plat::setWindowProc(richBoxWnd_, [this](plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
            return RichBoxWndProc(h, m, w, l);
        });
    InitMainFace();
    WinProc.ScreenDpi = GetDpi(hWnd_);
    ReShowForm();
    AddRecentFile(u"");
    WinProc.OpenedFromCmdLine = false;
    if (!commandLinePath.empty()) {
        WinProc.OpenedFromCmdLine = true;
        if (!LoadJpFile(commandLinePath)) WinProc.OpenedFromCmdLine = false;
    }
    // The control reports again only when the caret moves: the bar starts
    // from the record it holds now.
    plat::sendMessage(hWnd_, EM_SendMsg, 0, reinterpret_cast<plat::LParam>(&VOVudi1->document().SendMsgInfo));
}

bool MainForm::LoadJpFile(const std::u16string& path) {
    VOVudi1->FileName(path);
    // The control keeps its document and says why when it cannot open the file.
    if (VOVudi1->FileName() != path) return false;
    setWindowTitle(kCaption + QString::fromStdU16String(path));
    VOVudi1->Modified(false);
    AddRecentFile(path);
    DocumentNameChanged(path);
    VOVudi1->SetFocus();
    return true;
}

void MainForm::AddRecentFile(const std::u16string& path) {
    const std::u16string file = SettingsFile();
    std::array<std::u16string, kRecentCount + 1> entries;
    for (int i = 0; i < kRecentCount; ++i)
        entries[i] = WinProc.IniFile->ReadINIFile(u"最近打开", recentKey(i), file);
    RecentFiles[kRecentCount]->setVisible(!path.empty() || !entries[0].empty());
    if (!path.empty()) {
        std::move_backward(entries.begin(), entries.end() - 1, entries.end());
        entries[0] = path;
        for (int i = 1; i <= kRecentCount; ++i)
            if (entries[i] == path) entries[i].clear();
        int key = 0;
        for (const std::u16string& entry : entries)
            if (!entry.empty() && key < kRecentCount)
                WinProc.IniFile->WriteINIFile(u"最近打开", recentKey(key++), entry, file);
        for (; key < kRecentCount; ++key)
            WinProc.IniFile->WriteINIFile(u"最近打开", recentKey(key), u"", file);
    }
    for (int i = 0; i < kRecentCount; ++i) {
        const std::u16string entry = WinProc.IniFile->ReadINIFile(u"最近打开", recentKey(i), file);
        RecentFiles[i]->setText(QString::fromStdU16String(entry));
        RecentFiles[i]->setVisible(!entry.empty());
    }
}

bool MainForm::SaveAsDialog(std::u16string& name) {
    std::u16string chosen = name, title, filter = kDocumentFilter;
    int32_t filterIndex = 1, flags = 0;
    if (!WinProc.ComDlg->VBGetSaveFileName(chosen, title, true, filter, filterIndex, plat::userFile(u"歌曲"),
                                           u"选择保存文件", u"", hWnd_, flags))
        return false;
    const std::u16string ending = filterIndex == 1 ? u".JpDoc" : filterIndex == 2 ? u".JpRtf" : u"";
    std::u16string path = chosen;
    std::erase(path, u'\0');
    if (!ending.empty() &&
        !QString::fromStdU16String(path).endsWith(QString::fromStdU16String(ending), Qt::CaseInsensitive))
        path += ending;
    if (WinProc.IniFile->FileExists(path) &&
        plat::msgBox(u"文件“" + path + u"”已经存在，覆盖保存？",
                     plat::MbOkCancel | plat::MbIconInformation) != plat::IdOk)
        return false;
    saver_(*VOVudi1, path, hWnd_);
    if (VOVudi1->Modified()) return false;  // the control reported why
    name = path;
    setWindowTitle(kCaption + QString::fromStdU16String(path));
    AddRecentFile(path);
    DocumentNameChanged(path);
    return true;
}

bool MainForm::Form_QueryUnload() {
    if (!VOVudi1->Modified()) return true;
    const std::u16string name = VOVudi1->FileName();
    const std::u16string shown =
        name.empty() ? u"文档 1.JpRtf"
                     : WinProc.IniFile->GetFileNameNoExt(name) + WinProc.IniFile->GetFileExtName(name);
    const std::u16string verb = name.empty() ? u"是否将更改保存为 " : u"是否将更改保存到 ";
    switch (plat::msgBox(verb + shown + u"？", plat::MbYesNoCancel | plat::MbIconQuestion)) {
        case plat::IdYes:
            if (name.empty()) {
                std::u16string proposed;
                return SaveAsDialog(proposed);
            }
            saver_(*VOVudi1, name, hWnd_);
            // A save that failed keeps the window and the changes.
            return !VOVudi1->Modified();
        case plat::IdNo:
            return true;
        default:
            return false;
    }
}

void MainForm::closeEvent(QCloseEvent* event) {
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void MainForm::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    SetBackupRunning(false);
    TT.ShowBalloon(nullptr, {}, {});
    WinProc.ComDlg.reset();
    WinProc.IniFile.reset();
    if (WinProc.OldRichBoxProc) plat::setWindowProc(richBoxWnd_, WinProc.OldRichBoxProc);
    if (WinProc.OldMainProc) plat::setWindowProc(hWnd_, WinProc.OldMainProc);
}

void MainForm::ExitPro_Click() {
    if (close()) QApplication::quit();
}

void MainForm::AboutMe_Click() { plat::msgBox(u"Sorvela 5.1 ", plat::MbIconInformation, u"Sorvela"); }

void MainForm::SetBackupRunning(bool running) {
    if (running == backupRunning_) return;
    backupRunning_ = running;
    if (running)
        plat::setTimer(hWnd_, kBackupTimer, kBackupInterval,
                       [this](plat::Hwnd, uintptr_t) { AutoSaveTimer_Timer(); });
    else
        plat::killTimer(hWnd_, kBackupTimer);
}

// A backup name that no file has yet, made from the document's name.
void MainForm::StartBackupFor(const std::u16string& fileName) {
    BackupName = replaceExtension(fileName, kBackupEnding);
    while (WinProc.IniFile->FileExists(BackupName)) BackupName = replaceExtension(BackupName, kBackupEnding);
    SetBackupRunning(true);
}

void MainForm::AutoSave_Click() {
    const bool checked = AutoSave->isChecked();
    if (!checked) {
        SetBackupRunning(false);
        return;
    }
    const std::u16string name = VOVudi1->FileName();
    if (name.empty()) {
        plat::msgBox(u"需要先将文档保存！", plat::MbIconInformation);
        AutoSave->setChecked(false);
        return;
    }
    StartBackupFor(name);
    plat::msgBox(u"附本文档为：" + BackupName, plat::MbIconInformation);
}

// A running backup follows the open document, so one document's backup never
// overwrites another's.
void MainForm::DocumentNameChanged(const std::u16string& name) {
    if (!backupRunning_) return;
    if (name.empty()) {
        SetBackupRunning(false);
        AutoSave->setChecked(false);
        return;
    }
    StartBackupFor(name);
}

void MainForm::AutoSaveTimer_Timer() { saver_(*VOVudi1, BackupName, 0); }
