// skin_art OUTDIR NOTATION.ttf SERIF.ttf SERIF-BOLD.ttf SANS-BOLD.ttf
//
// Draws every skin picture of the button library as OUTDIR/SET/ID.png (8-bit
// RGBA, not interlaced), the resource list OUTDIR/skins.qrc that embeds them,
// and OUTDIR/skins-contact-sheet.png for looking at them.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>
#include <cstdio>

#include "skin_art/art.h"
#include "skin_art/catalogue.h"
#include "skin_art/contact_sheet.h"

namespace {

// Needs the application object to exist. A font that fails to load yields an id with no families,
// so the one check for an empty list covers it, and the program ends with code 1.
art::Face registered(const char* path, bool bold = false) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(path));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        std::fprintf(stderr, "skin_art: cannot load the font %s\n", path);
        std::exit(1);
    }
    return {families.first(), bold};
}

bool writePng(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    // The pictures are held with premultiplied alpha; the conversion gives the plain alpha that
    // PNG stores.
    return writer.write(image.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace

int main(int argc, char** argv) {
    // Created before the arguments are counted, because Qt takes out the options it recognises and
    // lowers argc.
    QGuiApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: skin_art OUTDIR NOTATION.ttf SERIF.ttf SERIF-BOLD.ttf SANS-BOLD.ttf\n");
        return 2;
    }
    // Must come before skinCatalogue(), which draws every picture at once with these faces.
    art::setFaces(
        {registered(argv[2]), registered(argv[3]), registered(argv[4], true), registered(argv[5], true)});
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const Catalogue catalogue = skinCatalogue();

    QString qrc = "<RCC>\n  <qresource prefix=\"/skins\">\n";
    for (const Picture& picture : catalogue.pictures()) {
        // The same relative name serves as file path and as resource entry, since entries are
        // resolved from the folder of the .qrc file. Picture 101 of DQ_BK becomes DQ_BK/101.png,
        // reached as :/skins/DQ_BK/101.png.
        const QString name = QStringLiteral("%1/%2.png").arg(picture.set).arg(picture.id);
        // The first failure ends the run with code 1 and leaves the files already written in
        // place.
        if (!out.mkpath(picture.set) || !writePng(picture.image, out.filePath(name))) {
            std::fprintf(stderr, "skin_art: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
        qrc += QStringLiteral("    <file>%1</file>\n").arg(name);
    }
    qrc += "  </qresource>\n</RCC>\n";
    QFile list(out.filePath("skins.qrc"));
    // The count is compared in UTF-8 bytes, not characters, so a short write is noticed as well.
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) != qrc.toUtf8().size()) {
        std::fprintf(stderr, "skin_art: cannot write %s\n", qPrintable(list.fileName()));
        return 1;
    }
    list.close();
    if (!contactSheet(catalogue).save(out.filePath("skins-contact-sheet.png"))) {
        std::fprintf(stderr, "skin_art: cannot write the contact sheet\n");
        return 1;
    }
    return 0;
}
