// The editor control in a host window: opening documents, zoom, scrolling,
// painting while loading and two controls side by side.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cstring>
#include <memory>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "editor/document/UndoRedo.h"
#include "editor/layout/layout.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"

namespace {

// The path is joined at compile time. Tests later compare this same string with what FileName()
// returns, so a load must keep the name as it was given.
const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String();

// Runs a control inside a real host widget and drives it by window messages. Members are destroyed
// in reverse order, so the control goes before the bag and the host it was built on; keep it
// declared after both.
class ControlTest : public testing::Test {
  protected:
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control;
    double now = 100;

    void SetUp() override {
        host.resize(900, 700);
        plat::createWindow(&host);
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(900, 700);
        host.show();
        // The control reads its time from now, so a test sets the gap between two messages by
        // adding to now instead of waiting.
        control->windowProc().clock = [this] { return now; };
    }

    DocumentState& doc() { return control->document(); }
    plat::LResult send(uint32_t msg, plat::WParam w, plat::LParam l = 0) {
        return plat::sendMessage(control->hwnd(), msg, w, l);
    }
    // A wheel message carries the key flags in the low word and the signed delta in the high word;
    // 120 is one notch, negative towards the user.
    void wheel(int delta, int keys = 0) { send(plat::WM_MOUSEWHEEL, plat::packWords(keys, delta)); }
};

}  // namespace

// The rows run on from one another, each starting at the zoom and time the one before it left, so
// their order matters. Three notches from 2.3 at 0.05 each give 2.45, and the next one reaches
// 2.5. The step that only beeps at the bound still counts for the timing: the message 0.2 s after
// it is refused. The one 0.25 s later is 0.45 s from that step and is taken.
TEST_F(ControlTest, CtrlWheelZoomsInSteps) {
    // Ctrl is held for the whole test, so the key state agrees with the MK_CONTROL flag in each
    // message.
    plat::KeyStateOverride ctrl({plat::VK_CONTROL});
    const struct {
        float start;   // the zoom set first, 0 for none
        double after;  // seconds since the previous message
        int delta;
        int repeat;
        float scale;
        int beeps;
    } steps[] = {
        {2.3f, 0.5, 120, 3, 2.45f, 0},
        {0, 0.5, 120, 1, 2.5f, 1},     // reaches the bound: exactly 2.5 and a
                                       // beep
        {0, 0.5, 120, 1, 2.5f, 1},     // beeps and stays
        {0, 0.2, -120, 1, 2.5f, 0},    // too soon after the last step
        {0, 0.25, -120, 1, 2.45f, 0},  // the rejected message did not move the time
        {0.7f, 0.5, -120, 3, 0.55f, 0},
        {0, 0.5, -120, 1, 0.5f, 1},
        {0, 0.5, -120, 1, 0.5f, 1},
        {0, 0.5, 240, 1, 0.5f, 0},  // two notches in one message: nothing
    };
    for (const auto& s : steps) {
        if (s.start > 0) control->pScale(s.start);
        for (int k = 0; k < s.repeat; ++k) {
            now += s.after;
            const int beeps = plat::beepCount();
            wheel(s.delta, plat::MK_CONTROL);
            // Beeps are compared for the last message of a row only; the scale is checked once the
            // row is done.
            if (k + 1 == s.repeat) {
                EXPECT_EQ(plat::beepCount() - beeps, s.beeps) << s.scale;
            }
        }
        EXPECT_FLOAT_EQ(control->pScale(), s.scale);
    }
    // The rows end at zoom 0.5, so the page layer must have been resized to half the page width,
    // not just the number changed.
    EXPECT_EQ(control->view().PageLayerDC().pageSize().width(), plat::toInt32(0.5 * doc().PageWidthPx));
}

TEST_F(ControlTest, PScaleKeepsTwoDecimalsWithinItsBounds) {
    const struct {
        float value, scale;
        int beeps;
    } cases[] = {
        {2.4f, 2.4f, 0}, {2.41f, 2.4f, 1}, {0.554f, 0.55f, 0}, {0.549f, 0.55f, 1}, {1.256f, 1.25f, 0}};
    for (const auto& c : cases) {
        const int beeps = plat::beepCount();
        control->pScale(c.value);
        EXPECT_FLOAT_EQ(control->pScale(), c.scale) << c.value;
        EXPECT_EQ(plat::beepCount() - beeps, c.beeps) << c.value;
    }
}

