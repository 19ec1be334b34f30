// The context menu of a right click: its items and grey states in each input
// state, the lyric source line and input switch items, select all, the edit
// commands of the text and brace layouts, and the requests to the host for a
// custom mark and a brace colour.
#include <QPoint>
#include <QWidget>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/document/mark_slots.h"
#include "editor/support/caret_fixture.h"
#include "platform/clipboard/clipboard.h"
#include "platform/window/menu_script.h"

namespace {

// A message the control sent to the host besides its status records: the
// number, wParam, and the Long at lParam (-1 for none).
struct HostRequest {
    uint32_t msg;
    plat::WParam wParam;
    int32_t value;
    bool operator==(const HostRequest&) const = default;
};

class ContextMenu : public CaretFixture {
  protected:
    plat::MenuScript script;
    plat::FakeClipboard clipboardData;  // empty: there is nothing to paste
    plat::ScopedClipboard useClipboard{clipboardData};
    plat::WindowProcRef hostProc;
    std::vector<HostRequest> requests;
    // What the host does when the control asks it for a brace colour.
    std::function<void()> colourDialog;

    void SetUp() override {
        CaretFixture::SetUp();
        hostProc =
            plat::setWindowProc(hostWindow, [this](plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
                if (m == EM_Command_CustomWord || m == EM_SetHwColor) {
                    requests.push_back({m, w, l ? *reinterpret_cast<const int32_t*>(l) : -1});
                    if (m == EM_SetHwColor && colourDialog) colourDialog();
                }
                return plat::callWindowProc(hostProc, h, m, w, l);
            });
    }
    // The host's own procedure again before this fixture's members go.
    void TearDown() override { plat::setWindowProc(hostWindow, hostProc); }

