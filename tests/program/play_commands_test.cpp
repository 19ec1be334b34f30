// The Play menu over a song played on a fake clock into a recording output:
// the menu's states, the rest of the window locked while the music plays and
// unlocked however it ends, a song refused for each reason it plays nothing,
// and one whose play line was short played whole.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <ostream>
#include <set>

#include "button/control/Button.h"
#include "editor/music/settings/SetPlayInfo.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/text/text.h"
#include "program/window/panel_frame.h"
#include "support/main_form_fixture.h"
#include "support/play_fixture.h"
#include "support/smf_reader.h"

namespace {

using main_form_test::MainFormTest;
using plat::DialogScript;

struct PlayCommandsTest : MainFormTest, play_test::PlayFixture {
    // Every command the window locks while music plays, with its state.
    static std::vector<bool> lockable(const MainForm& form) {
        std::vector<bool> states;
        for (QMenu* menu : {form.File, form.FileEdit, form.Setting, form.Common, form.YueQi, form.Help}) {
            states.push_back(menu->menuAction()->isEnabled());
            for (QAction* item : menu->actions()) states.push_back(item->isEnabled());
        }
        for (QWidget* panel :
             {static_cast<QWidget*>(form.TopFaceFrame), static_cast<QWidget*>(form.FaceFrame[0]),
              static_cast<QWidget*>(form.FaceFrame[1])})
            states.push_back(panel->isEnabled());
        states.push_back(form.PlayMusic->isEnabled());
        states.push_back(form.SetPlaying->isEnabled());
        return states;
    }
    // The song saved by 导出 MIDI under the path, the file dialog answered
    // with it and the saved message taken, read back; none when no file came.
    static std::optional<smf::File> exportedMidi(MainForm& form, DialogScript& script, const QString& path) {
        QFile::remove(path);
        script.then(std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path.toStdU16String(), 1}));
        script.then(plat::IdOk);  // saved
        form.OutputMid_Click();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = file.readAll();
        return smf::read(std::string_view(bytes.constData(), size_t(bytes.size())));
    }
    // The Play menu as it drops down: pause caption, pause and stop enabled.
    static std::tuple<QString, bool, bool> playMenu(MainForm& form) {
        emit form.Play->aboutToShow();
        return {form.PausePlay->text(), form.PausePlay->isEnabled(), form.CloesMusic->isEnabled()};
    }
};

}  // namespace

TEST_F(PlayCommandsTest, PlayPauseResumeStop) {
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    form.Undo->setEnabled(false);  // disabled for a reason of its own
    const std::vector<bool> before = lockable(form);
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), false, false));

    form.PlayMusic_Click();
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), true, true));
    const std::vector<bool> locked = lockable(form);
    EXPECT_TRUE(std::none_of(locked.begin(), locked.end(), [](bool on) { return on; }));
    EXPECT_TRUE(form.Play->menuAction()->isEnabled());
    clock.advance(1000);
    EXPECT_FALSE(onsets(0).empty());

    form.PausePlay_Click();
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("继续"), true, false));
    form.PausePlay_Click();
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), true, true));

    form.CloesMusic_Click();
    EXPECT_FALSE(form.VOVudi1->正在播放());
    EXPECT_EQ(lockable(form), before);
    EXPECT_FALSE(form.Undo->isEnabled());
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), false, false));
    expectAllSilenced();
}

TEST_F(PlayCommandsTest, ASongThatEndsUnlocks) {
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    const std::vector<bool> before = lockable(form);
    form.PlayMusic_Click();
    EXPECT_FALSE(form.File->menuAction()->isEnabled());
    clock.runUntilIdle();
    QCoreApplication::processEvents();  // the player's deferred release
    EXPECT_FALSE(form.VOVudi1->正在播放());
    EXPECT_EQ(lockable(form), before);
}

TEST_F(PlayCommandsTest, WithoutASoundDeviceEachPlaySaysSoOnceAndRunsSilently) {
    deviceFails = true;
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    DialogScript script;
    for (int k = 0; k < 4; ++k) script.then(plat::IdOk);
    for (size_t play = 1; play <= 2; ++play) {
        form.PlayMusic_Click();
        EXPECT_TRUE(form.VOVudi1->正在播放());
        ASSERT_EQ(script.requests().size(), play);
        EXPECT_EQ(lastPrompt(script), u"无法打开MIDI设备");
        clock.runUntilIdle();
        QCoreApplication::processEvents();  // the player's deferred release
        EXPECT_FALSE(form.VOVudi1->正在播放());
    }
}

