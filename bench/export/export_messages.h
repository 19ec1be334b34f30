// How the export programs report: one line each on the error stream, with the
// messages the editor would have shown, which nobody can answer here.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdio>

#include "editor/document/read_file.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"

inline void say(const QString& text) {
    std::fprintf(stderr, "sorvela-export: %s\n", text.toLocal8Bit().constData());
}

inline int fail(const QString& text) {
    say(text);
    return 1;
}

// Every message is answered with its first button, however many are shown.
inline void answerEveryMessage(plat::DialogScript& messages) { messages.otherwise(plat::IdOk); }

// Says the messages shown from the first `from` on, each that does not name
// what it is about, when that is given, after its name.
inline void sayMessages(const plat::DialogScript& messages, std::size_t from = 0, const QString& about = {}) {
    for (std::size_t k = from; k < messages.requests().size(); ++k) {
        const QString text = QString::fromStdU16String(messages.requests()[k].text);
        say(about.isEmpty() || text.contains(about) ? text : about + ": " + text);
    }
}

inline int failWithMessages(const plat::DialogScript& messages, std::size_t from = 0,
                            const QString& about = {}) {
    sayMessages(messages, from, about);
    return 1;
}

// Whether the editor said, opening the document, that it read only a part of
// the file (cut short, or running on past its end): no song to export. It
// opens a song after telling of a missing font, of margins fitted to the
// paper or of play values not read, as the export then does.
inline bool saidPartRead(const plat::DialogScript& messages, const std::u16string& document) {
    for (const plat::DialogRequest& request : messages.requests())
        if (request.text == cutShortWarning(document) || request.text == runsOnWarning(document)) return true;
    return false;
}
