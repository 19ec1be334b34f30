// sorvanum_specimen FONT.ttf OUTDIR: writes sorvanum-specimen.png and
// sorvanum-page.png so that the font's look can be judged by eye.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "specimen.h"

int main(int argc, char** argv) {
    // Must exist before the font database and the painting of text are used.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sorvanum_specimen FONT.ttf OUTDIR\n");
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // Also covers a font that failed to load: its id is -1, which has no families.
    if (families.isEmpty()) {
        std::fprintf(stderr, "sorvanum_specimen: cannot load %s\n", argv[1]);
        return 1;
    }
    const QString dir = QString::fromLocal8Bit(argv[2]);
    // The second picture is drawn only if the first was saved; if the second fails, the first
    // stays on disk.
    const bool ok = specimen::codeSheet(families.first()).save(dir + "/sorvanum-specimen.png") &&
                    specimen::jianpuPage(families.first()).save(dir + "/sorvanum-page.png");
    if (!ok) {
        std::fprintf(stderr, "sorvanum_specimen: cannot write to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
