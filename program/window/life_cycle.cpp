#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPlainTextEdit>

#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/bounded_read.h"
#include "platform/paths/paths.h"
#include "platform/window/timers.h"
#include "program/status/conversions.h"
#include "program/window/MainForm.h"
#include "tools/records/Enums.h"

namespace {

const QString kUntitledCaption = QStringLiteral("Sorvela--新文档");
const std::u16string kBackupEnding = u".Bak.JpRtf";
constexpr uintptr_t kBackupTimer = 1;
constexpr uint32_t kBackupInterval = 60000;

// The name less its last six characters (the extension) and then ending.
std::u16string replaceExtension(const std::u16string& name, const std::u16string& ending) {
    return name.substr(0, name.size() > 6 ? name.size() - 6 : 0) + ending;
}

}  // namespace

std::u16string CommandLinePath(const std::u16string& argument) {
    const std::u16string path = argument.size() >= 2 && argument.front() == u'"' && argument.back() == u'"'
                                    ? argument.substr(1, argument.size() - 2)
                                    : argument;
    // The caption and the recent files keep the path: relative, it would name
    // another file once the program runs from another folder.
    const QString normalized = plat::qtPath(path);
    if (path.empty() || !QDir::isRelativePath(normalized)) return path;
    return QDir::cleanPath(QDir::current().absoluteFilePath(normalized)).toStdU16String();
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
    WarnOfOversizedFiles();
    InitMainFace();
    ReShowForm();
    AddRecentFile(u"");
    WinProc.OpenedFromCmdLine = false;
    if (!commandLinePath.empty()) {
        WinProc.OpenedFromCmdLine = LoadCommandLineFile(commandLinePath);
    }
    // The control reports again only when the caret moves: the bar starts
    // from the record it holds now.
    plat::sendMessage(hWnd_, EM_SendMsg, 0, reinterpret_cast<plat::LParam>(&VOVudi1->document().SendMsgInfo));
}

// A name typed on the command line that finds nothing is named back, so a
// typing slip shows; the window keeps its new document.
bool MainForm::LoadCommandLineFile(const std::u16string& path) {
    if (!plat::fileExists(path) && !plat::folderExists(path) && !plat::specialFileExists(path)) {
        plat::msgBox(u"指定的文件“" + path + u"”没有找到。", plat::MbIconInformation, u"打开...");
        return false;
    }
    return LoadJpFile(path);
}

// Settings and help texts far larger than any the program writes are not
// read: the user hears so once, at start-up, and the files stay as they are.
void MainForm::WarnOfOversizedFiles() {
    const struct {
        std::u16string path;
        std::u16string_view instead;
    } files[] = {{SettingsFile(), u"已使用默认设置，"}, {HelpFile(), u"记号没有说明文字，"}};
    for (const auto& file : files)
        if (plat::fileTooLarge(file.path))
            plat::msgBox(plat::tooLargeText(file.path, file.instead), plat::MbIconExclamation);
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
            // A save that failed or was cancelled keeps the window and the changes.
            return SaveCurrent();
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
    if (OldEditProc) plat::setWindowProc(VOVudi1->hwnd(), OldEditProc);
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