TEST_F(PlayCommandsTest, NothingToPlayLocksNothing) {
    MainForm form(u"");
    const std::vector<bool> before = lockable(form);
    DialogScript script;
    script.then(plat::IdOk);  // the control says why it plays nothing
    form.PlayMusic_Click();
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(lockable(form), before);
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), false, false));
}

TEST_F(PlayCommandsTest, ShortcutsAreSilentWhileMusicPlays) {
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    DialogScript script;
    script.then(std::optional<plat::FileDialogAnswer>());
    form.PlayMusic_Click();
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(script.pending(), 1u);  // no open dialog
    form.CloesMusic_Click();
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(script.pending(), 0u);
}

// A typed song of bars has no 开始位, so nothing plays: the message says
// where the button that puts one in is, and a 开始位 put in with that button
// lets the song play.
TEST_F(PlayCommandsTest, ASongWithoutAStartMarkIsToldWhereToFindTheButton) {
    MainForm form(u"");
    QWidget* editor = notationInput(form);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("1 2 3 4|5 6 7 1|"));
    DialogScript script;
    script.then(plat::IdOk);
    form.PlayMusic->trigger();
    ASSERT_EQ(script.requests().size(), 1u);
    const std::u16string told = script.requests()[0].text;
    EXPECT_NE(
        told.find(u"请在乐曲开始的地方加上“开始位”记号：上方工具面板“常用格式及字符”中的“演唱开始标志”按钮"),
        std::u16string::npos)
        << plat::utf8(told);
    EXPECT_FALSE(form.VOVudi1->正在播放());

    // The button as the message names it: in that panel, by its tip.
    ASSERT_EQ(form.TopFaceFrame->title(), QStringLiteral("常用格式及字符"));
    Button* startMark = nullptr;
    for (Button* button : form.TopFaceFrame->findChildren<Button*>())
        if (button->toolTip() == QStringLiteral("演唱开始标志")) startMark = button;
    ASSERT_TRUE(startMark);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::mouseClick(startMark, Qt::LeftButton, {}, QPoint(4, 4));
    form.PlayMusic->trigger();
    EXPECT_EQ(script.requests().size(), 1u);
    EXPECT_TRUE(form.VOVudi1->正在播放());
    clock.advance(1000);
    EXPECT_FALSE(onsets(0).empty());
    form.CloesMusic_Click();
}

namespace {

// molihua with its first line that begins with prefix replaced by line.
QByteArray molihuaWith(const QByteArray& prefix, const QByteArray& line) {
    QFile f(QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray& l : lines)
        if (l.startsWith(prefix)) {
            l = line + "\r";
            break;
        }
    return lines.join('\n');
}

// Runs what in 演奏 › 演唱设置... on the page of the track tab names, and OK.
void inPlaySettings(MainForm& form, const QString& tab, const std::function<void(SetPlayInfo&)>& what) {
    bool done = false;
    QTimer::singleShot(0, [&] {
        auto* settings = dynamic_cast<SetPlayInfo*>(QApplication::activeModalWidget());
        if (!settings) return;
        for (int i = 0; i < settings->TabStrip1->count(); ++i)
            if (settings->TabStrip1->tabText(i) == tab) settings->TabStrip1->setCurrentIndex(i);
        what(*settings);
        settings->SaveFile->click();
        done = true;
    });
    form.SetPlaying->trigger();
    EXPECT_TRUE(done);
}

}  // namespace

