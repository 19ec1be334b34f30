// The language of what Qt itself supplies: file, print and colour dialogs and
// the buttons of message boxes. The program speaks Chinese whatever the
// system's locale, so these do too.
#pragma once

class QCoreApplication;
class QTranslator;

namespace plat {

// Installs Qt's own Chinese translations, found in the Qt installation; the
// translator belongs to app. Null when they are not installed: Qt's texts
// then stay in English and the program's own are unchanged either way.
QTranslator* installQtChinese(QCoreApplication& app);

}  // namespace plat
