// The settings window as the user drives it: its alternation with the drum
// editor, its tabs filled and read back under the user's clicks and typing,
// and its three tabs as drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <ostream>

#include "editor/music/settings/BarDisplay.h"
#include "editor/music/settings/RunPlaySettings.h"
#include "editor/music/settings/SetPlayInfo.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "settings_fixture.h"

namespace {

using settings_test::Doc;

SetPlayInfo* shownWindow() { return dynamic_cast<SetPlayInfo*>(QApplication::activeModalWidget()); }

// Counts the times a settings window is shown.
struct ShowCounter : QObject {
    int shows = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && dynamic_cast<SetPlayInfo*>(watched)) ++shows;
        return false;
    }
};

TEST(SetPlayInfo, ComesBackOnceAfterTheDrumEditorAsLeft) {
    Doc doc;
    doc.PlayInfo.IsPlayDrum = VbTrue;
    ShowCounter counter;
    qApp->installEventFilter(&counter);
    int drumRuns = 0;
    std::vector<std::u16string> seenAgain;

    QTimer::singleShot(0, [] {
        SetPlayInfo* w = shownWindow();
        ASSERT_TRUE(w);
        w->TabStrip1->setCurrentIndex(2);  // track 2
        w->Text音量->setText("90");
        w->TabStrip1->setCurrentIndex(0);
        w->Text4->setText("99");
        w->CmdDrumEdit->click();
    });
    const DrumEditorRun drums = [&](PlayInfoEdit& edit) {
        ++drumRuns;
        EXPECT_EQ(edit.EditXjDrum.size(), 2u);  // the main track plays block 1: 2 bars
        edit.EditXjDrum[1].DrumChannel = 7;
        QTimer::singleShot(0, [&] {
            SetPlayInfo* w = shownWindow();
            ASSERT_TRUE(w);
            seenAgain = {w->TabStrip1->tabText(w->TabStrip1->currentIndex()).toStdU16String(),
                         w->Text4->text().toStdU16String()};
            w->TabStrip1->setCurrentIndex(2);
            seenAgain.push_back(w->Text音量->text().toStdU16String());
            w->SaveFile->click();
        });
    };
    const bool committed = RunPlaySettings(doc, nullptr, [] {}, drums);
    qApp->removeEventFilter(&counter);

    EXPECT_TRUE(committed);
    EXPECT_EQ(drumRuns, 1);
    EXPECT_EQ(counter.shows, 2);
    EXPECT_EQ(seenAgain, (std::vector<std::u16string>{u"基本选项", u"99", u"90"}));
    EXPECT_EQ(doc.PlayInfo.Bpm, 99);
    EXPECT_EQ(doc.PlayInfo.Track[1].Volume, 90);
    ASSERT_EQ(doc.XjDrum.size(), 2u);
    EXPECT_EQ(doc.XjDrum[1].DrumChannel, 7);
}

TEST(SetPlayInfo, CancelCommitsNothing) {
    Doc doc;
    const aPlayInfo before = doc.PlayInfo;
    QTimer::singleShot(0, [] {
        SetPlayInfo* w = shownWindow();
        ASSERT_TRUE(w);
        w->Text4->setText("60");
        w->CancelSave->click();
    });
    EXPECT_FALSE(RunPlaySettings(doc, nullptr, [] {}, {}));
    EXPECT_EQ(doc.PlayInfo, before);
    EXPECT_EQ(doc.PlayInfoChanged, VbFalse);
}

