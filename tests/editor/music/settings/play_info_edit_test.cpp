// The rules of the playback settings: play orders, bar counts, tracks and
// tabs, the checks at OK, the change test and the drum patterns' commit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "settings_fixture.h"

namespace {

using settings_test::Opened;

// Only trailing default entries are cut, so a default one at the front or between others still
// shows up in a comparison.
std::vector<aPlayBlock> entriesOf(const aTrackInfo& t) {
    std::vector<aPlayBlock> used(t.tPlayOrder.begin(), t.tPlayOrder.end());
    while (!used.empty() && used.back() == aPlayBlock{}) used.pop_back();
    return used;
}

// Texts come in the order the messages were asked for, so comparing the whole list checks their
// number as well as their wording.
std::vector<std::u16string> messagesOf(const plat::DialogScript& script) {
    std::vector<std::u16string> texts;
    for (const auto& r : script.requests()) texts.push_back(r.text);
    return texts;
}

// A comma stores VbTrue with the block number, a dot VbFalse. A number with no separator after it
// is dropped, so "1,2" gives block 1 alone, and a letter is skipped. A leading separator stands
// for block 0, but two separators in a row later on refuse the whole text.
TEST(PlayInfoEdit, PlayOrderGrammar) {
    // Block 7 occurs in no row's text, so finding it afterwards proves that a refused text left
    // the stored order untouched.
    const std::vector<aPlayBlock> before{{7, VbTrue}};
    std::u16string fortyNine;
    // One entry more than the 48 an order can hold.
    for (int i = 0; i < 49; ++i) fortyNine += u"1,";
    const struct {
        std::u16string text;
        bool accepted;
        std::vector<aPlayBlock> entries;
    } rows[] = {
        {u"1,2.3,", true, {{1, VbTrue}, {2, VbFalse}, {3, VbTrue}}},
        {u"1,2", true, {{1, VbTrue}}},
        {u",1,", true, {{0, VbTrue}, {1, VbTrue}}},
        {u"1a,2.", true, {{1, VbTrue}, {2, VbFalse}}},
        {u"1,,2,", false, before},
        {u"1.,2,", false, before},
        // Beyond what a track holds: 49 entries, block 256.
        {fortyNine, false, before},
        {u"256,", false, before},
        {u"255,", true, {{255, VbTrue}}},
    };
    for (const auto& row : rows) {
        Opened o;
        PlayInfoEdit& e = o.load();
        // The order is emptied before the one entry is set, so nothing from the fixture's song can
        // mix with the expected entries.
        e.EditPlayInfo.Track[0].tPlayOrder = {};
        e.EditPlayInfo.Track[0].tPlayOrder[0] = before[0];
        e.Track.PlayOrderText = row.text;
        plat::DialogScript script;
        // An answer is queued for refused rows alone, as they are the ones expected to raise a
        // message.
        if (!row.accepted) script.then(plat::IdOk);
        // Track numbers passed to the methods start at 1, while the Track vector starts at 0:
        // ParsePlayOrder(1) fills Track[0].
        EXPECT_EQ(e.ParsePlayOrder(1), row.accepted) << plat::utf8(row.text);
        EXPECT_EQ(entriesOf(e.EditPlayInfo.Track[0]), row.entries) << plat::utf8(row.text);
        EXPECT_EQ(messagesOf(script), row.accepted ? std::vector<std::u16string>{}
                                                   : std::vector<std::u16string>{u"演唱顺序输入不对！"});
    }
}

TEST(PlayInfoEdit, PlayOrderShownAsTyped) {
    Opened o;
    PlayInfoEdit& e = o.load();
    e.Track.PlayOrderText = u"1,2.3,";
    ASSERT_TRUE(e.ParsePlayOrder(2));
    // The text is built from the stored entries, each flag turning back into its separator: VbTrue
    // a comma, VbFalse a dot.
    e.ShowTrackSetting(2);
    EXPECT_EQ(e.Track.PlayOrderText, u"1,2.3,");
}

TEST(PlayInfoEdit, BarCountsOfPlayOrders) {
    Opened o;
    // Changes to the document have to come before load(), because the settings work on their own
    // copy from then on.
    o.doc.PlayInfo.Track[1].tPlayOrder[0] = {2, VbTrue};
    o.doc.PlayInfo.Track[1].tPlayOrder[1] = {2, VbFalse};
    PlayInfoEdit& e = o.load();
    // The two entries differ in their flag, yet both add their 3 bars: the flag plays no part in
    // the count.
    EXPECT_EQ(e.GetTrackXjCount(2), 6);  // block 2 (3 bars), named twice
    EXPECT_EQ(e.GetTrackXjCount(1), 2);
    EXPECT_EQ(e.Base.DrumCount, u"2");

    // After a track tab, the basic tab shows the main track's count.
    e.TabStrip1_Click(3);
    // Tab 1 holds the basic options, so a track's tab number is one above its track number: tab 3
    // is track 2.
    EXPECT_EQ(e.Status, u"当前音轨2，对应的“小节数量”为：6");
    e.TabStrip1_Click(1);
    EXPECT_EQ(e.Base.DrumCount, u"2");

    // All 48 entries of an order are counted.
    std::u16string fortySeven;
    // With the leading "1," this makes 48 entries, the most an order takes.
    for (int i = 0; i < 47; ++i) fortySeven += u"2,";
    e.TabStrip1_Click(2);
    e.Track.PlayOrderText = u"1," + fortySeven;
    EXPECT_TRUE(e.ParsePlayOrder(1));
    // Block 1 gives 2 bars and the 47 entries of block 2 give 141, so 143 in all.
    EXPECT_EQ(e.GetTrackXjCount(1), 2 + 47 * 3);
}

// A song of n bars, all in block 1.
std::string barsOfBlockOne(int n) {
    // For n = 3 this gives "[1|1|1|": one opening mark, then one note and one bar line for each
    // bar.
    std::string notes = "[";
    for (int i = 0; i < n; ++i) notes += "1|";
    return notes;
}

TEST(PlayInfoEdit, LongSongsKeepAPatternForEveryPlayedBar) {
    Opened o(barsOfBlockOne(300), 2);
    o.doc.PlayInfo.IsPlayDrum = VbTrue;
    PlayInfoEdit& e = o.load();
    EXPECT_EQ(e.Base.DrumCount, u"300");
    // Every tab visited, then OK: nothing is refused and no message is shown.
    plat::DialogScript script;
    // With two tracks there are four tabs: both tracks, then the Mid tab, then back to the basic
    // options. Leaving a track tab stores its fields, so each switch is a chance for a wrong
    // refusal.
    for (int tab : {2, 3, 4, 1}) e.TabStrip1_Click(tab);
    e.TabStrip1_Click(2);
    ASSERT_TRUE(e.SaveFile_Click());
    EXPECT_TRUE(script.requests().empty());
    EXPECT_EQ(o.doc.PlayInfo.XjDrumCount, 300);
    EXPECT_EQ(o.doc.XjDrum.size(), 300u);

    // 编辑>> gives the drum editor a pattern for each of the 300 bars.
    PlayInfoEdit& again = o.load();
    ASSERT_TRUE(again.CmdDrumEdit_Click());
    EXPECT_EQ(again.EditXjDrum.size(), 300u);
    EXPECT_EQ(again.EditPlayInfo.XjDrumCount, 300);
}

// The limit applies to newly typed orders. An order already in the song must pass through load,
// tab switches and OK unharmed, or such a song could no longer have its settings changed.
TEST(PlayInfoEdit, OrdersBeyondThePatternCountAreRefusedUnlessHeld) {
    // 48 times a block of 700 bars: 33600 bars, more than a pattern count holds.
    Opened o(barsOfBlockOne(700), 2);
    for (auto& entry : o.doc.PlayInfo.Track[0].tPlayOrder) entry = {1, VbTrue};
    PlayInfoEdit& e = o.load();
    std::u16string all;
    for (int i = 0; i < 48; ++i) all += u"1,";

    // The order the song holds is kept as it stands.
    plat::DialogScript held;
    e.TabStrip1_Click(2);
    EXPECT_EQ(e.Track.PlayOrderText, all);
    e.TabStrip1_Click(1);
    ASSERT_TRUE(e.SaveFile_Click());
    EXPECT_TRUE(held.requests().empty());
    // The stored count stops at MaxBars, although the order itself plays 48 * 700 = 33600 bars.
    EXPECT_EQ(o.doc.PlayInfo.XjDrumCount, PlayInfoEdit::MaxBars);

    // Typed into a track that held one entry, it is refused.
    PlayInfoEdit& other = o.load();
    other.TabStrip1_Click(3);
    other.Track.PlayOrderText = all;
    plat::DialogScript script;
    script.then(plat::IdOk);
    EXPECT_FALSE(other.ParsePlayOrder(2));
    EXPECT_EQ(messagesOf(script), std::vector<std::u16string>{u"演唱顺序输入不对！"});
    // The refused text leaves the old order in force, here one entry for block 1 with its 700
    // bars.
    EXPECT_EQ(other.GetTrackXjCount(2), 700);
}

TEST(PlayInfoEdit, TrackCountAndMainTrack) {
    Opened o;
    PlayInfoEdit& e = o.load();
    using Tabs = std::vector<std::u16string>;
    EXPECT_EQ(e.Tabs(), (Tabs{u"基本选项", u"主音轨", u"音轨2", u"Mid信息"}));

    // An added track plays nothing until switched on and given an order, and
    // is then heard: at a new song's volume, in the middle.
    e.TotalTrackCombo_Click(2);
    // The combo passes a list index starting at 0, so index 2 means three tracks.
    ASSERT_EQ(e.EditPlayInfo.Track.size(), 3u);
    // Fields not set here stay at their defaults, so the comparison also covers the empty order
    // and the track being switched off.
    aTrackInfo added;
    added.Volume = 127;
    added.SoundImage = 64;
    EXPECT_EQ(e.EditPlayInfo.Track[2], added);
    // The third track takes tab 4, which belonged to the Mid tab while there were two tracks.
    e.TabStrip1_Click(4);
    EXPECT_EQ(e.Track.Volume, u"127");
    EXPECT_EQ(e.Track.SoundImage, u"64");
    EXPECT_EQ(e.Track.PlayOrderText, u"");
    EXPECT_FALSE(e.Track.IsUser);
    EXPECT_EQ(e.Track.Yd, 0);
    EXPECT_EQ(e.Frame, SettingsFrame::Track);

    // Dropping below the track shown last: nothing is stored into it later.
    e.TotalTrackCombo_Click(1);
    EXPECT_EQ(e.EditPlayInfo.Track.size(), 2u);
    // 0 stands for no track on show. Were the dropped track's number kept, the next store would
    // aim past the end of the Track vector.
    EXPECT_EQ(e.CurTrack, 0);
    EXPECT_EQ(e.EditPlayInfo.TotalTrack, 2);

    // Index 1 picks track 2. The main track's caption moves with the choice, and track 1 gets its
    // numbered caption back.
    e.MainTrackCob_Click(1);
    EXPECT_EQ(e.Tabs(), (Tabs{u"基本选项", u"音轨1", u"主音轨", u"Mid信息"}));
    EXPECT_EQ(e.Base.MainTrack, u"2");

    // The main track goes back to 1 first, so that it is still among the tracks once a single one
    // is left.
    e.MainTrackCob_Click(0);
    e.TotalTrackCombo_Click(0);
    EXPECT_EQ(e.Tabs(), (Tabs{u"基本选项", u"主音轨", u"Mid信息"}));
    EXPECT_EQ(e.MainTrackItems(), (Tabs{u"1"}));
    EXPECT_EQ(e.EditPlayInfo.TotalTrack, 1);
}

// Values outside the lists are pulled to the nearest end instead of being refused: a total of 30
// becomes 24, a main track of 40 becomes 24, and totals or main tracks of 0 become 1.
TEST(PlayInfoEdit, LoadKeepsValuesToTheLists) {
    Opened o;
    o.doc.PlayInfo.TotalTrack = 30;
    o.doc.PlayInfo.MainTrack = 40;
    o.doc.PlayInfo.JiePai = 12;
    o.doc.PlayInfo.Track[0].ComSounds = 200;
    o.doc.PlayInfo.Track[1].Yd = 20;
    PlayInfoEdit& e = o.load();
    EXPECT_EQ(e.EditPlayInfo.TotalTrack, 24);
    // The vector follows the corrected total, growing from the fixture's 2 tracks to 24.
    EXPECT_EQ(e.EditPlayInfo.Track.size(), 24u);
    EXPECT_EQ(e.EditPlayInfo.MainTrack, 24);
    EXPECT_EQ(e.Base.JiePai, 9);
    EXPECT_EQ(e.EditPlayInfo.Track[0].ComSounds, 127);
    EXPECT_EQ(e.EditPlayInfo.Track[1].Yd, 14);

    o.doc.PlayInfo.TotalTrack = 0;
    o.doc.PlayInfo.MainTrack = 0;
    PlayInfoEdit& f = o.load();
    EXPECT_EQ(f.EditPlayInfo.TotalTrack, 1);
    EXPECT_EQ(f.EditPlayInfo.MainTrack, 1);
}

TEST(PlayInfoEdit, ChangeTestAtOk) {
    Opened o;
    PlayInfoEdit& e = o.load();
    e.Mid.Title = u"小河淌水";
    ASSERT_TRUE(e.SaveFile_Click());
    // The title lives in MidTxtInfo, yet changing it sets the same flag as a change to the play
    // settings.
    EXPECT_EQ(o.doc.PlayInfoChanged, VbTrue);
    EXPECT_EQ(o.doc.MidTxtInfo.歌曲标题, u"小河淌水");
    EXPECT_EQ(o.meterRewrites, 1);

    // Nothing changed in this opening: the earlier unsaved change still counts.
    ASSERT_TRUE(o.load().SaveFile_Click());
    EXPECT_EQ(o.doc.PlayInfoChanged, VbTrue);
    o.doc.PlayInfoChanged = VbFalse;  // as after a save
    ASSERT_TRUE(o.load().SaveFile_Click());
    EXPECT_EQ(o.doc.PlayInfoChanged, VbFalse);

    // A track's field counts.
    PlayInfoEdit& g = o.load();
    // The tab is opened before the field is set, because showing a track fills the fields from the
    // stored values. OK then reads the track in front without another tab switch.
    g.TabStrip1_Click(3);
    g.Track.SoundImage = u"10";
    ASSERT_TRUE(g.SaveFile_Click());
    EXPECT_EQ(o.doc.PlayInfoChanged, VbTrue);
    EXPECT_EQ(o.doc.PlayInfo.Track[1].SoundImage, 10);
}

TEST(PlayInfoEdit, RefusalsKeepTheWindowOpen) {
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything and must
        // work through the argument.
        void (*set)(PlayInfoEdit&);
        std::u16string message;
    } rows[] = {
        {"drum volume 128", [](PlayInfoEdit& e) { e.Base.DrumVolume = u"128"; }, u"音量设置不对！"},
        {"drum volume -1", [](PlayInfoEdit& e) { e.Base.DrumVolume = u"-1"; }, u"音量设置不对！"},
        {"tempo 0", [](PlayInfoEdit& e) { e.Base.Bpm = u"0"; }, u"演唱速度不可以为零！"},
        {"tempo -5", [](PlayInfoEdit& e) { e.Base.Bpm = u"-5"; }, u"演唱速度不可以为零！"},
        {"tempo 40000", [](PlayInfoEdit& e) { e.Base.Bpm = u"40000"; }, u"演唱速度不可以为零！"},
        {"main above total", [](PlayInfoEdit& e) { e.Base.MainTrack = u"3"; }, u"主音轨或总音轨设置不对！"},
        {"total 25", [](PlayInfoEdit& e) { e.Base.TotalTrack = u"25"; }, u"主音轨或总音轨设置不对！"},
        {"main 0", [](PlayInfoEdit& e) { e.Base.MainTrack = u"0"; }, u"主音轨或总音轨设置不对！"},
        {"track volume 200",
         [](PlayInfoEdit& e) {
             e.TabStrip1_Click(3);
             e.Track.PlayOrderText = u"2,";
             e.Track.Volume = u"200";
         },
         u"轨道音量设置不对！"},
    };
    for (const auto& row : rows) {
        Opened o;
        const aPlayInfo before = o.doc.PlayInfo;
        PlayInfoEdit& e = o.load();
        plat::DialogScript script;
        script.then(plat::IdOk);
        row.set(e);
        // A valid change goes along with each bad one, to show that a refusal holds back
        // everything and not just the failing field.
        e.Mid.Title = u"新标题";
        EXPECT_FALSE(e.SaveFile_Click()) << row.what;
        EXPECT_EQ(messagesOf(script).back(), row.message) << row.what;
        EXPECT_EQ(o.doc.PlayInfo, before) << row.what;
        EXPECT_EQ(o.doc.MidTxtInfo.歌曲标题, u"") << row.what;
        EXPECT_EQ(o.meterRewrites, 0) << row.what;
    }
    // The refused track stays in front, keeping what was stored before the
    // failing field; a tab switch goes on after the same message.
    Opened o;
    PlayInfoEdit& e = o.load();
    plat::DialogScript script;
    // One answer is for the tab switch and one for OK, which both report the bad volume.
    script.then(plat::IdOk).then(plat::IdOk);
    // Index 8 is the track volume row; adding or moving rows above it means changing this number.
    rows[8].set(e);
    e.TabStrip1_Click(4);
    EXPECT_EQ(e.Frame, SettingsFrame::Mid);
    EXPECT_EQ(e.EditPlayInfo.Track[1].tPlayOrder[0], (aPlayBlock{2, VbTrue}));
    EXPECT_FALSE(e.SaveFile_Click());
    // OK leaves the Mid tab and brings the refused track's tab back to the front.
    EXPECT_EQ(e.CurTab, 3);
    EXPECT_EQ(e.Frame, SettingsFrame::Track);
    EXPECT_EQ(messagesOf(script), (std::vector<std::u16string>(2, u"轨道音量设置不对！")));
}

