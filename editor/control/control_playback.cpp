// The control's playback members and the sounding note on screen.
#include "editor/control/VOVudi.h"
#include "editor/music/MusicNoteGet.h"

void VOVudi::播放音乐() { MusicNoteGet(doc_, doc_).PlayMusic(doc_.EditHwnd, doc_.m_hWndParent); }

void VOVudi::暂停(bool value) {
    m_Paused = value;
    MusicNoteGet(doc_, doc_).SetPause(value);
}

void VOVudi::关闭音乐() { MusicNoteGet(doc_, doc_).CloseMusic(doc_.m_hWndParent); }

// A repaint or a scroll while music plays keeps the sounding note shown.
void VOVudi::Refresh(RefreshType kind) {
    if (正在播放() && playWord_ >= 0 && playWord_ < static_cast<int32_t>(doc_.WordInfo.size()))
        view_.RefreshEdit(playWord_, 1, kind);
    else
        view_.RefreshEdit(doc_.m_selstart, doc_.m_sellength, kind);
}

void VOVudi::ShowPlayPos(intptr_t word) {
    if (word == -1) {
        playWord_ = -1;
        Refresh(SelColorRefresh);
        MusicNoteGet(doc_, doc_).CloseMusic(doc_.m_hWndParent);
        return;
    }
    if (word < 0 || word >= static_cast<intptr_t>(doc_.WordInfo.size())) return;
    playWord_ = static_cast<int32_t>(word);
    view_.EnsureWordVisible(playWord_);
    view_.RefreshEdit(playWord_, 1, SelColorRefresh);
}