// molihua with its TRACK line cut to volume, instrument and pan, or its
// PLAYORDER line to its first ten values, the line ends kept, opened through
// 文件 › 打开: after the warning the song plays all its 150 notes, live and in
// the exported file, with the instrument, volume and pan the line holds.
TEST_F(PlayCommandsTest, ASongWithAShortPlayLinePlaysAllItsNotes) {
    QByteArray order = "\\playinfo,PLAYORDER:0|1,-1";
    for (int k = 0; k < 8; ++k) order += "|0,0";
    const struct {
        const char* what;
        QByteArray bytes;
        int program, volume, pan;
    } cases[] = {
        {"TRACK 0|127|0|64", molihuaWith("\\playinfo,TRACK:", "\\playinfo,TRACK:0|127|0|64"), 0, 127, 64},
        {"PLAYORDER of ten values", molihuaWith("\\playinfo,PLAYORDER:", order), 0, 127, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("short.JpRtf");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        MainForm form(u"");
        DialogScript script;
        script.then(std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path.toStdU16String(), 1}));
        script.then(plat::IdOk);
        form.OpenFile_Click();
        ASSERT_EQ(script.requests().size(), 2u);
        EXPECT_NE(script.requests()[1].text.find(u"的播放设置不完整"), std::u16string::npos)
            << plat::utf8(script.requests()[1].text);

        out->messages.clear();
        form.PlayMusic->trigger();
        ASSERT_EQ(script.requests().size(), 2u) << plat::utf8(lastPrompt(script));
        ASSERT_TRUE(form.VOVudi1->正在播放());
        clock.runUntilIdle();
        QCoreApplication::processEvents();  // the player's deferred release
        EXPECT_EQ(onsets(0).size(), 150u);
        const std::vector<uint32_t> sent = messages();
        auto was = [&](uint32_t message) {
            return std::find(sent.begin(), sent.end(), message) != sent.end();
        };
        EXPECT_TRUE(was(0xC0u | uint32_t(c.program) << 8));
        EXPECT_TRUE(was(0xB0u | 7u << 8 | uint32_t(c.volume) << 16));
        EXPECT_TRUE(was(0xB0u | 10u << 8 | uint32_t(c.pan) << 16));

        const std::optional<smf::File> song = exportedMidi(form, script, dir.filePath("short.Mid"));
        ASSERT_TRUE(song);
        int notes = 0;
        std::set<int> programs, volumes, pans;
        for (const auto& track : song->tracks)
            for (const smf::Event& e : track) {
                if (e.status == 0x90 && e.d2 > 0) ++notes;
                if (e.status == 0xC0) programs.insert(e.d1);
                if (e.status == 0xB0 && e.d1 == 7) volumes.insert(e.d2);
                if (e.status == 0xB0 && e.d1 == 10) pans.insert(e.d2);
            }
        EXPECT_EQ(notes, 150);
        EXPECT_EQ(programs, std::set<int>{c.program});
        EXPECT_EQ(volumes, std::set<int>{c.volume});
        EXPECT_EQ(pans, std::set<int>{c.pan});
    }
}

namespace {

// A song as heard live and in its exported file: the gaps between the first
// track's notes, the pans given to the tracks' channels, the file's tempo
// (microseconds a beat) and metre.
struct Heard {
    std::vector<int64_t> gaps;
    std::set<int> livePans, filePans;
    std::set<uint32_t> tempos;
    int beats = 0, beatNote = 0;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os) {
    *os << "gaps";
    for (int64_t g : h.gaps) *os << " " << g;
    *os << "; pans live";
    for (int p : h.livePans) *os << " " << p;
    *os << ", in the file";
    for (int p : h.filePans) *os << " " << p;
    *os << "; tempo";
    for (uint32_t t : h.tempos) *os << " " << t;
    *os << "; " << h.beats << "/" << h.beatNote;
}

// The song at path with its lines that begin with prefix replaced by line, or
// dropped when line is empty, written to the path to.
void rewrite(const QString& path, const QByteArray& prefix, const QByteArray& line, const QString& to) {
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QList<QByteArray> kept;
    for (const QByteArray& l : in.readAll().split('\n'))
        if (!l.startsWith(prefix))
            kept.push_back(l);
        else if (!line.isEmpty())
            kept.push_back(line + "\r");
    QFile out(to);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kept.join('\n'));
}

}  // namespace

