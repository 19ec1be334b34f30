// The main window on a temporary folder with no settings, and a saver that
// records what it was asked to save.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/paths/paths.h"
#include "platform/window/messages.h"
#include "program/window/MainForm.h"

namespace main_form_test {

using plat::DialogScript;

class MainFormTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;

    // A copy of a fixture document in the test's folder.
    std::u16string copy(const char* fixture, const QString& name) {
        const QString to = dir.path() + "/" + name;
        QFile::copy(QStringLiteral(SORVELA_FIXTURES "/") + fixture, to);
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to.toStdU16String();
    }
    static std::u16string caption(const MainForm& form) { return form.windowTitle().toStdU16String(); }
    // Types a note, so the document counts as changed.
    static void change(MainForm& form) {
        plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, u'1', 0);
        ASSERT_TRUE(form.VOVudi1->Modified());
    }
    static std::u16string lastPrompt(const DialogScript& script) { return script.requests().back().text; }
    // The window shown and active, in notation input, with the editor
    // focused: the widget typed keys go to, or nullptr.
    static QWidget* notationInput(MainForm& form) {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) return nullptr;
        form.InputState_Click(0);
        form.VOVudi1->setFocus();
        return QApplication::focusWidget();
    }

    void SetUp() override {
        // Each test starts with no settings and no recent files.
        QFile::remove(QString::fromStdU16String(plat::userFile(u"UserSetInfo.ini")));
    }
};

// A saver that records its calls and fails or succeeds as told.
struct RecordingSaver {
    std::vector<std::pair<std::u16string, plat::Hwnd>> calls;
    bool fail = false;
    DocumentSaver saver() {
        return [this](VOVudi& editor, const std::u16string& name, plat::Hwnd parent) {
            calls.emplace_back(name, parent);
            if (!fail && parent) editor.Modified(false);
            return !fail;
        };
    }
};

}  // namespace main_form_test
