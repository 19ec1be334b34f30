// Sorvela: the main window of the jianpu song editor. Until the full main
// window exists it holds one editor control and opens the document named on
// the command line.
#include <QApplication>
#include <QMainWindow>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/window/window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sorvela");
    QMainWindow window;
    window.setWindowTitle("Sorvela");
    window.resize(1000, 720);
    plat::createWindow(&window);

    const PropertyBag properties;
    auto* editor = new VOVudi(&window, properties);
    window.setCentralWidget(editor);
    window.show();
    editor->SetFocus();
    if (argc > 1) {
        const QString name = QString::fromLocal8Bit(argv[1]);
        editor->FileName(name.toStdU16String());
        window.setWindowTitle(QStringLiteral("Sorvela - ") + name);
    }
    return QApplication::exec();
}
