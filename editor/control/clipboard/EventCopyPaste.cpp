// The two entry points, and the staff brace's block.
#include "editor/control/clipboard/EventCopyPaste.h"

#include <optional>

#include "editor/control/clipboard/clip_tables.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/tables.h"
#include "platform/text/text.h"

// Only references are kept, so the document, the log and the message object must outlive this one.
EventCopyPaste::EventCopyPaste(DocumentState& doc, const UndoRedo& undoRedo, AboutSendMsg& sendMsg)
    : d(doc), undoRedo_(undoRedo), sendMsg_(sendMsg) {}

bool EventCopyPaste::CopyToClipboard(int32_t SelStart, int32_t SelLength) {
    if (d.SendMsgInfo.cInputState == LpxState) return CopyHwWord(BraceFormatName);
    // Widened to 64 bits so that neither negating the smallest length nor adding start and length
    // can overflow. A start of 8 with length -3 becomes start 5, length 3.
    int64_t start = SelStart, length = SelLength;
    if (length < 0) {
        start += length;
        length = -length;
    }
    if (length == 0 || start < 0 || start + length > d.FileInfo.WordCount) return false;
    const auto s = static_cast<int32_t>(start), n = static_cast<int32_t>(length);
    // The block and the text go together, so other programs never see one
    // without the other.
    std::string text = CopyText(s, n);
    std::vector<plat::ClipBlock> blocks;
    blocks.push_back(CopyWords(s, n, WordFormatName));
    // Words that yield no text still go out as a block, with no text entry beside it.
    return plat::clipboard().put(blocks,
                                 text.empty() ? std::nullopt : std::optional<std::string>(std::move(text)));
}

bool EventCopyPaste::ReadClipboard() {
    if (d.SendMsgInfo.cInputState == LpxState) {
        d.PasteFormatName = plat::utf16(BraceFormatName);
        return ReadClipHwWord(BraceFormatName, d.PasteHwWord);
    }
    // The name is set only after a reader succeeds, so it tells which of the two filled
    // InputWords.
    if (ReadClipWords(WordFormatName, d.PasteWordCount, d.InputWords)) {
        d.PasteFormatName = plat::utf16(WordFormatName);
        return true;
    }
    if (TextToWordInfo(d.PasteWordCount, d.InputWords)) {
        d.PasteFormatName = TextFormatName;
        return true;
    }
    return false;
}

bool EventCopyPaste::ClipboardHasText() {
    const std::optional<std::string> text = plat::clipboard().text();
    return text && !text->empty();
}

bool EventCopyPaste::CopyHwWord(const std::string& FormatName) {
    const int32_t f = undoRedo_.CurrentHwFocus;
    // The index must lie within both the recorded count and the actual vector, and the negative
    // case is ruled out before the cast.
    if (f < 0 || f >= d.FileInfo.HwWordCount || static_cast<size_t>(f) >= d.HwWordInfo.size()) return false;
    const aHwWordInfo& brace = d.HwWordInfo[static_cast<size_t>(f)];
    // The colour travels by value because cf is only a position in this document's table.
    return plat::clipboard().put({{FormatName, WriteBraceBlock({ColourOf(d, brace.cf), brace})}},
                                 std::nullopt);
}

bool EventCopyPaste::ReadClipHwWord(const std::string& FormatName, aHwWordInfo& brace) {
    const std::optional<std::vector<unsigned char>> bytes = plat::clipboard().block(FormatName);
    if (!bytes || bytes->empty()) return false;
    const std::optional<ClipBrace> read = ReadBraceBlock(*bytes);
    // Everything that can fail comes before the assignment, so a refused block leaves brace
    // untouched.
    if (!read || !TablesTake(d, {read->colour}, {})) return false;
    brace = read->brace;
    // The cf copied with the record belongs to the source document's table and must be replaced.
    brace.cf = ColorTblIndex(d, read->colour);
    return true;
}
