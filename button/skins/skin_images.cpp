#include "button/skins/skin_images.h"

#include <QFile>
#include <QString>

namespace {

// Sets are stored as /skins/SET/ID.png. Only letters, digits and "_" make a
// set name, so no name can reach outside the skins.
std::optional<QString> storedSetName(std::u16string_view set) {
    if (set.empty()) return std::nullopt;
    QString name;
    for (char16_t c : set) {
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
        const bool allowed = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
        if (!allowed) return std::nullopt;
        name += QChar(c);
    }
    return name;
}

}  // namespace

std::optional<QByteArray> readSkinImage(std::u16string_view set, int id) {
    const std::optional<QString> name = storedSetName(set);
    if (!name || id <= 0) return std::nullopt;
    QFile file(QStringLiteral(":/skins/%1/%2.png").arg(*name).arg(id));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}
