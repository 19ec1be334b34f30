// The File menu: new, open, save, save as, page pictures, print, the four
// most recent documents and the help document. The editor control does all
// file work; the window chooses names, asks before changes are lost and keeps
// the caption and the recent files in step with what was really opened or
// written.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <algorithm>

#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ini/ini.h"
#include "platform/paths/paths.h"
#include "platform/window/busy_cursor.h"
#include "program/window/MainForm.h"

namespace {

const QString kCaption = QStringLiteral("Sorvela--");
const std::u16string kDocumentFilter =
    u"JpDoc 文件(*.JpDoc)|*.JpDoc|JpRtf 文件(*.JpRtf)|*.Jprtf|所有文件(*.*)| *.*";
const std::u16string kPictureFilter =
    u"GIF 文件(*.Gif)|*.Gif|JPG 文件(*.JPG)|*.JPG|BMP 文件(*.BMP)|*.BMP|PNG 文件(*.PNG)|*.PNG|所有文件(*.*)| "
    u"*.*";
constexpr const char16_t* kDocumentEndings[] = {u".JpDoc", u".JpRtf"};
constexpr const char16_t* kPictureEndings[] = {u".Gif", u".jpg", u".BMP", u".PNG"};
constexpr int kRecentCount = 4;
constexpr char16_t kRecentSection[] = u"最近打开";
constexpr char16_t kHelpDocument[] = u"帮助文档.JpRtf";

std::u16string recentKey(int i) { return u"最近文件" + QString::number(i + 1).toStdU16String(); }

// Paths may be longer than the settings' usual value limit: read them whole.
std::u16string readRecent(const ReadWriteIni& ini, int i, const std::u16string& file) {
    return ini.ReadINIFile(kRecentSection, recentKey(i), file, 0, plat::kIniNoLimit);
}

bool endsWithNoCase(const std::u16string& text, const std::u16string& ending) {
    return QString::fromStdU16String(text).endsWith(QString::fromStdU16String(ending), Qt::CaseInsensitive);
}

template <size_t N>
bool hasEndingOf(const std::u16string& name, const char16_t* const (&endings)[N]) {
    return std::any_of(std::begin(endings), std::end(endings),
                       [&](const char16_t* ending) { return endsWithNoCase(name, ending); });
}

// The name chosen with the ending of the filter chosen (from 1); a name
// typed with another of the offered endings keeps it, and "所有文件" adds none.
template <size_t N>
std::u16string nameForFilter(const std::u16string& chosen, const char16_t* const (&endings)[N],
                             int32_t filterIndex) {
    const bool ownEnding = hasEndingOf(chosen, endings);
    const bool offered = filterIndex >= 1 && size_t(filterIndex) <= N;
    return MainForm::nFileName(chosen, !ownEnding && offered ? endings[filterIndex - 1] : u"");
}

}  // namespace

ProgramStarter DetachedStarter() {
    return [](const std::u16string& program) {
        QProcess process;
        process.setProgram(QString::fromStdU16String(program));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SORVELA_START_MINIMISED"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.startDetached();
    };
}

std::u16string MainForm::nFileName(std::u16string sFile, const std::u16string& Filter) {
    std::erase(sFile, u'\0');
    if (Filter.empty() || endsWithNoCase(sFile, Filter)) return sFile;
    return sFile + Filter;
}

void MainForm::CreatFile_Click() {
    starter_(plat::joinPath(QCoreApplication::applicationDirPath().toStdU16String(), u"sorvela"));
}

bool MainForm::SaveCurrent() {
    const std::u16string name = VOVudi1->FileName();
    if (!name.empty()) return SaveInPlace(name);
    std::u16string proposed = VOVudi1->FristLineStr();
    return SaveAsDialog(proposed);
}

