// The drum editor's sound previews and auditions through its own player.
#include <QString>

#include "editor/music/drums/DrumEdit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/window.h"
#include "tools/midi/MidiChannels.h"
#include "tools/midi/PlayNote.h"

namespace {
constexpr uint8_t PreviewVelocity = 127;
}  // namespace

// Returns before the preview when the index is unchanged, so giving a row the sound it already has
// plays nothing.
void DrumEdit::setSound(int row, int index) {
    int& sound = Edit.Rows[size_t(row)].ComboDrum;
    if (sound == index) return;
    sound = index;
    if (DrumPreviewOn && DrumPlayer)
        DrumPlayer->PlayaOneDrumNote(static_cast<int16_t>(index + DrumNoteOffset), PreviewVelocity);
}

void DrumEdit::ComboDrum_Click(int row, int index) {
    if (row >= 0 && row < DrumRows && index >= 0 && index < DrumSoundCount) setSound(row, index);
}

// Plays patterns first to last of a list, both included. False means nothing was started, either
// for want of a player or after a PlaybackError already shown to the user.
bool DrumEdit::startAudition(int list, int first, int last) {
    const 分析鼓点& s = DrumSet[size_t(list)];
    if (!DrumPlayer) {
        plat::beep();
        return false;
    }
    Auditioning = true;
    try {
        // A bar never set lasts a bar of the meter the settings now give the song.
        DrumPlayer->SetInfoForPlay(d_.EditHwnd, auditionInfo());
        DrumPlayer->PlayingListDrum(s.DrumAddress(), static_cast<int16_t>(first), static_cast<int16_t>(last));
    } catch (const PlaybackError& e) {
        // Takes back the Auditioning set above and drops a pattern appended for an edit audition;
        // a second call by CmdAudition_Click then finds nothing pending.
        ControlsEnabled(true);
        plat::msgBox(QString::fromUtf8(e.what()).toStdU16String(), plat::MbOk | plat::MbIconExclamation);
        return false;
    }
    return true;
}

void DrumEdit::munAudition_Click() {
    const int L = DrumListIndex();
    if (!menuOf(L).Audition) return;
    const int i = DrumList[size_t(L)].ListIndex;
    startAudition(L, i, i);
}

// Plays from the selected pattern to the end: with five patterns and index 2 selected, 2 to 4.
void DrumEdit::munPlayAllXjDrum_Click() {
    const int L = DrumListIndex();
    if (!menuOf(L).PlayAll) return;
    startAudition(L, DrumList[size_t(L)].ListIndex, DrumSet[size_t(L)].DrumCount() - 1);
}

// Auditions the unsaved edit by appending a temporary record and playing only that: a list of 4
// grows to 5 and index 4 plays. auditionList_ notes which list holds it, and ControlsEnabled(true)
// takes it out again.
void DrumEdit::CmdAudition_Click() {
    if (Auditioning || EditAuditionPending || !Frame2Enabled) return;
    分析鼓点& s = DrumSet[size_t(EditList)];
    EditAuditionPending = true;
    auditionList_ = EditList;
    s.AddLastNullDrumData();
    const int n = s.DrumCount();
    SaveEditToDrumData(n - 1);
    if (!startAudition(EditList, n - 1, n - 1)) ControlsEnabled(true);
}

void DrumEdit::StopPlay_Click() {
    Auditioning = false;
    if (DrumPlayer) DrumPlayer->CloseListDrum();
}

// The removal takes the last record of the list, so nothing else may be appended there while
// EditAuditionPending is set.
void DrumEdit::ControlsEnabled(bool flag) {
    Frame2Enabled = flag;
    TabStrip1Enabled = flag;
    if (flag && EditAuditionPending) {
        DrumSet[size_t(auditionList_)].DelLastDrumData();
        EditAuditionPending = false;
    }
    Auditioning = !flag;
}

// −1 locks the controls, −2 frees them, and a value from 0 up selects that item. The box is not
// refilled for an edit audition, so with four items a report of 4 selects nothing.
void DrumEdit::PlayDrumFrmInfo(intptr_t wParam) {
    if (wParam == -1 || wParam == -2) {
        ControlsEnabled(wParam == -2);
    } else if (wParam >= 0) {
        const int L = DrumListIndex();
        if (wParam < static_cast<intptr_t>(DrumList[size_t(L)].Items.size()))
            DrumList_Click(L, static_cast<int>(wParam));
    }
    if (changed) changed();
}
