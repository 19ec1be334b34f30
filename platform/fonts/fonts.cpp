#include "platform/fonts/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <algorithm>
#include <array>
#include <mutex>

#include "platform/numeric/numeric.h"

namespace plat {
namespace {

QString qstr(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

std::mutex& fontsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Installed spellings by lower-cased name; rebuilt after a registration.
QHash<QString, QString>& familyCache() {
    static QHash<QString, QString> cache;
    return cache;
}

// The installed copy beside the program comes first, so an installed program
// never picks up a build tree that happens to remain on the machine.
QStringList notationFontFiles() {
    QStringList files;
    if (QCoreApplication::instance())
        files << QDir(QCoreApplication::applicationDirPath()).filePath("../share/sorvela/fonts/sorvanum.ttf");
    files << QStringLiteral(SORVELA_BUILD_FONTS "/sorvanum.ttf");
    return files;
}

// Fonts that draw "宋体" well, best first; any other Chinese serif comes after them.
constexpr std::array kSongTiSubstitutes{
    u"AR PL UMing CN",    u"AR PL UMing TW",    u"AR PL UMing HK",      u"AR PL UMing TW MBE",
    u"Noto Serif CJK SC", u"Noto Serif CJK TC", u"Source Han Serif SC", u"Source Han Serif CN",
};

QString findSongTiSubstitute(const QStringList& families) {
    for (const char16_t* name : kSongTiSubstitutes) {
        const QString wanted = QString::fromUtf16(name);
        for (const QString& family : families)
            if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
    }
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& family : chinese)
        if (family.contains("Ming", Qt::CaseInsensitive) || family.contains("Song", Qt::CaseInsensitive) ||
            family.contains("Serif", Qt::CaseInsensitive))
            return family;
    return chinese.isEmpty() ? QString() : chinese.front();
}

// Fills the cache from the font database; the caller holds the mutex.
void fillCache() {
    auto& cache = familyCache();
    if (!cache.isEmpty() || !QGuiApplication::instance()) return;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) cache.insert(family.toLower(), family);
    const QString songTi = findSongTiSubstitute(families);
    if (!songTi.isEmpty()) cache.insert(qstr(kSongTiFace), songTi);
}

}  // namespace

void ensureFontsRegistered() {
    std::lock_guard lock(fontsMutex());
    static bool done = false;
    // Without a GUI application there is no font database yet: try again later.
    if (done || !QGuiApplication::instance()) return;
    done = true;
    const bool installed = QFontDatabase::families().contains(qstr(kNotationFace), Qt::CaseInsensitive);
    if (!installed) {
        for (const QString& file : notationFontFiles())
            if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0) break;
    }
    familyCache().clear();
}

std::vector<std::u16string> installedFonts() {
    ensureFontsRegistered();
    std::lock_guard lock(fontsMutex());
    fillCache();
    std::vector<std::u16string> names;
    for (auto it = familyCache().cbegin(); it != familyCache().cend(); ++it)
        names.push_back(it.key() == qstr(kSongTiFace) ? std::u16string(kSongTiFace)
                                                      : it.value().toStdU16String());
    std::sort(names.begin(), names.end());
    return names;
}

bool isFontInstalled(std::u16string_view face) {
    ensureFontsRegistered();
    std::lock_guard lock(fontsMutex());
    fillCache();
    return familyCache().contains(qstr(face).toLower());
}

QString installedFamily(std::u16string_view face) {
    ensureFontsRegistered();
    std::lock_guard lock(fontsMutex());
    fillCache();
    const QString name = qstr(face);
    return familyCache().value(name.toLower(), name);
}

int emPixels(double pixels) {
    if (!(pixels >= 1)) return 1;  // also NaN
    return pixels >= kMaxEmPixels ? kMaxEmPixels : int(roundEven(pixels));
}

QFont qtFont(std::u16string_view face, int emPixels, int weight, bool italic, bool underline,
             bool strikeOut) {
    QFont font;
    if (!face.empty()) font.setFamily(installedFamily(face));
    font.setPixelSize(std::clamp(emPixels, 1, kMaxEmPixels));
    font.setWeight(QFont::Weight(weight == 0 ? 400 : std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

}  // namespace plat