// Opens the window on the document as 演唱设置… does, active, and lets the
// user's steps run in it; a window they leave open is cancelled.
bool runWindow(Doc& doc, const std::function<void(SetPlayInfo&)>& steps) {
    QTimer::singleShot(0, [&] {
        SetPlayInfo* w = shownWindow();
        if (!w) return ADD_FAILURE() << "no settings window";
        w->activateWindow();
        for (int i = 0; i < 100 && !w->isActiveWindow(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (w->isActiveWindow())
            steps(*w);
        else
            ADD_FAILURE() << "the settings window never became active";
        if (w->isVisible()) w->reject();
    });
    return RunPlaySettings(doc, nullptr, [] {}, {});
}

// A left click at the point; a click that comes from the window system also
// gives the focus to a widget that takes it by clicks, as here.
void click(QWidget* widget, QPoint at) {
    if (widget->focusPolicy() & Qt::ClickFocus) widget->setFocus(Qt::MouseFocusReason);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

void clickInto(QWidget* box) { click(box, QPoint(6, box->height() / 2)); }

void clickTab(SetPlayInfo& w, const QString& caption) {
    for (int i = 0; i < w.TabStrip1->count(); ++i)
        if (w.TabStrip1->tabText(i) == caption) return click(w.TabStrip1, w.TabStrip1->tabRect(i).center());
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

// A key pressed and let go, or only let go, in the widget with the focus.
void key(int code, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         bool press = true) {
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (type == QEvent::KeyPress && !press) continue;
        QKeyEvent event(type, code, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
}

void typeText(const QString& text) {
    for (const QChar c : text)
        key(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - u'A') : c.unicode(), c);
}

// Clicks into the box, selects what it holds and types over it.
void typeInto(QWidget* box, const QString& text) {
    clickInto(box);
    ASSERT_EQ(QApplication::focusWidget(), box);
    key(Qt::Key_A, {}, Qt::ControlModifier);
    typeText(text);
}

std::vector<std::u16string> messagesOf(const plat::DialogScript& script) {
    std::vector<std::u16string> texts;
    for (const auto& r : script.requests()) texts.push_back(r.text);
    return texts;
}

// What a track tab shows, and what the user expects it to show for a track.
struct TrackShown {
    QString order, volume, pan, delay;
    int instrument = 0, key = 0;
    bool inUse = false;
    bool operator==(const TrackShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TrackShown& t) {
    return out << "order " << t.order.toStdString() << ", volume " << t.volume.toStdString() << ", pan "
               << t.pan.toStdString() << ", delay " << t.delay.toStdString() << ", instrument "
               << t.instrument << ", key " << t.key << (t.inUse ? ", in use" : ", not in use");
}

TrackShown shownTrack(const SetPlayInfo& w) {
    return {w.PlayOrderText->text(),      w.Text音量->text(),        w.Text声像->text(),   w.Text2->text(),
            w.ComboSound->currentIndex(), w.Com音调->currentIndex(), w.Check1->isChecked()};
}

// The main track of the song: volume 127, instrument 3, pan 64, play order "1,", in use.
void setMainTrack(aTrackInfo& t) {
    t = {};
    t.Volume = 127;
    t.ComSounds = 3;
    t.SoundImage = 64;
    t.IsUser = VbTrue;
    t.tPlayOrder[0] = {1, VbTrue};
}
const TrackShown MainTrackShown{"1,", "127", "64", "0", 3, 0, true};

// A song with that main track; its script answers a few messages, so one the
// user should not see is counted, not fatal.
struct SongWithMainTrack {
    explicit SongWithMainTrack(int tracks = 1) : doc(settings_test::TwoBlocks, tracks) {
        setMainTrack(doc.PlayInfo.Track[0]);
        for (int i = 0; i < 5; ++i) script.then(plat::IdOk);
    }
    Doc doc;
    plat::DialogScript script;
};

// Typing a tempo, or only clicking into its box, and then opening the track
// tab shows the track as it is; 确定 stores the tempo and leaves the track.
TEST(SetPlayInfo, TrackTabAfterTheTempoShowsTheTrackAndOkKeepsIt) {
    for (const QString typed : {"90", ""}) {
        SongWithMainTrack song;
        Doc& doc = song.doc;
        const plat::DialogScript& script = song.script;
        const auto tracks = doc.PlayInfo.Track;
        TrackShown seen;
        QString status;
        const bool committed = runWindow(doc, [&](SetPlayInfo& w) {
            if (typed.isEmpty())
                clickInto(w.Text4);
            else
                typeInto(w.Text4, typed);
            ASSERT_TRUE(w.Text4->hasFocus());
            clickTab(w, "主音轨");
            seen = shownTrack(w);
            status = w.StatusBar1->text();
            clickInto(w.SaveFile);
        });
        const char* what = typed.isEmpty() ? "clicked into the tempo" : "typed a tempo";
        EXPECT_TRUE(committed) << what;
        EXPECT_EQ(seen, MainTrackShown) << what;
        EXPECT_EQ(status, "当前音轨1，对应的“小节数量”为：2") << what;
        EXPECT_EQ(doc.PlayInfo.Track, tracks) << what;
        EXPECT_EQ(doc.PlayInfo.Bpm, typed.isEmpty() ? 120 : 90) << what;
        EXPECT_EQ(messagesOf(script), std::vector<std::u16string>{}) << what;
    }
}

// Every track tab shows its own track however often the user goes between
// them with the focus in a field; 确定 changes no track.
TEST(SetPlayInfo, TrackTabsShowTheirTracksWhereverTheFocusWas) {
    SongWithMainTrack song(2);
    Doc& doc = song.doc;
    const plat::DialogScript& script = song.script;
    aTrackInfo& second = doc.PlayInfo.Track[1];
    second = {};
    second.Volume = 90;
    second.ComSounds = 40;
    second.SoundImage = 20;
    second.Yd = 2;
    second.DelayTimer = 4;
    second.tPlayOrder[0] = {2, VbFalse};
    second.tPlayOrder[1] = {1, VbTrue};
    const TrackShown secondShown{"2.1,", "90", "20", "4", 40, 2, false};
    const auto tracks = doc.PlayInfo.Track;
    std::vector<TrackShown> seen;
    const bool committed = runWindow(doc, [&](SetPlayInfo& w) {
        typeInto(w.Text4, "90");
        clickTab(w, "主音轨");
        seen.push_back(shownTrack(w));
        clickInto(w.PlayOrderText);
        clickTab(w, "音轨2");
        seen.push_back(shownTrack(w));
        clickInto(w.Text音量);
        clickTab(w, "基本选项");
        EXPECT_EQ(w.Text4->text(), "90");
        clickInto(w.Text4);
        clickTab(w, "主音轨");
        seen.push_back(shownTrack(w));
        clickInto(w.SaveFile);
    });
    EXPECT_TRUE(committed);
    EXPECT_EQ(seen, (std::vector<TrackShown>{MainTrackShown, secondShown, MainTrackShown}));
    EXPECT_EQ(doc.PlayInfo.Track, tracks);
    EXPECT_EQ(doc.PlayInfo.Bpm, 90);
    EXPECT_EQ(messagesOf(script), std::vector<std::u16string>{});
}

// A tempo that is no number above 0 is refused as the user leaves its box by
// a tab: the basic tab stays, with the box selected for typing over; the
// tempo typed then opens the track as it is.
TEST(SetPlayInfo, RefusedTempoKeepsTheBasicTabThenTheTrackShows) {
    for (const QString refused : {"0", "abc"}) {
        SongWithMainTrack song;
        Doc& doc = song.doc;
        const plat::DialogScript& script = song.script;
        const auto tracks = doc.PlayInfo.Track;
        QString tabAfterRefusal, selected;
        bool focusBack = false;
        TrackShown seen;
        const bool committed = runWindow(doc, [&](SetPlayInfo& w) {
            typeInto(w.Text4, refused);
            clickTab(w, "主音轨");
            tabAfterRefusal = w.TabStrip1->tabText(w.TabStrip1->currentIndex());
            focusBack = w.Text4->hasFocus();
            selected = w.Text4->selectedText();
            typeText("90");
            clickTab(w, "主音轨");
            seen = shownTrack(w);
            clickInto(w.SaveFile);
        });
        const std::string what = refused.toStdString();
        EXPECT_TRUE(committed) << what;
        EXPECT_EQ(messagesOf(script), std::vector<std::u16string>{u"演唱速度为大于0的数字!"}) << what;
        EXPECT_EQ(tabAfterRefusal, "基本选项") << what;
        EXPECT_TRUE(focusBack) << what;
        EXPECT_EQ(selected, refused) << what;
        EXPECT_EQ(seen, MainTrackShown) << what;
        EXPECT_EQ(doc.PlayInfo.Track, tracks) << what;
        EXPECT_EQ(doc.PlayInfo.Bpm, 90) << what;
    }
}

// A wrong play order typed by keyboard gives one message; the release of the
// Enter that closed it reaches the field and brings none back, and Backspace
// mends the order.
TEST(SetPlayInfo, WrongPlayOrderTellsOnceAndIsMendedByKeyboard) {
    Doc doc;
    plat::DialogScript script;
    script.then(plat::IdOk).then(plat::IdOk).then(plat::IdOk).then(plat::IdOk);
    std::vector<std::u16string> afterComma, afterEnter;
    QString status;
    const bool committed = runWindow(doc, [&](SetPlayInfo& w) {
        clickTab(w, "主音轨");
        clickInto(w.PlayOrderText);
        QWidget* field = QApplication::focusWidget();
        ASSERT_EQ(field, w.PlayOrderText);
        key(Qt::Key_End);
        typeText(",");
        afterComma = messagesOf(script);
        // The message box took the press of the key that closed it.
        key(Qt::Key_Return, "\r", Qt::NoModifier, false);
        key(Qt::Key_Escape, "\x1b", Qt::NoModifier, false);
        afterEnter = messagesOf(script);
        key(Qt::Key_Backspace, "\b");
        typeText("2.");
        status = w.StatusBar1->text();
        clickInto(w.SaveFile);
    });
    EXPECT_TRUE(committed);
    EXPECT_EQ(afterComma, std::vector<std::u16string>{u"演唱顺序输入不对！"});
    EXPECT_EQ(afterEnter, afterComma);
    EXPECT_EQ(messagesOf(script), afterComma);
    EXPECT_EQ(status, "当前音轨1，对应小节数为：5");
    EXPECT_EQ(doc.PlayInfo.Track[0].tPlayOrder[1], (aPlayBlock{2, VbFalse}));
}

// Esc and Enter in 鼓点数量 do what they do from every other field: Esc
// closes the window keeping nothing, Enter is 确定.
TEST(SetPlayInfo, EscAndEnterInTheDrumCountCloseTheWindow) {
    const struct {
        int key;
        const char* text;
        bool committed;
    } cases[] = {{Qt::Key_Escape, "\x1b", false}, {Qt::Key_Return, "\r", true}, {Qt::Key_Enter, "\r", true}};
    for (const auto& c : cases) {
        SongWithMainTrack song;
        song.doc.PlayInfo.IsPlayDrum = VbTrue;
        song.doc.PlayInfo.Bpm = 90;
        bool stillOpen = true;
        const bool committed = runWindow(song.doc, [&](SetPlayInfo& w) {
            typeInto(w.Text4, "99");
            clickInto(w.DrumCountTxt);
            ASSERT_EQ(QApplication::focusWidget(), w.DrumCountTxt);
            // The press closes the window; its release goes wherever the focus is then.
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
            QApplication::sendEvent(w.DrumCountTxt, &press);
            stillOpen = w.isVisible();
        });
        EXPECT_FALSE(stillOpen) << c.text;
        EXPECT_EQ(committed, c.committed) << c.key;
        EXPECT_EQ(song.doc.PlayInfo.Bpm, c.committed ? 99 : 90) << c.key;
        EXPECT_TRUE(song.script.requests().empty()) << c.key;
    }
}

bool hasRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
        }
    return false;
}

// The three tabs drawn; SORVELA_SHOTS names a folder to keep them in.
TEST(SetPlayInfo, TabsAsDrawn) {
    Doc doc;
    doc.PlayInfo.Track[1].tPlayOrder[1] = {2, VbFalse};
    doc.MidTxtInfo.歌曲标题 = u"茉莉花";
    PlayInfoEdit edit(doc, [] {});
    edit.Form_Load();
    SetPlayInfo window(edit);
    window.show();
    const QString shots = qEnvironmentVariable("SORVELA_SHOTS");
    const std::pair<int, const char*> tabs[] = {{0, "basic"}, {2, "track"}, {3, "mid"}};
    for (const auto& [index, name] : tabs) {
        window.TabStrip1->setCurrentIndex(index);
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        EXPECT_EQ(hasRed(image), index == 2) << name;  // the block numbers of the bar display
        if (!shots.isEmpty()) image.save(QDir(shots).filePath(QString("settings-%1.png").arg(name)));
    }
    EXPECT_EQ(window.PlayOrderText->text(), "1,2.");
    EXPECT_EQ(window.Text1->text(), "茉莉花");
    window.close();
}

}  // namespace
