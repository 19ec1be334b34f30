// The Qt application every fuzz target that lays out or draws needs, started
// once before the first input. Include it in exactly one file of a target.
#pragma once

#include <QApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Kept for the whole run and never destroyed: tearing the application
    // down among the other statics at exit crashes in the font cache.
    static auto* app = new QApplication(*argc, *argv);
    (void)app;
    return 0;
}
