// Opening and closing of the drum editor, and its pattern editor: the fields
// and their mapping to and from a record.
#include "editor/music/drums/DrumEdit.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

#include "editor/music/drums/DrumTemplates.h"
#include "platform/dialogs/dialogs.h"
#include "platform/numeric/numeric.h"
#include "platform/window/window.h"
#include "tools/files/DocFileError.h"
#include "tools/midi/PlayNote.h"

namespace {

// One meter of the editor. Its place in TimeTable is the number kept in a record's
// DrumTimeSignature and handed to drumStepsOf, so reordering the table would change the meter of
// saved patterns.
struct TimeItem {
    const char16_t* text;
    const char16_t* accents;
};

// Steps per bar come from drumStepsOf; the bar-end marker stands after them.
constexpr std::array<TimeItem, 10> TimeTable{{
    {u"1/4", u"拍子：强"},
    {u"2/4", u"拍子：强,弱"},
    {u"3/4", u"拍子：强,弱,弱"},
    {u"4/4", u"拍子：强,弱,次强,弱"},
    {u"5/4", u"拍子：强,弱,次强,弱,弱"},
    {u"3/8", u"拍子：强,弱,弱"},
    {u"6/8", u"拍子：强,弱,弱,次强,弱,弱"},
    {u"7/8", u"拍子：强,弱,弱,次强,次强,弱,弱"},
    {u"9/8", u"拍子：强,弱,弱,次强,弱,弱,次强,弱,弱"},
    {u"12/8", u"拍子：强,弱,弱,次强,弱,弱,次强,弱,弱,次强,弱,弱"},
}};

// One grid label covers four steps of 120 twips each, so the eight labels of a row make its 32
// steps.
constexpr int LabelTwips = 480;
constexpr int CellTwips = 120;
constexpr int CellsPerLabel = 4;

std::u16string number(long long v) { return QString::number(v).toStdU16String(); }

// The text's leading number to the nearest whole number, halves to even.
double wholeOf(const std::u16string& text) { return std::nearbyint(plat::vbVal(text)); }

// A value that fits a byte field, or nothing.
std::optional<uint8_t> byteOf(double v) {
    // Written as a negated range test so that NaN, which fails both comparisons, also gives
    // nothing.
    if (!(v >= 0 && v <= 255)) return std::nullopt;
    return static_cast<uint8_t>(v);
}

}  // namespace

const std::vector<std::u16string>& DrumTimeItems() {
    static const std::vector<std::u16string> items = [] {
        std::vector<std::u16string> v;
        for (const TimeItem& t : TimeTable) v.emplace_back(t.text);
        return v;
    }();
    return items;
}

std::u16string DrumAccentCaption(int timeItem) {
    return timeItem >= 0 && timeItem < static_cast<int>(TimeTable.size())
               ? TimeTable[size_t(timeItem)].accents
               : u"";
}

DrumEdit::DrumEdit(DocumentState& doc, PlayInfoEdit& settings) : d_(doc), settings_(settings) {}

DrumEdit::~DrumEdit() {
    if (loaded_) Form_Unload();
}

// Must run before the window is built, because the window fills its sound boxes from SoundNames
// once, in its constructor. The player is made before the lists are filled and clicked, and
// EditIndex starts at −1, so CmdSave has no target yet.
void DrumEdit::Form_Load() {
    DrumPlayer = std::make_unique<PlayNote>();
    DrumPlayer->SetInfoForPlay(d_.EditHwnd, auditionInfo());
    keep().Open = this;
    loaded_ = true;

    SoundNames = LoadDrumSoundNames(DrumSoundListPath());
    Edit = DrumEditorFields{};
    DrumSet[0].DrumArrData(settings_.EditXjDrum);
    SetXjBeginSelStart();
    DrumSet[1].DrumArrData(LoadModFile(DrumTemplateSource()));
    TemplatePath = DrumTemplatePath();
    ListSaved = {true, true};
    FillDrumList(0);
    FillDrumList(1);
    HaveClipDrum = false;
    Frame2Enabled = false;
    // The tab last shown is kept with the document, not in this object, so a template tab left
    // from an earlier opening is restored here.
    if (DrumListIndex() != 0) TabStrip1_Click(1);
    DrumPreviewOn = true;
    EditIndex = -1;
    EditAuditionPending = false;
    EditList = DrumListIndex();
    Auditioning = false;
    for (int list : {1, 0})
        if (!DrumList[size_t(list)].Items.empty()) DrumList_Click(list, 0);
}

