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

// The messages, each after the name of what they are about when given.
inline int failWithMessages(const plat::DialogScript& messages, const QString& about = {}) {
    const QString prefix = about.isEmpty() ? QString() : about + ": ";
    for (const plat::DialogRequest& request : messages.requests())
        fail(prefix + QString::fromStdU16String(request.text));
    return 1;
}
