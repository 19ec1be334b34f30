// Sorvela: the main window of the jianpu song editor.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sorvela");
    QMainWindow window;
    window.setWindowTitle("Sorvela");
    window.resize(1000, 720);
    window.show();
    return QApplication::exec();
}