// A typed tempo counts only from 1 to 32767, after rounding halves to even: "90.5" gives 90, while
// "0" falls back to the song's own tempo, or to 120 if that is not positive. The upper limit lets
// auditionInfo narrow a typed tempo to 16 bits without loss.
int DrumEdit::songTempo() const {
    const double typed = std::nearbyint(plat::vbVal(settings_.Base.Bpm));
    if (typed >= 1 && typed <= INT16_MAX) return static_cast<int>(typed);
    return d_.PlayInfo.Bpm > 0 ? d_.PlayInfo.Bpm : 120;
}

aPlayInfo DrumEdit::auditionInfo() const {
    // Auditions run at their patterns' speeds, a bar without one at the song's.
    aPlayInfo info = d_.PlayInfo;
    info.Bpm = static_cast<int16_t>(songTempo());
    info.JiePai = static_cast<uint8_t>(settings_.Base.JiePai);
    return info;
}

// The audition ends first, then the bar list is copied out, and the template question comes last.
// ListSaved[0] is not set back here, so if Cancel keeps the window open, the next close copies the
// bars out again.
bool DrumEdit::Form_QueryUnload() {
    // The bar list goes back without an audition's temporary record.
    if (Auditioning || EditAuditionPending) StopPlay_Click();
    // Normally the player's report brings this call. If the stop leaves the flag set, it is made
    // here, so that the audition's end is handled before the bar list is copied.
    if (EditAuditionPending) ControlsEnabled(true);
    if (!ListSaved[0]) settings_.EditXjDrum = DrumSet[0].DrumArrData();
    if (!ListSaved[0]) d_.XjDrumChanged = VbTrue;
    if (ListSaved[1]) return true;
    const auto answer =
        plat::msgBox(u"是否将更改保存到模板文件？", plat::MbYesNoCancel | plat::MbIconQuestion);
    if (answer == plat::IdCancel) return false;
    if (answer == plat::IdYes) {
        SaveToFile_Click();
        return ListSaved[1];  // a failed save keeps the window, and the templates, open
    }
    return true;
}

// A second call returns at once. Open is cleared only while it still points here, so that another
// editor registered since then keeps its place.
void DrumEdit::Form_Unload() {
    if (!loaded_) return;
    loaded_ = false;
    DrumPreviewOn = false;
    if (keep().Open == this) keep().Open = nullptr;
    PlayNote::release(std::move(DrumPlayer));
}

// --- The pattern editor ---

void DrumEdit::ComboTime_Click(int item) {
    // An item outside the table changes nothing, so the last valid StepsPerBar stays in force.
    // Grid steps are left alone: those past a shorter bar's end stay lit, and a save drops them.
    if (item < 0 || item >= static_cast<int>(TimeTable.size())) return;
    Edit.ComboTime = item;
    StepsPerBar = drumStepsOf(static_cast<uint8_t>(item));
    Label7 = TimeTable[size_t(item)].accents;
}

void DrumEdit::Label5_MouseDown(int label, int xTwips) {
    if (label < 0 || label >= DrumRows * 8 || !Frame2Enabled) return;
    // The label's own four cells: a click on its right edge is its last cell.
    const int cell = std::clamp(xTwips / CellTwips, 0, CellsPerLabel - 1);
    // For example label 13 at x = 250: row 13 / 8 = 1, cell 250 / 120 = 2, step 5 * 4 + 2 = 22.
    bool& step = Edit.Rows[size_t(label / 8)].Label5[size_t(label % 8 * CellsPerLabel + cell)];
    step = !step;
    static_assert(LabelTwips == CellTwips * CellsPerLabel);
}

void DrumEdit::setSpeed(int value) {
    Edit.VScroll1 = value;
    Edit.Text_Speed = number(value);
}

void DrumEdit::VScroll1_Change(int value) { setSpeed(std::clamp(value, DrumSpeedMin, DrumSpeedMax)); }

