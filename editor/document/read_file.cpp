#include "editor/document/read_file.h"

#include <QString>
#include <algorithm>

#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/files/ReadWriteDoc.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

enum class Reader { Rtf, Doc };

// The reader for the name's ending, compared in lower case; refused when
// neither, so a stray name cannot replace or re-mark the open document.
Reader readerFor(const std::u16string& fileName) {
    if (fileName.empty()) return Reader::Rtf;
    const QString ending = QString::fromStdU16String(fileName).right(6).toLower();
    if (ending == QStringLiteral(".jprtf")) return Reader::Rtf;
    if (ending == QStringLiteral(".jpdoc")) return Reader::Doc;
    throw DocFileError("不能打开这种类型的文件: " + plat::utf8(fileName));
}

}  // namespace

JpDocItems ReadJpFile(plat::Hwnd hostWindow, const std::u16string& fileName, const FontCheck& fontInstalled,
                      ReadNotes* notes) {
    JpDocItems items;
    if (notes) *notes = {};
    if (readerFor(fileName) == Reader::Doc) {
        ReadWriteDoc reader;
        reader.ReadDocFile(hostWindow, fileName);
        items = reader.TakeJpData();
    } else {
        ReadWriteRtf reader;
        reader.WarnOfMissingFonts(fontInstalled);
        reader.ReadRtfFile(hostWindow, fileName);
        items = reader.TakeJpData();
        if (notes)
            *notes = {reader.CutShort(), reader.RunsOn(), reader.MarginsFitted(), reader.PlayLinesNotRead(),
                      reader.NamedPlayLines()};
    }
    // Edits read the spare entry after the last word; the readers leave room for it.
    items.WordInfo.resize(static_cast<size_t>(std::max(items.FileInfo.WordCount, 0)) + 1);
    items.WordInfo.back() = {};
    return items;
}

std::u16string cutShortWarning(const std::u16string& fileName) {
    return u"文档“" + fileName +
           u"”不完整：文件在结尾之前被截断了，打开的只是截断前的部分。"
           u"请不要用它覆盖完整的副本。";
}

std::u16string runsOnWarning(const std::u16string& fileName) {
    return u"文档“" + fileName +
           u"”的结尾之后还有别的内容，可能是一次没有完成的保存留下的：打开的只是到结尾为止的部分，"
           u"其后的内容没有读入。请不要用它覆盖完整的副本。";
}

std::u16string partReadWarning(const std::u16string& fileName, const ReadNotes& notes) {
    if (notes.cutShort) return cutShortWarning(fileName);
    if (notes.runsOn) return runsOnWarning(fileName);
    return {};
}

std::u16string playLinesNotReadWarning(const std::u16string& fileName, const ReadNotes& notes) {
    // A few lines are named, so that the message fits the screen however many there are.
    std::u16string which;
    for (const std::string& line : notes.namedPlayLines)
        which += (which.empty() ? u"" : u"；") + plat::utf16(line);
    if (const size_t more = notes.playLinesNotRead - notes.namedPlayLines.size(); more > 0)
        which += u"；另有 " + plat::utf16(std::to_string(more)) + u" 行也没有完整读入";
    return u"文档“" + fileName + u"”的播放设置不完整：" + which +
           u"。没有读入的值按新乐曲的设置打开；乐谱和歌词是完整的。";
}

std::u16string marginsFittedNotice(const std::u16string& fileName) {
    return u"文档“" + fileName + u"”的页边距超出了纸张的范围，已按纸张缩小。歌曲的内容完整。";
}
