// Live playback: the player is built from every used track's events and the
// song's drums, started, paused and stopped; the host hears of the start and
// of every stop.
#include <algorithm>
#include <span>

#include "editor/music/MusicNoteGet.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "tools/records/Enums.h"

namespace {

constexpr char16_t Title[] = u"Sorvedit";

}  // namespace

void MusicNoteGet::PlayMusic(plat::Hwnd EditHwnd, plat::Hwnd host) {
    std::vector<std::pair<int16_t, std::vector<aCodeEvent>>> tracks;
    try {
        if (d_.PlayInfo.Bpm <= 0) throw MusicError("播放速度必须大于 0，请在演唱参数中设置速度。");
        GetXjInfo();
        InitNoteTable();
        RequirePlayableNotes();
        for (int32_t t = 1; t <= trackCount(); ++t) {
            if (d_.PlayInfo.Track[static_cast<size_t>(t - 1)].IsUser == 0) continue;
            GetTrackCodeEvents(t);
            if (!m_.CodeEvents.empty()) tracks.emplace_back(static_cast<int16_t>(t), std::move(m_.CodeEvents));
            m_.CodeEvents.clear();
        }
        if (tracks.empty()) return;
        auto player = std::make_unique<PlayNote>();
        player->SetInfoForPlay(EditHwnd, d_.PlayInfo);
        for (const auto& [t, events] : tracks) player->SetNoteCode(events, t);
        if (d_.PlayInfo.IsPlayDrum != 0) player->SetDrumCodes(d_.XjDrum, d_.PlayInfo.XjDrumCount);
        m_.PlayNoteObj = std::move(player);
    } catch (const std::runtime_error& e) {  // MusicError, PlaybackError
        plat::msgBox(u"无法播放：" + plat::utf16(e.what()), plat::MbOk | plat::MbIconExclamation, Title);
        return;
    }
    m_.IsPlaying = -1;
    plat::sendMessage(host, EM_PlayInfo, 0, 0);
    // The host may have stopped it already when told of the start.
    if (m_.IsPlaying != 0 && m_.PlayNoteObj) m_.PlayNoteObj->BeginPlay();
}

void MusicNoteGet::SetPause(bool flag) {
    if (m_.PlayNoteObj) m_.PlayNoteObj->暂停(flag);
}

void MusicNoteGet::CloseMusic(plat::Hwnd host) {
    if (m_.IsPlaying != 0) {
        m_.IsPlaying = 0;
        // Its players' end reports come back here and only repeat the stop message.
        if (m_.PlayNoteObj) m_.PlayNoteObj->CloseMusic();
        PlayNote::release(std::move(m_.PlayNoteObj));
    }
    plat::sendMessage(host, EM_PlayInfo, 1, 0);
}
