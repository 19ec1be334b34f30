// The control's document output: saving under a name, printing and page pictures.
#include <QString>
#include <optional>
#include <string>

#include "editor/control/VOVudi.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "platform/window/busy_cursor.h"
#include "tools/files/DocFileError.h"
#include "tools/files/ReadWriteDoc.h"
#include "tools/files/ReadWriteIni.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

constexpr char16_t SaveTitle[] = u"保存...";

}  // namespace

bool VOVudi::SaveFile(const std::u16string& aFileName, plat::Hwnd m_hWndParent) {
    const QString ending = QString::fromStdU16String(aFileName).right(6).toLower();
    const bool rtf = ending == QStringLiteral(".jprtf");
    if (!rtf && ending != QStringLiteral(".jpdoc")) {
        plat::msgBox(u"不能保存为这种类型的文件: " + aFileName, plat::MbIconExclamation, SaveTitle);
        return false;
    }
    std::optional<std::string> failure;
    {
        plat::BusyCursor hourglass;
        try {
            if (rtf) {
                ReadWriteRtf writer;
                writer.LetJpData(doc_);
                writer.WriteRtfFile(aFileName, m_hWndParent);
            } else {
                ReadWriteDoc writer;
                writer.LetJpData(doc_);
                writer.WriteDocFile(aFileName, m_hWndParent);
            }
        } catch (const DocFileError& e) {
            failure = e.what();
        }
    }
    // The save showed its progress in the host's status bar: the status comes
    // back whether or not it went through.
    if (m_hWndParent != 0) sendMsg_->SendStatus();
    if (failure) {
        // Not saved: the document keeps its name and stays modified.
        plat::msgBox(plat::utf16(*failure), plat::MbIconExclamation, SaveTitle);
        return false;
    }
    if (m_hWndParent != 0) {
        UndoRedoObj->SetModified(false);
        m_FileName = aFileName;
    }
    return true;
}

// Printing and saving pictures showed their progress in the host's status
// bar: the status comes back when they end.
void VOVudi::PrintDoc() {
    PrintObj.PrintWithDialog(ReadWriteIni().GetFileNameNoExt(m_FileName));
    SendFullStatus();
}

void VOVudi::SavePic(const std::u16string& FileName) {
    PrintObj.SavePagePics(FileName);
    SendFullStatus();
}
