// The drum-pattern editor as the user drives it, without widgets: the bar
// list (one pattern per played bar of the main track, a working copy of the
// settings' EditXjDrum) and the template list (the file "DrumMod.dat"), the
// pattern editor's fields and their mapping to a record, the one-record
// pattern clipboard, the menus' states, and the auditions through the
// window's own player. The window shows the fields and forwards the user's
// actions to the handlers below; the player's reports reach ControlsEnabled
// and the list selection through the control window (PlayDrumFrmInfo).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/document/document_state.h"
#include "editor/music/settings/PlayInfoEdit.h"
#include "tools/midi/DrumPatterns.h"

constexpr int DrumRows = 8;
constexpr int DrumSteps = 32;
constexpr int DrumSoundCount = 75;
constexpr int DrumSpeedMin = 30;
constexpr int DrumSpeedMax = 255;

// One row of the pattern editor.
struct DrumRowFields {
    bool CheckChannel = false;
    int ComboDrum = 22;  // sound index: MIDI note index + 13
    std::u16string TextVolume = u"100";
    int VScrollvolume = 100;
    int Slider_Drum = 64;                  // pan
    std::array<bool, DrumSteps> Label5{};  // the row's grid, step 0 first
};

// The pattern editor's controls.
struct DrumEditorFields {
    std::u16string Text1;  // name
    std::u16string Text2;  // first word of the pattern's bar
    int VScroll1 = 80;     // speed
    std::u16string Text_Speed = u"80";
    int ComboTime = -1;  // time-signature item, −1 none
    bool CheckHaveDrum = false;
    std::array<DrumRowFields, DrumRows> Rows;
};

// A list box: its item texts and its selected index (−1 none).
struct DrumListBox {
    std::vector<std::u16string> Items;
    int ListIndex = -1;
};

// The items of one list's menu, enabled or not. The bar-list menu has 清空 and
// 覆盖列表 and 试听列表, the template menu 删除 and 保存到模板文件.
struct DrumMenuState {
    bool Edit = false, Copy = false, Paste = false, Reset = false, Delete = false, PasteAll = false;
    bool Audition = false, PlayAll = false, Stop = false, Save = false;
    std::u16string PasteCaption;
    bool operator==(const DrumMenuState&) const = default;
};

// Where the pointer stands against an item of a list box: 0 on it, 1 above,
// 2 below, 3 outside the box. y and the heights in the box's client pixels.
int GetClickPosition(int y, int boxHeight, int index, int topIndex, int itemHeight);

// The time-signature items and the accent caption of each.
const std::vector<std::u16string>& DrumTimeItems();
std::u16string DrumAccentCaption(int timeItem);

class PlayNote;

class DrumEdit {
  public:
    // The bar list comes from settings.EditXjDrum and goes back there.
    DrumEdit(DocumentState& doc, PlayInfoEdit& settings);
    ~DrumEdit();
    DrumEdit(const DrumEdit&) = delete;
    DrumEdit& operator=(const DrumEdit&) = delete;

    // Opening: sound names, the two stores, the bar starts, the tab and the
    // first items of both lists selected.
    void Form_Load();
    // True when the window may close (Cancel in the template question keeps
    // it open); the bar list has then gone back in any case.
    bool Form_QueryUnload();
    void Form_Unload();

    // --- The pattern editor ---
    void ComboTime_Click(int item);
    // A click on grid label (row * 8 + k), x in twips across the label.
    void Label5_MouseDown(int label, int xTwips);
    void VScroll1_Change(int value);
    void Text_Speed_Change(const std::u16string& text);
    void VScrollvolume_Change(int row, int value);
    void TextVolume_Change(int row, const std::u16string& text);
    void Slider_Drum_Change(int row, int value);
    void CheckChannel_Click(int row, bool on);
    void Image1_Click();
    void ShowDrumDataInEdit(int list, int index);
    void SaveEditToDrumData(int index);
    void DrumList_DblClick(int list);
    void CmdSave_Click();
    void clsDrum_Click();
    bool CmdSaveEnabled() const;