// The mark makes patterns distinguishable while all else stays zero, so padding records can be
// compared with {}.
XjDrumData pattern(uint8_t mark) {
    XjDrumData d{};
    d.DrumChannel = mark;
    return d;
}

TEST(PlayInfoEdit, DrumPatternsAtOk) {
    Opened o("[1|2|3|4|5|", 1);  // the main track plays 5 bars
    o.doc.PlayInfo.IsPlayDrum = VbTrue;
    o.doc.XjDrum = {pattern(1), pattern(2), pattern(3)};
    o.doc.PlayInfo.XjDrumCount = 3;

    // OK without 编辑>>: the patterns stay, padded to the count.
    ASSERT_TRUE(o.load().SaveFile_Click());
    EXPECT_EQ(o.doc.PlayInfo.XjDrumCount, 5);
    EXPECT_EQ(o.doc.XjDrum, (std::vector<XjDrumData>{pattern(1), pattern(2), pattern(3), {}, {}}));

    // 编辑>> with 5 over 3 patterns: the 3, then 2 zero records.
    o.doc.XjDrum.resize(3);
    PlayInfoEdit& e = o.load();
    ASSERT_TRUE(e.CmdDrumEdit_Click());
    EXPECT_EQ(e.EditXjDrum, (std::vector<XjDrumData>{pattern(1), pattern(2), pattern(3), {}, {}}));
    e.EditXjDrum[4] = pattern(5);  // as the drum editor leaves it
    // A second 编辑>> goes on from there, at the new count.
    e.TabStrip1_Click(2);
    // Block 1 has 5 bars and is played twice, giving 10. The new order is taken up when the next
    // line leaves the track tab.
    e.Track.PlayOrderText = u"1,1,";
    e.TabStrip1_Click(1);
    EXPECT_EQ(e.Base.DrumCount, u"10");
    ASSERT_TRUE(e.CmdDrumEdit_Click());
    ASSERT_EQ(e.EditXjDrum.size(), 10u);
    EXPECT_EQ(e.EditXjDrum[4], pattern(5));
    ASSERT_TRUE(e.SaveFile_Click());
    EXPECT_EQ(o.doc.XjDrum.size(), 10u);
    EXPECT_EQ(o.doc.XjDrum[4], pattern(5));
    // The working patterns are emptied once committed.
    EXPECT_TRUE(e.EditXjDrum.empty());

    // Cancel after drum editing leaves nothing for a later opening to commit.
    PlayInfoEdit& c = o.load();
    ASSERT_TRUE(c.CmdDrumEdit_Click());
    c.EditXjDrum[0] = pattern(9);
    c.CancelSave_Click();
    ASSERT_TRUE(o.load().SaveFile_Click());
    // Mark 9 was put into the working copy alone, so the document still begins with mark 1.
    EXPECT_EQ(o.doc.XjDrum[0], pattern(1));
}

