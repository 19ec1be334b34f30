// The drum editor's previews and auditions with the real player on a fake
// clock: what sounds, what the lists and the document view do meanwhile, and
// that the lists come out of an audition as they went in.
#include <gtest/gtest.h>

#include <algorithm>

#include "drum_fixture.h"
#include "platform/window/window.h"

namespace {

using drum_test::names;
using drum_test::Opened;
using drum_test::pattern;

std::vector<intptr_t> drumReports(const Opened& o) {
    std::vector<intptr_t> w;
    for (const auto& r : o.play.reports)
        if (r.msg == EM_PlayDrumFrmInfo) w.push_back(r.wParam);
    return w;
}

TEST(DrumAudition, PreviewPlaysTheChosenSoundAtFullVelocity) {
    Opened o;
    DrumEdit& e = o.open();
    EXPECT_TRUE(o.play.onsets(9).empty());  // opening sets the rows' sounds silently
    e.ComboDrum_Click(2, 30);
    ASSERT_EQ(o.play.onsets(9).size(), 1u);
    EXPECT_EQ(o.play.out->messages.back().message, 0x99u | (30 + 13) << 8 | 127 << 16);
}

TEST(DrumAudition, WithoutASoundDeviceOpeningIsSilentAndTheFirstSoundSaysSo) {
    Opened o;
    o.play.deviceFails = true;
    plat::DialogScript answers;
    for (int k = 0; k < 3; ++k) answers.then(plat::IdOk);
    DrumEdit& e = o.open(std::vector<XjDrumData>(7, pattern(u"小节")));
    EXPECT_TRUE(answers.requests().empty());
    e.ComboDrum_Click(2, 30);
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text, u"无法打开MIDI设备");
    // Further sounds go on silently, an audition to its end.
    e.ComboDrum_Click(2, 31);
    e.DrumList_Click(0, 0);
    e.munAudition_Click();
    o.play.clock.runUntilIdle();
    EXPECT_EQ(drumReports(o), (std::vector<intptr_t>{-1, -2}));
    EXPECT_EQ(answers.requests().size(), 1u);
}

TEST(DrumAudition, EditorAuditionLeavesTheListAsItWas) {
    for (bool emptyList : {false, true}) {
        SCOPED_TRACE(emptyList);
        Opened o;
        o.writeTemplates({pattern(u"甲"), pattern(u"乙")});
        DrumEdit& e = o.open();
        e.TabStrip1_Click(1);
        e.DrumList_Click(1, 0);
        e.DrumList_DblClick(1);
        if (emptyList) {
            // The editor goes on without its record once both are deleted.
            plat::DialogScript script;
            script.then(plat::IdYes).then(plat::IdYes);
            e.munDelModDrum_Click();
            e.DrumList_Click(1, 0);
            e.munDelModDrum_Click();
        }
        const std::vector<std::u16string> before = names(e.DrumSet[1]);
        const bool saved = e.ListSaved[1];
        e.Edit.Rows[0].Label5[2] = true;
        e.CmdAudition_Click();
        EXPECT_TRUE(e.Auditioning);
        EXPECT_FALSE(e.Frame2Enabled);
        EXPECT_FALSE(e.TabStrip1Enabled);
        EXPECT_EQ(e.DrumList[1].Items, before);  // the temporary record is not shown
        o.play.clock.runUntilIdle();
        EXPECT_EQ(drumReports(o), (std::vector<intptr_t>{-1, -2}));
        EXPECT_EQ(names(e.DrumSet[1]), before);
        EXPECT_EQ(e.ListSaved[1], saved);
        EXPECT_FALSE(e.Auditioning);
        EXPECT_TRUE(e.Frame2Enabled);
        // Steps 0, 2, 4, 8 and 12 of a 4/4 bar, 150 ms a step at 100 beats a minute.
        EXPECT_EQ(o.play.onsets(9), (std::vector<int64_t>{0, 300, 600, 1200, 1800}));
        o.play.expectAllSilenced();
    }
}

TEST(DrumAudition, ListAuditionFollowsWithTheListAndTheDocument) {
    Opened o;
    std::vector<XjDrumData> bars;
    for (auto name : {u"一", u"二", u"三", u"四"}) bars.push_back(pattern(name, 120));
    bars[2].DrumSpeed = 60;  // the run keeps the first pattern's speed
    DrumEdit& e = o.open(bars);
    e.DrumList_Click(0, 1);
    o.shown.clear();
    std::vector<int> selected;
    e.changed = [&] { selected.push_back(e.DrumList[0].ListIndex); };
    e.munPlayAllXjDrum_Click();
    EXPECT_EQ(e.SetXjDrumMenu().Stop, true);
    o.play.clock.runUntilIdle();
    EXPECT_EQ(drumReports(o), (std::vector<intptr_t>{-1, 2, 3, -2}));
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(o.shown, (std::vector<intptr_t>{4, 6}));  // bars 3 and 4
    EXPECT_EQ(o.play.onsets(9),
              (std::vector<int64_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500}));
    EXPECT_FALSE(e.Auditioning);
}

// A bar without a speed, as a song holds the bars it gave no pattern, is
// auditioned as the editor shows it: a whole bar of the song at the song's
// tempo, 120 here. Loading
// another into the editor waits for the audition's end.
TEST(DrumAudition, ABarWithoutASpeedLastsItsBarAt120AndLoadingWaits) {
    Opened o;
    DrumEdit& e = o.open();  // the song had no patterns: every bar is one never set, of speed 0
    e.DrumList_Click(0, 0);
    const int beeps = plat::beepCount();
    e.munAudition_Click();
    ASSERT_TRUE(e.Auditioning);
    e.DrumList_DblClick(0);
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    EXPECT_EQ(e.EditIndex, -1);
    const int64_t start = o.play.clock.nowMs();
    o.play.clock.runUntilIdle();
    std::vector<play_test::Report> reports;
    for (const auto& r : o.play.reports)
        if (r.msg == EM_PlayDrumFrmInfo) reports.push_back({r.ms - start, r.msg, r.wParam});
    const int64_t bar = drumStepsOf(o.song.doc.PlayInfo.JiePai) * 125;
    EXPECT_EQ(reports,
              (std::vector<play_test::Report>{{0, EM_PlayDrumFrmInfo, -1}, {bar, EM_PlayDrumFrmInfo, -2}}));
    EXPECT_TRUE(o.play.onsets(9).empty());
    e.DrumList_DblClick(0);
    EXPECT_EQ(e.EditIndex, 0);
}

TEST(DrumAudition, ClosingStopsItAndLeavesNoTemporaryRecord) {
    Opened o;
    DrumEdit& e = o.open(std::vector<XjDrumData>(7, pattern(u"小节")));
    e.DrumList_Click(0, 0);
    e.MunCopy_Click();
    e.DrumList_MouseUp(2);
    e.PasteDrumData();  // the list changed: it goes back at closing
    e.DrumList_DblClick(0);
    e.CmdAudition_Click();
    ASSERT_TRUE(e.Auditioning);
    o.play.clock.advance(100);
    EXPECT_TRUE(e.Form_QueryUnload());
    EXPECT_FALSE(e.Auditioning);
    EXPECT_EQ(drumReports(o), (std::vector<intptr_t>{-1, -2}));
    EXPECT_EQ(o.settings().EditXjDrum.size(), 8u);
    EXPECT_EQ(e.DrumSet[0].DrumCount(), 8);
    e.Form_Unload();
    o.play.expectAllSilenced();
    EXPECT_EQ(o.song.doc.DrumKeep.Open, nullptr);
}

}  // namespace
