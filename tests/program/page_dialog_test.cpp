// The page setup dialog: what it shows of the editor's page record and what
// it sends back, only after an edit.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "format_dialog_fixture.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/input_box.h"
#include "program/dialogs/PageSeting.h"
#include "program/status/conversions.h"
#include "program/widgets/up_down.h"

namespace {

using format_dialog_test::EditorTap;
using format_dialog_test::FormatDialogTest;
using format_dialog_test::retype;
using format_dialog_test::whileOpen;
using plat::DialogScript;

// Works the page setup dialog of one form against that form's editor. Tests read the editor's
// record through editorPage() and, where the messages themselves matter, put an EditorTap on the
// editor to collect the pages sent.
class PageDialog : public FormatDialogTest {
  protected:
    MainForm form{u""};

    // Opens the dialog, works it and presses OK.
    void okAfter(const std::function<void(PageSeting&)>& work) {
        // Goes through the menu handler rather than building a dialog, so the path from the
        // editor's record to the boxes and back is under test too. Command1 is the OK button and
        // is pressed after work returns.
        format_dialog_test::okAfter<PageSeting>([&] { form.UserSetPage_Click(); }, &PageSeting::Command1,
                                                work);
    }
    // The message answers with a pointer to the record packed in its integer result. Returning a
    // copy lets a test keep the page as it was and compare it after the editor has changed.
    AboutPageInfo editorPage() {
        return *reinterpret_cast<const AboutPageInfo*>(
            plat::sendMessage(form.VOVudi1->hwnd(), EM_GetPageSeting, 0, 0));
    }
};

}  // namespace

TEST_F(PageDialog, LandscapeComesBackAsLandscapeAndUndoRestoresThePage) {
    const AboutPageInfo before = editorPage();
    okAfter([](PageSeting& dialog) {
        dialog.PaperFX[1]->click();
        dialog.PageSizeCombo->setCurrentIndex(1);
        retype(dialog.RectTxt[2], "30");
    });
    AboutPageInfo landscape = editorPage();
    EXPECT_EQ(landscape.PageFX, 1);
    EXPECT_EQ(landscape.PaperType, 1);
    // Boxes are in millimetres and the record in tenths: 30 becomes 300.
    EXPECT_EQ(landscape.PageMarginRect.Left, 300);

    // The next opening shows it; a margin change sends the orientation again.
    EditorTap tap(*form.VOVudi1);
    okAfter([](PageSeting& dialog) {
        EXPECT_TRUE(dialog.PaperFX[1]->isChecked());
        EXPECT_FALSE(dialog.PaperFX[0]->isChecked());
        EXPECT_EQ(dialog.PageSizeCombo->currentIndex(), 1);
        EXPECT_EQ(dialog.RectTxt[2]->text(), "30.0");
        // One step of the up-down is a tenth of a millimetre, which is the 1 added to Top below.
        dialog.UpDownRect[0]->Step(1);
    });
    ASSERT_EQ(tap.pages.size(), 1u);
    landscape.PageMarginRect.Top += 1;
    // Comparing the whole record shows that the orientation, paper and left margin travel with a
    // change of the top margin alone.
    EXPECT_EQ(tap.pages[0], landscape);

    // The two OKs made one undo step each, so two undos are needed to get back to the first page.
    form.Undo_Click();
    form.Undo_Click();
    EXPECT_EQ(editorPage(), before);
}

TEST_F(PageDialog, OkWithoutAnEditOrAfterCancelSendsNothing) {
    EditorTap tap(*form.VOVudi1);
    const PageSeting* first = nullptr;
    // Remembers the address of the dialog to show below that the second opening uses the same
    // object. Since it is kept, values and edit marks of one opening could leak into the next.
    okAfter([&](PageSeting& dialog) { first = &dialog; });
    whileOpen<PageSeting>([&] { form.UserSetPage_Click(); },
                          [&](PageSeting& dialog) {
                              EXPECT_EQ(&dialog, first);  // made once and kept
                              dialog.PageColorCombo->setCurrentIndex(3);
                              retype(dialog.RectTxt[1], "44.4");
                              dialog.Command2->click();
                          });
    okAfter([&](PageSeting& dialog) {
        // The editor's values again, not the cancelled ones.
        EXPECT_EQ(dialog.PageColorCombo->currentIndex(), editorPage().BackGroundType);
        EXPECT_EQ(dialog.RectTxt[1]->text().toStdU16String(), TenthsText(editorPage().PageMarginRect.Bottom));
    });
    // Covers all three openings. The last matters most: the cancelled edits must not count as
    // edits when OK is pressed on the reopened dialog.
    EXPECT_TRUE(tap.pages.empty());
}

