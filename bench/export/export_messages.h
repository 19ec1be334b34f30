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

// Says the messages shown from the first `from` on, each that does not name
// what it is about, when that is given, after its name.
inline void sayMessages(const plat::DialogScript& messages, std::size_t from = 0, const QString& about = {}) {
    for (std::size_t k = from; k < messages.requests().size(); ++k) {
        const QString text = QString::fromStdU16String(messages.requests()[k].text);
        fail(about.isEmpty() || text.contains(about) ? text : about + ": " + text);
    }
}

inline int failWithMessages(const plat::DialogScript& messages, std::size_t from = 0,
                            const QString& about = {}) {
    sayMessages(messages, from, about);
    return 1;
}

// Whether every message shown only informs: the editor opens a song after
// telling of a missing font or of margins fitted to the paper, and refuses
// it after a warning.
inline bool onlyInformation(const plat::DialogScript& messages) {
    constexpr int icons = plat::MbIconCritical | plat::MbIconQuestion | plat::MbIconInformation;
    for (const plat::DialogRequest& request : messages.requests())
        if ((request.style & icons) != plat::MbIconInformation) return false;
    return true;
}
