// How the export programs report a failure: one line each on the error
// stream, with the messages the editor would have shown, which nobody can
// answer here.
#pragma once

#include <QString>
#include <cstdio>

#include "platform/dialogs/dialog_script.h"

inline int fail(const QString& text) {
    std::fprintf(stderr, "sorvela-export: %s\n", text.toLocal8Bit().constData());
    return 1;
}

// The messages; each that does not name what it is about, when that is
// given, after its name.
inline int failWithMessages(const plat::DialogScript& messages, const QString& about = {}) {
    for (const plat::DialogRequest& request : messages.requests()) {
        const QString text = QString::fromStdU16String(request.text);
        fail(text.contains(about) ? text : about + ": " + text);
    }
    return 1;
}