TEST_F(ControlTest, WheelAndScrollBarScrollTheView) {
    control->FileName(kSong);
    ASSERT_GE(doc().PageCount, 2);
    wheel(-120);
    const plat::Currency down = doc().ScrollInfo.FristPageScrollY();
    // Scrolling down moves the first page up, so its offset goes negative; zero is the top.
    EXPECT_LT(down, plat::Currency());
    // Touchpad fractions add up to one notch.
    for (int k = 0; k < 4; ++k) wheel(-30);
    EXPECT_LT(doc().ScrollInfo.FristPageScrollY(), down);
    send(plat::WM_VSCROLL, plat::SB_BOTTOM);
    // Page indexes start at zero, so the last page is PageCount - 1.
    EXPECT_EQ(doc().ScrollInfo.SecondVisiblelPageY(), doc().PageCount - 1);
    send(plat::WM_VSCROLL, plat::SB_TOP);
    EXPECT_EQ(doc().ScrollInfo.FristPageScrollY(), plat::Currency());
}

// Squeezed to a sliver, the editor scrolls far sideways to show the caret at
// the song's end; given its room back, the whole page width shows again, from
// the page's left edge, and no bar is needed to find it.
TEST_F(ControlTest, AWindowGrownAgainShowsThePageFromItsLeftEdge) {
    control->FileName(kSong);
    {
        // Ctrl is held for this block alone: Ctrl+End takes the caret to the end of the document,
        // and the 3 sent later must arrive as plain typing.
        plat::KeyStateOverride ctrl({plat::VK_CONTROL});
        send(plat::WM_KEYDOWN, plat::VK_END);
    }
    control->resize(24, 24);
    send(plat::WM_CHAR, u'3');
    // Both offsets must be far out before the window grows, or the checks below would pass without
    // anything having been scrolled back.
    ASSERT_LT(doc().ScrollInfo.FristPageScrollX(), plat::Currency(-300));
    ASSERT_LT(doc().ScrollInfo.FristPageScrollY(), plat::Currency(-300));

    host.resize(1400, 900);
    control->resize(1400, 900);
    const plat::Currency pageW(plat::toInt32(doc().PageInfo.nScale * doc().PageWidthPx));
    // The zero offset expected next only makes sense if the page at this zoom, with a margin on
    // each side, fits the client width.
    ASSERT_LE(pageW + plat::Currency(2 * doc().ScrollInfo.PageSpaceX()),
              plat::Currency(doc().ScrollInfo.ClientWidth()));
    EXPECT_EQ(doc().ScrollInfo.FristPageScrollX(), plat::Currency());
    // Down the pages no further than the last one's end: nothing blank below it.
    const int32_t slotH =
        doc().ScrollInfo.PageSpaceY() + plat::toInt32(doc().PageInfo.nScale * doc().PageHeightPx);
    // Each page takes its height plus one gap, with one more gap above the first, so two pages of
    // height H and gap G end at G + 2 * (G + H). Adding the negative scroll offset gives where
    // that end lies in the window, which must not be above the bottom edge.
    const plat::Currency end(doc().ScrollInfo.PageSpaceY() + slotH * doc().PageCount);
    EXPECT_GE(doc().ScrollInfo.FristPageScrollY() + end, plat::Currency(doc().ScrollInfo.ClientHeight()));
}

TEST_F(ControlTest, OpeningAFileShowsItAndMarksItUnmodified) {
    // Makes the document count as modified first, so the check after the load proves that opening
    // cleared the mark.
    doc().PlayInfoChanged = VbTrue;
    ASSERT_TRUE(control->Modified());
    control->FileName(kSong);
    EXPECT_EQ(control->FileName(), kSong);
    EXPECT_FALSE(control->Modified());
    EXPECT_GE(doc().PageCount, 2);
    // The view takes over the page count when it composes a paint, so equal counts show that the
    // new document has been drawn.
    EXPECT_EQ(control->view().LastPageCount, doc().PageCount);
    // The empty name: a new document.
    doc().PlayInfoChanged = VbTrue;
    control->FileName(u"");
    EXPECT_EQ(control->FileName(), u"");
    EXPECT_FALSE(control->Modified());
    EXPECT_EQ(doc().PageCount, 1);
}

