#include "platform/fonts/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <algorithm>
#include <mutex>

#include "platform/fonts/face_substitutes.h"
#include "platform/numeric/numeric.h"

namespace plat {
namespace {

QString qstr(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

std::mutex& fontsMutex() {
    static std::mutex mutex;
    return mutex;
}

// What the font database answers, by lower-cased name; rebuilt after a registration.
struct FamilyCache {
    QHash<QString, QString> families;  // installed families and substituted faces: the family drawn
    QHash<QString, QString> served;    // substituted faces as documents spell them
    QHash<QString, QString> nearest;   // faces of no installed family (and script): the family drawn
    void clear() {
        families.clear();
        served.clear();
        nearest.clear();
    }
};

FamilyCache& familyCache() {
    static FamilyCache cache;
    return cache;
}

// The notation font file this process registered, if it did.
QString& registeredNotationFile() {
    static QString file;
    return file;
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

// The first of the families that is installed, in its installed spelling.
QString firstInstalled(FamilyList wanted, const QHash<QString, QString>& installed) {
    for (std::u16string_view name : wanted) {
        const auto found = installed.constFind(qstr(name).toLower());
        if (found != installed.cend()) return *found;
    }
    return {};
}

// Fills the cache from the font database; the caller holds the mutex.
void fillCache() {
    auto& cache = familyCache();
    if (!cache.families.isEmpty() || !QGuiApplication::instance()) return;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) cache.families.insert(family.toLower(), family);
    const QHash<QString, QString> installed = cache.families;
    for (const FaceSubstitute& substitute : faceSubstitutes()) {
        const QString face = qstr(substitute.face);
        if (installed.contains(face.toLower())) continue;  // the face itself is installed
        const QString family = firstInstalled(substitute.families, installed);
        if (family.isEmpty()) continue;
        cache.families.insert(face.toLower(), family);
        cache.served.insert(face.toLower(), face);
    }
}

// The installed family nearest to a face that has none of its own; the caller
// holds the mutex and has filled the cache.
QString nearestInstalled(std::u16string_view face, int charset) {
    const QString found = firstInstalled(nearestFamilies(face, charset), familyCache().families);
    if (!found.isEmpty()) return found;
    if (isCjkFace(face, charset)) {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (!chinese.isEmpty()) return chinese.front();
    }
    // What the system's font matching picks for the name.
    return QFontInfo(QFont(qstr(face))).family();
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
        for (const QString& file : notationFontFiles()) {
            if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0) {
                registeredNotationFile() = file;
                break;
            }
        }
    }
    familyCache().clear();
}

QString notationFontFile() {
    ensureFontsRegistered();
    std::lock_guard lock(fontsMutex());
    return registeredNotationFile();
}

std::vector<std::u16string> installedFonts() {
    ensureFontsRegistered();
    std::lock_guard lock(fontsMutex());
    fillCache();
    const FamilyCache& cache = familyCache();
    std::vector<std::u16string> names;
    for (auto it = cache.families.cbegin(); it != cache.families.cend(); ++it)
        names.push_back(cache.served.value(it.key(), it.value()).toStdU16String());
    std::sort(names.begin(), names.end());
    return names;
}

bool isFontInstalled(std::u16string_view face) {
    ensureFontsRegistered();
    std::lock_guard lock(fontsMutex());
    fillCache();
    return familyCache().families.contains(qstr(face).toLower());
}

QString installedFamily(std::u16string_view face, int charset) {
    ensureFontsRegistered();
    std::lock_guard lock(fontsMutex());
    fillCache();
    FamilyCache& cache = familyCache();
    const QString name = qstr(face);
    const QString key = name.toLower();
    if (const auto found = cache.families.constFind(key); found != cache.families.cend()) return *found;
    if (cache.families.isEmpty()) return name;  // no font database yet
    // The script takes part in the choice, so it is part of the key.
    const QString nearestKey = key + QChar(isCjkFace(face, charset) ? u'1' : u'0');
    auto nearest = cache.nearest.find(nearestKey);
    if (nearest == cache.nearest.end())
        nearest = cache.nearest.insert(nearestKey, nearestInstalled(face, charset));
    return *nearest;
}

int emPixels(double pixels) {
    if (!(pixels >= 1)) return 1;  // also NaN
    return pixels >= kMaxEmPixels ? kMaxEmPixels : int(roundEven(pixels));
}

QFont qtFont(std::u16string_view face, int emPixels, int weight, bool italic, bool underline, bool strikeOut,
             int charset) {
    QFont font;
    if (!face.empty()) font.setFamily(installedFamily(face, charset));
    font.setPixelSize(std::clamp(emPixels, 1, kMaxEmPixels));
    font.setWeight(QFont::Weight(weight == 0 ? 400 : std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

}  // namespace plat
