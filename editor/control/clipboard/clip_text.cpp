// Plain text to and from the clipboard: the words as other programs read
// them, and text from other programs as input words.
#include <cstring>
#include <optional>
#include <string>

#include "editor/control/clipboard/EventCopyPaste.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/document_state.h"
#include "platform/text/text.h"

namespace {

// Notation characters that stand for themselves in text.
constexpr char PlainNotation[] = "+-=()CDEFGABX0123456789";
constexpr int16_t FirstBarLineGlyph = 89, LastBarLineGlyph = 95;
constexpr int16_t SpaceCode = 32;
constexpr int32_t TimeSignatureMark = 33;

void appendNotation(const aWordInfo& w, std::string& text) {
    const int16_t c = w.WdAsc;
    if (c > 0 && c < 128 && std::strchr(PlainNotation, c)) {
        text += static_cast<char>(c);
    } else if (c >= FirstBarLineGlyph && c <= LastBarLineGlyph) {
        text += '|';
    } else if (c == SpaceCode) {
        for (const aExtralWordInfo& e : w.ExtralWordInfo)
            if (e.IndexType == TimeSignatureMark) {
                text += std::to_string(e.ExtralWordVal1) + "/" + std::to_string(e.ExtralWordVal2);
                return;
            }
        text += ' ';
    }
}

// The clipboard's text with each CR LF as one CR, as the paste reads it.
std::optional<std::u16string> clipboardText() {
    const std::optional<std::string> gbk = plat::clipboard().text();
    if (!gbk) return std::nullopt;
    std::u16string text;
    for (char16_t c : plat::fromGbk(*gbk))
        if (!(c == u'\n' && !text.empty() && text.back() == u'\r')) text += c;
    return text;
}

bool tooLong(const std::u16string& text) { return static_cast<int64_t>(text.size()) > MaxClipWords; }

}  // namespace

bool EventCopyPaste::ClipboardTooLong() {
    const std::optional<std::u16string> text = clipboardText();
    return text && tooLong(*text);
}

std::string EventCopyPaste::CopyText(int32_t start, int32_t length) const {
    std::string text;
    for (int32_t k = start; k < start + length; ++k) {
        const aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        switch (w.IsJpGcCtl) {
            case KindNote:
            case KindSymbol:
                appendNotation(w, text);
                break;
            case KindPartEnd:
                text += "\r\n";
                break;
            default:
                text += plat::gbkCodeBytes(w.WdAsc);
                break;
        }
    }
    return text;
}

bool EventCopyPaste::TextToWordInfo(int32_t& count, std::vector<aWordInfo>& words) {
    const std::optional<std::u16string> read = clipboardText();
    if (!read || read->empty() || tooLong(*read)) return false;
    const std::u16string& text = *read;
    // Runs of paragraph ends become paragraph marks, other runs input words,
    // each built in the input state the paste starts in: a lyric run switches
    // nothing until the words go in.
    AboutSendMsg::Scratch scratch(sendMsg_);
    std::vector<aWordInfo> all, part;
    all.reserve(text.size());
    for (size_t from = 0; from < text.size();) {
        scratch.restore();
        const bool ends = text[from] == u'\r';
        size_t to = from;
        while (to < text.size() && (text[to] == u'\r') == ends) ++to;
        const std::u16string_view run = std::u16string_view(text).substr(from, to - from);
        if (ends)
            sendMsg_.MakePartCtlWords(d.m_selstart, d.m_sellength, run, part);
        else
            sendMsg_.TextToInputWords(run, part);
        // Brace input makes no words of text.
        if (part.size() != run.size()) return false;
        all.insert(all.end(), part.begin(), part.end());
        from = to;
    }
    words = std::move(all);
    count = static_cast<int32_t>(words.size());
    return true;
}
