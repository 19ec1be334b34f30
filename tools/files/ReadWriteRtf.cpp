#include "tools/files/ReadWriteRtf.h"

#include <utility>

#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/files/DocFileIo.h"
#include "tools/files/JpRtfFormat.h"
#include "tools/files/JpRtfReader.h"
#include "tools/files/JpRtfTemplate.h"
#include "tools/files/JpRtfWriter.h"
#include "tools/records/Enums.h"
#include "tools/records/MarkText.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void sendProgress(plat::Hwnd hwnd, int64_t done, int64_t total) {
    int32_t percent = static_cast<int32_t>(done * 100 / total);
    plat::sendMessage(hwnd, EM_RunPre, 0, reinterpret_cast<plat::LParam>(&percent));
}

// Lets events run once per percent of a load or a save: often enough to
// paint, and the event loop does not dominate the work.
class EventPump {
  public:
    void at(int64_t done, int64_t total) {
        if (const int64_t percent = done * 100 / total; percent != percent_) {
            plat::pumpNonInputEvents();
            percent_ = percent;
        }
    }

  private:
    int64_t percent_ = -1;
};

// The file's bytes, or the new-document template's lines as a file holds them.
std::string documentText(const std::u16string& name) {
    if (!name.empty()) return readDocFileBytes(name);
    std::string text;
    for (const std::string& line : jprtf::newDocumentLines()) text += line + std::string(jprtf::kLineEnd);
    return text;
}

}  // namespace

ReadWriteRtf::ReadWriteRtf() : zoomFactor_(zoom_.GetWindowsZoomFactor()) {}

bool ReadWriteRtf::ReadRtfFile(plat::Hwnd m_hWndParent, const std::u16string& nFileName) {
    const std::string bytes = documentText(nFileName);
    // A text editor may put a byte-order mark before the first line.
    std::string_view text = bytes;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const std::vector<std::string_view> lines = jprtf::splitLines(text);
    JpRtfReader reader(zoomFactor_, zoom_.GetCurrentDpi(0), fontInstalled_);
    size_t words = 0;
    for (std::string_view line : lines)
        if (line.starts_with(jprtf::kBodyLine)) words += jprtf::wordCountBound(line);
    reader.reserveWords(words);
    const auto total = static_cast<int64_t>(lines.size());
    std::vector<std::string> named;  // the first lines not read whole, each with its number
    size_t notRead = 0;
    const auto nameNotRead = [&] {
        if (reader.playLinesNotRead() > notRead && ++notRead <= PlayLinesNamed)
            named.push_back(reader.lastPlayLineNotRead());
    };
    // The writer ends every file with a line end; blank lines after it, as
    // text editors and older systems leave, end no song early.
    size_t lastText = lines.size();
    while (lastText > 0 && jprtf::isBlankLine(lines[lastText - 1])) --lastText;
    const bool ended = text.ends_with('\n') || text.ends_with('\r') || lastText < lines.size();
    EventPump events;
    for (int64_t i = 0; i < total; ++i) {
        events.at(i, total);
        sendProgress(m_hWndParent, i, total);
        const auto where = [i] { return "第 " + std::to_string(i + 1) + " 行："; };
        try {
            reader.readLine(lines[static_cast<size_t>(i)], !ended && i == total - 1);
        } catch (const DocFileError& e) {
            throw DocFileError(readErrorOf(nFileName, where() + e.what()));
        }
        nameNotRead();
    }
    try {
        items_ = reader.finish();
    } catch (const DocFileError& e) {
        throw DocFileError(readErrorOf(nFileName, e.what()));
    }
    nameNotRead();
    // The end of a text that runs on is its own, not the file's.
    runsOn_ = reader.runsOn();
    cutShort_ = reader.cutShort() || (!ended && !runsOn_);
    marginsFitted_ = reader.marginsFitted();
    playLinesNotRead_ = reader.playLinesNotRead();
    namedPlayLines_ = std::move(named);
    return true;
}

void ReadWriteRtf::GetJpData(JpDocItems& items) const { items = items_; }

JpDocItems ReadWriteRtf::TakeJpData() { return std::exchange(items_, {}); }

void ReadWriteRtf::LetJpData(const JpDocItems& items) { items_ = items; }

bool ReadWriteRtf::WriteRtfFile(const std::u16string& nFileName, plat::Hwnd m_hWndParent) {
    JpRtfWriter writer(items_, zoomFactor_, zoom_.GetCurrentDpi(0));
    const int64_t count = items_.FileInfo.WordCount;
    EventPump events;
    const std::string text = writer.write([&](int32_t d) {
        if (m_hWndParent != 0) sendProgress(m_hWndParent, d, count);
        events.at(d, count);
    });
    saveDocFileBytes(nFileName, text);
    return true;
}

std::u16string ReadWriteRtf::SetV3ArrToStr(int32_t i, int16_t j) const {
    return markText(items_.WordInfo.at(static_cast<size_t>(i)).ExtralWordInfo.at(static_cast<size_t>(j)));
}
