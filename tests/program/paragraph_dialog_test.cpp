// The paragraph dialog: paragraphs that differ, the alignment buttons it
// sets, its boxes' limits and the values it sends.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "button/control/Button.h"
#include "format_dialog_fixture.h"
#include "program/dialogs/PageSeting.h"
#include "program/dialogs/PartSeting.h"
#include "program/widgets/up_down.h"

namespace {

using format_dialog_test::EditorTap;
using format_dialog_test::FormatDialogTest;
using format_dialog_test::retype;
using format_dialog_test::whileOpen;

// Stands in a paragraph record for a field in which the selected paragraphs differ. Sent back, it
// leaves that field of each paragraph alone. It lies just below -10000, the lowest value the
// boxes' arrows reach.
constexpr int16_t kMixed = -10001;

// Two paragraphs of three notes: "123" (words 0 to 2, its mark 3) and "456".
class ParagraphDialog : public FormatDialogTest {
  protected:
    // Each test gets a form of its own, so paragraphs and pressed buttons do not carry over from
    // another test.
    MainForm form{u""};

    // The base class sets up first, then the two paragraphs are typed. The caret ends at word 0
    // without a selection, so a dialog opened straight away works on the first paragraph.
    void SetUp() override {
        FormatDialogTest::SetUp();
        type(form, u"123\r456");
        select(form, 0, 0);
    }
    void okAfter(const std::function<void(PartSeting&)>& work) {
        format_dialog_test::okAfter<PartSeting>([&] { form.UserSetPart_Click(); }, &PartSeting::cmdOK, work);
    }
    // Moves the caret to the given word, because the editor answers for the paragraph of the
    // selection. A test that needs another selection must set it again afterwards. The record is
    // returned as a copy and survives later edits.
    aPartInfo paragraphAt(int32_t word) {
        select(form, word, 0);
        return *reinterpret_cast<const aPartInfo*>(
            plat::sendMessage(form.VOVudi1->hwnd(), EM_GetPartInfo, 0, 0));
    }
    // The alignment buttons that show pressed.
    std::vector<int> pressed() {
        // A list rather than a single index, so that two buttons down at once, or none, are told
        // apart from the right answer.
        std::vector<int> down;
        for (int i = 0; i < 6; ++i)
            if (form.CmdFoamatDq[i]->ButtonDown()) down.push_back(i);
        return down;
    }
};

}  // namespace

TEST_F(ParagraphDialog, ParagraphsThatDifferShowEmptyAndKeepTheirOwn) {
    okAfter([](PartSeting& dialog) {
        dialog.optAlignment[1]->click();
        retype(dialog.txt[1], "5");
    });
    ASSERT_EQ(paragraphAt(0).LeftIndentation, 50);
    // Pressed by hand so that there is something to release: the empty list expected after OK
    // shows that differing alignments clear the buttons.
    form.CmdFoamatDq[2]->ButtonDown(true);
    // Words 0 to 5 take in the first paragraph, its mark and part of the second, which is enough
    // for both to count.
    select(form, 0, 6);

    EditorTap tap(*form.VOVudi1);
    okAfter([](PartSeting& dialog) {
        // Option 6 is the one checked when the alignments differ. Left indents of 50 and 0 leave
        // their box empty, while the first-line indent is the same in both and is shown.
        EXPECT_TRUE(dialog.optAlignment[6]->isChecked());
        EXPECT_EQ(dialog.txt[1]->text(), "");
        EXPECT_EQ(dialog.txt[0]->text(), "0.0");
    });
    EXPECT_TRUE(tap.parts.empty());
    EXPECT_EQ(pressed(), std::vector<int>{});

    select(form, 0, 6);
    okAfter([](PartSeting& dialog) { retype(dialog.txt[4], "3"); });
    ASSERT_EQ(tap.parts.size(), 1u);
    // An empty box and the differing alignment go out as mixed, so the edit of one box reaches
    // both paragraphs and their other differences remain, as the records read below confirm.
    EXPECT_EQ(tap.parts[0].AlignmentMethod, kMixed);
    EXPECT_EQ(tap.parts[0].LeftIndentation, kMixed);
    EXPECT_EQ(tap.parts[0].SpacingBefore, 30);
    const aPartInfo first = paragraphAt(0), second = paragraphAt(5);
    EXPECT_EQ(first.AlignmentMethod, AlignmentCenter);
    EXPECT_EQ(second.AlignmentMethod, AlignmentNear);
    EXPECT_EQ(first.LeftIndentation, 50);
    EXPECT_EQ(second.LeftIndentation, 0);
    EXPECT_EQ(first.SpacingBefore, 30);
    EXPECT_EQ(second.SpacingBefore, 30);
}