// The text stays as typed, while VScroll1 follows it only inside 30 to 255. Typing 200 passes
// through "2" and "20", which leave the old speed standing, before "200" is taken. A save reads
// VScroll1, so text out of range does not reach the record.
void DrumEdit::Text_Speed_Change(const std::u16string& text) {
    Edit.Text_Speed = text;
    const double v = wholeOf(text);
    if (v >= DrumSpeedMin && v <= DrumSpeedMax) Edit.VScroll1 = static_cast<int>(v);
}

void DrumEdit::setVolume(int row, int value) {
    DrumRowFields& r = Edit.Rows[size_t(row)];
    r.VScrollvolume = value;
    r.TextVolume = number(value);
}

void DrumEdit::VScrollvolume_Change(int row, int value) {
    if (row >= 0 && row < DrumRows) setVolume(row, std::clamp(value, 0, 127));
}

// Unlike the speed, a volume out of range is refused at once: "128" brings the message and sets
// both text and scroll bar to 0. A fitting text is kept as typed, and the scroll bar gets the
// rounded value.
void DrumEdit::TextVolume_Change(int row, const std::u16string& text) {
    if (row < 0 || row >= DrumRows) return;
    DrumRowFields& r = Edit.Rows[size_t(row)];
    r.TextVolume = text;
    const double v = wholeOf(text);
    if (v >= 0 && v <= 127) {
        r.VScrollvolume = static_cast<int>(v);
        return;
    }
    plat::msgBox(u"音量值在 0-127 之间!", plat::MbOk | plat::MbIconInformation);
    setVolume(row, 0);
}

void DrumEdit::Slider_Drum_Change(int row, int value) {
    if (row >= 0 && row < DrumRows) Edit.Rows[size_t(row)].Slider_Drum = std::clamp(value, 0, 127);
}

void DrumEdit::CheckChannel_Click(int row, bool on) {
    if (row >= 0 && row < DrumRows) Edit.Rows[size_t(row)].CheckChannel = on;
}

// Mirroring maps v to 127 - v, so 0 becomes 127 and the default 64 becomes 63; a second click
// brings the old values back. The flag lives with the document, so it outlasts this editor.
void DrumEdit::Image1_Click() {
    keep().PanMirrored = !keep().PanMirrored;
    for (DrumRowFields& r : Edit.Rows) r.Slider_Drum = 127 - r.Slider_Drum;
}

void DrumEdit::ShowDrumDataInEdit(int list, int i) {
    分析鼓点& s = DrumSet[size_t(list)];
    // A bar the user never set shows the blank rows a new pattern starts
    // from, in the song's meter, and stays a bar of the song until saved: a
    // speed written into it would make it a pattern of its own.
    const bool songBar = list == 0 && s.NeverSet(i);
    const DrumRowFields blank;
    Edit.Text1 = s.DrumName(i);
    for (int r = 0; r < DrumRows; ++r) {
        DrumRowFields& row = Edit.Rows[size_t(r)];
        row.CheckChannel = s.DrumChannel(i, r);
        // Values the controls cannot show are shown at their limit; the
        // record keeps them until the editor is written over it.
        setVolume(r, songBar ? blank.VScrollvolume : std::min<int>(s.DrumVolume(i, r), 127));
        setSound(r, songBar ? blank.ComboDrum : std::min<int>(s.DrumSounds(i, r), DrumSoundCount - 1));
        row.Slider_Drum = songBar ? blank.Slider_Drum : std::min<int>(s.DrumSoundImage(i, r), 127);
    }
    Edit.CheckHaveDrum = s.HaveDrum(i) != 0;
    const int lastTime = static_cast<int>(TimeTable.size()) - 1;
    // Goes through the click handler so that StepsPerBar and the accent caption follow the item. A
    // meter number beyond the table is shown as its last entry.
    ComboTime_Click(std::min<int>(songBar ? settings_.Base.JiePai : s.DrumTimeSignature(i), lastTime));
    setSpeed(std::clamp(s.SpeedShown(i, songTempo()), DrumSpeedMin, DrumSpeedMax));
    Edit.Text2 = number(s.BeginSelStart(i));
    for (int r = 0; r < DrumRows; ++r)
        for (int x = 0; x < DrumSteps; ++x) Edit.Rows[size_t(r)].Label5[size_t(x)] = s.DrumRhythms(i, x, r);
}

