// Without the synthesizer library the program starts and plays as it does
// when the synthesizer cannot start: the player says the MIDI device cannot be
// opened. Shown in a process of its own, where the library's name finds a
// file that is no library.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "tools/midi/PlayNote.h"

TEST(SynthLibrary, MissingLibrarySaysTheDeviceCannotOpen) {
    QTemporaryDir dir;
    QFile fake(dir.filePath("libfluidsynth.so.3"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
    fake.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_LIBRARY_PATH", dir.path());
    env.insert("SORVELA_MIDI_OUT", "wav:" + dir.filePath("never.wav"));
    env.insert("SORVELA_NO_SYNTH_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SynthLibrary.DISABLED_PlayerWithoutLibrary",
                                   "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(60'000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_TRUE(child.readAllStandardOutput().contains("[  PASSED  ] 1 test"));
    EXPECT_FALSE(QFile::exists(dir.filePath("never.wav")));
}

// Run by the test above in a process without the library.
TEST(SynthLibrary, DISABLED_PlayerWithoutLibrary) {
    ASSERT_TRUE(std::getenv("SORVELA_NO_SYNTH_CHILD"));
    plat::DialogScript answers;
    answers.then(plat::IdOk);
    PlayNote player;
    EXPECT_FALSE(player.deviceOpen());
    EXPECT_TRUE(answers.requests().empty());  // said when a sound is asked for
    player.PlayaOneDrumNote(49, 127);
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text, u"无法打开MIDI设备");
    EXPECT_EQ(answers.requests()[0].style, plat::MbOk | plat::MbIconExclamation);
}