TEST_F(ParagraphDialog, OkWithoutAnEditSendsNothingButShowsTheAlignment) {
    select(form, 5, 0);
    okAfter([](PartSeting& dialog) { dialog.optAlignment[3]->click(); });
    // A wrong button is pressed on purpose. OK sends nothing here, yet must put the buttons right,
    // from 4 to 3.
    form.CmdFoamatDq[4]->ButtonDown(true);
    EditorTap tap(*form.VOVudi1);
    okAfter([](PartSeting& dialog) { EXPECT_TRUE(dialog.optAlignment[3]->isChecked()); });
    EXPECT_TRUE(tap.parts.empty());
    EXPECT_EQ(pressed(), std::vector<int>{3});
}

// An edit is noted when an option is clicked, not found by comparing values at the end. Hence a
// record equal to the paragraph's own is still sent once.
TEST_F(ParagraphDialog, AnOptionClickedAndClickedBackStillSends) {
    EditorTap tap(*form.VOVudi1);
    okAfter([](PartSeting& dialog) {
        dialog.optAlignment[2]->click();
        dialog.optAlignment[0]->click();
    });
    ASSERT_EQ(tap.parts.size(), 1u);
    EXPECT_EQ(tap.parts[0], paragraphAt(0));
}

TEST_F(ParagraphDialog, CancelAfterEditsSendsNothingAndLeavesTheButtons) {
    EditorTap tap(*form.VOVudi1);
    whileOpen<PartSeting>([&] { form.UserSetPart_Click(); },
                          [&](PartSeting& dialog) {
                              // Done with the dialog already open, so that 5 is the state Cancel
                              // has to leave alone, whatever the opening showed.
                              form.ShowAlignment(5);
                              dialog.optAlignment[1]->click();
                              retype(dialog.txt[2], "9");
                              dialog.cmdCancel->click();
                              EXPECT_EQ(pressed(), std::vector<int>{5});
                          });
    EXPECT_TRUE(tap.parts.empty());
}

TEST_F(ParagraphDialog, TheFirstLineLabelTurnsBelowZero) {
    whileOpen<PartSeting>([&] { form.UserSetPart_Click(); },
                          [](PartSeting& dialog) {
                              // Half a unit down from 0.0 gives -0.5. Below zero the first line
                              // hangs instead of being indented, and the label follows the sign in
                              // both directions.
                              dialog.UpDowns[0]->DownArrow()->click();
                              EXPECT_EQ(dialog.txt[0]->text(), "-0.5");
                              EXPECT_EQ(dialog.FirstLineLabel->text(), "首行悬进：");
                              dialog.UpDowns[0]->UpArrow()->click();
                              EXPECT_EQ(dialog.txt[0]->text(), "0.0");
                              EXPECT_EQ(dialog.FirstLineLabel->text(), "首行缩进：");
                              dialog.cmdCancel->click();
                          });
}

