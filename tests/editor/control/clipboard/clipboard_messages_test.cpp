// Cut, copy, paste and delete through the control's window messages, between
// two controls and with text from other programs; the host's paste query.
#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "clip_fixture.h"
#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/caret/caret_service.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/messages.h"

namespace clip_test {
namespace {

class ClipboardMessages : public testing::Test {
  protected:
    plat::RecordingCaret caret;
    plat::FakeClipboard clipboard;
    plat::ScopedClipboard installed{clipboard};
    QWidget host;
    StatusHost hostWindow{&host};
    PropertyBag bag;
    std::unique_ptr<VOVudi> one, two;

    void SetUp() override {
        host.resize(900, 700);
        one = std::make_unique<VOVudi>(&host, bag);
        two = std::make_unique<VOVudi>(&host, bag);
        one->resize(900, 700);
        two->resize(900, 700);
        host.show();
        QCoreApplication::processEvents();
    }

    static plat::LResult send(VOVudi& c, uint32_t msg, plat::WParam w = 0) {
        return plat::sendMessage(c.hwnd(), msg, w, 0);
    }
    static void type(VOVudi& c, const std::u16string& text) {
        for (char16_t ch : text) send(c, plat::WM_CHAR, ch);
    }
    static void select(VOVudi& c, int32_t start, int32_t length) {
        c.SelStart(start);
        c.SelLength(length);
    }
    // The document as characters, "|" for a paragraph mark.
    static std::u16string text(VOVudi& c) {
        std::u16string s;
        const DocumentState& d = c.document();
        for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
            const aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
            s += w.IsJpGcCtl == KindPartEnd ? u'|' : plat::charOfGbkCode(w.WdAsc);
        }
        return s;
    }
};

TEST_F(ClipboardMessages, WordsCopiedInOneControlPasteIntoAnotherWithTheirMarks) {
    type(*one, u"123");
    select(*one, 0, 3);
    one->document().WordInfo[0].ExtralWordInfo[0] = {72, 0, 9, {}};
    one->document().WordInfo[2].ExtralWordInfo[0] = {73, 0, 9, {}};
    send(*one, plat::WM_COPY);
    EXPECT_EQ(clipboard.gbkText, "123");
    ASSERT_TRUE(clipboard.blocks.contains(WordFormatName));

    // The paste query reads; typing afterwards refills the input buffer, and
    // the paste still inserts what the clipboard holds.
    EXPECT_TRUE(two->CanPaste());
    type(*two, u"5");
    const std::u16string before = text(*two);
    QCoreApplication::processEvents();
    hostWindow.received.clear();
    send(*two, plat::WM_PASTE);
    EXPECT_EQ(text(*two), u"5123" + before.substr(1));
    EXPECT_EQ(two->SelStart(), 4);
    // The host hears where the caret went.
    QCoreApplication::processEvents();
    ASSERT_FALSE(hostWindow.received.empty());
    EXPECT_EQ(hostWindow.received.back().SelStart, 4);
    const DocumentState& d = two->document();
    EXPECT_EQ(d.WordInfo[1].ExtralWordInfo[0].IndexType, 72);
    EXPECT_EQ(d.WordInfo[3].ExtralWordInfo[0].IndexType, 73);
    EXPECT_EQ(d.WordInfo[1].ExtralWordInfo[0].ExtralWordVal2, d.WordInfo[3].ExtralWordInfo[0].ExtralWordVal2);
    EXPECT_EQ(d.CurrentLine, 0);

    send(*two, EM_UNDO);
    EXPECT_EQ(text(*two), before);
}

TEST_F(ClipboardMessages, TextFromAnotherProgramPastesAsWordsAndParagraphMarks) {
    clipboard.gbkText = "ab\r\ncd";
    ASSERT_TRUE(one->CanPaste());
    const DocumentState& d = one->document();
    EXPECT_EQ(d.PasteFormatName, u"Text-Format");
    ASSERT_EQ(d.PasteWordCount, 5);
    const uint8_t kinds[] = {KindText, KindText, KindPartEnd, KindText, KindText};
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(d.InputWords[k].IsJpGcCtl, kinds[k]) << k;
    const std::u16string before = text(*one);
    send(*one, plat::WM_PASTE);
    EXPECT_EQ(text(*one), u"ab|cd" + before);

    // A block that fails its checks gives way to the text.
    clipboard.blocks = {{WordFormatName, {1, 0, 0, 0, 9}}};
    clipboard.gbkText = "xy";
    ASSERT_TRUE(one->CanPaste());
    EXPECT_EQ(d.PasteFormatName, u"Text-Format");
    EXPECT_EQ(d.PasteWordCount, 2);

    // Nothing usable: the paste inserts nothing, not even typed words.
    clipboard.blocks.clear();
    clipboard.gbkText.reset();
    EXPECT_FALSE(one->CanPaste());
    const std::u16string now = text(*one);
    send(*one, plat::WM_PASTE);
    EXPECT_EQ(text(*one), now);
}

// A text longer than a paste takes is refused with a word, and the menu's
// question whether it can paste shows nothing.
TEST_F(ClipboardMessages, ATextTooLongToPasteIsToldOf) {
    clipboard.gbkText = std::string(static_cast<size_t>(MaxClipWords) + 1, 'a');
    plat::DialogScript script;
    script.then(plat::IdOk);
    EXPECT_FALSE(one->CanPaste());
    EXPECT_TRUE(script.requests().empty());
    const std::u16string before = text(*one);
    send(*one, plat::WM_PASTE);
    EXPECT_EQ(text(*one), before);
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, u"剪贴板中的文字太长，无法粘贴：一次最多粘贴 1048576 个字符。");
}