bool MainForm::SaveInPlace(const std::u16string& name) {
    if (VOVudi1->ReadInPart()) {
        const std::u16string question =
            u"文档“" + name +
            u"”打开时只读入了一部分。保存到这个文件会用这一部分替换整个文件，没有读入的内容将会丢失。";
        switch (plat::msgBox(question, plat::MbYesNoCancel | plat::MbIconExclamation, u"保存...",
                             {u"另存为...", u"仍然保存", u"保留原文件"})) {
            case plat::IdYes: {
                std::u16string proposed = VOVudi1->FristLineStr();
                return SaveAsDialog(proposed);
            }
            case plat::IdNo:
                break;
            default:
                return false;
        }
    }
    return saver_(*VOVudi1, name, hWnd_);
}

bool MainForm::AskSaveCurrent() {
    switch (plat::msgBox(u"先保存当前文档吗?", plat::MbYesNoCancel | plat::MbIconQuestion)) {
        case plat::IdYes:
            return SaveCurrent();
        case plat::IdNo:
            return true;
        default:
            return false;
    }
}

void MainForm::OpenFile_Click() {
    if (VOVudi1->Modified() && !AskSaveCurrent()) return;
    OpenFileDialog();
}

bool MainForm::ChooseOpenFile(const std::u16string& filter, std::u16string& path) {
    std::u16string title, filters = filter;
    bool readOnly = false;
    int32_t filterIndex = 1, flags = 0;
    return WinProc.ComDlg->VBGetOpenFileName(path, title, true, false, readOnly, true, filters, filterIndex,
                                             u"", u"选择打开文件", u"", hWnd_, flags);
}

bool MainForm::ChooseSaveFile(const std::u16string& filter, const std::u16string& title, std::u16string& name,
                              int32_t& filterIndex) {
    std::u16string fileTitle, filters = filter;
    int32_t flags = 0;
    filterIndex = 1;
    // A song saved before is written beside itself, as printing it to a file
    // proposes; a new one starts in the song folder.
    const std::u16string document = VOVudi1->FileName();
    const std::u16string folder = document.empty()
                                      ? plat::songDir()
                                      : QFileInfo(plat::qtPath(document)).absolutePath().toStdU16String();
    // The window, or the control for page pictures, asks its own question
    // about the file's final name: the dialog asking too would ask twice.
    return WinProc.ComDlg->VBGetSaveFileName(name, fileTitle, false, filters, filterIndex, folder, title, u"",
                                             hWnd_, flags);
}

bool MainForm::MayOverwrite(const std::u16string& path) {
    return !WinProc.IniFile->FileExists(path) ||
           plat::msgBox(u"文件“" + path + u"”已经存在，覆盖保存？",
                        plat::MbOkCancel | plat::MbIconInformation) == plat::IdOk;
}

void MainForm::OpenFileDialog() {
    std::u16string path;
    if (!ChooseOpenFile(kDocumentFilter, path) || path == VOVudi1->FileName()) return;
    LoadJpFile(path);
}

bool MainForm::LoadJpFile(const std::u16string& path) {
    {
        plat::BusyCursor hourglass;
        VOVudi1->FileName(path);
    }
    // The control keeps its document and says why when it cannot open the file.
    if (VOVudi1->FileName() != path) return false;
    setWindowTitle(kCaption + QString::fromStdU16String(path));
    VOVudi1->Modified(false);
    AddRecentFile(path);
    DocumentNameChanged(path);
    VOVudi1->SetFocus();
    return true;
}

void MainForm::SaveFile_Click() {
    const std::u16string name = VOVudi1->FileName();
    if (name.empty()) {
        SaveAS_Click();
        return;
    }
    SaveInPlace(name);
    VOVudi1->SetFocus();
}

void MainForm::SaveAS_Click() {
    std::u16string name = VOVudi1->FristLineStr();
    if (SaveAsDialog(name)) VOVudi1->SetFocus();
}