    // A client point from a point on the first page at zoom 1.
    QPoint client(double x, double y) {
        const double ox = doc().ScrollInfo.FristPageScrollX().toDouble() + doc().ScrollInfo.PageSpaceX();
        const double oy = doc().ScrollInfo.FristPageScrollY().toDouble() + doc().ScrollInfo.PageSpaceY();
        return {static_cast<int>(std::lround(x + ox)), static_cast<int>(std::lround(y + oy))};
    }
    // Mouse messages with the pointer at the client point, as the menu
    // follows the pointer; the chosen command arrives with the queued messages.
    void withPointerAt(QPoint at, const std::function<void()>& messages) {
        const QPoint screen = plat::widgetOf(control->hwnd())->mapToGlobal(at);
        plat::CursorPosOverride pointer({screen.x(), screen.y()});
        messages();
        QCoreApplication::processEvents();
    }
    // A right-button release alone; the message's own point is elsewhere.
    void rightClick(QPoint at) {
        withPointerAt(at, [&] { send(plat::WM_RBUTTONUP, 0, plat::packWords(1, 1)); });
    }
    // The right button pressed and let go at the caret.
    void rightClickAtCaret() {
        const aPosXy& caretBox = control->view().CaretPos;
        const QPoint at(static_cast<int>(caretBox.X) + 1, static_cast<int>(caretBox.Y + caretBox.H / 2));
        withPointerAt(at, [&] { click(at, Right); });
    }
    std::vector<plat::MenuItem> open(QPoint at = {300, 200}) {
        script.close();
        rightClick(at);
        return script.openings().back().items;
    }
    void choose(int id, QPoint at = {300, 200}) {
        script.choose(id);
        rightClick(at);
    }
    int32_t braces() { return doc().FileInfo.HwWordCount; }
    const aHwWordInfo& brace(int32_t k) { return doc().HwWordInfo.at(static_cast<size_t>(k)); }
};

// Items written as their texts: "-" a separator, "!" before a grey one.
std::vector<plat::MenuItem> items(std::initializer_list<std::u16string> texts) {
    std::vector<plat::MenuItem> list;
    for (const std::u16string& t : texts) {
        const int id = static_cast<int>(list.size());
        if (t == u"-")
            list.push_back({id, {}, true});
        else if (t.starts_with(u'!'))
            list.push_back({id, t.substr(1), false, true});
        else
            list.push_back({id, t});
    }
    return list;
}

TEST_F(ContextMenu, ItemsAndGreyStatesFollowTheInputState) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<plat::MenuItem> shown;
    };
    const QPoint onPage = client(200, 300);
    const std::vector<Case> cases = {
        {"notation input, words selected",
         [&] {
             control->InputState(JpState);
             select(line(1).Start + 2, 3);
         },
         items({u"接受歌词输入", u"-", u"撤销(&U)", u"!重做(&R)", u"-", u"全选(&A)", u"复制(&C)", u"剪切(&T)",
                u"!粘贴(&P)", u"删除(&D)", u"-", u"词谱对齐源行：无", u"!取消源行", u"-",
                u"自定义附加符..."})},
        {"lyric input, caret before the closing mark",
         [&] {
             control->InputState(GcState);
             select(lastWord(), 0);
         },
         items({u"接受简谱输入", u"-", u"撤销(&U)", u"!重做(&R)", u"-", u"全选(&A)", u"!复制(&C)",
                u"!剪切(&T)", u"!粘贴(&P)", u"!删除(&D)", u"-", u"词谱对齐源行：无", u"!取消源行", u"-",
                u"自定义附加符..."})},
        {"brace input, no brace", [&] { control->InputState(LpxState); },
         items({u"连谱线", u"直连谱号", u"辅助连谱号", u"花连谱号/左", u"花连谱号/右", u"-", u"撤销(&U)",
                u"!重做(&R)", u"-", u"!复制(&C)", u"!剪切(&T)", u"!粘贴(&P)", u"!删除(&D)", u"-", u"!颜色"})},
        {"brace input, a brace focused",
         [&] {
             const QPoint at = client(100, 100);
             undo().InsterHwWord(at.x(), at.y(), 2, false);
         },
         items({u"连谱线", u"直连谱号", u"辅助连谱号", u"花连谱号/左", u"花连谱号/右", u"-", u"撤销(&U)",
                u"!重做(&R)", u"-", u"复制(&C)", u"剪切(&T)", u"!粘贴(&P)", u"删除(&D)", u"-", u"颜色"})},
        // Made in notation input, the menu is rewritten whole at each opening.
        {"notation input again",
         [&] {
             control->InputState(JpState);
             select(lastWord(), 0);
         },
         items({u"接受歌词输入", u"-", u"撤销(&U)", u"!重做(&R)", u"-", u"全选(&A)", u"!复制(&C)",
                u"!剪切(&T)", u"!粘贴(&P)", u"!删除(&D)", u"-", u"词谱对齐源行：无", u"!取消源行", u"-",
                u"自定义附加符..."})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        EXPECT_EQ(open(onPage), c.shown);
    }
    EXPECT_EQ(script.openings().back().owner, control->hwnd());
}

TEST_F(ContextMenu, TheLyricSourceLineIsSetAndCleared) {
    control->InputState(JpState);
    select(lastWord(), 0);
    send(plat::WM_CHAR, 13);
    for (char c : std::string("123")) send(plat::WM_CHAR, c);
    ASSERT_EQ(doc().CurrentLine, 3);
    choose(11);
    EXPECT_EQ(doc().CpAlignSourceLine, 3);
    EXPECT_EQ(doc().LyricAlignCols.size(), 4u);
    std::vector<plat::MenuItem> shown = open();
    EXPECT_EQ(shown[11].text, u"词谱对齐源行：3");
    EXPECT_FALSE(shown[12].grey);

    choose(12);
    EXPECT_EQ(doc().CpAlignSourceLine, -1);
    shown = open();
    EXPECT_EQ(shown[11].text, u"词谱对齐源行：无");
    EXPECT_TRUE(shown[12].grey);

    // A line of lyrics has no notes to take syllables: nothing changes.
    select(line(1).Start + 2, 0);
    choose(11);
    EXPECT_EQ(doc().CpAlignSourceLine, -1);
}

TEST_F(ContextMenu, TheFirstItemSwitchesAsItsTextSays) {
    control->InputState(GcState);
    select(lastWord(), 0);  // after lyrics
    settle();
    choose(0);
    EXPECT_EQ(script.openings().back().items[0].text, u"接受简谱输入");
    EXPECT_EQ(control->InputState(), JpState);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().cInputState, JpState);
    choose(0);
    EXPECT_EQ(script.openings().back().items[0].text, u"接受歌词输入");
    EXPECT_EQ(control->InputState(), GcState);
}

