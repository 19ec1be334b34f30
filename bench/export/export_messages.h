// How the export programs report: one line each on the error stream, with the
// messages the editor would have shown, which nobody can answer here.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdio>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"

inline int fail(const QString& text) {
    std::fprintf(stderr, "sorvela-export: %s\n", text.toLocal8Bit().constData());
    return 1;
}

// Every message is answered with its first button, however many are shown.
inline void answerEveryMessage(plat::DialogScript& messages) { messages.otherwise(plat::IdOk); }

// Says the messages shown since the first `from`, each that does not name what
// it is about, when that is given, after its name. True when one of them is
// more than information: the editor opens a song after telling of a missing
// font or of margins fitted to the paper, and refuses it after a warning.
inline bool reportMessages(const plat::DialogScript& messages, std::size_t from, const QString& about = {}) {
    bool failed = false;
    for (std::size_t k = from; k < messages.requests().size(); ++k) {
        const plat::DialogRequest& request = messages.requests()[k];
        const QString text = QString::fromStdU16String(request.text);
        fail(about.isEmpty() || text.contains(about) ? text : about + ": " + text);
        constexpr int icons = plat::MbIconCritical | plat::MbIconQuestion | plat::MbIconInformation;
        if ((request.style & icons) != plat::MbIconInformation) failed = true;
    }
    return failed;
}