TEST_F(ControlTest, AMissingFileIsRefusedAndTheDocumentStays) {
    control->FileName(kSong);
    const int32_t words = doc().FileInfo.WordCount;
    plat::DialogScript script;
    // The answer is queued beforehand because the dialog opens and closes inside the FileName
    // call.
    script.then(plat::IdOk);
    control->FileName(u"/nonexistent/song.JpRtf");
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, u"指定的文件没有找到。");
    EXPECT_EQ(script.requests()[0].title, u"打开...");
    EXPECT_EQ(script.requests()[0].style, plat::MbIconInformation);
    // A missing file leaves the words alone but empties the name, unlike a file that exists and is
    // refused, after which the old name stays.
    EXPECT_EQ(control->FileName(), u"");
    EXPECT_EQ(doc().FileInfo.WordCount, words);
}

TEST_F(ControlTest, AFileOfAnotherKindIsRefusedAndChangesNothing) {
    control->FileName(kSong);
    const int32_t words = doc().FileInfo.WordCount;
    QTemporaryDir dir;
    const QString other = dir.filePath("notes.txt");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a song");
    file.close();
    plat::DialogScript script;
    script.then(plat::IdOk);
    control->FileName(other.toStdU16String());
    EXPECT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(control->FileName(), kSong);
    EXPECT_EQ(doc().FileInfo.WordCount, words);
    // A refused load must leave the document ready, since paints are passed over while DocReady is
    // false.
    EXPECT_EQ(doc().DocReady, VbTrue);
}

TEST_F(ControlTest, APaintWhileLoadingPassesOn) {
    // No document has -5 pages, so the value survives only if the paint composed nothing.
    control->view().LastPageCount = -5;
    doc().DocReady = VbFalse;
    send(plat::WM_PAINT, 0);
    EXPECT_EQ(control->view().LastPageCount, -5);  // nothing was composed
    doc().DocReady = VbTrue;
    send(plat::WM_PAINT, 0);
    EXPECT_EQ(control->view().LastPageCount, doc().PageCount);
}

TEST_F(ControlTest, TwoControlsKeepTheirOwnDocuments) {
    VOVudi second(&host, bag);
    control->FileName(kSong);
    // The second control shares the host and the bag but still holds its new document, so the
    // counts differ unless the load reached both.
    EXPECT_NE(doc().FileInfo.WordCount, second.document().FileInfo.WordCount);
    second.pScale(2);
    EXPECT_FLOAT_EQ(control->pScale(), 1);
    EXPECT_NE(control->hwnd(), second.hwnd());
}

TEST_F(ControlTest, PropertiesReadWithDefaultsAndWriteWhatDiffers) {
    // The bag is empty here, so these are the defaults.
    EXPECT_EQ(control->ScrollBars(), 4);
    EXPECT_TRUE(control->Enabled());
    control->ScrollBars(2);
    control->BorderStyle(0);
    PropertyBag written;
    control->WriteProperties(written);
    // The fallback of -1 is neither the default nor the value set, so a property that was not
    // written would show.
    EXPECT_EQ(written.ReadProperty("ScrollBars", -1).toInt(), 2);
    EXPECT_EQ(written.ReadProperty("BorderStyle", -1).toInt(), 0);
    EXPECT_FALSE(written.contains("Appearance"));
    VOVudi again(&host, written);
    EXPECT_EQ(again.ScrollBars(), 2);
    EXPECT_EQ(again.BorderStyle(), 0);
}

namespace {

class ControlLoadTest : public ControlTest {
  protected:
    QTemporaryDir dir;

    // Returns the full path in the form FileName takes, so tests can look for the same string in
    // the messages.
    std::u16string writeFile(const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return dir.filePath(name).toStdU16String();
    }

    // Types a copy of the first word at the start and leaves the typing step open.
    void typeAtStart() {
        // An empty selection at 0 makes the typed word an insertion, so the document grows by
        // exactly one word. FormatInput then lays out the change that InputWord recorded in
        // InputDat.
        doc().m_selstart = 0;
        doc().m_sellength = 0;
        doc().InputWords = {doc().WordInfo[0]};
        control->undoRedo().InputWord();
        FormatInput(doc(), doc().InputDat);
    }

    // Only the first WordCount entries belong to the document, so comparisons stop there.
    std::vector<aWordInfo> words() {
        return {doc().WordInfo.begin(), doc().WordInfo.begin() + doc().FileInfo.WordCount};
    }
};

}  // namespace

