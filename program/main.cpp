// Sorvela: the jianpu song editor. Opens the main window with the document
// named by the first argument, if any.
#include <QApplication>

#include "editor/control/VOVudi.h"
#include "program/window/MainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sorvela");
    const std::u16string argument =
        argc > 1 ? QString::fromLocal8Bit(argv[1]).toStdU16String() : std::u16string();
    MainForm window(CommandLinePath(argument));
    window.show();
    window.VOVudi1->SetFocus();
    return QApplication::exec();
}
