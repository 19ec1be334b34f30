// sorvela-start <document>: starts the editor as the program does, with the
// document, and ends as soon as the main window and the song's first page
// have been painted (offscreen), so that start-up can be timed as a whole
// process.
#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "platform/dialogs/dialog_language.h"
#include "program/window/MainForm.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: sorvela-start <document>\n", stderr);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sorvela");
    plat::installQtChinese(app);
    MainForm window(CommandLinePath(QString::fromLocal8Bit(argv[1]).toStdU16String()));
    window.show();
    // Painting the window paints the editor's first page.
    window.grab();
    return 0;
}