TEST_F(ParagraphDialog, EachUpDownStepsHalfAUnitWithinItsLimits) {
    // In the order of the boxes. The first-line indent has the narrowest range, the left and right
    // indents stop at zero, and the last three may be negative.
    const std::pair<const char*, const char*> limits[PartSeting::kFields] = {
        {"-10.0", "10.0"},     {"0.0", "1000.0"},     {"0.0", "1000.0"},
        {"-1000.0", "1000.0"}, {"-1000.0", "1000.0"}, {"-1000.0", "1000.0"}};
    whileOpen<PartSeting>([&] { form.UserSetPart_Click(); },
                          [&](PartSeting& dialog) {
                              for (int i = 0; i < PartSeting::kFields; ++i) {
                                  UpDown* arrows = dialog.UpDowns[i];
                                  retype(dialog.txt[i], "1");
                                  arrows->UpArrow()->click();
                                  EXPECT_EQ(dialog.txt[i]->text(), "1.5") << i;
                                  // Set exactly to the limit, a further click must leave the text
                                  // as it is. A box that stopped late would show half a unit more.
                                  retype(dialog.txt[i], limits[i].second);
                                  arrows->UpArrow()->click();
                                  EXPECT_EQ(dialog.txt[i]->text(), limits[i].second) << i;
                                  retype(dialog.txt[i], limits[i].first);
                                  arrows->DownArrow()->click();
                                  EXPECT_EQ(dialog.txt[i]->text(), limits[i].first) << i;
                              }
                              dialog.cmdCancel->click();
                          });
}

TEST_F(ParagraphDialog, TypedValuesAreRoundedToTenthsAndKeptWithinWhatASongHolds) {
    struct Case {
        int box;
        const char* typed;
        int16_t stored;
    };
    // Past the arrows' range a typed value goes as far as the song's 16-bit fields.
    const Case cases[] = {{1, "7.25", 72},    {1, "7.75", 78}, {1, "3000", 30000},
                          {1, "4000", 32767}, {0, "15", 150},  {3, "99999", 32767}};
    for (const Case& c : cases) {
        EditorTap tap(*form.VOVudi1);
        okAfter([&](PartSeting& dialog) { retype(dialog.txt[c.box], c.typed); });
        ASSERT_EQ(tap.parts.size(), 1u) << c.typed;
        // Listed in box order so that the box number serves as the index. The cases use boxes 0, 1
        // and 3, so four fields are enough.
        const int16_t sent[] = {tap.parts[0].FirstLineIndentation, tap.parts[0].LeftIndentation,
                                tap.parts[0].RightIndentation, tap.parts[0].LineSpace};
        EXPECT_EQ(sent[c.box], c.stored) << c.typed;
    }
}

TEST_F(ParagraphDialog, AnAlignmentWithoutAnOptionGoesBackAsItCame) {
    EditorTap tap(*form.VOVudi1);
    aPartInfo received = paragraphAt(0);
    received.AlignmentMethod = Alignment(9);
    // The dialog receives this record from the tap, since the editor's own paragraph has an
    // ordinary alignment.
    tap.part = received;
    form.CmdFoamatDq[0]->ButtonDown(true);
    okAfter([](PartSeting& dialog) {
        // Includes the option for differing paragraphs: an unknown alignment is not the same as a
        // mixed one.
        for (QRadioButton* option : dialog.optAlignment) EXPECT_FALSE(option->isChecked());
        retype(dialog.txt[5], "2");
    });
    ASSERT_EQ(tap.parts.size(), 1u);
    // The edited box alone may differ; the alignment 9 that could not be shown must come back as
    // 9.
    received.SpacingAfter = 20;
    EXPECT_EQ(tap.parts[0], received);
    EXPECT_EQ(pressed(), std::vector<int>{});
}