// The command comes after the release's own handling, which still sees the
// selection as it was.
TEST_F(ContextMenu, SelectAllKeepsTheCaretLineAndItsX) {
    select(line(1).Start + 4, 0);
    doc().CaretKeepX = 77;
    int32_t lengthAtRelease = -1;
    control->events.MouseUp = [&](int16_t, int16_t, float, float) { lengthAtRelease = doc().m_sellength; };
    choose(5);
    EXPECT_EQ(lengthAtRelease, 0);
    EXPECT_EQ(doc().m_selstart, 0);
    EXPECT_EQ(doc().m_sellength, doc().FileInfo.WordCount - 1);
    EXPECT_EQ(doc().CurrentLine, 1);
    EXPECT_EQ(doc().CaretKeepX, 77);
}

TEST_F(ContextMenu, CopyTakesWholeGraceGroups) {
    const int32_t first = line(1).Start + 3;
    doc().WordInfo[static_cast<size_t>(first)].ExtralWordInfo[0] = {GraceMark, 2, 1, {}};
    doc().WordInfo[static_cast<size_t>(first + 1)].ExtralWordInfo[0] = {GraceMark, 2, 2, {}};
    select(first + 1, 1);
    choose(6);
    EXPECT_EQ(doc().m_selstart, first);
    EXPECT_EQ(doc().m_sellength, 2);
}