// A new song sounds in the middle (pan 64), at 120 beats a minute in 4/4,
// live and in the exported file; so does the song saved and opened again
// without its play settings, as older files and other programs may hold it.
// A pan the song stores, 0 (hard left) too, keeps its value.
TEST_F(PlayCommandsTest, ANewSongAndOneWithoutPlaySettingsSoundInTheMiddleAt120In44) {
    const auto hear = [&](MainForm& form) {
        Heard h;
        out->messages.clear();
        form.PlayMusic->trigger();
        EXPECT_TRUE(form.VOVudi1->正在播放());
        clock.runUntilIdle();
        QCoreApplication::processEvents();  // the player's deferred release
        const std::vector<int64_t> notes = onsets(0);
        for (size_t k = 1; k < notes.size(); ++k) h.gaps.push_back(notes[k] - notes[k - 1]);
        for (uint32_t m : messages())
            if ((m & 0xF0) == 0xB0 && (m & 0x0F) != 9 && ((m >> 8) & 0xFF) == 10)
                h.livePans.insert(int(m >> 16));

        DialogScript script;
        const std::optional<smf::File> song = exportedMidi(form, script, dir.filePath("heard.Mid"));
        EXPECT_TRUE(song);
        if (!song) return h;
        for (const auto& track : song->tracks)
            for (const smf::Event& e : track) {
                if ((e.status & 0xF0) == 0xB0 && (e.status & 0x0F) != 9 && e.d1 == 10)
                    h.filePans.insert(e.d2);
                if (e.status == 0xFF && e.metaType == 0x51 && e.data.size() == 3)
                    h.tempos.insert(uint32_t(uint8_t(e.data[0])) << 16 | uint32_t(uint8_t(e.data[1])) << 8 |
                                    uint8_t(e.data[2]));
                if (e.status == 0xFF && e.metaType == 0x58 && e.data.size() == 4) {
                    h.beats = uint8_t(e.data[0]);
                    h.beatNote = 1 << uint8_t(e.data[1]);
                }
            }
        return h;
    };
    const Heard middle{std::vector<int64_t>(7, 500), {64}, {64}, {500000}, 4, 4};

    MainForm typed(u"");
    QWidget* editor = notationInput(typed);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("1 2 3 4 5 6 7 1"));
    EXPECT_EQ(hear(typed), middle);
    const QString saved = dir.filePath("typed.JpRtf");
    ASSERT_TRUE(typed.VOVudi1->SaveFile(saved.toStdU16String(), typed.hWnd()));

    const QString bare = dir.filePath("bare.JpRtf"), left = dir.filePath("left.JpRtf");
    rewrite(saved, "\\playinfo", {}, bare);
    rewrite(saved, "\\playinfo,TRACK", "\\playinfo,TRACK:0|127|3|0|0|-1|0|0", left);
    Heard hardLeft = middle;
    hardLeft.livePans = hardLeft.filePans = {0};
    const struct {
        const char* what;
        QString path;
        Heard heard;
    } cases[] = {{"without play settings", bare, middle}, {"with a pan of 0 stored", left, hardLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainForm form(c.path.toStdU16String());
        EXPECT_EQ(hear(form), c.heard);
    }
}

// Each reason a song plays nothing is told as its own, with where to mend
// it, and mended there the song plays: every track switched off, an empty
// 演唱顺序, the track at 音量 0 (a 开始位 missing has its own test above). The
// MIDI export refuses such a song with the same words and writes no file.
TEST_F(PlayCommandsTest, EachReasonNothingPlaysIsToldWithWhereToMendIt) {
    const struct {
        const char* what;
        std::function<void(SetPlayInfo&)> spoil, mend;
        const char16_t* told;
    } cases[] = {
        {"every track off", [](SetPlayInfo& w) { w.Check1->setChecked(false); },
         [](SetPlayInfo& w) { w.Check1->setChecked(true); },
         u"没有可以演奏的音符：所有音轨都没有打开。请在“演奏 › "
         u"演唱设置...”的“主音轨”页（或要演奏的音轨的页）上选中“音轨有效”。"},
        {"an empty play order", [](SetPlayInfo& w) { w.PlayOrderText->setText({}); },
         [](SetPlayInfo& w) { w.PlayOrderText->setText(QStringLiteral("1,")); },
         u"没有可以演奏的音符：“主音轨”的演唱顺序是空的。请在“演奏 › "
         u"演唱设置...”的“主音轨”页上的“演唱顺序”中写上要演奏的演唱块，例如“1,”。"},
        {"volume 0", [](SetPlayInfo& w) { w.Text音量->setText(QStringLiteral("0")); },
         [](SetPlayInfo& w) { w.Text音量->setText(QStringLiteral("127")); },
         u"没有可以听到的声音：要演奏的音轨的“音量”都是 0。请在“演奏 › "
         u"演唱设置...”的“主音轨”页上把“音量”设为 1 到 127。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
        inPlaySettings(form, QStringLiteral("主音轨"), c.spoil);
        DialogScript script;
        script.then(plat::IdOk);
        form.PlayMusic->trigger();
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(lastPrompt(script), std::u16string(u"无法播放：") + c.told);
        EXPECT_FALSE(form.VOVudi1->正在播放());
        const QString midi = dir.filePath(QStringLiteral("refused.Mid"));
        script.then(std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{midi.toStdU16String(), 1}));
        script.then(plat::IdOk);
        form.OutputMid_Click();
        ASSERT_EQ(script.requests().size(), 3u);
        EXPECT_EQ(lastPrompt(script), u"无法导出 MIDI 文件“" + midi.toStdU16String() + u"”：" + c.told);
        EXPECT_FALSE(QFile::exists(midi));

        inPlaySettings(form, QStringLiteral("主音轨"), c.mend);
        form.PlayMusic->trigger();
        EXPECT_EQ(script.requests().size(), 3u);
        EXPECT_TRUE(form.VOVudi1->正在播放());
        form.CloesMusic_Click();
    }
}
