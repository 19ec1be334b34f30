// The control's whole-document selection and the first line's text.
#include <algorithm>

#include "editor/control/VOVudi.h"
#include "editor/document/caret_memory.h"
#include "platform/text/text.h"

namespace {

constexpr size_t kFirstLineChars = 32;

}  // namespace

void VOVudi::SelAll() {
    const int32_t last = doc_.FileInfo.WordCount - 1;
    if (last < 0) return;
    doc_.m_selstart = 0;
    doc_.m_sellength = last;
    CaretFollowsWord(doc_);
    view_.RefreshEdit(0, last, SelColorRefresh);
    SendSelStatus();
}

std::u16string VOVudi::FristLineStr() const {
    std::u16string text;
    if (doc_.LineList.empty()) return text;
    const aLineInfo& line = doc_.LineList[0];
    const int32_t end = std::min<int32_t>(line.Start + line.Length, int32_t(doc_.WordInfo.size()));
    for (int32_t i = std::max(line.Start, 0); i < end; ++i) {
        const aWordInfo& word = doc_.WordInfo[size_t(i)];
        if (word.IsJpGcCtl == KindPartEnd) continue;
        const char16_t ch = plat::charOfGbkCode(word.WdAsc);
        // A repeat sign's backslash would be read as a folder: the name could not be saved.
        if (ch != u' ' && ch != u'\\' && ch != u'/' && ch != 0) text += ch;
    }
    if (text.size() > kFirstLineChars) text.resize(kFirstLineChars);
    return text;
}