// Writes to the store of EditList, which need not be the list now shown. A number that does not
// fit its field is skipped, so the record keeps its old value there; with no meter chosen,
// ComboTime is −1 and the old time signature stays.
void DrumEdit::SaveEditToDrumData(int i) {
    分析鼓点& s = DrumSet[size_t(EditList)];
    s.DrumVer(i, 1);
    s.DrumName(i, Edit.Text1.empty() ? u"未命名" : Edit.Text1);
    for (int r = 0; r < DrumRows; ++r) {
        const DrumRowFields& row = Edit.Rows[size_t(r)];
        s.DrumChannel(i, r, row.CheckChannel);
        if (auto v = byteOf(wholeOf(row.TextVolume))) s.DrumVolume(i, r, *v);
        if (auto v = byteOf(row.ComboDrum)) s.DrumSounds(i, r, *v);
        if (auto v = byteOf(row.Slider_Drum)) s.DrumSoundImage(i, r, *v);
    }
    if (auto v = byteOf(Edit.VScroll1)) s.DrumSpeed(i, *v);
    s.HaveDrum(i, Edit.CheckHaveDrum ? 1 : 0);
    if (auto v = byteOf(Edit.ComboTime)) s.DrumTimeSignature(i, *v);
    s.DrumTrack(i, 0);
    s.BarsOfSong(i, 0);
    s.XJLong(i, 0);
    s.sTimetmp(i, 0, 0);
    const double start = wholeOf(Edit.Text2);
    if (start >= INT16_MIN && start <= INT16_MAX) s.BeginSelStart(i, static_cast<int16_t>(start));
    // Steps at or past the bar's end are stored as off even if they are lit in the grid.
    for (int r = 0; r < DrumRows; ++r)
        for (int x = 0; x < DrumSteps; ++x)
            s.DrumRhythms(i, x, r, x < StepsPerBar && Edit.Rows[size_t(r)].Label5[size_t(x)]);
}

void DrumEdit::DrumList_DblClick(int list) {
    if (!selected(list)) return;
    if (Auditioning) {
        plat::beep();  // the list the player reads stays as it is until the audition ends
        return;
    }
    EditList = list;
    EditIndex = DrumList[size_t(list)].ListIndex;
    EditAuditionPending = false;
    ShowDrumDataInEdit(list, EditIndex);
    Frame2Enabled = true;
}

// EditIndex is −1 when the editor's contents belong to no record, as after clsDrum_Click; the
// count check catches an index past the end of the store.
bool DrumEdit::CmdSaveEnabled() const {
    return Frame2Enabled && !Auditioning && EditIndex >= 0 &&
           EditIndex < DrumSet[size_t(EditList)].DrumCount();
}

void DrumEdit::CmdSave_Click() {
    if (!CmdSaveEnabled()) return;
    DrumListBox& box = DrumList[size_t(EditList)];
    const std::u16string item = size_t(EditIndex) < box.Items.size() ? box.Items[size_t(EditIndex)] : u"";
    if (plat::msgBox(u"确认覆盖保存: “" + item + u"”", plat::MbOkCancel | plat::MbIconQuestion) != plat::IdOk)
        return;
    SaveEditToDrumData(EditIndex);
    if (size_t(EditIndex) < box.Items.size()) box.Items[size_t(EditIndex)] = Edit.Text1;
    DrumList_Click(EditList, EditIndex);
    // Makes the close copy the bar list back, or ask about the template file, depending on which
    // list was edited.
    ListSaved[size_t(EditList)] = false;
}

void DrumEdit::clsDrum_Click() {
    Edit.Text1.clear();
    for (int r = 0; r < DrumRows; ++r) {
        DrumRowFields& row = Edit.Rows[size_t(r)];
        row.CheckChannel = false;
        setVolume(r, 75);
        setSound(r, 22);
        row.Slider_Drum = 64;
        row.Label5.fill(false);
    }
    Edit.CheckHaveDrum = true;
    Edit.ComboTime = -1;  // StepsPerBar and its marks stay in force
    setSpeed(75);
    // Cuts the tie to the opened record, so that CmdSave cannot write the blank pattern over it.
    EditIndex = -1;
}