TEST_F(PageDialog, EachEditAloneSends) {
    struct Case {
        const char* name;
        std::function<void(PageSeting&)> edit;
        std::function<void(AboutPageInfo&)> expected;
    };
    // Each edit is paired with the one field it should change. Zoom is held between 0.55 and 2.4,
    // an empty margin counts as 0, 12.34 mm is rounded to 123 tenths, and 250 mm is cut to the
    // up-down's top of 100.0 mm, stored as 1000.
    const Case cases[] = {
        {"background", [](PageSeting& d) { d.PageColorCombo->setCurrentIndex(5); },
         [](AboutPageInfo& p) { p.BackGroundType = 5; }},
        {"paper", [](PageSeting& d) { d.PageSizeCombo->setCurrentIndex(1); },
         [](AboutPageInfo& p) { p.PaperType = 1; }},
        {"number position", [](PageSeting& d) { d.PageWordPos->setCurrentIndex(4); },
         [](AboutPageInfo& p) { p.PagePosIndexType = 4; }},
        {"number size", [](PageSeting& d) { d.PageWordSize->setCurrentIndex(1); },
         [](AboutPageInfo& p) { p.PageNumberSize = 1; }},
        {"zoom", [](PageSeting& d) { retype(d.ScaleText, "1.25"); },
         [](AboutPageInfo& p) { p.nScale = 1.25f; }},
        {"zoom above the range", [](PageSeting& d) { retype(d.ScaleText, "3"); },
         [](AboutPageInfo& p) { p.nScale = 2.4f; }},
        {"zoom below the range", [](PageSeting& d) { retype(d.ScaleText, "0.1"); },
         [](AboutPageInfo& p) { p.nScale = 0.55f; }},
        {"an empty margin", [](PageSeting& d) { retype(d.RectTxt[3], ""); },
         [](AboutPageInfo& p) { p.PageMarginRect.Right = 0; }},
        {"a margin of 12.34", [](PageSeting& d) { retype(d.RectTxt[0], "12.34"); },
         [](AboutPageInfo& p) { p.PageMarginRect.Top = 123; }},
        {"a margin beyond the up-down", [](PageSeting& d) { retype(d.RectTxt[1], "250"); },
         [](AboutPageInfo& p) { p.PageMarginRect.Bottom = 1000; }},
    };
    for (const Case& c : cases) {
        // A fresh tap for each case, so that its list starts empty and a count of one belongs to
        // this edit.
        EditorTap tap(*form.VOVudi1);
        // Read anew each time because the form is shared: the edits of earlier cases stay on the
        // page, and only this case's field may differ from it.
        AboutPageInfo expected = editorPage();
        okAfter(c.edit);
        c.expected(expected);
        ASSERT_EQ(tap.pages.size(), 1u) << c.name;
        EXPECT_EQ(tap.pages[0], expected) << c.name;
        // The tap shows what was sent; this shows that the editor took it as well.
        EXPECT_EQ(editorPage(), expected) << c.name;
    }
}

TEST_F(PageDialog, AZoomThatIsNoNumberKeepsThePages) {
    EditorTap tap(*form.VOVudi1);
    const AboutPageInfo before = editorPage();
    // Typing counts as an edit, but text that is no number gives no new zoom, so OK finds nothing
    // to send.
    okAfter([](PageSeting& d) { retype(d.ScaleText, "abc"); });
    EXPECT_TRUE(tap.pages.empty());
    EXPECT_EQ(editorPage(), before);
}

