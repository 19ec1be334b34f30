// Help texts of the kinds of attached marks: kept in the user's help file,
// one line per mark name, shown in the panel's help box and, when balloon
// help is on, as a balloon at the editor.
#include <QComboBox>
#include <QPlainTextEdit>

#include "button/control/Button.h"
#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/checked_write.h"
#include "platform/ini/ini.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"
#include "program/window/MainForm.h"

namespace {

const std::u16string kHelpSection = u"说明";
constexpr char16_t kHelpTexts[] = u"jpHlpInfo.ini";

}  // namespace

std::u16string MainForm::HelpFile() const { return plat::userFileToRead(kHelpTexts); }

std::u16string MainForm::ReadHelpInfo(const std::u16string& name) {
    // Read whole: a help text may be longer than a settings value.
    return WinProc.IniFile->ReadINIFile(kHelpSection, name, HelpFile(), 1, plat::kIniNoLimit);
}

void MainForm::SaveHelpInfo(const std::u16string& name, const std::u16string& text) {
    const std::u16string key = MarkHelpKey(name);
    if (key.empty()) return;
    // Written into a file that is not the user's copy of all the texts, the
    // one text would stand for them all for good.
    const std::u16string path = plat::userFile(kHelpTexts);
    if (HelpFile() != path || !WinProc.IniFile->WriteINIFile(kHelpSection, key, text, path))
        plat::msgBox(u"无法保存“" + key + u"”的说明文字：" + plat::utf16(plat::lastWriteFailure()),
                     plat::MbIconExclamation);
}

void MainForm::ShowInfo(const std::u16string& iIndexType) {
    // A blank mark name has no help text and is handled as no mark.
    const std::u16string key = MarkHelpKey(iIndexType);
    if (!key.empty()) {
        const std::u16string text = ReadHelpInfo(key);
        RichTextBox1->setPlainText(QString::fromStdU16String(text));
        if (BalloonHelpOn) {
            TT.ShowBalloon(VOVudi1, QString::fromStdU16String(text), QString::fromStdU16String(key));
            BalloonShown = true;
            return;
        }
    }
    if (BalloonShown) {
        TT.ShowBalloon(VOVudi1, QString(), QString());
        BalloonShown = false;
    }
}

void MainForm::CmdInfo_Click(int Index) {
    const std::u16string item = ExtralValCombo->currentText().toStdU16String();
    if (Index == 0) {
        SaveHelpInfo(item, RichTextBox1->toPlainText().toStdU16String());
    } else if (Index == 1) {
        BalloonHelpOn = !BalloonHelpOn;
        CmdInfo[1]->ButtonIndex(BalloonHelpOn ? 2 : 3);
        // A run-time ButtonIndex does not redraw by itself.
        CmdInfo[1]->RefreshDraw();
        ShowInfo(item);
    }
}

void MainForm::RichTextBox1_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii == 13) KeyAscii = 0;
}