    // --- The lists, menus and clipboard ---
    void TabStrip1_Click(int tab);  // 0 bar list, 1 templates
    // Selects the item (the program's or the user's selection) and runs the click.
    void DrumList_Click(int list, int index);
    // A right click on the list shown, mode from GetClickPosition against
    // its selected item; the window then pops up that list's menu.
    void DrumList_MouseUp(int mode);
    void mun1_Click();
    void MunEdit_Click() { DrumList_DblClick(DrumListIndex()); }
    void MunCopy_Click();
    void PasteDrumData();
    void munPasteXjDrumAll_Click();
    void munDelDataDrum_Click();
    void munDelModDrum_Click();
    void SaveToFile_Click();
    void FillDrumList(int list);
    void SetXjBeginSelStart();
    DrumMenuState SetXjDrumMenu() const { return menuOf(0); }
    DrumMenuState SetModDrumMenu() const { return menuOf(1); }

    // --- Auditions ---
    void ComboDrum_Click(int row, int index);
    void munAudition_Click();
    void munPlayAllXjDrum_Click();
    void CmdAudition_Click();
    void StopPlay_Click();
    void ControlsEnabled(bool flag);
    // EM_PlayDrumFrmInfo from the control window.
    void PlayDrumFrmInfo(intptr_t wParam);

    int DrumListIndex() const { return keep().DrumListIndex; }
    int PasteMode() const { return keep().PasteMode; }
    bool PanMirrored() const { return keep().PanMirrored; }
    const XjDrumData& ClipDrum() const { return keep().ClipDrum; }
    // Where the bar-end marker stands, in steps from the grid's left edge.
    int Line4Step() const { return StepsPerBar; }

    std::vector<std::u16string> SoundNames;
    DrumEditorFields Edit;
    std::array<DrumListBox, 2> DrumList;
    std::array<分析鼓点, 2> DrumSet;
    std::array<bool, 2> ListSaved{true, true};
    int EditList = 0;
    int EditIndex = -1;
    bool EditAuditionPending = false;
    bool Auditioning = false;
    int StepsPerBar = 0;
    bool HaveClipDrum = false;
    bool Frame2Enabled = false;
    bool TabStrip1Enabled = true;
    bool DrumPreviewOn = false;
    std::array<bool, 2> MenuEnabled{true, true};  // mun1, mun2
    std::array<std::u16string, 2> PasteCaption{u"覆盖", u"粘贴"};
    std::u16string Label7;
    std::u16string Status;
    std::u16string TemplatePath;
    // Told after a change the window did not ask for (the player's reports).
    std::function<void()> changed;

  private:
    DrumEditorKeep& keep() { return d_.DrumKeep; }
    const DrumEditorKeep& keep() const { return d_.DrumKeep; }
    bool selected(int list) const;
    DrumMenuState menuOf(int list) const;
    void setSound(int row, int index);
    void setVolume(int row, int value);
    void setSpeed(int value);
    // Starts an audition of records first … last of a list; false, with a
    // beep, when there is no player.
    bool startAudition(int list, int first, int last);
    // The tempo the settings window now gives the song (the song's own when
    // what is typed there is no tempo), and the song's play settings as
    // auditions take them: that tempo and the meter the window now holds.
    int songTempo() const;
    aPlayInfo auditionInfo() const;
    // Keeps the editor tied to its record when records before it come or go.
    void recordInserted(int list, int index);
    void recordDeleted(int list, int index);
    std::u16string barStatus(const std::u16string& middle) const;
    std::u16string templateStatus(int index) const;
    int mainTrackBars() const;

    DocumentState& d_;
    PlayInfoEdit& settings_;
    std::unique_ptr<PlayNote> DrumPlayer;
    int auditionList_ = 0;  // the list holding the editor audition's record
    bool loaded_ = false;
};
