// The settings window as the user drives it: its alternation with the drum
// editor, and its three tabs as drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "editor/music/settings/BarDisplay.h"
#include "editor/music/settings/RunPlaySettings.h"
#include "editor/music/settings/SetPlayInfo.h"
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
