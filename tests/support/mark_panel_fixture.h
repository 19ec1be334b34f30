// The main window on two paragraphs of notes, with marks put straight onto
// the characters: words 0-3, the paragraph mark 4, words 5-8.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <memory>
#include <string>

#include "button/control/Button.h"
#include "editor/document/UndoRedo.h"
#include "support/main_form_fixture.h"
#include "tools/records/Enums.h"

namespace mark_panel_test {

class MarkPanelTest : public main_form_test::MainFormTest {
  protected:
    std::unique_ptr<MainForm> form;

    void SetUp() override {
        MainFormTest::SetUp();
        // Every test starts from the program's own help texts.
        QFile::remove(QString::fromStdU16String(plat::userFile(u"jpHlpInfo.ini")));
        form = std::make_unique<MainForm>(u"");
        form->VOVudi1->InputState(JpState);
        for (char16_t c : std::u16string(u"1234\r5671"))
            plat::sendMessage(editor().hwnd(), plat::WM_CHAR, c, 0);
        ASSERT_EQ(word(4).IsJpGcCtl, KindPartEnd);
    }

    VOVudi& editor() { return *form->VOVudi1; }
    aWordInfo& word(int32_t w) { return editor().document().WordInfo.at(size_t(w)); }
    aExtralWordInfo& slot(int32_t w, int s) { return word(w).ExtralWordInfo.at(size_t(s)); }
    void mark(int32_t w, int s, int32_t type, int32_t val1 = 0, int32_t val2 = 0) {
        slot(w, s) = {type, val1, val2, {}};
    }
    void select(int32_t start, int32_t length) {
        editor().SelStart(start);
        editor().SelLength(length);
    }
    // A grace-note group made of words 5 and 6, selected.
    void graceGroup() {
        select(5, 2);
        plat::sendMessage(editor().hwnd(), EM_FormatYYInfo, 21, 38);
        select(5, 2);
    }
    // The eight panel buttons' enabled states as a mask.
    std::u16string enabledButtons() const {
        std::u16string mask;
        for (Button* b : form->CmdChangExtralValue) mask += b->Enabled() ? u'1' : u'0';
        mask += form->CmdDelExtralWd->Enabled() ? u'1' : u'0';
        mask += form->CmdAboutModifie->Enabled() ? u'1' : u'0';
        return mask;
    }
    std::u16string itemText(int i) const { return form->ExtralValCombo->itemText(i).toStdU16String(); }
    void showForm() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    bool editorHasFocus() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == form->VOVudi1 || form->VOVudi1->isAncestorOf(focus));
    }
};

}  // namespace mark_panel_test