TEST_F(PageDialog, UserSize) {
    AboutPageInfo page = editorPage();
    // Paper type 2 is the list's user size entry, for which PageSize holds width and height in
    // whole millimetres.
    page.PaperType = 2;
    page.PageSize = {150, 200};
    struct Case {
        const char* answer;
        int32_t width, height;  // 0: the size stays and nothing is sent
    };
    // The first two numbers count and a third is ignored. Halves go to the even neighbour: 210.5
    // gives 210 and 211.5 gives 212. Each side must lie above 0 and at most 1200, so 1200 passes
    // and 1201 is refused, as are a missing star and text that is no number.
    const Case cases[] = {{"210*297*5", 210, 297},
                          {"210.5*297", 210, 297},
                          {"211.5*297", 212, 297},
                          {"185*260", 185, 260},
                          {"", 0, 0},
                          {"210x297", 0, 0},
                          {"0*297", 0, 0},
                          {"210*-5", 0, 0},
                          {"abc*297", 0, 0},
                          {"1200*1200", 1200, 1200},
                          {"1201*297", 0, 0}};
    for (const Case& c : cases) {
        EditorTap tap(*form.VOVudi1);
        // The tap hands this record to the dialog in place of the editor's own, so each case
        // starts from the same 150*200 page whatever the one before it sent.
        tap.page = page;
        DialogScript script;
        // The answer has to be in place before the dialog opens, because the input box asks for it
        // while the keys are being handled.
        script.then(std::u16string(QString::fromUtf8(c.answer).toStdU16String()));
        okAfter([&](PageSeting& dialog) {
            // Filling the dialog with the user size asked nothing.
            EXPECT_TRUE(script.requests().empty());
            EXPECT_EQ(dialog.PageSizeCombo->currentIndex(), 2);
            // Up moves to entry 1 and Down returns to the user size, as a user would. Exactly one
            // question is expected from the pair, so leaving the entry asks nothing and choosing
            // it asks once.
            QTest::keyClick(dialog.PageSizeCombo, Qt::Key_Up);
            QTest::keyClick(dialog.PageSizeCombo, Qt::Key_Down);
            ASSERT_EQ(script.requests().size(), 1u) << c.answer;
            EXPECT_EQ(script.requests()[0].kind, plat::DialogKind::InputBox);
            EXPECT_EQ(script.requests()[0].text,
                      u"\n\r用户可以自定义纸张尺寸，请输入纸张宽度*高度(形如210*297，单位毫米)：");
            EXPECT_EQ(dialog.PageSizeCombo->currentIndex(), 2) << c.answer;
            // After a refused answer the entry is still selected and must show the old size,
            // 150*200.
            const int32_t w = c.width ? c.width : 150, h = c.width ? c.height : 200;
            EXPECT_EQ(dialog.PageSizeCombo->currentText(),
                      QStringLiteral("自定义（%1*%2毫米）").arg(w).arg(h));
        });
        // Going through the list and back with a refused size must not count as an edit either.
        if (!c.width) {
            EXPECT_TRUE(tap.pages.empty()) << c.answer;
            continue;
        }
        ASSERT_EQ(tap.pages.size(), 1u) << c.answer;
        AboutPageInfo expected = page;
        expected.PageSize = {c.width, c.height};
        EXPECT_EQ(tap.pages[0], expected) << c.answer;
    }
}

TEST_F(PageDialog, APageTheFilesCannotHoldIsExplainedAndLeftToMend) {
    AboutPageInfo page = editorPage();
    page.PaperType = 2;
    // A small page, so that a left margin of 50 mm together with the right margin is more than it
    // allows.
    page.PageSize = {100, 100};
    EditorTap tap(*form.VOVudi1);
    tap.page = page;
    DialogScript script;
    script.then(plat::IdOk);
    okAfter([&](PageSeting& dialog) {
        retype(dialog.RectTxt[2], "50");
        // This OK is refused: the message is shown, the dialog stays open and nothing is sent. The
        // helper presses OK again once the margin is mended, which accounts for the single page
        // sent.
        dialog.Command1->click();
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, u"左右页边距的值超出范围。");
        EXPECT_TRUE(dialog.isVisible());
        retype(dialog.RectTxt[2], "20");
    });
    ASSERT_EQ(tap.pages.size(), 1u);
    AboutPageInfo expected = page;
    expected.PageMarginRect.Left = 200;
    EXPECT_EQ(tap.pages[0], expected);
}

