/*
 * Supplies the drum editor's sound names and template patterns from disk. Neither loader fails
 * outright: missing names are filled in with note numbers, and templates that cannot be read come
 * back as an empty list. The path to save to and the path to read from are asked for separately,
 * since they can differ.
 */
#include "editor/music/drums/DrumTemplates.h"

#include <QFile>
#include <QString>
#include <cstring>

#include "editor/music/drums/DrumEdit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/bounded_read.h"
#include "platform/paths/paths.h"

std::u16string DrumSoundListPath() { return plat::joinPath(plat::dataDir(), u"genmidi1.txt"); }

// The result has at least DrumSoundCount entries, and further lines are not read. A file of 70
// lines gets "83" to "87" for indexes 70 to 74.
std::vector<std::u16string> LoadDrumSoundNames(const std::u16string& path) {
    std::vector<std::u16string> names;
    QFile file(QString::fromStdU16String(path));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (names.size() < DrumSoundCount && !file.atEnd())
            names.push_back(QString::fromUtf8(file.readLine()).remove(u'\n').remove(u'\r').toStdU16String());
        if (names.size() < DrumSoundCount)
            plat::msgBox(u"打击乐列表文件 " + path + u" 不足 75 行，缺少的音色以音符编号列出。",
                         plat::MbIconInformation);
    } else {
        plat::msgBox(u"找不到打击乐列表文件：" + path, plat::MbIconInformation);
    }
    // A sound without a name still has to be choosable.
    for (int i = static_cast<int>(names.size()); i < DrumSoundCount; ++i)
        names.push_back(QString::number(i + 13).toStdU16String());
    return names;
}

namespace {

constexpr char16_t kTemplateFile[] = u"DrumMod.dat";

}  // namespace

std::u16string DrumTemplatePath() { return plat::userFile(kTemplateFile); }

std::u16string DrumTemplateSource() { return plat::userFileToRead(kTemplateFile); }

std::vector<XjDrumData> LoadModFile(const std::u16string& path) {
    if (plat::fileTooLarge(path)) {
        plat::msgBox(plat::tooLargeText(path, u"模板列表为空，"), plat::MbIconExclamation);
        return {};
    }
    const std::optional<std::string> bytes = plat::readBoundedFile(path);
    if (!bytes) return {};
    // The division drops a fragment: 250 bytes make 2 records of 103. The bytes are copied as they
    // are, so the layout of XjDrumData is the file format.
    std::vector<XjDrumData> records(bytes->size() / sizeof(XjDrumData));
    if (!records.empty()) std::memcpy(records.data(), bytes->data(), records.size() * sizeof(XjDrumData));
    return records;
}
