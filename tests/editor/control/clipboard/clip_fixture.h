// A document for the clipboard suites with two fonts and a few colours, its
// undo log and input builder, and a clipboard in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/control/clipboard/EventCopyPaste.h"
#include "editor/support/send_msg_fixture.h"
#include "platform/clipboard/clipboard.h"
#include "platform/text/text.h"

namespace clip_test {

constexpr uint32_t White = 0xFFFFFFFF, Black = 0xFF000000, Red = 0xFF0000FF, Blue = 0xFFFF0000;

// A note (a digit), a lyric (any other character) or a paragraph mark ('|').
inline aWordInfo word(char16_t c, int16_t cf = 1, int16_t cb = 2) {
    aWordInfo w{};
    const bool mark = c == u'|', note = c >= u'0' && c <= u'9';
    w.WdAsc = mark ? PartEndCode : plat::gbkCode(c);
    w.IsJpGcCtl = mark ? KindPartEnd : note ? KindNote : KindText;
    w.WdSize = {mark ? 0.0f : 10.0f, 20};
    w.SelSize = 12;
    w.nLogFont.lfHeight = -16;
    w.nLogFont.lfWeight = 400;
    w.nLogFont.FontTblIndex = note || mark ? 0 : 1;
    w.cf = cf;
    w.cb = cb;
    return w;
}

class ClipDoc : public SendMsgTest {
  protected:
    ClipDoc() {
        d.FontTbl = {{u"sorvanum", SymbolCharset, 14, 4}, {u"宋体", Gb2312Charset, 14, 2}};
        d.FileInfo.FontTblCount = 2;
        d.ColorTbl = {White, Black, 0, Red};
        d.FileInfo.ColorTblCount = 4;
        d.SendMsgInfo.cInputState = JpState;
    }

    void setWords(const std::vector<aWordInfo>& words) {
        d.WordInfo = words;
        d.FileInfo.WordCount = static_cast<int32_t>(words.size());
    }

    aExtralWordInfo& slot(int32_t w, int s) {
        return d.WordInfo[static_cast<size_t>(w)].ExtralWordInfo[static_cast<size_t>(s)];
    }

    plat::FakeClipboard clipboard;
    plat::ScopedClipboard installed{clipboard};
    EventCopyPaste copyPaste{d, undoRedo, status};
};

// A second document with tables of its own, reading the same clipboard.
struct OtherDoc {
    OtherDoc() {
        d.FontTbl = {{u"宋体", Gb2312Charset, 14, 2}};
        d.FileInfo.FontTblCount = 1;
        d.ColorTbl = {Blue, Black};
        d.FileInfo.ColorTblCount = 2;
        d.SendMsgInfo.cInputState = JpState;
        d.WordInfo = {word(u'|', 1, 1)};
        d.FileInfo.WordCount = 1;
    }
    DocumentState d;
    DoArray arrays{d};
    UndoRedo undoRedo{d, arrays, nullptr, UndoStore::Backing::Memory};
    AboutSendMsg status{d, undoRedo};
    EventCopyPaste copyPaste{d, undoRedo, status};
};

}  // namespace clip_test
