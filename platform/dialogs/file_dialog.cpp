// File dialogs on QFileDialog, or the script's answer in tests.
#include "platform/dialogs/file_dialog.h"

#include <QFileDialog>

#include "platform/dialogs/dialog_script.h"

namespace plat {
namespace {

QString qt(const std::u16string& s) { return QString::fromStdU16String(s); }

// "Songs (*.JpRtf *.JpDoc)": the form from which the dialog takes the patterns.
QString nameFilter(const FileFilter& filter) {
    QString patterns = qt(filter.patterns);
    patterns.replace(u';', u' ');
    return qt(filter.description) + QStringLiteral(" (") + patterns.simplified() + u')';
}

}  // namespace

std::optional<FileDialogAnswer> fileDialog(const FileDialogRequest& request) {
    DialogKind kind = request.save ? DialogKind::SaveFile : DialogKind::OpenFile;
    if (auto answer = scriptedAnswer<std::optional<FileDialogAnswer>>(
            {kind, request.fileName, 0, request.title, request}))
        return *answer;

    QFileDialog dialog(widgetOf(request.owner), qt(request.title), qt(request.folder));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else
        dialog.setFileMode(request.multiSelect
                               ? QFileDialog::ExistingFiles
                               : (request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    QStringList filters;
    for (const FileFilter& f : request.filters) filters << nameFilter(f);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    dialog.setDefaultSuffix(qt(request.defaultExt));
    if (!request.fileName.empty()) dialog.selectFile(qt(request.fileName));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    FileDialogAnswer answer;
    answer.fileName = dialog.selectedFiles().first().toStdU16String();
    answer.filterIndex = std::max<int>(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return answer;
}

}  // namespace plat
