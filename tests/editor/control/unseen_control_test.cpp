// A control that is never shown, as in an export from the command line, paints
// nothing; yet it plays and exports what a shown control does, and once shown
// it shows the picture a control shown all along shows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "editor/document/open_file.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

// Its tempo mark is not the tempo saved with it.
const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/marks.JpRtf").toStdU16String();

class UnseenControlTest : public testing::Test {
  protected:
    QWidget seenHost;
    QWidget unseenHost;
    PropertyBag bag;
    std::unique_ptr<VOVudi> seen;
    std::unique_ptr<VOVudi> unseen;
    QTemporaryDir dir;

    void SetUp() override {
        for (QWidget* host : {&seenHost, &unseenHost}) {
            host->resize(900, 700);
            plat::createWindow(host);
        }
        seen = std::make_unique<VOVudi>(&seenHost, bag);
        unseen = std::make_unique<VOVudi>(&unseenHost, bag);
        for (VOVudi* control : {seen.get(), unseen.get()}) control->resize(900, 700);
        seenHost.show();
        QCoreApplication::processEvents();
    }
    void openBoth(const std::u16string& song) {
        seen->FileName(song);
        unseen->FileName(song);
        QCoreApplication::processEvents();
    }
    QByteArray midiOf(VOVudi& control, const QString& name) {
        const QString path = dir.filePath(name);
        plat::DialogScript saved;
        saved.then(plat::IdOk);
        EXPECT_TRUE(control.SaveMidFile(path.toStdU16String()));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(UnseenControlTest, PlaysAndExportsTheNotesAShownControlDoesAndPaintsNothing) {
    openBoth(kSong);
    const aPlayInfo saved = ReadJpFile(0, kSong).PlayInfo;
    ASSERT_NE(seen->document().PlayInfo, saved) << "the song's marks set the playback";
    EXPECT_EQ(unseen->document().PlayInfo, seen->document().PlayInfo);
    EXPECT_EQ(midiOf(*unseen, "unseen.mid"), midiOf(*seen, "seen.mid"));

    // Exporting the pictures draws every page, and the shown control its view again.
    seen->SavePic(dir.filePath("seen.png").toStdU16String());
    unseen->SavePic(dir.filePath("unseen.png").toStdU16String());
    EXPECT_EQ(unseen->document().PlayInfo, seen->document().PlayInfo);

    EXPECT_TRUE(unseen->view().EditImage().isNull());
    for (int slot : {0, 1})
        for (Layer layer : {Layer::Main, Layer::Mark, Layer::Brace})
            EXPECT_FALSE(unseen->view().PageLayerDC().exists(slot, layer)) << slot;
}

TEST_F(UnseenControlTest, ShownLaterItShowsWhatAControlShownAllAlongShows) {
    for (const char* song : {"/display/molihua.JpRtf", "/jprtf/braces.JpRtf"}) {
        openBoth(QString(SORVELA_FIXTURES + QString(song)).toStdU16String());
        unseenHost.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(unseen->grab().toImage(), seen->grab().toImage()) << song;
        unseenHost.hide();
        // Scrolled down while hidden, it shows the pages scrolled to.
        for (VOVudi* control : {seen.get(), unseen.get()})
            for (int step = 0; step < 3; ++step)
                plat::sendMessage(control->hwnd(), plat::WM_VSCROLL, plat::SB_PAGEDOWN, 0);
        unseenHost.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(unseen->grab().toImage(), seen->grab().toImage()) << song << " scrolled";
        unseenHost.hide();
    }
}
