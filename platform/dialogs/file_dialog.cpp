// File dialogs on QFileDialog, or the script's answer in tests.
#include "platform/dialogs/file_dialog.h"

#include <QFileDialog>
#include <QUrl>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/modal.h"

namespace plat {
namespace {

QString qt(const std::u16string& s) { return QString::fromStdU16String(s); }

// A pattern that matches whatever the case of the name's letters: "*.Jp" gives "*.[Jj][Pp]".
QString anyCase(const QString& pattern) {
    if (pattern == QStringLiteral("*.*")) return QStringLiteral("*");  // every file, with a dot or not
    QString result;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower(), upper = c.toUpper();
        if (lower == upper)
            result += c;
        else
            result += QStringLiteral("[%1%2]").arg(QString(upper), QString(lower));
    }
    return result;
}

QString nameFilter(const FileFilter& filter) { return qt(nameFilterText(filter)); }

}  // namespace

std::u16string nameFilterText(const FileFilter& filter) {
    QStringList patterns;
    for (const QString& pattern : qt(filter.patterns).split(u';', Qt::SkipEmptyParts))
        if (!pattern.trimmed().isEmpty()) patterns << anyCase(pattern.trimmed());
    return (qt(filter.description) + QStringLiteral(" (") + patterns.join(u' ') + u')').toStdU16String();
}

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
    // The descriptions name the patterns already, as their users wrote them.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    QStringList filters;
    for (const FileFilter& f : request.filters) filters << nameFilter(f);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    dialog.setDefaultSuffix(qt(request.defaultExt));
    if (!request.fileName.empty()) dialog.selectFile(qt(request.fileName));
    if (!request.places.empty()) {
        QList<QUrl> side = dialog.sidebarUrls();
        for (const std::u16string& place : request.places) side << QUrl::fromLocalFile(qt(place));
        dialog.setSidebarUrls(side);
    }

    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    FileDialogAnswer answer;
    answer.fileName = dialog.selectedFiles().first().toStdU16String();
    // With the details hidden the dialog may name the filter by its description only.
    const QString chosen = dialog.selectedNameFilter();
    int index = 0;
    while (index < filters.size() && filters[index] != chosen && !filters[index].startsWith(chosen.trimmed()))
        ++index;
    answer.filterIndex = index < filters.size() ? index + 1 : 1;
    return answer;
}

}  // namespace plat
