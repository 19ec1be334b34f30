// Saving the control's document for the main window's close prompt and timed
// backup. The control's own SaveFile member takes this over when it lands.
#include <QString>

#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "program/window/MainForm.h"
#include "tools/files/DocFileError.h"
#include "tools/files/ReadWriteDoc.h"
#include "tools/files/ReadWriteRtf.h"

DocumentSaver ControlSaver() {
    return [](VOVudi& editor, const std::u16string& name, plat::Hwnd parent) {
        const QString ending = QString::fromStdU16String(name).right(6).toLower();
        try {
            if (ending == QStringLiteral(".jprtf")) {
                ReadWriteRtf writer;
                writer.LetJpData(editor.document());
                writer.WriteRtfFile(name, parent);
            } else if (ending == QStringLiteral(".jpdoc")) {
                ReadWriteDoc writer;
                writer.LetJpData(editor.document());
                writer.WriteDocFile(name, parent);
            } else {
                plat::msgBox(u"不能保存为这种类型的文件: " + name, plat::MbIconExclamation);
                return;
            }
        } catch (const DocFileError& e) {
            plat::msgBox(plat::utf16(e.what()), plat::MbIconExclamation);
            return;
        }
        if (parent != 0) editor.Modified(false);
    };
}
