// The main window shown and active on an emptied document into which a test
// types notes and lyrics, with the look-ups the formatting tests share.
#pragma once

#include <QApplication>
#include <QTest>
#include <memory>
#include <string_view>

#include "editor/document/UndoRedo.h"
#include "support/main_form_fixture.h"

namespace main_form_test {

class TypedFormTest : public MainFormTest {
  protected:
    // Types the notes in notation input, then the lyrics in lyric input.
    void open(std::u16string_view notes, std::u16string_view lyrics) {
        form = std::make_unique<MainForm>(u"");
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->SelAll_Click();
        form->WordDel_Click();
        form->InputState_Click(0);
        type(notes);
        form->InputState_Click(1);
        type(lyrics);
    }
    void TearDown() override { form.reset(); }

    void type(std::u16string_view text) {
        for (char16_t c : text) plat::sendMessage(form->VOVudi1->hwnd(), plat::WM_CHAR, c, 0);
    }
    void select(int32_t start, int32_t length) {
        form->VOVudi1->SelStart(start);
        form->VOVudi1->SelLength(length);
    }
    const aWordInfo& word(int32_t k) { return form->VOVudi1->document().WordInfo.at(size_t(k)); }
    // The undo log's last recorded step.
    int32_t steps() { return form->VOVudi1->undoRedo().StepTop; }
    bool editorHasFocus() {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == form->VOVudi1 || form->VOVudi1->isAncestorOf(focus));
    }

    std::unique_ptr<MainForm> form;
};

}  // namespace main_form_test
