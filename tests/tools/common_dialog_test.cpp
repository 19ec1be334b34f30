/*
 * Drives the common dialog object without a screen and checks both sides of its calls: the request
 * it hands to the platform and what it leaves in the caller's variables. Answers are queued on a
 * script first, then the dialog calls take them one by one, so the queue must follow the order of
 * the calls. The script also records each request, which a test fetches afterwards by its
 * position. An empty optional as the answer stands for a cancelled dialog.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <any>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/paths/paths.h"
#include "tools/files/mCommonDialog.h"
#include "tools/records/DialogEnums.h"

namespace {

using plat::DialogScript;
using OpenAnswer = std::optional<plat::FileDialogAnswer>;

// Positions count from 0 over dialogs of all kinds in the order they were shown. Details must be
// exactly the type that was stored, or any_cast throws; a position past the last request throws
// too.
template <class Details>
Details detailsOf(const DialogScript& script, std::size_t i) {
    return std::any_cast<Details>(script.requests().at(i).details);
}

// The arguments of a file dialog call, kept so that a test can look at what
// the call left in them.
struct FileArgs {
    // Only the filter varies from test to test; the other members start from the values below, and
    // a test overwrites them where it needs to see them cleared.
    explicit FileArgs(std::u16string f) : filter(std::move(f)) {}
    std::u16string name, title, filter;
    // Filter numbers count from 1, so 2 means the second description and pattern pair.
    int32_t filterIndex = 1, flags = 0;
    bool readOnly = false;

    // Each call passes the members themselves, so afterwards they hold the dialog's results and no
    // longer the inputs.
    bool open(mCommonDialog& dlg, const std::u16string& initDir = u"/tmp") {
        return dlg.VBGetOpenFileName(name, title, true, false, readOnly, true, filter, filterIndex, initDir,
                                     u"打开", u"JpRtf", -1, flags);
    }
    bool save(mCommonDialog& dlg, const std::u16string& initDir) {
        return dlg.VBGetSaveFileName(name, title, true, filter, filterIndex, initDir, u"保存", u"JpRtf", -1,
                                     flags);
    }
};

// The same two filters written with either separator must reach the platform as equal lists. The
// expected filter text needs its explicit length of 11 (3 for the description, 1 for the NUL, 7
// for the pattern), because a plain literal would end at the NUL.
TEST(CommonDialog, FiltersWithColonsEqualFiltersWithBars) {
    DialogScript script;
    script.then(OpenAnswer{{u"/home/me/歌曲/a.JpDoc", 2, false}}).then(OpenAnswer{{u"/x/b.JpRtf", 1, false}});
    mCommonDialog dlg;
    FileArgs bars(u"简谱文件|*.JpRtf|旧格式|*.JpDoc");
    FileArgs colons(u"简谱文件:*.JpRtf:旧格式:*.JpDoc");
    ASSERT_TRUE(bars.open(dlg));
    ASSERT_TRUE(colons.open(dlg));
    auto first = detailsOf<plat::FileDialogRequest>(script, 0);
    EXPECT_EQ(first.filters, detailsOf<plat::FileDialogRequest>(script, 1).filters);
    EXPECT_EQ(first.filters,
              (std::vector<plat::FileFilter>{{u"简谱文件", u"*.JpRtf"}, {u"旧格式", u"*.JpDoc"}}));

    // The chosen filter comes back as description, NUL, pattern.
    EXPECT_EQ(bars.filter, std::u16string(u"旧格式\0*.JpDoc", 11));
    EXPECT_EQ(bars.filterIndex, 2);
    EXPECT_EQ(bars.name, u"/home/me/歌曲/a.JpDoc");
    EXPECT_EQ(bars.title, u"a.JpDoc");
    // The flags went in as 0, so both bits were added by the call.
    EXPECT_EQ(bars.flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    EXPECT_EQ(dlg.APIReturn(), 1);
}

TEST(CommonDialog, OpenStartsInTheSongFolderAndSaveInTheGivenOne) {
    DialogScript script;
    // Both dialogs are cancelled, since only the requests matter here; the results of the calls
    // are ignored.
    script.then(OpenAnswer{}).then(OpenAnswer{});
    mCommonDialog dlg;
    FileArgs args(u"简谱文件|*.JpRtf");
    args.open(dlg, u"/somewhere/else");
    args.save(dlg, u"C:\\songs");
    std::u16string songs = plat::joinPath(plat::userDir(), u"歌曲");
    // The folder given to the open dialog has no effect: the request names the song folder under
    // the user's directory, which exists once the call is done.
    EXPECT_EQ(detailsOf<plat::FileDialogRequest>(script, 0).folder, songs);
    EXPECT_TRUE(QDir(QString::fromStdU16String(songs)).exists());
    auto save = detailsOf<plat::FileDialogRequest>(script, 1);
    EXPECT_TRUE(save.save);
    // The save dialog keeps the given folder, with its backslashes turned into slashes.
    EXPECT_EQ(save.folder, u"C:/songs");
    EXPECT_TRUE(save.overwritePrompt);
}

TEST(CommonDialog, CancelledDialogsClearOrKeepTheirOutputs) {
    DialogScript script;
    script.then(OpenAnswer{}).then(OpenAnswer{});
    script.then(std::optional<plat::ColourDialogAnswer>{});
    script.then(std::optional<plat::PrintDialogAnswer>{});
    script.then(std::optional<plat::PageSetupAnswer>{});
    script.then(std::optional<plat::FontChoice>{});
    mCommonDialog dlg;

    FileArgs open(u"a|*.a");
    // Old values go in first, so that a cleared output can be told from one that was never
    // touched.
    open.name = u"old.JpRtf";
    open.title = u"old";
    open.flags = 8;
    EXPECT_FALSE(open.open(dlg));
    EXPECT_EQ(open.name, u"");
    EXPECT_EQ(open.title, u"");
    EXPECT_EQ(open.filter, u"");
    EXPECT_EQ(open.flags, 0);
    // A cancelled open leaves -1 as the filter number, whereas a cancelled save below leaves 0.
    EXPECT_EQ(open.filterIndex, -1);
    EXPECT_EQ(dlg.APIReturn(), 0);

    FileArgs save(u"a|*.a");
    save.name = u"old.JpRtf";
    EXPECT_FALSE(save.save(dlg, u"/tmp"));
    EXPECT_EQ(save.filterIndex, 0);
    EXPECT_EQ(save.name, u"");

    int32_t colour = 0x123456;
    EXPECT_FALSE(dlg.VBChooseColor(colour, true, false, false, -1, 0));
    // Cancelling overwrites the colour with -1, so a caller that needs the old colour must keep
    // its own copy.
    EXPECT_EQ(colour, -1);

    std::shared_ptr<QPrinter> printer;
    int32_t range = 1, from = 2, to = 3;
    int16_t copies = 4;
    bool toFile = false, collate = true;
    EXPECT_FALSE(dlg.VBPrintDlg(printer, range, false, from, to, false, copies, true, false, toFile, collate,
                                false, -1, nullptr, 0));
    // The print dialog, unlike the file and colour dialogs, keeps its inputs when cancelled.
    EXPECT_EQ(std::tie(range, from, to, copies, collate), std::make_tuple(1, 2, 3, int16_t{4}, true));
    EXPECT_EQ(printer, nullptr);

    int32_t m[8] = {10, 5, 10, 5, 20, 5, 20, 5}, paper = 0, orientation = 0, quality = 0;
    EXPECT_FALSE(dlg.VBPageSetupDlg(-1, false, false, false, false, m[0], m[1], m[2], m[3], m[4], m[5], m[6],
                                    m[7], paper, orientation, quality, epsuMillimeters, nullptr, 0));
    EXPECT_EQ(m[0], 10);

    StdFont font;
    font.Name = u"宋体";
    font.Size = 12;
    intptr_t dc = -1;
    int32_t fontColour = 0, flags = 0;
    EXPECT_FALSE(dlg.VBChooseFont(font, dc, -1, fontColour, 0, 0, flags));
    EXPECT_EQ(font.Name, u"宋体");
    // Nothing left in the queue shows that all six calls really asked for an answer.
    EXPECT_EQ(script.pending(), 0u);
}

TEST(CommonDialog, CustomColoursLiveAsLongAsTheObject) {
    plat::CustomColours chosen{};
    chosen[3] = 0x00FF8000;
    DialogScript script;
    script.then(std::optional<plat::ColourDialogAnswer>{{0x0000FF, chosen}})
        .then(std::optional<plat::ColourDialogAnswer>{{0x00FF00, chosen}});
    mCommonDialog dlg;
    int32_t colour = 0;
    ASSERT_TRUE(dlg.VBChooseColor(colour, true, true, false, -1, 0));
    EXPECT_EQ(colour, 0x0000FF);
    // Set between the two dialogs, so the second request must carry both slot 3 from the first
    // answer and slot 5 from this call.
    dlg.CustomColor(5, 0x00ABCDEF);
    ASSERT_TRUE(dlg.VBChooseColor(colour, true, true, false, -1, 0));
    auto second = detailsOf<plat::ColourDialogRequest>(script, 1);
    EXPECT_EQ(second.custom[3], 0x00FF8000u);
    EXPECT_EQ(second.custom[5], 0x00ABCDEFu);
    // The colour chosen first is still in the variable and so becomes the initial colour of the
    // second dialog.
    EXPECT_EQ(second.initial, 0x0000FFu);

    // Slots run from 0 to 15; reading outside them gives -1, and writing to slot 16 leaves slot 3
    // as it was.
    EXPECT_EQ(dlg.CustomColor(16), -1);
    EXPECT_EQ(dlg.CustomColor(-1), -1);
    dlg.CustomColor(16, 7);
    EXPECT_EQ(dlg.CustomColor(3), 0x00FF8000);
}

TEST(CommonDialog, PrintPageSetupAndFontAnswers) {
    auto printer = std::shared_ptr<QPrinter>();
    plat::PrinterSettings settings{
        .copies = 3, .collate = true, .orientation = 2, .paperSize = 8, .printQuality = 600};
    DialogScript script;
    script.then(std::optional<plat::PrintDialogAnswer>{{plat::PrintPages, 2, 5, false, settings, printer, {}}});
    script.then(std::optional<plat::PageSetupAnswer>{{{1250, 1350, 2000, 999}, settings}});
    script.then(std::optional<plat::FontChoice>{{u"黑体", 105, 700, true, false, true, 0xFF}});
    mCommonDialog dlg;

    std::shared_ptr<QPrinter> dc;
    int32_t range = 0, from = 1, to = 1;
    int16_t copies = 1;
    bool toFile = false, collate = false;
    plat::PrinterSettings printerObject;
    // The inputs differ from the answer (range 0 against 1, one copy against three), so each
    // compared value must have come from the dialog.
    ASSERT_TRUE(dlg.VBPrintDlg(dc, range, false, from, to, true, copies, false, false, toFile, collate, false,
                               -1, &printerObject, 0));
    EXPECT_EQ(std::tie(range, from, to, copies, collate), std::make_tuple(1, 2, 5, int16_t{3}, true));
    EXPECT_EQ(printerObject.paperSize, 8);
    auto printRequest = detailsOf<plat::PrintDialogRequest>(script, 0);
    EXPECT_TRUE(printRequest.disableSelection);
    EXPECT_TRUE(printRequest.hidePrintToFile);

    // Whole millimetres to hundredths and back, halves to even.
    int32_t m[8] = {10, 5, 10, 5, 20, 5, 20, 5}, paper = 0, orientation = 0, quality = 0;
    // The arguments take left, right, top and bottom, each followed by a second number, while
    // PageMargins holds left, top, right, bottom. So 10, 10, 20, 20 goes out as 1000, 2000, 1000,
    // 2000.
    ASSERT_TRUE(dlg.VBPageSetupDlg(-1, false, false, false, false, m[0], m[1], m[2], m[3], m[4], m[5], m[6],
                                   m[7], paper, orientation, quality, epsuMillimeters, nullptr, 0));
    EXPECT_EQ(detailsOf<plat::PageSetupRequest>(script, 1).margins,
              (plat::PageMargins{1000, 2000, 1000, 2000}));
    // 1250 hundredths are 12.5, which rounds to the even 12, while 13.5 below rounds up to the
    // even 14.
    EXPECT_EQ(m[0], 12);  // left 12.5
    EXPECT_EQ(m[4], 14);  // top 13.5
    EXPECT_EQ(m[2], 20);  // right
    EXPECT_EQ(m[6], 10);  // bottom 9.99
    EXPECT_EQ(std::tie(paper, orientation, quality), std::make_tuple(8, 2, 600));

    StdFont font;
    font.Name = u"宋体";
    font.Size = 12;
    intptr_t printerDc = -1;
    int32_t colour = 0xFF, flags = CF_EnableHook;
    ASSERT_TRUE(dlg.VBChooseFont(font, printerDc, -1, colour, 8, 72, flags));
    EXPECT_EQ(printerDc, 0);
    // The hook flag passed in is gone: the call replaces the flags with its own set.
    EXPECT_EQ(flags, CF_ScreenFonts | CF_EFFECTS | CF_LimitSize | CF_InitToLogFontStruct);
    auto fontRequest = detailsOf<plat::FontDialogRequest>(script, 2);
    // Sizes travel in tenths of a point: 12 goes out as 120, and the answer 105 comes back as
    // 10.5.
    EXPECT_EQ(fontRequest.font.pointSizeTenths, 120);
    EXPECT_TRUE(fontRequest.effects);
    EXPECT_EQ(font.Name, u"黑体");
    EXPECT_DOUBLE_EQ(font.Size, 10.5);
    // Bold comes from the weight of 700 in the answer.
    EXPECT_TRUE(font.Bold);
    EXPECT_TRUE(font.Italic);
    EXPECT_TRUE(font.Strikethrough);
}

TEST(CommonDialog, FileTitleIsTheLastPathPart) {
    mCommonDialog dlg;
    EXPECT_EQ(dlg.VBGetFileTitle(u"C:\\歌曲\\a.JpRtf"), u"a.JpRtf");
    EXPECT_EQ(dlg.VBGetFileTitle(u"/home/me/b.JpDoc"), u"b.JpDoc");
    // A path that ends in a separator has nothing after it, so its title is empty.
    EXPECT_EQ(dlg.VBGetFileTitle(u"/home/me/"), u"");
}

}  // namespace