// Whatever page the dialog accepts, a song saved in either format opens again
// with it: .JpDoc as set, .JpRtf (which keeps no orientation) upright.
TEST_F(PageDialog, EveryPageItAcceptsOpensAgainFromBothFormats) {
    QTemporaryDir dir;
    struct Pair {
        int first, second;  // the boxes of the pair: top and bottom, or left and right
    };
    int accepted = 0, refused = 0;
    // Thirty-two rounds: two sizes, two orientations, two pairs of boxes and four values. The
    // values lie on both sides of the limits, so some rounds are refused and others accepted.
    for (const char* size : {"150*200", "200*150"})
        for (int turned : {0, 1})
            for (const Pair pair : {Pair{0, 1}, Pair{2, 3}})
                for (const char* first : {"74.9", "75", "99", "99.9"}) {
                    SCOPED_TRACE(QStringLiteral("%1 turned %2, boxes %3/%4 at %5")
                                     .arg(size)
                                     .arg(turned)
                                     .arg(pair.first)
                                     .arg(pair.second)
                                     .arg(first)
                                     .toStdString());
                    DialogScript script;
                    // The first request is the input box and gets the size; whatever follows is a
                    // message and gets OK.
                    script.then(QString::fromUtf8(size).toStdU16String()).otherwise(plat::IdOk);
                    bool ok = false;
                    whileOpen<PageSeting>([&] { form.UserSetPage_Click(); },
                                          [&](PageSeting& dialog) {
                                              // The form is shared between rounds, so the list may
                                              // open on the user size already. Starting from entry
                                              // 1 makes the Down key a real change to entry 2,
                                              // which asks for the size.
                                              dialog.PageSizeCombo->setCurrentIndex(1);
                                              QTest::keyClick(dialog.PageSizeCombo, Qt::Key_Down);
                                              dialog.PaperFX[turned]->click();
                                              // All four boxes are reset first, so that margins
                                              // left from the previous round cannot cause a
                                              // refusal in the pair that is not being tried.
                                              for (int box = 0; box < 4; ++box)
                                                  retype(dialog.RectTxt[box], "10");
                                              retype(dialog.RectTxt[pair.first], first);
                                              retype(dialog.RectTxt[pair.second], "12.5");
                                              dialog.Command1->click();
                                              // A dialog still visible after OK has refused the
                                              // page. It must then be cancelled, or the opening
                                              // call would not return.
                                              ok = !dialog.isVisible();
                                              if (!ok) dialog.Command2->click();
                                          });
                    if (!ok) {
                        ++refused;
                        // The text begins with the name of the pair, so the part common to both
                        // messages is looked for.
                        EXPECT_NE(script.requests().back().text.find(u"页边距的值超出范围。"),
                                  std::u16string::npos);
                        continue;
                    }
                    ++accepted;
                    const AboutPageInfo page = editorPage();
                    ASSERT_EQ(page.PageFX, turned);
                    // The order matters. Each song is opened before the next is saved, and .JpRtf
                    // drops the orientation; were it first, the .JpDoc would be saved from an
                    // upright page and a landscape round would fail.
                    for (const char* ending : {".JpDoc", ".JpRtf"}) {
                        const std::u16string path = (dir.path() + "/song" + ending).toStdU16String();
                        ASSERT_TRUE(form.VOVudi1->SaveFile(path, form.hWnd()));
                        const size_t asked = script.requests().size();
                        // Setting the name opens the file, replacing the song in the editor. The
                        // request count taken just before shows that this happens without a
                        // message.
                        form.VOVudi1->FileName(path);
                        EXPECT_EQ(script.requests().size(), asked) << ending << ": a message on opening";
                        EXPECT_EQ(form.VOVudi1->FileName(), path) << ending;
                        AboutPageInfo expected = page;
                        if (std::string(ending) == ".JpRtf") expected.PageFX = 0;
                        EXPECT_EQ(editorPage(), expected) << ending;
                    }
                }
    // Both kinds must occur, otherwise the values would no longer straddle the limits and the loop
    // would prove little.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(PageDialog, TheOtherUserSizeCodeAndValuesWithoutAnEntryGoBackUnchanged) {
    AboutPageInfo page = editorPage();
    // Type 9 is shown as the user size like type 2, and must still go back as 9 rather than be
    // turned into 2.
    page.PaperType = 9;
    page.PageSize = {185, 260};
    // The next four values match no list entry or orientation button. The dialog shows them as
    // nothing chosen, and must send the received values instead of the -1 of an empty list.
    page.BackGroundType = 7;
    page.PagePosIndexType = 6;
    page.PageNumberSize = -1;
    page.PageFX = 2;
    EditorTap tap(*form.VOVudi1);
    tap.page = page;
    okAfter([](PageSeting& dialog) {
        EXPECT_EQ(dialog.PageSizeCombo->currentText(), QStringLiteral("自定义（185*260毫米）"));
        for (QComboBox* list : {dialog.PageColorCombo, dialog.PageWordPos, dialog.PageWordSize})
            EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_FALSE(dialog.PaperFX[0]->isChecked() || dialog.PaperFX[1]->isChecked());
        retype(dialog.RectTxt[0], "5");
    });
    ASSERT_EQ(tap.pages.size(), 1u);
    AboutPageInfo expected = page;
    // A single margin is edited, so a difference in another field would mean the dialog had
    // rewritten something it could not show.
    expected.PageMarginRect.Top = 50;
    EXPECT_EQ(tap.pages[0], expected);

    // Choosing A4 sends 0.
    okAfter([](PageSeting& dialog) { dialog.PageSizeCombo->setCurrentIndex(0); });
    ASSERT_EQ(tap.pages.size(), 2u);
    EXPECT_EQ(tap.pages[1].PaperType, 0);
}

