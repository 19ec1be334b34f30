// The drum editor opened on a small song, as 编辑>> opens it: the settings'
// working copies prepared, the user folder in a temporary folder, and the
// real player on a fake clock into a recording MIDI output. The player's
// audition reports reach the open editor as the control window hands them on.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "../settings/settings_fixture.h"
#include "editor/music/drums/DrumEdit.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/play_fixture.h"
#include "support/scoped_env.h"
#include "tools/records/Enums.h"

namespace drum_test {

// A pattern named name with row 0 on at step 0, 4/4 at the speed given.
inline XjDrumData pattern(const std::u16string& name, uint8_t speed = 100, int16_t start = -1) {
    XjDrumData r{};
    分析鼓点 s{std::span<XjDrumData>(&r, 1)};
    s.DefDrumData(0);
    s.DrumName(0, name);
    s.DrumSpeed(0, speed);
    s.BeginSelStart(0, start);
    return r;
}

inline std::vector<std::u16string> names(const 分析鼓点& s) {
    std::vector<std::u16string> v;
    for (int i = 0; i < s.DrumCount(); ++i) v.push_back(s.DrumName(i));
    return v;
}

struct Opened {
    QTemporaryDir home;
    ScopedEnv env{"SORVELA_HOME", home.path().toUtf8().constData()};
    play_test::PlayFixture play;
    settings_test::Opened song;
    std::unique_ptr<DrumEdit> edit;
    // The 1060 reports: the words the document view was sent to.
    std::vector<intptr_t> shown;

    // Main track plays blocks 1, 2, 1: bars 1 2 | 3 4 5 | 1 2.
    Opened() {
        auto& order = song.doc.PlayInfo.Track[0].tPlayOrder;
        order[0] = {1, VbTrue};
        order[1] = {2, VbTrue};
        order[2] = {1, VbTrue};
        song.doc.PlayInfo.Track[0].XjCount = 7;
        song.doc.EditHwnd = play.hwnd;
        play.onReport = [this](uint32_t msg, intptr_t w) {
            if (msg == WM_ShowPlayPos) shown.push_back(w);
            if (msg == EM_PlayDrumFrmInfo && song.doc.DrumKeep.Open)
                song.doc.DrumKeep.Open->PlayDrumFrmInfo(w);
        };
    }

    QString templatePath() const { return QDir(home.path()).filePath("DrumMod.dat"); }

    void writeTemplates(const std::vector<XjDrumData>& records, const QByteArray& tail = {}) {
        QFile f(templatePath());
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(records.data()), qint64(records.size() * sizeof(XjDrumData)));
        f.write(tail);
    }

    // Opens the editor on the bar patterns given (one per played bar when none).
    DrumEdit& open(std::vector<XjDrumData> bars = {}) {
        PlayInfoEdit& settings = song.load();
        EXPECT_TRUE(settings.CmdDrumEdit_Click());
        if (!bars.empty()) settings.EditXjDrum = std::move(bars);
        edit = std::make_unique<DrumEdit>(song.doc, settings);
        edit->Form_Load();
        return *edit;
    }
    PlayInfoEdit& settings() { return *song.edit; }
};

}  // namespace drum_test
