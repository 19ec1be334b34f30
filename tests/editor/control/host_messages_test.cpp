// The host's command messages through the control's window: what each does
// to the document, whether it redraws and reports, what it answers, the
// commands refused on a paragraph mark, and the records and strings that
// cross by address.
#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/mark_slots.h"
#include "editor/support/caret_fixture.h"

namespace {

// "1234567写简谱用Sorvela|" then the wrapping paragraph of letters: notes
// 0 to 6, the first paragraph mark at 18.
class HostMessages : public CaretFixture {
  protected:
    // One note for each digit that SetUp types, on words 0 to 6; also the index of the first word
    // after them.
    static constexpr int32_t Notes = 7;
    // Seven notes and the eleven characters of 写简谱用Sorvela put the mark at 7 + 11 = 18.
    static constexpr int32_t FirstMark = 18;

    // The base fixture must be set up before the control is used. The digits go in at word 0,
    // ahead of the existing text, and settle comes last so that repaints caused by typing do not
    // count in a test.
    void SetUp() override {
        CaretFixture::SetUp();
        control->InputState(JpState);
        select(0, 0);
        for (char c : std::string("1234567")) send(plat::WM_CHAR, static_cast<plat::WParam>(c));
        select(0, 0);
        settle();
    }
    // Gives lParam a default of 0. The base class has to be named, as a plain send here would call
    // itself.
    plat::LResult send(uint32_t msg, plat::WParam w, plat::LParam l = 0) { return CaretFixture::send(msg, w, l); }
    // Passes a record or string by address, as the host does. The value has to outlive the send,
    // so callers use named variables.
    template <class T>
    static plat::LParam at(const T& value) {
        return reinterpret_cast<plat::LParam>(&value);
    }
    // Looks at one slot only, by default the first; hasMark searches all slots of the word.
    const aExtralWordInfo& mark(int32_t k, int slot = 0) {
        return word(k).ExtralWordInfo.at(static_cast<size_t>(slot));
    }
    bool hasMark(int32_t k, int32_t type) {
        for (const aExtralWordInfo& e : word(k).ExtralWordInfo)
            if (e.IndexType == type) return true;
        return false;
    }
    // The undo position: it grows with a recorded step, so comparing it before and after a command
    // shows whether one was recorded.
    int32_t steps() { return undo().StepIndex; }
};

}  // namespace