// Each step runs on what the steps before it left.
TEST_F(ContextMenu, TextEditsThroughTheMenu) {
    const std::u16string original = text();
    const int32_t s = line(1).Start + 2;
    std::u16string deleted = original;
    deleted.erase(static_cast<size_t>(s), 3);
    struct Step {
        const char* name;
        int32_t start, length;
        int id;
        std::u16string after;
        int beeps;
    };
    const Step steps[] = {
        {"delete the selection", s, 3, 9, deleted, 0},
        {"undo", s, 0, 2, original, 0},
        {"redo", s, 0, 3, deleted, 0},
        {"cut without a selection is grey", s, 0, 7, deleted, 0},
        {"delete before the closing mark is grey", lastWord(), 0, 9, deleted, 0},
        {"paste with nothing to paste is grey", s, 0, 8, deleted, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        select(step.start, step.length);
        const int beeps = plat::beepCount();
        choose(step.id);
        EXPECT_EQ(text(), step.after);
        EXPECT_EQ(plat::beepCount() - beeps, step.beeps);
    }
    // Words that cannot reach the clipboard are not cut away.
    clipboardData.unavailable = true;
    select(s, 2);
    const int beeps = plat::beepCount();
    choose(7);
    EXPECT_EQ(text(), deleted);
    EXPECT_EQ(plat::beepCount() - beeps, 1);
}

// Opening the menu asks whether the clipboard's lyrics can be pasted: the
// control stays in notation input and the host hears nothing else.
TEST_F(ContextMenu, OpeningTheMenuKeepsNotationInput) {
    select(line(1).Start, 0);
    control->InputState(JpState);
    send(plat::WM_CHAR, '7');
    clipboardData.gbkText = "ab";
    settle();
    const std::vector<plat::MenuItem> shown = open();
    EXPECT_FALSE(shown.at(8).grey) << "there is something to paste";
    EXPECT_EQ(control->InputState(), JpState);
    QCoreApplication::processEvents();
    for (const aSendMsg& heard : received) EXPECT_EQ(heard.cInputState, JpState);
    send(plat::WM_CHAR, '5');
    EXPECT_EQ(word(line(1).Start + 1).IsJpGcCtl, KindNote) << "the next digit is a note";
}

// On a new line under lyrics the user chose notation input. A right click at
// the caret keeps it: the menu offers lyric input, its paste puts the notes
// in as notes, and after Escape the next digit is a note.
TEST_F(ContextMenu, ARightClickAtTheCaretKeepsTheChosenNotationInput) {
    const auto newLineInNotation = [&] {
        send(plat::WM_CHAR, 13);
        control->InputState(JpState);
        settle();
    };
    select(lastWord(), 0);
    newLineInNotation();
    clipboardData.gbkText = "5 6 7\r\ncd";
    const int32_t at = doc().m_selstart;
    script.choose(8);
    rightClickAtCaret();
    EXPECT_EQ(script.openings().back().items[0].text, u"接受歌词输入");
    const std::u16string pasted = u"5 6 7|cd";
    for (size_t k = 0; k < pasted.size(); ++k) {
        const aWordInfo& w = word(at + static_cast<int32_t>(k));
        const uint8_t kind = pasted[k] == u'|' ? KindPartEnd : k < 5 ? KindNote : KindText;
        EXPECT_EQ(w.IsJpGcCtl, kind) << k;
        if (kind != KindPartEnd) {
            EXPECT_EQ(plat::charOfGbkCode(w.WdAsc), pasted[k]) << k;
        }
    }

    // Escape: no command, and the input the user chose stays.
    newLineInNotation();
    script.close();
    rightClickAtCaret();
    EXPECT_EQ(control->InputState(), JpState);
    QCoreApplication::processEvents();
    for (const aSendMsg& heard : received) EXPECT_EQ(heard.cInputState, JpState);
    const int32_t caretAt = doc().m_selstart;
    send(plat::WM_CHAR, '5');
    EXPECT_EQ(word(caretAt).IsJpGcCtl, KindNote) << "the next digit is a note";
}

// Braces go where the pointer was when the button came up; no brace command
// sends the status record.
TEST_F(ContextMenu, BraceEditsThroughTheMenu) {
    control->pScale(1.0f);
    control->InputState(LpxState);
    settle();
    for (int kind = 0; kind < 5; ++kind) {
        const QPoint at = client(100 + 40 * kind, 150 + kind);
        choose(kind, at);
        EXPECT_EQ(doc().MenuX, at.x());
        EXPECT_EQ(doc().MenuY, at.y());
        ASSERT_EQ(braces(), kind + 1);
        EXPECT_EQ(brace(kind).HwWordtype, kind + 1);
        EXPECT_FLOAT_EQ(brace(kind).X, static_cast<float>(100 + 40 * kind));
        EXPECT_FLOAT_EQ(brace(kind).Y, static_cast<float>(150 + kind));
        EXPECT_EQ(undo().CurrentHwFocus, kind);
    }
    const aHwWordInfo last = brace(4);
    struct Step {
        const char* name;
        int id;
        int32_t count;
    };
    for (const Step& step : {Step{"delete", 12, 4}, Step{"undo", 6, 5}, Step{"redo", 7, 4}}) {
        SCOPED_TRACE(step.name);
        choose(step.id);
        EXPECT_EQ(braces(), step.count);
    }
    choose(6);
    EXPECT_EQ(brace(4), last);
    EXPECT_TRUE(received.empty());
}

TEST_F(ContextMenu, TheColourIsSetInsideTheRequestToTheHost) {
    control->InputState(LpxState);
    choose(1, client(120, 200));
    ASSERT_EQ(undo().CurrentHwFocus, 0);
    const int32_t red = 0x0000FF;
    JpColor colourWhenAnswered = 0;
    colourDialog = [&] {
        plat::sendMessage(control->hwnd(), EM_SetHwColor, 0, reinterpret_cast<plat::LParam>(&red));
        colourWhenAnswered = undo().HwWordColor();
    };
    choose(14);
    EXPECT_EQ(requests, (std::vector<HostRequest>{{EM_SetHwColor, 0, 0}}));
    EXPECT_EQ(colourWhenAnswered, static_cast<JpColor>(red));
    EXPECT_EQ(undo().HwWordColor(), static_cast<JpColor>(red));
    // An answer without a colour changes nothing.
    send(EM_SetHwColor, 0, 0);
    EXPECT_EQ(undo().HwWordColor(), static_cast<JpColor>(red));
}

TEST_F(ContextMenu, TheCustomMarkItemAsksTheHost) {
    control->InputState(JpState);
    choose(14);
    EXPECT_EQ(requests, (std::vector<HostRequest>{{EM_Command_CustomWord, 0, -1}}));
}

}  // namespace
