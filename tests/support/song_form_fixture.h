// The main window shown and active on a copy of a fixture song, the keyboard
// in its editor, as a user finds it after opening the song.
#pragma once

#include <QApplication>
#include <QTest>
#include <memory>

#include "support/main_form_fixture.h"

namespace main_form_test {

class SongFormTest : public MainFormTest {
  protected:
    std::unique_ptr<MainForm> form;
    QWidget* editor = nullptr;

    // Opens a copy of the fixture under the name; returns the copy's path.
    std::u16string openSong(const char* fixture, const QString& name) {
        const std::u16string song = copy(fixture, name);
        reopen(song);
        return song;
    }
    // A new main window on the song, as the program starts with it.
    void reopen(const std::u16string& song) {
        form.reset();
        form = std::make_unique<MainForm>(song);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->VOVudi1->setFocus();
        editor = QApplication::focusWidget();
    }
    void TearDown() override { form.reset(); }

    const DocumentState& doc() { return form->VOVudi1->document(); }
};

}  // namespace main_form_test