TEST_F(ParagraphDialog, AFirstLineIndentOfFifteenCharactersSurvivesAnEditOfAnotherBox) {
    aPartInfo wide = paragraphAt(0);
    wide.FirstLineIndentation = 150;
    // Sent straight to the editor because 15.0 characters is beyond the 10.0 the arrows allow. The
    // other fields come from the paragraph itself and so do not change.
    plat::sendMessage(form.VOVudi1->hwnd(), EM_SetPartInfo, 0, reinterpret_cast<plat::LParam>(&wide));
    select(form, 0, 0);
    okAfter([](PartSeting& dialog) {
        // Shown in full rather than cut to the arrows' range; otherwise the edit of the last box
        // would send the shortened indent along.
        EXPECT_EQ(dialog.txt[0]->text(), "15.0");
        retype(dialog.txt[5], "2");
    });
    const aPartInfo after = paragraphAt(0);
    EXPECT_EQ(after.FirstLineIndentation, 150);
    EXPECT_EQ(after.SpacingAfter, 20);
}

// Typed past what the line holds, an indent leaves the paragraph's first word
// on the page, inside the line, and the indents not typed as they were.
TEST_F(ParagraphDialog, AnIndentPastTheLineLeavesTheFirstWordOnThePage) {
    // A reference to the live document: the positions read below are those after each dialog has
    // laid the song out again.
    const DocumentState& d = form.VOVudi1->document();
    const double character = d.WordInfo[1].WdSize.cx;
    const struct {
        int box;
        const char* typed;
    } cases[] = {{0, "999"}, {1, "3000"}, {2, "3000"}};
    for (const auto& c : cases) {
        select(form, 0, 0);
        // Brings the three indents back to 2.0, stored as 20. This undoes the case before and
        // gives the check of the untouched indents a known value.
        okAfter([](PartSeting& dialog) {
            for (int i = 0; i < 3; ++i) retype(dialog.txt[i], "2");
        });
        okAfter([&](PartSeting& dialog) { retype(dialog.txt[c.box], c.typed); });
        const aPartInfo part = paragraphAt(0);
        // The right edge of the line in pixels: the end of the writing area less the right indent,
        // which is held in tenths of a millimetre and has to be converted.
        const double lineEnd = d.WriteLeftPx + d.WriteWidth - part.RightIndentation * d.PxPerTenthMm;
        const aWordInfo& first = d.WordInfo[0];
        EXPECT_GE(first.Left, d.WriteLeftPx) << c.typed;
        EXPECT_LE(first.Right, lineEnd) << c.typed;
        // The indent took what the line holds: no second character fits.
        EXPECT_GT(first.Left + 2 * character, lineEnd) << c.typed;
        // In box order again, so that the box typed into can be skipped by its number.
        const int16_t untouched[] = {part.FirstLineIndentation, part.LeftIndentation, part.RightIndentation};
        for (int i = 0; i < 3; ++i) {
            if (i != c.box) {
                EXPECT_EQ(untouched[i], 20) << c.typed << " box " << i;
            }
        }
        EXPECT_EQ(paragraphAt(5).LeftIndentation, 0) << "the other paragraph";
    }
}

