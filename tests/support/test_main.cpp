// Every test program runs headless, with its own per-user folder, inside one
// QApplication so that widgets, fonts and painters work.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

// LeakSanitizer's tracking of dynamic thread-local storage misreads a block
// of this C library now and then, and its leak check then dies at exit in
// the tests that happen to meet it; the leak check itself stays on.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir home;
    setenv("SORVELA_HOME", home.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
