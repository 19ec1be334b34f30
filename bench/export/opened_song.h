// A document opened as the editor control opens it, for the programs that
// draw it: on a hidden window, every message the control shows answered and
// kept, to be said on the error stream.
#pragma once

#include <QString>
#include <QWidget>

#include "bench/export/export_messages.h"
#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/window/window.h"

struct OpenedSong {
    explicit OpenedSong(const QString& path) : document(path) {
        answerEveryMessage(messages);
        plat::createWindow(&host);
        control.FileName(document.toStdU16String());
    }

    // Whether the control opened the document as a whole song, as the editor
    // goes on with it; says the messages shown, each naming the document.
    bool opened() const {
        const bool whole = control.FileName() == document.toStdU16String() &&
                           !saidPartRead(messages, document.toStdU16String());
        sayMessages(messages, 0, document);
        return whole;
    }

    const QString document;
    plat::DialogScript messages;
    QWidget host;
    const PropertyBag properties;
    VOVudi control{&host, properties};
};