TEST(PlayInfoEdit, DrumEditWithoutBars) {
    Opened o;
    PlayInfoEdit& e = o.load();
    e.TabStrip1_Click(2);
    e.Track.PlayOrderText = u"";
    // Leaving the track tab stores the empty order, which brings the main track to zero bars
    // before the button is tried.
    e.TabStrip1_Click(1);
    plat::DialogScript script;
    script.then(plat::IdOk);
    EXPECT_FALSE(e.CmdDrumEdit_Click());
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, u"“鼓点数量”由主音轨的演唱顺序决定，不能为零！");
    EXPECT_EQ(script.requests()[0].title, u"Sorvela");
    EXPECT_TRUE(e.EditXjDrum.empty());
}

TEST(PlayInfoEdit, TypingChecks) {
    Opened o;
    PlayInfoEdit& e = o.load();
    // Backspace arrives as a character too, so the key filter has to let it through or typing
    // errors could not be mended.
    for (char16_t c : std::u16string(u"0123456789,.\b")) EXPECT_TRUE(e.PlayOrderText_KeyPress(c));
    for (char16_t c : std::u16string(u"a -;")) EXPECT_FALSE(e.PlayOrderText_KeyPress(c));

    plat::DialogScript script;
    script.then(plat::IdOk).then(plat::IdOk);
    for (const char16_t* bpm : {u"abc", u"0"}) {
        e.Base.Bpm = bpm;
        EXPECT_FALSE(e.Text4_LostFocus());
    }
    e.Base.Bpm = u"96";
    EXPECT_TRUE(e.Text4_LostFocus());
    EXPECT_EQ(script.requests().at(0).text, u"演唱速度为大于0的数字!");
    EXPECT_EQ(script.requests().at(0).title, u"输入错误");

    // Typing a play order updates the counts.
    e.TabStrip1_Click(2);
    e.Track.PlayOrderText = u"1,2,";
    e.PlayOrderText_KeyUp();
    // Blocks 1 and 2 have 2 and 3 bars. Track 1 is the main track, so the basic tab's count
    // follows as well.
    EXPECT_EQ(e.Status, u"当前音轨1，对应小节数为：5");
    EXPECT_EQ(e.Base.DrumCount, u"5");
}