TEST_F(ControlLoadTest, AFileThatCannotBeReadChangesNothingAndSaysWhy) {
    QFile song(QString::fromStdU16String(kSong));
    ASSERT_TRUE(song.open(QIODevice::ReadOnly));
    const std::string text = song.readAll().toStdString();
    // The song with every value of a control word replaced.
    auto with = [&](const std::string& word, const std::string& value) {
        std::string out = text;
        const std::string key = "\\" + word;
        // strchr also matches the closing zero of its string, so a zero character in the text has
        // to be ruled out separately.
        auto inValue = [&](size_t at) {
            return at < out.size() && std::strchr("-.0123456789", out[at]) && out[at];
        };
        // With the word fs, \fs24 becomes \fs99999999999, while a longer word that merely begins
        // with \fs has no digit there and is skipped. The search resumes one character on because
        // the key itself stays in place; from the same position it would find it forever.
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
            size_t end = at + key.size();
            if (!inValue(end)) continue;
            while (inValue(end)) ++end;
            out.replace(at + key.size(), end - at - key.size(), value);
        }
        return QByteArray::fromStdString(out);
    };
    // The sizes and the spacing exceed 32 bits, whereas the page width of 2000000000 still fits a
    // signed 32-bit integer and must be refused as well. The last file ends after two bytes.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"size.JpRtf", with("fs", "99999999999"), "字号"},
        {"bigger size.JpRtf", with("fs", "999999999999"), "字号"},
        {"spacing.JpRtf", with("expndtw", "12345678901"), "字间距"},
        {"page.JpRtf", with("pagecx", "2000000000"), "纸张宽度"},
        {"zoom.JpRtf", with("scale", "0"), "显示比例"},
        {"cut.JpDoc", QByteArray("\x02\x00", 2), "文件信息"},
    };
    control->FileName(kSong);
    // The open typing step makes the document differ from the file on disk, so a failed load that
    // reset or reloaded anything would show in the words.
    typeAtStart();
    const std::vector<aWordInfo> before = words();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string file = writeFile(c.name, c.bytes);
        plat::DialogScript script;
        // More answers than needed are queued, as a load may ask more than once; only the last
        // message is examined.
        for (int i = 0; i < 16; ++i) script.then(plat::IdOk);
        control->FileName(file);
        ASSERT_FALSE(script.requests().empty());
        const std::u16string message = script.requests().back().text;
        // rfind from position 0 can match only at the start, so this tests that the message begins
        // with the file's name.
        EXPECT_EQ(message.rfind(u"无法读取文档“" + file + u"”：", 0), 0u) << plat::utf8(message);
        EXPECT_NE(message.find(plat::utf16(c.reason)), std::u16string::npos) << plat::utf8(message);
        EXPECT_EQ(control->FileName(), kSong);
        EXPECT_EQ(words(), before);
        EXPECT_EQ(doc().DocReady, VbTrue);
    }
    // The step typed before the failed loads is still there to undo.
    control->undoRedo().UserUndo();
    // Undo takes out the one typed word, which shows that the failed loads kept the history too.
    EXPECT_EQ(doc().FileInfo.WordCount, static_cast<int32_t>(before.size()) - 1);
}

TEST_F(ControlLoadTest, LoadingWithATypingStepOpenStartsAFreshHistory) {
    control->FileName(kSong);
    // Taken before the typing, so a typed word carried over into the reloaded song would make the
    // lists differ.
    const std::vector<aWordInfo> song = words();
    typeAtStart();
    control->FileName(u"");
    control->FileName(kSong);
    EXPECT_EQ(words(), song);
    EXPECT_FALSE(control->undoRedo().CanUndo());
    EXPECT_FALSE(control->Modified());
}

TEST_F(ControlLoadTest, AFolderIsReportedAsOne) {
    control->FileName(kSong);
    // The folder has a song's extension, so the name alone does not give it away.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.JpRtf"));
    const std::u16string folder = dir.filePath("folder.JpRtf").toStdU16String();
    plat::DialogScript script;
    script.then(plat::IdOk);
    control->FileName(folder);
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, u"“" + folder + u"”是文件夹，不是文档。");
    EXPECT_EQ(control->FileName(), kSong);
}
