// The control's playback members and the sounding note on screen.
#include "editor/control/VOVudi.h"
#include "editor/music/MusicNoteGet.h"

// Each call builds a temporary MusicNoteGet over doc_, so nothing held in that object itself lasts
// until the next call.
void VOVudi::播放音乐() { MusicNoteGet(doc_, doc_).PlayMusic(doc_.EditHwnd, doc_.m_hWndParent); }

void VOVudi::暂停(bool value) {
    m_Paused = value;
    MusicNoteGet(doc_, doc_).SetPause(value);
}

void VOVudi::关闭音乐() { MusicNoteGet(doc_, doc_).CloseMusic(doc_.m_hWndParent); }

// A word of -1 repaints and closes the music; other values outside WordInfo are ignored, tested
// before they are narrowed to 32 bits.
void VOVudi::ShowPlayPos(intptr_t word) {
    if (word == -1) {
        Refresh(SelColorRefresh);
        MusicNoteGet(doc_, doc_).CloseMusic(doc_.m_hWndParent);
        return;
    }
    if (word < 0 || word >= static_cast<intptr_t>(doc_.WordInfo.size())) return;
    view_.EnsureWordVisible(static_cast<int32_t>(word));
    view_.RefreshEdit(static_cast<int32_t>(word), 1, SelColorRefresh);
}