// Indents the page cannot hold, whatever the order: an indent fitted to the
// page, then the page turned or its margins widened, and indents below zero
// as a song may hold them. Every word stays on the page, and the paragraph
// keeps the indent it was given.
TEST_F(ParagraphDialog, NoWordIsLaidOutOffThePageWhateverTheOrder) {
    // These helpers take the form as an argument because each case below runs in its own song, not
    // in the one of the fixture.
    const auto page = [](MainForm& song, const std::function<void(PageSeting&)>& work) {
        format_dialog_test::okAfter<PageSeting>([&] { song.UserSetPage_Click(); }, &PageSeting::Command1,
                                                work);
    };
    const auto indent = [](MainForm& song, int box, const char* typed) {
        format_dialog_test::okAfter<PartSeting>([&] { song.UserSetPart_Click(); }, &PartSeting::cmdOK,
                                                [&](PartSeting& dialog) { retype(dialog.txt[box], typed); });
    };
    // The alignment's number is also the number of its option. Both edits go out with one OK, so
    // the right indent is fitted with the new alignment in force.
    const auto alignedIndent = [](MainForm& song, Alignment alignment) {
        format_dialog_test::okAfter<PartSeting>([&] { song.UserSetPart_Click(); }, &PartSeting::cmdOK,
                                                [&](PartSeting& dialog) {
                                                    dialog.optAlignment[size_t(alignment)]->click();
                                                    retype(dialog.txt[2], "3000");
                                                });
    };
    // Sets a single field past the dialog: everything else is mixed and so stays as it is. This is
    // how an indent of -3000 gets in, which the arrows of the left and right boxes would stop at
    // 0.0.
    const auto stored = [](MainForm& song, int16_t aPartInfo::*field, int16_t value) {
        aPartInfo part{Alignment(kMixed), kMixed, kMixed, kMixed, kMixed, kMixed, kMixed};
        part.*field = value;
        plat::sendMessage(song.VOVudi1->hwnd(), EM_SetPartInfo, 0, reinterpret_cast<plat::LParam>(&part));
    };
    // Box 2 is the left margin, so this narrows the line after the indent was fitted to the wider
    // one.
    const auto widerMargins = [&](MainForm& song) {
        page(song, [](PageSeting& dialog) { retype(dialog.RectTxt[2], "60"); });
    };
    struct Case {
        const char* name;
        // Names the indent that the case sets, and that must be the same before and after the
        // second step.
        int16_t aPartInfo::*field;
        std::function<void(MainForm&)> set, then;
    };
    const Case cases[] = {
        {"首行缩进 999 on a landscape page, then portrait", &aPartInfo::FirstLineIndentation,
         [&](MainForm& song) {
             page(song, [](PageSeting& dialog) { dialog.PaperFX[1]->click(); });
             indent(song, 0, "999");
         },
         [&](MainForm& song) { page(song, [](PageSeting& dialog) { dialog.PaperFX[0]->click(); }); }},
        {"左缩进 3000, then margins of 60 mm", &aPartInfo::LeftIndentation,
         [&](MainForm& song) { indent(song, 1, "3000"); }, widerMargins},
        {"右缩进 3000, then margins of 60 mm", &aPartInfo::RightIndentation,
         [&](MainForm& song) { indent(song, 2, "3000"); }, widerMargins},
        {"a left indent of -300 mm", &aPartInfo::LeftIndentation,
         [&](MainForm& song) { stored(song, &aPartInfo::LeftIndentation, -3000); }, [](MainForm&) {}},
        {"a right indent of -300 mm", &aPartInfo::RightIndentation,
         [&](MainForm& song) { stored(song, &aPartInfo::RightIndentation, -3000); }, [](MainForm&) {}},
        {"右对齐 and 右缩进 3000, then margins of 60 mm", &aPartInfo::RightIndentation,
         [&](MainForm& song) { alignedIndent(song, AlignmentFar); }, widerMargins},
        {"居中对齐 and 右缩进 3000, then margins of 60 mm", &aPartInfo::RightIndentation,
         [&](MainForm& song) { alignedIndent(song, AlignmentCenter); }, widerMargins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new song for each case, since a turned page or wider margins would change what the
        // next indent is fitted to.
        MainForm song(u"");
        type(song, u"123\r456");
        const auto held = [&] {
            select(song, 0, 0);
            return *reinterpret_cast<const aPartInfo*>(
                plat::sendMessage(song.VOVudi1->hwnd(), EM_GetPartInfo, 0, 0));
        };
        c.set(song);
        // Read back rather than taken from the typed number, because an indent may be fitted to
        // the page when it is set. The later change of the page must not alter this stored value.
        const int16_t given = held().*c.field;
        c.then(song);
        EXPECT_EQ(held().*c.field, given);
        const DocumentState& d = song.VOVudi1->document();
        // Both paragraphs are checked, marks included. The bounds are the edges of the page, not
        // of the writing area, so words may reach into the margins.
        for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
            const aWordInfo& w = d.WordInfo.at(size_t(k));
            EXPECT_GE(w.Left, 0) << "word " << k;
            EXPECT_LE(w.Right, d.PageWidthPx) << "word " << k;
        }
    }
}
