// The playback settings being edited: the working copies of the document's
// playback settings, drum patterns and MIDI texts, the fields of the settings
// window as the user typed them, and every rule the window applies (lists,
// the play-order grammar, bar counts, checks, the change test and the
// commit). It knows no widgets: the window shows its fields and forwards the
// user's actions to the handlers below.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "editor/document/document_state.h"

// The fields of a track tab.
struct TrackFields {
    std::u16string PlayOrderText, Volume, SoundImage, Delay;
    int ComSounds = 0;  // list index: the General MIDI program
    int Yd = 0;         // list index: the key
    bool IsUser = false;
};

// The fields of the basic tab and of the MIDI tab.
struct BaseFields {
    std::u16string TotalTrack, MainTrack, Bpm, DrumVolume, DrumCount;
    int JiePai = 0;
    bool IsPlayDrum = false;
};

struct MidFields {
    std::u16string Title, Rights, Remarks;
};

// The page brought to the front.
enum class SettingsFrame { Base, Track, Mid };

class PlayInfoEdit {
  public:
    static constexpr int MaxBlock = 255;
    // The most bars a track can play that the document keeps a drum pattern
    // for: XjDrumCount is 16-bit.
    static constexpr int MaxBars = std::numeric_limits<int16_t>::max();

    // applyMeter rewrites and redraws the document's time-signature mark
    // after a commit.
    PlayInfoEdit(DocumentState& doc, std::function<void()> applyMeter);

    // The fixed lists of the window.
    static std::vector<std::u16string> TotalTrackItems();
    static const std::vector<std::u16string>& KeyItems();
    static const std::vector<std::u16string>& MeterItems();
    // The 128 instrument names of the list file; names it lacks are empty,
    // and a missing or short file is reported once.
    static std::vector<std::u16string> LoadSoundList(const std::u16string& path);
    static std::u16string SoundListPath();

    // Starts from the document's settings, on the basic tab. EditXjDrum is
    // left as it is.
    void Form_Load();

    // Handlers of the window.
    void TotalTrackCombo_Click(int listIndex);
    void MainTrackCob_Click(int listIndex);
    void TabStrip1_Click(int tab);  // 1-based
    void Check3_Click(bool checked);
    // True when the drum editor is to run now.
    bool CmdDrumEdit_Click();
    // True when the settings were committed and the window closes.
    bool SaveFile_Click();
    void CancelSave_Click();
    // False after the message, when the tempo is to be typed again.
    bool Text4_LostFocus();
    // Whether a typed character reaches the play order (a beep otherwise).
    bool PlayOrderText_KeyPress(char16_t key);
    void PlayOrderText_KeyUp();
    void DrumCountTxt_KeyDown();
    void DrumCountTxt_KeyUp();

    // The rules.
    int GetTrackXjCount(int track) const;
    bool ParsePlayOrder(int track);
    bool SaveTrackSetting(int track);
    bool SaveBaseSetting();
    bool IsPlayInfoChanged() const;
    void ShowTrackSetting(int track);
    void ShowMidInfo() { Frame = SettingsFrame::Mid; }

    // The tab captions, tab 1 first.
    std::vector<std::u16string> Tabs() const;
    std::vector<std::u16string> MainTrackItems() const;
    bool DrumControlsEnabled() const { return Base.IsPlayDrum; }

    aPlayInfo EditPlayInfo;
    std::vector<XjDrumData> EditXjDrum;
    // The bar list taken at load; the bar display draws it.
    std::vector<aXjInfo> Bars;
    int CurTrack = 0;
    int CurTab = 1;
    SettingsFrame Frame = SettingsFrame::Base;
    BaseFields Base;
    TrackFields Track;
    MidFields Mid;
    std::u16string Status;

  private:
    aTrackInfo& track(int t) { return EditPlayInfo.Track[static_cast<size_t>(t - 1)]; }
    const aTrackInfo& track(int t) const { return EditPlayInfo.Track[static_cast<size_t>(t - 1)]; }
    int barsOfBlock(int block) const;
    void showDrumCount();
    void trackStatus(const char16_t* middle);

    DocumentState& d_;
    std::function<void()> applyMeter_;
};