TEST(PlayInfoEdit, SoundList) {
    const auto names = PlayInfoEdit::LoadSoundList(PlayInfoEdit::SoundListPath());
    ASSERT_EQ(names.size(), 128u);
    EXPECT_EQ(names[0], u"大钢琴");
    EXPECT_EQ(names[127], u"枪声");

    QTemporaryDir dir;
    const QString shortFile = dir.filePath("short.txt");
    QFile f(shortFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line loses its "000/" prefix and the second is taken whole. The other 126 places
    // get their own index as a name, so the list still has 128 entries.
    f.write("000/钢琴\nno prefix\n");
    // Closing writes out the buffered text, which the loader would otherwise not find in the file.
    f.close();
    plat::DialogScript script;
    script.then(plat::IdOk).then(plat::IdOk);
    const auto partial = PlayInfoEdit::LoadSoundList(shortFile.toStdU16String());
    ASSERT_EQ(partial.size(), 128u);
    EXPECT_EQ(partial[0], u"钢琴");
    EXPECT_EQ(partial[1], u"no prefix");
    EXPECT_EQ(partial[2], u"2");
    const auto missing = PlayInfoEdit::LoadSoundList(dir.filePath("none.txt").toStdU16String());
    EXPECT_EQ(missing[5], u"5");
    // One message for the short file and one for the missing file; a failed load still returns a
    // full list.
    ASSERT_EQ(script.requests().size(), 2u);
    EXPECT_NE(script.requests()[1].text.find(u"none.txt"), std::u16string::npos);
}

}  // namespace
