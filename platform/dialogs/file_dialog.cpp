// File dialogs on QFileDialog, or the script's answer in tests.
#include "platform/dialogs/file_dialog.h"

#include <QFileDialog>
#include <QHash>
#include <QListView>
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

// The role under which the dialog's side bar keeps each entry's folder.
constexpr int kPlaceUrlRole = Qt::UserRole + 1;

// Shows the labels given on the side bar's entries, and again whenever the
// dialog names an entry after its folder anew (each time it looks it up).
void labelPlaces(QListView& bar, const QHash<QUrl, QString>& labels) {
    QAbstractItemModel* model = bar.model();
    auto label = [model, labels] {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex entry = model->index(row, 0);
            const auto given = labels.constFind(entry.data(kPlaceUrlRole).toUrl());
            if (given != labels.cend() && entry.data().toString() != *given) model->setData(entry, *given);
        }
    };
    label();
    QObject::connect(model, &QAbstractItemModel::dataChanged, &bar, label);
}

void addPlaces(QFileDialog& dialog, const std::vector<Place>& places) {
    QList<QUrl> side = dialog.sidebarUrls();
    QHash<QUrl, QString> labels;
    for (const Place& place : places) {
        const QUrl url = QUrl::fromLocalFile(qt(place.folder));
        if (!side.contains(url)) side << url;
        if (!place.label.empty()) labels.insert(url, qt(place.label));
    }
    dialog.setSidebarUrls(side);
    if (auto* bar = dialog.findChild<QListView*>(QStringLiteral("sidebar")); bar && !labels.isEmpty())
        labelPlaces(*bar, labels);
}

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
    if (!request.places.empty()) addPlaces(dialog, request.places);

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