TEST_F(HostMessages, EachCommandChangesRedrawsReportsAndAnswers) {
    // Declared outside the table because its rows keep the addresses of these strings until they
    // are sent.
    const std::u16string volta = u"1.", openVolta = u"2.", tuplet = u"3", custom = u"记号", test = u"t",
                         bar = u"12";
    struct Case {
        const char* name;
        int32_t start, length;
        uint32_t msg;
        plat::WParam w;
        plat::LParam l;
        // Called after the command, so it reads the document as the command left it.
        std::function<bool()> changed;  // the change in the document
        bool redrawn;
        // An empty value skips the check of the answer and requires the change instead; only the
        // last row, with no slur to remove, expects a number.
        std::optional<plat::LResult> result;  // none: passed on
    };
    // The spans show how far a selection reaches: a start of 5 with length -3 covers words 2 to 4,
    // so the slur starts on 2 and ends on 4. Two rows part redrawing from changing: the test mark
    // changes the document without a redraw, and removing an absent slur redraws without a change.
    const std::vector<Case> cases = {
        {"a mark", 1, 0, EM_FormatSortInfo, 0, 25, [&] { return hasMark(1, 25); }, true, {}},
        {"a volta bracket", 0, 4, EM_FormatTFZ, 0, at(volta),
         [&] { return mark(0).IndexType == 89 && undo().ExtralWordVal3(0, 0) == u"1." && hasMark(3, 90); }, true, {}},
        {"an open volta bracket", 4, 2, EM_FormatKFTFZ, 0, at(openVolta),
         [&] { return mark(4).IndexType == 91 && undo().ExtralWordVal3(4, 0) == u"2."; }, true, {}},
        {"a tuplet", 0, 3, EM_FormatLinYing, 0, at(tuplet), [&] { return mark(0).IndexType != 0; }, true, {}},
        {"a custom mark", 2, 0, EM_CustomWord, 0x1000E, at(custom),
         [&] { return undo().ExtralWordVal3(2, 0) == u"记号"; }, true, {}},
        {"a test mark", 2, 0, EM_Test, 120, at(test), [&] { return hasMark(2, 120); }, false, {}},
        {"a bar number", 3, 0, EM_XiaoJieXuHao, 0x10018, at(bar),
         [&] { return undo().ExtralWordVal3(3, 0) == u"12"; }, true, {}},
        {"a tempo text from lParam's digits", 3, 0, EM_Custom_ChangSpeed, 0x10012, 96,
         [&] { return undo().ExtralWordVal3(3, 0) == u"96"; }, true, {}},
        {"solfège marks", 0, 3, EM_FormatZhuYing, 65536 * 3 + 40, 0, [&] { return mark(0).IndexType != 0; }, true,
         {}},
        {"a combining mark", 2, 0, EM_FormatCombiningChar, 0x1000C, 142, [&] { return hasMark(2, 142); }, true, {}},
        {"a tempo change", 1, 1, EM_ChangSpeed, 0x10012, 36, [&] { return mark(1).IndexType != 0; }, true, {}},
        {"a slur", 0, 3, EM_FormatHuXian, 12, 72, [&] { return hasMark(0, 72) && hasMark(2, 73); }, true, {}},
        {"a leftward slur", 5, -3, EM_FormatHuXian, 12, 72, [&] { return hasMark(2, 72) && hasMark(4, 73); }, true,
         {}},
        {"a grace group", 1, 2, EM_FormatYYInfo, 21, 38, [&] { return hasMark(1, 38) && hasMark(2, 38); }, true,
         {}},
        {"no slur to remove", 0, 3, EM_DelAreaExtralStr, 72, 0, [] { return false; }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string before = text();
        const int32_t stepsBefore = steps();
        select(c.start, c.length);
        // Comes after the selection, so that its repaint is not taken for the command's.
        settle();
        const plat::LResult result = send(c.msg, c.w, c.l);
        // Repaints may wait in the event queue; they have to run before refreshes is read.
        QCoreApplication::processEvents();
        // Change and undo step must agree both ways: a change without a step could not be undone,
        // and a step without a change would be an empty undo.
        EXPECT_EQ(c.changed(), true == (steps() > stepsBefore)) << "recorded as it changed";
        if (c.result) {
            EXPECT_EQ(result, *c.result);
        } else {
            // Without this, a command that did nothing would pass the comparison above with both
            // sides false.
            EXPECT_TRUE(c.changed());
        }
        EXPECT_EQ(refreshes > 0, c.redrawn);
        EXPECT_TRUE(received.empty()) << "no status from a command";
        // The commands put marks on words; the text itself must stay as it was.
        EXPECT_EQ(text(), before);
        // Undone, so each case starts from the same document.
        if (steps() > stepsBefore) undo().UserUndo();
    }
    // The host's strings are copied and left as they were.
    EXPECT_EQ(volta, u"1.");
    EXPECT_EQ(custom, u"记号");
    EXPECT_EQ(bar, u"12");
}

// Each row is refused with exactly one beep, no step, no changed word and no repaint. A slur is
// refused if the paragraph mark lies anywhere in its selection: from 16 over three words, or
// leftwards from 19, both cover 16 to 18 and so reach the mark. An empty selection is refused as
// well, and so is a glissando over a single word.
TEST_F(HostMessages, MarkCommandsOnAParagraphMarkAndShortGlissandosBeepAndChangeNothing) {
    const std::u16string custom = u"记号";
    const struct {
        const char* name;
        int32_t start, length;
        uint32_t msg;
        plat::WParam w;
        plat::LParam l;
    } cases[] = {
        {"mark", FirstMark, 0, EM_FormatSortInfo, 0, 25},
        {"slur from the mark", FirstMark, 2, EM_FormatHuXian, 12, 72},
        {"slur onto the mark", FirstMark - 2, 3, EM_FormatHuXian, 12, 72},
        {"leftward slur onto the mark", FirstMark + 1, -3, EM_FormatHuXian, 12, 72},
        {"slur of nothing", 3, 0, EM_FormatHuXian, 12, 72},
        {"slur of nothing at the start", 0, 0, EM_FormatHuXian, 12, 72},
        {"custom mark", FirstMark, 0, EM_CustomWord, 0x1000E, at(custom)},
        {"tempo text", FirstMark, 0, EM_Custom_ChangSpeed, 0x10012, 96},
        {"solfège", FirstMark, 0, EM_FormatZhuYing, 65536 * 3 + 40, 0},
        {"combining mark", FirstMark, 0, EM_FormatCombiningChar, 0x1000C, 142},
        {"tempo change", FirstMark, 0, EM_ChangSpeed, 0x10012, 36},
        {"glissando over one word", 2, 1, EM_FormatBigHuaYing, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.start, c.length);
        settle();
        // Copies all words, so a mark written before the refusal would be found even if no step
        // was recorded.
        const auto words = doc().WordInfo;
        const int32_t stepsBefore = steps();
        // The counter runs on across rows, so only the difference counts.
        const int beeps = plat::beepCount();
        send(c.msg, c.w, c.l);
        QCoreApplication::processEvents();
        EXPECT_EQ(plat::beepCount(), beeps + 1);
        EXPECT_EQ(steps(), stepsBefore);
        EXPECT_TRUE(doc().WordInfo == words);
        EXPECT_EQ(refreshes, 0);
    }
}

// The answer is 1 when a span was removed and 0 when none was there, so sending the same command
// twice tells the two apart. The span is named in wParam by the type of its start mark, 72 for the
// slur and 89 for the volta.
TEST_F(HostMessages, RemovingASpanAnswersWhetherOneWasThere) {
    // This selection serves every command of the test; removing a span must not disturb it.
    select(0, 3);
    send(EM_FormatHuXian, 12, 72);
    EXPECT_EQ(send(EM_DelAreaExtralStr, 72, 0), 1);
    EXPECT_FALSE(hasMark(0, 72));
    EXPECT_EQ(send(EM_DelAreaExtralStr, 72, 0), 0);
    // A volta bracket as the host's volta command tests for it.
    const std::u16string label = u"1.";
    send(EM_FormatTFZ, 0, at(label));
    EXPECT_EQ(send(EM_DelAreaExtralStr, 89, 0), 1);
    EXPECT_EQ(send(EM_DelAreaExtralStr, 89, 0), 0);
}

TEST_F(HostMessages, ANonSpanningMarkIsRemovedFromTheCaretWord) {
    select(2, 0);
    send(EM_FormatSortInfo, 0, 25);
    ASSERT_TRUE(hasMark(2, 25));
    // Drops the repaints of setting the mark, so the count at the end belongs to the removal.
    settle();
    // The type travels in wParam here, whereas the command that set the mark took it in lParam.
    send(EM_DelExtralStr, 25, 0);
    EXPECT_FALSE(hasMark(2, 25));
    EXPECT_GT(refreshes, 0);
}

TEST_F(HostMessages, UndoingAGraceGroupRestoresExactlyItsSelection) {
    // Both selections cover words 1 and 2, one of them leftwards from 3, so undo and redo must
    // give start 1 and length 2 in either case.
    for (const auto& [start, length] : {std::pair{1, 2}, std::pair{3, -2}}) {
        select(start, length);
        send(EM_FormatYYInfo, 21, 38);
        ASSERT_TRUE(hasMark(1, 38) || hasMark(2, 38));
        // Moves the caret away first; otherwise the old selection would still be standing and undo
        // would have nothing to restore.
        select(10, 0);
        send(EM_UNDO, 0);
        EXPECT_FALSE(hasMark(1, 38) || hasMark(2, 38));
        EXPECT_EQ(doc().m_selstart, 1);
        EXPECT_EQ(doc().m_sellength, 2);
        send(EM_REDO, 0);
        EXPECT_EQ(doc().m_selstart, 1);
        EXPECT_EQ(doc().m_sellength, 2);
        // Takes the redone group off again, so the second round starts without marks.
        send(EM_UNDO, 0);
    }
}

TEST_F(HostMessages, ABraceGoesOnThePageUnderClientPoint120) {
    // The count before the command is also the index of the brace it appends.
    const int32_t braces = doc().FileInfo.HwWordCount;
    send(EM_InstrHwStr, 0, 2);
    ASSERT_EQ(doc().FileInfo.HwWordCount, braces + 1);
    const aHwWordInfo& brace = doc().HwWordInfo.at(static_cast<size_t>(braces));
    EXPECT_EQ(brace.HwWordtype, 3);
    // On the page under client point 120, 120, at the new brace's own place.
    EXPECT_EQ(brace.iPage, doc().ScrollInfo.MousePageY(120, 120));
    const float scale = doc().PageInfo.nScale;
    // Page coordinates are client pixels divided by the scale: at a scale of 2, point 120 would
    // lie at 60.
    EXPECT_FLOAT_EQ(brace.X, 120 / scale);
    EXPECT_FLOAT_EQ(brace.Y, 120 / scale);
}

TEST_F(HostMessages, RecordsHandedOutStayAtTheirAddressAndAreRefreshed) {
    select(0, 3);
    // The host keeps this pointer, so the control has to go on using the same record; a later
    // request refreshes it in place.
    const auto* part = reinterpret_cast<const aPartInfo*>(send(EM_GetPartInfo, 0));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->AlignmentMethod, AlignmentNear);
    // Edits go into a copy sent back by address; the control's own record is only read.
    aPartInfo centred = *part;
    centred.AlignmentMethod = AlignmentCenter;
    settle();
    send(EM_SetPartInfo, 0, at(centred));
    EXPECT_GT(refreshes, 0);
    EXPECT_EQ(reinterpret_cast<const aPartInfo*>(send(EM_GetPartInfo, 0)), part);
    // Read through the pointer from the first request, which shows the new value without being
    // fetched again.
    EXPECT_EQ(part->AlignmentMethod, AlignmentCenter);

    const auto* spacing = reinterpret_cast<const FontExInfo*>(send(EM_GetFontExInfo, 0));
    FontExInfo wider = *spacing;
    wider.SelWdSpace += 5;
    send(EM_SetFontExInfo, 0, at(wider));
    EXPECT_EQ(reinterpret_cast<const FontExInfo*>(send(EM_GetFontExInfo, 0)), spacing);
    EXPECT_FLOAT_EQ(spacing->SelWdSpace, wider.SelWdSpace);

    const auto* page = reinterpret_cast<const AboutPageInfo*>(send(EM_GetPageSeting, 0));
    // Unlike the two records above, this address is checked to be the document's own page
    // settings, so a change shows there without another request.
    EXPECT_EQ(page, &doc().PageInfo);
    AboutPageInfo a3 = *page;
    a3.PaperType = 1;  // A3
    a3.PageSize = {297, 420};
    send(EM_SetPageSeting, 0, at(a3));
    EXPECT_EQ(doc().PageInfo.PaperType, 1);
    EXPECT_EQ(doc().PageInfo.PageSize.cy, 420);

    const auto* margins = reinterpret_cast<const RECT*>(send(EM_GetWriteRect, 0));
    // The margins are a member of those same page settings, handed out by their own address.
    EXPECT_EQ(margins, &doc().PageInfo.PageMarginRect);
    RECT wide = *margins;
    wide.Left += 100;
    send(EM_SetWriteRect, 0, at(wide));
    EXPECT_EQ(doc().PageInfo.PageMarginRect, wide);
}

