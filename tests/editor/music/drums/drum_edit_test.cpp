// The drum editor's model: the editor ↔ record mapping, the bar starts, the
// clipboard and the menus, the template file and closing.
#include <gtest/gtest.h>

#include <functional>

#include "drum_fixture.h"
#include "platform/window/window.h"

namespace {

using drum_test::names;
using drum_test::Opened;
using drum_test::pattern;

// Puts the record into the template list as its only record and loads it.
DrumEdit& loaded(Opened& o, const XjDrumData& record) {
    // The file is written before open(), because the editor reads the templates while it loads.
    // The click then selects the record and the double click ties the editor to it as index 0.
    o.writeTemplates({record});
    DrumEdit& e = o.open();
    e.DrumList_Click(1, 0);
    e.DrumList_DblClick(1);
    return e;
}

// Each case starts from the default 4/4 pattern, lets stored change it, loads it through the
// template list, lets inEditor act as the user, and writes it back with SaveEditToDrumData. The
// result is compared with the whole record, not field by field, so whatever a case does not name
// in expected must come back untouched.
TEST(DrumEdit, RecordEditorRoundTrip) {
    struct Case {
        const char* what;
        std::function<void(分析鼓点&)> stored;
        std::function<void(DrumEdit&)> inEditor;  // what the user does before writing back
        std::function<void(分析鼓点&)> expected;  // the stored record changed so
    };
    const auto steps = [](分析鼓点& s, int row, std::initializer_list<int> xs, bool on = true) {
        for (int x : xs) s.DrumRhythms(0, x, row, on);
    };
    const Case cases[] = {
        {"row bits, sounds, volumes and pans come back as they were",
         [&](分析鼓点& s) {
             // Writing back leaves DrumVer at 1. This case expects no change at all, so it stores
             // 1 from the start; the other cases set it in expected.
             s.DrumVer(0, 1);
             s.DrumName(0, u"摇滚");
             s.DrumChannel(0, 3, false);
             s.DrumSounds(0, 5, 40);
             s.DrumVolume(0, 5, 0);
             s.DrumSoundImage(0, 6, 127);
             // A 4/4 bar has 16 steps, so 15 is the last one that is kept.
             steps(s, 5, {2, 15});
             s.BeginSelStart(0, 7);
         },
         nullptr, [](分析鼓点&) {}},
        {"steps from the bar's length on are stored off",
         [&](分析鼓点& s) {
             s.DrumTimeSignature(0, 5);  // 3/8: 6 steps
             // Row 2 is on in all 32 cells, though only 0 to 5 belong to a bar of 6 steps.
             for (int x = 0; x < 32; ++x) s.DrumRhythms(0, x, 2, true);
         },
         nullptr,
         [&](分析鼓点& s) {
             s.DrumVer(0, 1);
             // The cut applies to all eight rows: the default pattern has row 0 on at 0, 4, 8 and
             // 12, so 0 and 4 stay while 8 and 12 go, and row 2 keeps its first six.
             for (int r = 0; r < 8; ++r)
                 for (int x = 6; x < 32; ++x) s.DrumRhythms(0, x, r, false);
         }},
        {"speed 0 is shown at the song's tempo and written back so", [](分析鼓点& s) { s.DrumSpeed(0, 0); },
         nullptr,
         [](分析鼓点& s) {
             s.DrumVer(0, 1);
             // 96 is the song's Bpm, set below before the editor opens. Once written back the
             // record has a speed of its own and no longer follows the song.
             s.DrumSpeed(0, 96);
         }},
        {"values the controls cannot show are written back at their limits",
         [](分析鼓点& s) {
             // Each value lies just outside what its control can show: the meters end at 9, the
             // sounds at 74 and the volumes at 127, while speeds begin at 30. Hence 12 becomes 9,
             // 80 becomes 74, 200 becomes 127 and 20 becomes 30.
             s.DrumTimeSignature(0, 12);
             s.DrumSounds(0, 1, 80);
             s.DrumVolume(0, 1, 200);
             s.DrumSpeed(0, 20);
         },
         nullptr,
         [](分析鼓点& s) {
             s.DrumVer(0, 1);
             s.DrumTimeSignature(0, 9);
             s.DrumSounds(0, 1, 74);
             s.DrumVolume(0, 1, 127);
             s.DrumSpeed(0, 30);
         }},
        {"a bar start that does not fit keeps the stored one; an empty name is 未命名",
         [](分析鼓点& s) { s.BeginSelStart(0, 9); },
         [](DrumEdit& e) {
             // The start is a signed 16-bit field, so 32767 is its largest value; 40000 is dropped
             // and the stored 9 remains.
             e.Edit.Text2 = u"40000";
             e.Edit.Text1.clear();
         },
         [](分析鼓点& s) {
             s.DrumVer(0, 1);
             s.DrumName(0, u"未命名");
         }},
        {"清除 sets the defaults and keeps the bar's length",
         [&](分析鼓点& s) {
             s.DrumTimeSignature(0, 5);
             s.DrumTrack(0, 4);
         },
         [](DrumEdit& e) {
             e.clsDrum_Click();
             // Filling the row turns on 32 cells, but clearing left the bar at the 6 steps of 3/8,
             // so the write back stores steps 0 to 5 alone.
             e.Edit.Rows[0].Label5.fill(true);
         },
         [&](分析鼓点& s) {
             s.DrumVer(0, 1);
             s.DrumName(0, u"未命名");
             for (int r = 0; r < 8; ++r) {
                 s.DrumChannel(0, r, false);
                 s.DrumVolume(0, r, 75);
                 s.DrumSounds(0, r, 22);
                 s.DrumSoundImage(0, r, 64);
             }
             s.DrumSpeed(0, 75);
             s.DrumTrack(0, 0);
             steps(s, 0, {0, 1, 2, 3, 4, 5});
             // These two strokes come from the default pattern and lie beyond the 6 steps, so they
             // are stored off even though their cells were on in the editor.
             steps(s, 0, {8, 12}, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opened o;
        // This has to be set before the editor opens, and it differs from the pattern's own 100
        // and from the cleared editor's 75, so the source of a written speed can be told.
        o.song.doc.PlayInfo.Bpm = 96;
        XjDrumData stored = pattern(u"鼓点");
        // The accessor works on a span over this one record: what a case sets through s lands
        // directly in stored.
        分析鼓点 s{std::span<XjDrumData>(&stored, 1)};
        c.stored(s);
        DrumEdit& e = loaded(o, stored);
        // A look changes nothing and marks nothing.
        EXPECT_EQ(e.DrumSet[1].DrumAddress()[0], stored);
        EXPECT_TRUE(e.ListSaved[1]);
        // This checks the text for a stored speed of 0, which is shown as the song's 96.
        EXPECT_EQ(e.Edit.Text_Speed, stored.DrumSpeed == 0 ? u"96" : e.Edit.Text_Speed);
        if (c.inEditor) c.inEditor(e);
        e.SaveEditToDrumData(0);
        // Starting from a copy of the stored record means that expected lists differences alone.
        XjDrumData expected = stored;
        分析鼓点 x{std::span<XjDrumData>(&expected, 1)};
        c.expected(x);
        EXPECT_EQ(e.DrumSet[1].DrumAddress()[0], expected);
    }
}

TEST(DrumEdit, UnfitValuesAreShownClampedAndClearingEndsTheTie) {
    Opened o;
    XjDrumData r = pattern(u"宽");
    r.DrumTimeSignature = 12;
    r.DrumSounds[1] = 80;
    r.DrumVolume[1] = 200;
    DrumEdit& e = loaded(o, r);
    EXPECT_EQ(e.Edit.ComboTime, 9);
    // The clamped meter decides the grid: 12 eighths at 2 steps each give 24 steps, and the beat
    // line below names the same 12 beats.
    EXPECT_EQ(e.StepsPerBar, 24);
    EXPECT_EQ(e.Edit.Rows[1].ComboDrum, 74);
    EXPECT_EQ(e.Edit.Rows[1].TextVolume, u"127");
    EXPECT_EQ(e.Label7, u"拍子：强,弱,弱,次强,弱,弱,次强,弱,弱,次强,弱,弱");
    EXPECT_TRUE(e.CmdSaveEnabled());
    e.clsDrum_Click();
    // Clearing leaves no meter chosen, yet the grid keeps its 24 steps. With EditIndex at -1 there
    // is no record to overwrite, so saving is off, while the editor itself stays usable.
    EXPECT_EQ(e.Edit.ComboTime, -1);
    EXPECT_EQ(e.StepsPerBar, 24);
    EXPECT_EQ(e.EditIndex, -1);
    EXPECT_FALSE(e.CmdSaveEnabled());
    EXPECT_TRUE(e.Frame2Enabled);
}

// A row has 8 labels of 4 cells, so the index is 8 * row + label and the cell is 4 * label + the
// place within the label. The two clicks at 130 hit cell 4 + 1 = 5 and cancel out. The click at
// 480, the right edge, must stay in its label: it gives 4 + 3 = 7, not the next label's cell 8.
TEST(DrumEdit, GridClickTogglesACellOfItsOwnLabel) {
    Opened o;
    DrumEdit& e = loaded(o, pattern(u"格"));
    e.Label5_MouseDown(8 * 2 + 1, 130);  // row 2, label 1, second cell
    e.Label5_MouseDown(8 * 2 + 1, 480);  // the label's right edge: its last cell
    e.Label5_MouseDown(8 * 2 + 1, 130);
    std::array<bool, 32> row{};
    row[7] = true;
    EXPECT_EQ(e.Edit.Rows[2].Label5, row);
}

TEST(DrumEdit, SpeedAndVolumeTexts) {
    Opened o;
    DrumEdit& e = loaded(o, pattern(u"速", 100));
    e.Text_Speed_Change(u"254.6");  // nearest whole: 255, the most a pattern holds
    EXPECT_EQ(e.Edit.VScroll1, 255);
    // Neither a speed above 255 nor a text that is no number moves the scroll bar; both leave the
    // last accepted value.
    e.Text_Speed_Change(u"300");
    e.Text_Speed_Change(u"abc");
    EXPECT_EQ(e.Edit.VScroll1, 255);
    plat::DialogScript script;
    script.then(plat::IdOk);
    // Unlike an unfit speed, a volume out of range is reported, and then text and scroll bar both
    // go to 0 rather than to the nearest limit.
    e.TextVolume_Change(3, u"128");
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, u"音量值在 0-127 之间!");
    EXPECT_EQ(e.Edit.Rows[3].TextVolume, u"0");
    EXPECT_EQ(e.Edit.Rows[3].VScrollvolume, 0);
    e.Image1_Click();
    EXPECT_TRUE(e.PanMirrored());
    // The mirrored slider shows 127 minus the pan, so the middle value 64 appears at 63.
    EXPECT_EQ(e.Edit.Rows[0].Slider_Drum, 63);
}

TEST(DrumEdit, BarStartsFollowThePlayOrder) {
    Opened o;
    DrumEdit& e = o.open();
    std::vector<int> starts;
    for (int k = 0; k < e.DrumSet[0].DrumCount(); ++k) starts.push_back(e.DrumSet[0].BeginSelStart(k));
    // Bars open at words 0, 2 (block 1) and 4, 6, 8 (block 2); block 1 again.
    EXPECT_EQ(starts, (std::vector<int>{0, 2, 4, 6, 8, 0, 2}));

    // A start past the 16-bit field links to no word; a shorter list stays within.
    o.settings().Bars[0].XjSelStart = 40000;
    // Six records are left for seven played bars, so the starts must be filled up to the list's
    // end and no further.
    e.DrumSet[0].DelLastDrumData();
    e.SetXjBeginSelStart();
    starts.clear();
    for (int k = 0; k < e.DrumSet[0].DrumCount(); ++k) starts.push_back(e.DrumSet[0].BeginSelStart(k));
    // Bar 1 is played at positions 0 and 5, as block 1 comes round again, so its unfit start gives
    // -1 at both.
    EXPECT_EQ(starts, (std::vector<int>{-1, 2, 4, 6, 8, -1}));
}

TEST(DrumEdit, CoverListTakesTheCopyWithItsOwnBarStarts) {
    Opened o;
    // The template carries a start of 4, which among the seven bars fits the third alone; if it
    // were copied along with the pattern, the other six would show it.
    o.writeTemplates({pattern(u"模板", 90, 4)});
    DrumEdit& e = o.open();
    e.TabStrip1_Click(1);
    e.DrumList_Click(1, 0);
    e.MunCopy_Click();
    e.TabStrip1_Click(0);
    e.DrumList_Click(0, 2);
    o.shown.clear();
    e.munPasteXjDrumAll_Click();
    ASSERT_EQ(e.DrumSet[0].DrumCount(), 7);
    const int starts[] = {0, 2, 4, 6, 8, 0, 2};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(e.DrumSet[0].DrumName(k), u"模板");
        EXPECT_EQ(e.DrumSet[0].HaveDrum(k), 1);
        EXPECT_EQ(e.DrumSet[0].BeginSelStart(k), starts[k]);
    }
    // Covering the list fills it anew, and the item chosen before must be selected again
    // afterwards.
    EXPECT_EQ(e.DrumList[0].ListIndex, 2);
    EXPECT_EQ(o.shown, std::vector<intptr_t>{4});  // the reselected bar's own start
    EXPECT_FALSE(e.ListSaved[0]);
}

TEST(DrumEdit, PasteInTheThreeModes) {
    struct Case {
        int position;  // GetClickPosition against the selected item
        std::vector<std::u16string> names;
        int selected;
    };
    // The selected item is 乙 at index 1. Inserting above puts the copy at 1 and moves 乙 to 2,
    // overwriting replaces 乙 at 1, and inserting below puts the copy at 2. In each mode the
    // selection ends on the copy.
    const Case cases[] = {
        {1, {u"甲", u"剪", u"乙", u"丙"}, 1},  // above: the copy becomes the selected record
        {0, {u"甲", u"剪", u"丙"}, 1},         // on it: overwrite
        {2, {u"甲", u"乙", u"剪", u"丙"}, 2},  // below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Opened o;
        o.writeTemplates({pattern(u"甲"), pattern(u"乙"), pattern(u"丙")});
        DrumEdit& e = o.open();
        e.TabStrip1_Click(1);
        // The clipboard record belongs to the document's DrumKeep, and HaveClipDrum says whether
        // it counts, so a test that skips MunCopy_Click has to set both.
        o.song.doc.DrumKeep.ClipDrum = pattern(u"剪");
        e.HaveClipDrum = true;
        e.DrumList_Click(1, 1);
        // The release comes after the click, since the position it passes is relative to the
        // selected item; PasteDrumData then acts on it.
        e.DrumList_MouseUp(c.position);
        e.PasteDrumData();
        EXPECT_EQ(names(e.DrumSet[1]), c.names);
        EXPECT_EQ(e.DrumList[1].ListIndex, c.selected);
        EXPECT_FALSE(e.ListSaved[1]);
        EXPECT_TRUE(e.ListSaved[0]);
    }
}

TEST(DrumEdit, PastedBarPatternKeepsItsBarStart) {
    Opened o;
    DrumEdit& e = o.open();
    e.DrumList_Click(0, 3);  // bar 4, word 6
    e.MunCopy_Click();
    e.DrumList_Click(0, 0);
    e.DrumList_MouseUp(1);
    EXPECT_EQ(e.SetXjDrumMenu().PasteCaption, u"在上方插入");
    e.PasteDrumData();
    ASSERT_EQ(e.DrumSet[0].DrumCount(), 8);
    // The copy brings along word 6 of bar 4; a paste does not link the records to the played bars
    // afresh.
    EXPECT_EQ(e.DrumSet[0].BeginSelStart(0), 6);
    o.shown.clear();
    e.DrumList_Click(0, 0);
    EXPECT_EQ(o.shown, std::vector<intptr_t>{6});
    EXPECT_EQ(o.song.doc.m_selstart, 6);
    EXPECT_EQ(o.song.doc.m_sellength, 1);
    // The count comes from the song's stored XjCount of 7, though the list now holds eight
    // records.
    EXPECT_EQ(e.Status, u"“小节鼓点”对应主音轨(音轨1)，小节鼓点共有7个，当前鼓点对应于第1小节。");

    // A start that is no word of the document moves nothing.
    for (int16_t start : {int16_t{-1}, int16_t{500}}) {
        e.DrumSet[0].BeginSelStart(1, start);
        o.shown.clear();
        e.DrumList_Click(0, 1);
        EXPECT_TRUE(o.shown.empty());
        // The selection still rests on word 6 from the click before this loop.
        EXPECT_EQ(o.song.doc.m_selstart, 6);
    }
}

TEST(DrumEdit, ClickPosition) {
    struct Case {
        const char* what;
        int y;
        int expected;
    };
    // Item 3 with item 1 at the top, 16 pixels an item: it spans 32 … 48.
    const Case cases[] = {{"top edge", 32, 0}, {"bottom edge", 48, 0},  {"above", 31, 1},
                          {"below", 49, 2},    {"over the box", -1, 3}, {"under the box", 101, 3}};
    // Item 3 begins at (3 - 1) * 16 = 32 and ends at 48, and both edges count as on it. Leaving
    // the box outranks above and below: -1 is also above 32 and 101 is also below 48, yet both
    // give 3.
    for (const Case& c : cases) EXPECT_EQ(GetClickPosition(c.y, 100, 3, 1, 16), c.expected) << c.what;
}

// A new song stores no bar count: the status line counts what the list holds.
TEST(DrumEdit, TheStatusLineCountsTheBarPatternsOfANewSongAfterTheListIsCovered) {
    Opened o;
    o.song.doc.PlayInfo.Track[0].XjCount = 0;
    DrumEdit& e = o.open();
    e.DrumList_Click(0, 2);
    e.MunCopy_Click();
    e.munPasteXjDrumAll_Click();  // 覆盖列表
    ASSERT_EQ(e.DrumList[0].Items.size(), 7u);
    EXPECT_EQ(e.Status, u"“小节鼓点”对应主音轨(音轨1)，小节鼓点共有7个，当前鼓点对应于第3小节。");
    // Going to the other tab and back brings up the status without a current bar, which must use
    // the same count.
    e.TabStrip1_Click(1);
    e.TabStrip1_Click(0);
    EXPECT_EQ(e.Status, u"“小节鼓点”对应主音轨(音轨1)，当前小节鼓点共有7个。");
}

TEST(DrumEdit, MenuStates) {
    Opened o;
    o.writeTemplates({pattern(u"甲"), pattern(u"乙")});
    DrumEdit& e = o.open(std::vector<XjDrumData>(7, pattern(u"小节")));
    // Both menus stand until the first tab switch.
    EXPECT_EQ(e.MenuEnabled, (std::array<bool, 2>{true, true}));
    e.TabStrip1_Click(1);
    EXPECT_EQ(e.MenuEnabled, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(e.Status, u"模板鼓点有2个，当前为第1个。");
    e.TabStrip1_Click(0);
    EXPECT_EQ(e.MenuEnabled, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(e.Status, u"“小节鼓点”对应主音轨(音轨1)，当前小节鼓点共有7个。");

    using M = DrumMenuState;
    // The entries switch in groups: edit needs a selected item, paste needs a copy as well,
    // pasteAll needs just the copy, and stop holds during an audition, when saving is off.
    const auto menu = [](bool edit, bool paste, bool pasteAll, bool stop) {
        M m;
        m.Edit = m.Copy = m.Audition = m.PlayAll = m.Delete = edit;
        m.Paste = m.Reset = paste;
        m.PasteAll = pasteAll;
        m.Stop = stop;
        m.Save = !stop;
        m.PasteCaption = u"覆盖";
        return m;
    };
    e.mun1_Click();
    EXPECT_EQ(e.SetXjDrumMenu(), menu(true, false, false, false)) << "before a copy";
    e.MunCopy_Click();
    EXPECT_EQ(e.SetXjDrumMenu(), menu(true, true, true, false)) << "after a copy";
    e.munAudition_Click();
    EXPECT_EQ(e.SetXjDrumMenu(), menu(false, false, false, true)) << "during an audition";
    e.StopPlay_Click();
    // Filling the list drops its selection but not the clipboard, which leaves covering the whole
    // list as the one paste entry still on.
    e.FillDrumList(0);
    EXPECT_EQ(e.SetXjDrumMenu(), menu(false, false, true, false)) << "with no selected item";
}

TEST(DrumEdit, ActionsWithoutASelectedItemDoNothing) {
    Opened o;
    o.writeTemplates({pattern(u"甲")});
    DrumEdit& e = o.open();
    e.TabStrip1_Click(1);
    // Opening and switching tabs leave an item selected; filling the list again is what takes the
    // selection away.
    e.FillDrumList(1);
    e.MunCopy_Click();
    EXPECT_FALSE(e.HaveClipDrum);
    // With the flag forced on, the paste can be refused only for want of a selected item.
    e.HaveClipDrum = true;
    e.PasteDrumData();
    e.munDelModDrum_Click();
    e.MunEdit_Click();
    e.munAudition_Click();
    EXPECT_EQ(names(e.DrumSet[1]), std::vector<std::u16string>{u"甲"});
    EXPECT_FALSE(e.Frame2Enabled);
    EXPECT_FALSE(e.Auditioning);
    EXPECT_TRUE(e.ListSaved[1]);
}

TEST(DrumEdit, ResetAndDeleteAskFirst) {
    Opened o;
    o.writeTemplates({pattern(u"甲"), pattern(u"乙", 90, 3)});
    DrumEdit& e = o.open();
    e.DrumList_Click(0, 1);
    e.MunCopy_Click();  // 清空 stands only after a copy
    plat::DialogScript script;
    script.then(plat::IdNo).then(plat::IdYes);
    e.munDelDataDrum_Click();
    EXPECT_TRUE(e.ListSaved[0]);
    e.DrumList_Click(0, 1);
    e.munDelDataDrum_Click();
    EXPECT_EQ(e.DrumSet[0].DrumName(1), u"默认值");
    // A reset replaces the pattern but leaves the bar's link to its word, 2 for the second bar.
    EXPECT_EQ(e.DrumSet[0].BeginSelStart(1), 2);
    EXPECT_EQ(e.DrumList[0].ListIndex, -1);
    EXPECT_FALSE(e.ListSaved[0]);

    // Deleting the only template, with the editor on it, leaves nothing and no tie.
    e.TabStrip1_Click(1);
    e.DrumList_Click(1, 0);
    script.then(plat::IdYes).then(plat::IdYes);
    e.munDelModDrum_Click();
    // 乙 has moved up to index 0. It is loaded into the editor next, so that the second deletion
    // removes the very record being edited.
    e.DrumList_Click(1, 0);
    e.DrumList_DblClick(1);
    e.munDelModDrum_Click();
    EXPECT_EQ(e.DrumSet[1].DrumCount(), 0);
    e.TabStrip1_Click(1);  // the next status counts what is left
    EXPECT_EQ(e.Status, u"模板鼓点有0个，当前为第0个。");
    EXPECT_EQ(e.EditIndex, -1);
    EXPECT_FALSE(e.CmdSaveEnabled());
    EXPECT_EQ(script.requests().back().text, u"确定要删除该鼓点？删除后不可恢复。");
}

TEST(DrumEdit, OverwriteSaveRenamesTheItem) {
    Opened o;
    o.writeTemplates({pattern(u"甲"), pattern(u"乙")});
    DrumEdit& e = o.open();
    e.TabStrip1_Click(1);
    e.DrumList_Click(1, 1);
    e.DrumList_DblClick(1);
    e.Edit.Text1 = u"";
    plat::DialogScript script;
    script.then(plat::IdCancel).then(plat::IdOk);
    e.CmdSave_Click();
    EXPECT_TRUE(e.ListSaved[1]);
    e.CmdSave_Click();
    // The question names the record as stored, not the emptied text box. It is the second request,
    // because the cancelled save asked too.
    EXPECT_EQ(script.requests()[1].text, u"确认覆盖保存: “乙”");
    EXPECT_EQ(e.DrumSet[1].DrumName(1), u"未命名");
    EXPECT_EQ(e.DrumList[1].Items[1], u"");  // as typed, until the list is filled again
    EXPECT_EQ(e.DrumList[1].ListIndex, 1);
    EXPECT_FALSE(e.ListSaved[1]);
}

TEST(DrumEdit, ClosingGivesTheBarListBack) {
    Opened o;
    o.writeTemplates({pattern(u"甲")});
    DrumEdit& e = o.open();
    // Unchanged: nothing goes back, and an earlier change stays marked.
    o.song.doc.XjDrumChanged = VbTrue;
    const std::vector<XjDrumData> before = o.settings().EditXjDrum;
    EXPECT_TRUE(e.Form_QueryUnload());
    EXPECT_EQ(o.song.doc.XjDrumChanged, VbTrue);
    EXPECT_EQ(o.settings().EditXjDrum, before);

    o.song.doc.XjDrumChanged = VbFalse;
    e.DrumList_Click(0, 0);
    e.MunCopy_Click();
    e.DrumList_MouseUp(2);
    e.PasteDrumData();
    e.TabStrip1_Click(1);
    e.DrumList_Click(1, 0);
    e.MunCopy_Click();
    e.DrumList_MouseUp(0);
    // The template is overwritten with its own copy. The records are the same as before, but the
    // paste marks the list as changed, which is enough for the question at closing.
    e.PasteDrumData();
    plat::DialogScript script;
    script.then(plat::IdCancel);
    EXPECT_FALSE(e.Form_QueryUnload());
    EXPECT_EQ(script.requests()[0].text, u"是否将更改保存到模板文件？");
    // The bar list went back all the same: all eight records.
    EXPECT_EQ(o.settings().EditXjDrum.size(), 8u);
    EXPECT_EQ(o.song.doc.XjDrumChanged, VbTrue);
}

}  // namespace
