/*
 * Reads the environment on each call; zero, negative or unparsable values give 96.
 */
#include "platform/window/screen.h"

#include <QtGlobal>

namespace plat {

int systemDpi() {
    bool ok = false;
    const int dpi = qEnvironmentVariableIntValue("SORVELA_DPI", &ok);
    return ok && dpi > 0 ? dpi : 96;
}

}  // namespace plat
