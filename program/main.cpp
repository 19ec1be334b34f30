// Sorvela: the jianpu song editor. Opens the main window with the document
// named by the first argument, if any; minimised when started by another
// window's "新建文件...".
#include <QApplication>
#include <cstdlib>

#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialog_language.h"
#include "program/window/MainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sorvela");
    plat::installQtChinese(app);
    const std::u16string argument =
        argc > 1 ? QString::fromLocal8Bit(argv[1]).toStdU16String() : std::u16string();
    MainForm window(CommandLinePath(argument));
    const char* minimised = std::getenv("SORVELA_START_MINIMISED");
    if (minimised && *minimised == '1') {
        // Its own new windows start as usual again.
        qunsetenv("SORVELA_START_MINIMISED");
        window.showMinimized();
    } else {
        window.show();
    }
    window.VOVudi1->SetFocus();
    return QApplication::exec();
}