// Notes, a paragraph end and lyrics from another program, pasted in
// notation input after the host asked whether it can paste: the query
// changes nothing, and each run goes in as what it is.
TEST_F(ClipboardMessages, NotesAndLyricsFromAnotherProgramInNotationInput) {
    clipboard.gbkText = "1 2 3\r\nab";
    one->InputState(JpState);
    QCoreApplication::processEvents();
    hostWindow.received.clear();
    for (int query = 0; query < 2; ++query) ASSERT_TRUE(one->CanPaste());
    EXPECT_EQ(one->InputState(), JpState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(hostWindow.received.empty()) << "a query tells the host nothing";

    const std::u16string before = text(*one);
    send(*one, plat::WM_PASTE);
    ASSERT_EQ(text(*one), u"1 2 3|ab" + before);
    const uint8_t kinds[] = {KindNote, KindNote,    KindNote, KindNote,
                             KindNote, KindPartEnd, KindText, KindText};
    for (size_t k = 0; k < std::size(kinds); ++k)
        EXPECT_EQ(one->document().WordInfo[k].IsJpGcCtl, kinds[k]) << k;
    // The caret after the lyrics: lyric input from here on.
    EXPECT_EQ(one->InputState(), GcState);
    QCoreApplication::processEvents();
    ASSERT_EQ(hostWindow.received.size(), 1u);
    EXPECT_EQ(hostWindow.received[0].cInputState, GcState);
}

TEST_F(ClipboardMessages, CutTakesAwayOnlyWhatReachedTheClipboard) {
    type(*one, u"1234");
    const std::u16string typed = text(*one);
    select(*one, 1, 2);
    clipboard.unavailable = true;
    const int beeps = plat::beepCount();
    send(*one, plat::WM_CUT);
    EXPECT_EQ(plat::beepCount() - beeps, 1);
    EXPECT_EQ(text(*one), typed);

    clipboard.unavailable = false;
    send(*one, plat::WM_CUT);
    EXPECT_EQ(text(*one), u"14" + typed.substr(4));
    EXPECT_EQ(clipboard.gbkText, "23");
    EXPECT_EQ(one->SelStart(), 1);
    send(*one, EM_UNDO);
    EXPECT_EQ(text(*one), typed);

    // Delete leaves the clipboard alone and undoes the same way.
    select(*one, 0, 2);
    send(*one, plat::WM_CLEAR);
    EXPECT_EQ(text(*one), u"34" + typed.substr(4));
    EXPECT_EQ(clipboard.gbkText, "23");
    send(*one, EM_UNDO);
    EXPECT_EQ(text(*one), typed);
}

TEST_F(ClipboardMessages, BracesCutCopyPasteAndDeleteInBraceInput) {
    for (VOVudi* c : {one.get(), two.get()}) c->InputState(LpxState);
    one->undoRedo().InsterHwWord(120, 120, 2, true);
    DocumentState& d = one->document();
    ASSERT_EQ(d.FileInfo.HwWordCount, 1);
    one->undoRedo().CurrentHwFocus = 0;
    send(*one, plat::WM_COPY);
    ASSERT_TRUE(clipboard.blocks.contains(BraceFormatName));

    send(*two, plat::WM_PASTE);
    const DocumentState& t = two->document();
    ASSERT_EQ(t.FileInfo.HwWordCount, 1);
    EXPECT_EQ(t.HwWordInfo[0].HwWordtype, 2);
    EXPECT_EQ(t.HwWordInfo[0].Width, d.HwWordInfo[0].Width);
    EXPECT_EQ(t.HwWordInfo[0].Height, d.HwWordInfo[0].Height);

    clipboard.unavailable = true;
    send(*one, plat::WM_CUT);
    EXPECT_EQ(d.FileInfo.HwWordCount, 1);
    clipboard.unavailable = false;
    send(*one, plat::WM_CUT);
    EXPECT_EQ(d.FileInfo.HwWordCount, 0);
    send(*one, EM_UNDO);
    EXPECT_EQ(d.FileInfo.HwWordCount, 1);
    one->undoRedo().CurrentHwFocus = 0;
    send(*one, plat::WM_CLEAR);
    EXPECT_EQ(d.FileInfo.HwWordCount, 0);
}

}  // namespace
}  // namespace clip_test