TEST_F(PageDialog, MarginBoxesTakeNumbersAndTheUpDownKeepsToItsRange) {
    whileOpen<PageSeting>([&] { form.UserSetPage_Click(); },
                          [](PageSeting& dialog) {
                              QLineEdit* top = dialog.RectTxt[0];
                              top->clear();
                              // The letter, the minus, the space and the second point are dropped,
                              // which leaves 1.234. Margins cannot be negative, hence no minus.
                              QTest::keyClicks(top, "1a.2-.3 4");
                              EXPECT_EQ(top->text(), "1.234");
                              // Shortcuts are no typing.
                              QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
                              // The 7 replaces the whole text, which shows that Ctrl+A got past
                              // the key filter and selected it.
                              QTest::keyClicks(top, "7");
                              EXPECT_EQ(top->text(), "7");
                              UpDown* arrows = dialog.UpDownRect[0];
                              EXPECT_EQ(arrows->Increment(), 1);
                              // Starts one step above the bottom: the first click reaches 0.0 and
                              // the second must stay there. The same is tried below at the top,
                              // from 99.9 to 100.0.
                              retype(top, "0.1");
                              arrows->DownArrow()->click();
                              EXPECT_EQ(top->text(), "0.0");
                              arrows->DownArrow()->click();
                              EXPECT_EQ(top->text(), "0.0");
                              retype(top, "99.9");
                              arrows->UpArrow()->click();
                              EXPECT_EQ(top->text(), "100.0");
                              arrows->UpArrow()->click();
                              EXPECT_EQ(top->text(), "100.0");
                              dialog.Command2->click();
                          });
}

TEST_F(FormatDialogTest, TheSettingMenuOpensEachDialog) {
    MainForm form(u"");
    EXPECT_EQ(form.UserSetPage->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    const std::pair<QAction*, const char*> items[] = {{form.UserSetPage, "页面设置..."},
                                                      {form.UserSetPart, "段落设置..."},
                                                      {form.munFontExSeting, "字体拓展..."}};
    for (const auto& [item, caption] : items) {
        EXPECT_TRUE(form.Setting->actions().contains(item)) << caption;
        EXPECT_EQ(item->text(), QString::fromUtf8(caption));
    }
    const std::pair<QAction*, QString> titles[] = {{form.UserSetPage, "页面参数设置..."},
                                                   {form.UserSetPart, "段落设置"},
                                                   {form.munFontExSeting, "字体拓展"}};
    // The window title is not the menu caption for these items, so the two are kept in separate
    // tables.
    for (const auto& [item, title] : titles) {
        // Waiting for the QDialog base lets one loop serve three dialog classes. Each must be
        // rejected before the loop goes on, since the trigger opens it modally.
        whileOpen<QDialog>([&] { item->trigger(); },
                           [&](QDialog& dialog) {
                               EXPECT_EQ(dialog.windowTitle(), title);
                               dialog.reject();
                           });
    }
}
