/*
 * Finds PNG pictures in the Qt resources by set name and id, and keeps the decoded ones in a
 * static map. Both entry points normalise the set name the same way, so spellings that differ only
 * in case share one resource path and one cache entry. One lock covers lookup, decoding and
 * insertion, so threads asking together wait instead of decoding twice.
 */
#include "button/skins/skin_images.h"

#include <QFile>
#include <QString>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Sets are stored as /skins/SET/ID.png. Only letters, digits and "_" make a
// set name, so no name can reach outside the skins.
std::optional<QString> storedSetName(std::u16string_view set) {
    if (set.empty()) return std::nullopt;
    QString name;
    for (char16_t c : set) {
        // Only ASCII letters are raised: "dq_but" becomes "DQ_BUT".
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

plat::gdiplus::Image skinPicture(std::u16string_view set, int id) {
    static std::mutex guard;
    static std::map<std::pair<std::u16string, int>, plat::gdiplus::Image> decoded;
    const std::optional<QString> name = storedSetName(set);
    if (!name) return {};
    const std::lock_guard lock(guard);
    const auto key = std::pair(name->toStdU16String(), id);
    if (const auto found = decoded.find(key); found != decoded.end()) return found->second;
    // Stays empty when no bytes are found, and is cached even then, so an absent picture is not
    // looked for again.
    plat::gdiplus::Image picture;
    if (const std::optional<QByteArray> bytes = readSkinImage(set, id))
        picture = plat::gdiplus::Image::fromBytes(
            std::span(reinterpret_cast<const uint8_t*>(bytes->constData()), size_t(bytes->size())));
    return decoded.emplace(key, std::move(picture)).first->second;
}