TEST_F(HostMessages, TheHostsStatusRecordAndFontFaceAreCopied) {
    // Starts from the document's record, so the fields not set here match when the whole record is
    // compared.
    aSendMsg sent = doc().SendMsgInfo;
    sent.StdFont.Name = u"黑体";
    sent.StdFont.Size = 12;
    sent.PageCount = 9;
    send(EM_SendMsg, 0, at(sent));
    EXPECT_TRUE(doc().SendMsgInfo == sent);
    // Changes the host's record after the send. The document must keep the earlier name, since the
    // host may reuse or free its memory.
    sent.StdFont.Name = u"宋体";
    EXPECT_EQ(doc().SendMsgInfo.StdFont.Name, u"黑体") << "nothing shared";

    const std::u16string face = u"黑体";
    select(0, 3);
    send(EM_FormatFontName, 0, at(face));
    EXPECT_EQ(undo().SelFontName(0, 3), u"黑体");
    EXPECT_EQ(face, u"黑体");
}

// A run of the main window's commands as its host sends them. With
// SORVELA_PAGE_PICTURES set the pages are saved there to be looked at.
TEST_F(HostMessages, AMainWindowRunOfCommandsMarksTheSong) {
    const std::u16string tuplet = u"3", volta = u"1.", face = u"黑体";
    struct Step {
        int32_t start, length;
        uint32_t msg;
        plat::WParam w;
        plat::LParam l;
        // For type 0 the loop checks nothing; the tuplet and the font are looked at after it.
        int32_t word, type;  // a mark the step leaves on a word, type 0 for none
    };
    // The steps build on each other without undo. Word 0 carries the slur when the volta arrives,
    // so the marks have to share its slots, and hasMark finds them in whichever slot they landed.
    const Step steps[] = {
        {0, 3, EM_FormatHuXian, 12, 72, 0, 72},           // a slur
        {3, 3, EM_FormatLinYing, 0, at(tuplet), 3, 0},    // a tuplet "3"
        {0, Notes, EM_FormatTFZ, 0, at(volta), 0, 89},    // a volta "1."
        {1, 0, EM_FormatSortInfo, 0, 28, 1, 28},          // forte
        {6, 0, EM_FormatSortInfo, 0, 56, 6, 56},          // a key change
        {Notes, 4, EM_FormatFontName, 0, at(face), 0, 0},  // a font
    };
    for (const Step& s : steps) {
        // The font step starts right after the notes: words 7 to 10 are the four characters 写简谱用.
        select(s.start, s.length);
        send(s.msg, s.w, s.l);
        if (s.type) {
            EXPECT_TRUE(hasMark(s.word, s.type)) << s.msg;
        }
    }
    EXPECT_NE(mark(3).IndexType, 0) << "the tuplet";
    select(Notes, 4);
    // Set through the undo object directly, not by a message like the other steps.
    undo().SetSelForeColor(Notes, 4, 0x0000FF);
    AboutPageInfo a3 = doc().PageInfo;
    a3.PaperType = 1;
    a3.PageSize = {297, 420};
    send(EM_SetPageSeting, 0, at(a3));
    // Asked after the page change, so the font must survive the new paper size.
    EXPECT_EQ(undo().SelFontName(Notes, 4), u"黑体");
    EXPECT_EQ(doc().PageInfo.PageSize.cy, 420);
    // An unset variable reads as empty, so an ordinary run writes no picture.
    if (const QByteArray folder = qgetenv("SORVELA_PAGE_PICTURES"); !folder.isEmpty())
        control->SavePic(QDir(QString::fromLocal8Bit(folder)).filePath("host-commands.png").toStdU16String());
}
