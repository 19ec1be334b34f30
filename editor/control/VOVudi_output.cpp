// The control's document output: saving under a name, printing and page pictures.
#include <QString>
#include <optional>
#include <string>

#include "editor/control/VOVudi.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "platform/dialogs/dialogs.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"
#include "platform/window/busy_cursor.h"
#include "tools/files/DocFileError.h"
#include "tools/files/ReadWriteDoc.h"
#include "tools/files/ReadWriteIni.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

constexpr char16_t SaveTitle[] = u"保存...";

// Printed to a file, a song saved before goes beside itself under its own
// name; one never saved is named after its first line in the song folder,
// as saving proposes, and the folder is there to print into.
std::u16string pdfNameFor(const std::u16string& fileName, const std::u16string& firstLine) {
    if (fileName.empty())
        return plat::joinPath(plat::songDir(), (firstLine.empty() ? u"简谱文本" : firstLine) + u".pdf");
    const size_t dot = fileName.rfind(u'.');
    const size_t folder = fileName.find_last_of(u"/\\");
    const bool ending = dot != std::u16string::npos && (folder == std::u16string::npos || dot > folder);
    return (ending ? fileName.substr(0, dot) : fileName) + u".pdf";
}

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
        readInPart_ = false;
    }
    return true;
}

// Printing and saving pictures showed their progress in the host's status
// bar: the status comes back when they end.
PrintEnd VOVudi::PrintDoc() {
    const PrintEnd end = PrintObj.PrintWithDialog(ReadWriteIni().GetFileNameNoExt(m_FileName),
                                                  pdfNameFor(m_FileName, FristLineStr()));
    SendFullStatus();
    return end;
}

void VOVudi::SavePic(const std::u16string& FileName) {
    PrintObj.SavePagePics(FileName);
    SendFullStatus();
}
