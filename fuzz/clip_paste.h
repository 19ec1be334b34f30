// What the clipboard fuzz targets ask of a read: what it accepts pastes into
// a new document, which stays one the editor can save, load, lay out and
// draw, and undoing the paste gives the document back word for word.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "document_checks.h"
#include "editor/control/clipboard/EventCopyPaste.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/open_file.h"
#include "editor/layout/layout.h"
#include "editor/undo/DoArray.h"
#include "platform/clipboard/clipboard.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "tools/files/DocFileError.h"
#include "tools/files/DocItemsCheck.h"

namespace fuzzing {

// The new-document template's items, read once.
inline const JpDocItems& templateItems() {
    static const JpDocItems items = [] {
        plat::DialogScript answers;
        for (int i = 0; i < 64; ++i) answers.then(plat::IdOk);
        DocumentState d;
        OpenJpFile(d, 0, u"");
        return static_cast<JpDocItems>(d);
    }();
    return items;
}

inline bool facesDifferOnlyInCase(const JpDocItems& d) {
    for (size_t i = 0; i < d.FontTbl.size(); ++i)
        for (size_t j = i + 1; j < d.FontTbl.size(); ++j) {
            const QString a = QString::fromStdU16String(d.FontTbl[i].FontName);
            const QString b = QString::fromStdU16String(d.FontTbl[j].FontName);
            if (a != b && a.compare(b, Qt::CaseInsensitive) == 0) return true;
        }
    return false;
}

inline std::vector<aWordInfo> wordsOf(const DocumentState& d) {
    return {d.WordInfo.begin(), d.WordInfo.begin() + d.FileInfo.WordCount};
}

// Reads the clipboard in the input state and pastes what it read.
inline void readAndPaste(plat::FakeClipboard& clipboard, InputState state) {
    plat::ScopedClipboard installed(clipboard);
    // Faces the machine lacks are reported by message boxes; a script answers them.
    plat::DialogScript answers;
    for (int i = 0; i < 64; ++i) answers.then(plat::IdOk);
    DocumentState d;
    static_cast<JpDocItems&>(d) = templateItems();
    FormatAll(d);
    d.SendMsgInfo.cInputState = state;
    d.m_selstart = d.FileInfo.WordCount - 1;
    DoArray arrays(d);
    UndoRedo log(d, arrays, nullptr, UndoStore::Backing::Memory);
    AboutSendMsg status(d, log);
    EventCopyPaste copyPaste(d, log, status);
    // The input font and colours come from the status record, as in the control.
    status.SendSelStatus(d.m_selstart, d.m_sellength);
    d.SendMsgInfo.cInputState = state;
    const std::vector<aWordInfo> before = wordsOf(d);
    if (!copyPaste.ReadClipboard()) return;
    if (state == LpxState) {
        const aHwWordInfo& h = d.PasteHwWord;
        if (h.cf < 0 || h.cf >= d.FileInfo.ColorTblCount || h.HwWordtype < 1 || h.HwWordtype > 5)
            fault("a brace read with a colour outside the table or of an unknown kind");
        checkBraceValues(h);
        return;
    }
    if (d.PasteWordCount < 1 || static_cast<size_t>(d.PasteWordCount) != d.InputWords.size())
        fault("a read's word count differs from its words");
    log.PasteWord(d.PasteFormatName);
    FormatInput(d, d.InputDat);
    try {
        checkDocItems(d);
    } catch (const DocFileError& e) {
        fault(std::string("a paste left a document that cannot be saved and read: ") + e.what());
    }
    // The items as a file holds them: the words without the spare entry edits keep.
    JpDocItems items = d;
    items.WordInfo = WordArray(wordsOf(d));
    // A save merges faces that differ only in case, which the table keeps
    // apart (a pasted "SORVANUM" beside "sorvanum"); such a document reads
    // back with the one name, so the word-for-word comparison is left out.
    if (!facesDifferOnlyInCase(items)) checkBothFormats(items);
    layOutAndDraw(items);
    log.UserUndo();
    if (wordsOf(d) != before) fault("undoing a paste did not give the words back");
}

}  // namespace fuzzing
