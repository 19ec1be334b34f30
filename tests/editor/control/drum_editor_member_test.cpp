// The control's drum editor: EditDrum prepares the bar patterns as the
// settings window's 编辑>> does, and the control window hands the player's
// audition reports to the editor that is open, and to none when none is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "editor/music/drums/DrumEdit.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/play_fixture.h"
#include "support/scoped_env.h"

namespace {

const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String();

struct DrumMemberTest : testing::Test, play_test::PlayFixture {
    QTemporaryDir home;
    ScopedEnv env{"SORVELA_HOME", home.path().toUtf8().constData()};
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control;

    void SetUp() override {
        plat::createWindow(&host);
        control = std::make_unique<VOVudi>(&host, bag);
    }
    // Closes the settings window that comes back after the drum editor.
    static void cancelSettingsLater() {
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
    }
};

TEST_F(DrumMemberTest, NoPlayedBarOpensNothing) {
    bool ran = false;
    control->DrumEditor = [&](PlayInfoEdit&) { ran = true; };
    for (aTrackInfo& t : control->document().PlayInfo.Track) t.tPlayOrder.fill({});
    plat::DialogScript script;
    script.then(plat::IdOk);
    control->EditDrum();
    EXPECT_FALSE(ran);
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, u"“鼓点数量”由主音轨的演唱顺序决定，不能为零！");
}

TEST_F(DrumMemberTest, AuditionReportsReachTheOpenEditor) {
    control->FileName(kSong);
    DocumentState& doc = control->document();
    doc.DrumKeep.DrumListIndex = 1;
    size_t bars = 0;
    control->DrumEditor = [&](PlayInfoEdit& settings) {
        DrumEdit e(doc, settings);
        e.Form_Load();
        bars = settings.EditXjDrum.size();
        EXPECT_EQ(e.DrumListIndex(), 0);
        EXPECT_EQ(e.DrumSet[0].DrumCount(), static_cast<int>(bars));
        e.DrumSet[0].DrumSpeed(0, 120);
        e.DrumList_Click(0, 0);
        e.munAudition_Click();
        EXPECT_FALSE(e.Frame2Enabled);  // −1 came through the control window
        EXPECT_TRUE(e.Auditioning);
        clock.runUntilIdle();
        EXPECT_TRUE(e.Frame2Enabled);
        EXPECT_FALSE(e.Auditioning);
        EXPECT_TRUE(e.Form_QueryUnload());
        e.Form_Unload();
        cancelSettingsLater();
    };
    control->EditDrum();
    EXPECT_GT(bars, 0u);
    EXPECT_EQ(doc.DrumKeep.Open, nullptr);
    // With no editor open a report is dropped.
    plat::sendMessage(control->hwnd(), EM_PlayDrumFrmInfo, -2, 0);
}

}  // namespace