bool MainForm::SaveAsDialog(std::u16string& name) {
    std::u16string chosen = name;
    int32_t filterIndex = 1;
    if (!ChooseSaveFile(kDocumentFilter, u"选择保存文件", chosen, filterIndex)) return false;
    std::u16string path = nameForFilter(chosen, kDocumentEndings, filterIndex);
    // The control writes only its two formats: any other name is saved as rich text.
    if (!hasEndingOf(path, kDocumentEndings)) path += kDocumentEndings[1];
    if (!MayOverwrite(path)) return false;
    if (!saver_(*VOVudi1, path, hWnd_)) return false;
    name = path;
    setWindowTitle(kCaption + QString::fromStdU16String(path));
    AddRecentFile(path);
    DocumentNameChanged(path);
    return true;
}

void MainForm::SaveASPic_Click() {
    const std::u16string path = SavePicDialog();
    if (path.empty()) return;
    VOVudi1->SavePic(path);
    VOVudi1->SetFocus();
}

std::u16string MainForm::SavePicDialog() {
    const std::u16string document = VOVudi1->FileName();
    std::u16string name;
    if (document.empty()) {
        name = VOVudi1->FristLineStr();
    } else {
        name = WinProc.ComDlg->VBGetFileTitle(document);
        name.resize(name.size() > 6 ? name.size() - 6 : 0);
    }
    int32_t filterIndex = 1;
    if (!ChooseSaveFile(kPictureFilter, u"选择保存文件", name, filterIndex)) return u"";
    return nameForFilter(name, kPictureEndings, filterIndex);
}

// A job the user stopped says so where its progress was shown.
void MainForm::PrintFile_Click() {
    if (VOVudi1->PrintDoc() == PrintEnd::Cancelled) ShowProgress(QStringLiteral("打印已取消"));
}

void MainForm::HelpDoc_Click() {
    const std::u16string path = plat::userFileToRead(kHelpDocument);
    {
        plat::BusyCursor hourglass;
        if (VOVudi1->Modified() && !AskSaveCurrent()) return;
        VOVudi1->FileName(path);
    }
    if (VOVudi1->FileName() != path) return;
    setWindowTitle(QStringLiteral("Sorvela--帮助文档"));
    AddRecentFile(path);
    DocumentNameChanged(path);
}

void MainForm::最近打开文件_Click(int Index) {
    const std::u16string path = RecentFiles[size_t(Index)]->data().toString().trimmed().toStdU16String();
    if (!WinProc.IniFile->FileExists(path)) {
        plat::msgBox(u"文件未找到...", plat::MbIconInformation);
        return;
    }
    if (VOVudi1->Modified() && !AskSaveCurrent()) return;
    LoadJpFile(path);
}

void MainForm::AddRecentFile(const std::u16string& path) {
    const std::u16string file = SettingsFile();
    std::array<std::u16string, kRecentCount + 1> entries;
    for (int i = 0; i < kRecentCount; ++i) entries[i] = readRecent(*WinProc.IniFile, i, file);
    RecentFiles[kRecentCount]->setVisible(!path.empty() || !entries[0].empty());
    if (!path.empty()) {
        std::move_backward(entries.begin(), entries.end() - 1, entries.end());
        entries[0] = path;
        for (int i = 1; i <= kRecentCount; ++i)
            if (entries[i] == path) entries[i].clear();
        int key = 0;
        for (const std::u16string& entry : entries)
            if (!entry.empty() && key < kRecentCount)
                WinProc.IniFile->WriteINIFile(kRecentSection, recentKey(key++), entry, file);
        for (; key < kRecentCount; ++key)
            WinProc.IniFile->WriteINIFile(kRecentSection, recentKey(key), u"", file);
    }
    for (int i = 0; i < kRecentCount; ++i) {
        const std::u16string entry = readRecent(*WinProc.IniFile, i, file);
        // The caption shows an "&" in a path as itself; the item keeps the path as it is.
        RecentFiles[i]->setText(QString::fromStdU16String(entry).replace(u'&', QStringLiteral("&&")));
        RecentFiles[i]->setData(QString::fromStdU16String(entry));
        RecentFiles[i]->setVisible(!entry.empty());
    }
}
