/*
 * Checks playback settings on working copies before they reach the document. Form_Load copies and
 * bounds the document's values, the handlers move data between the typed fields and EditPlayInfo,
 * and SaveFile_Click writes the result back. CurTrack is the track whose values the Track fields
 * hold, 0 for none. Bar counts come from Bars and the play orders, and the main track's count
 * gives the number of drum patterns. A non-empty EditXjDrum means that edited patterns wait for
 * the commit.
 */
#include "editor/music/settings/PlayInfoEdit.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "editor/music/MusicNoteGet.h"
#include "platform/dialogs/dialogs.h"
#include "platform/numeric/numeric.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"

namespace {

constexpr char16_t LibraryTitle[] = u"Sorvedit";
constexpr char16_t BaseHint[] = u"建议首先设置主音轨“演唱顺序”";
constexpr char16_t BadPlayOrder[] = u"演唱顺序输入不对！";
constexpr int ProgramCount = 128;

std::u16string number(long long value) { return QString::number(value).toStdU16String(); }

void tell(const char16_t* text, int icon = plat::MbIconInformation, const std::u16string& title = LibraryTitle) {
    plat::msgBox(text, plat::MbOk | icon, title);
}

// A value of 0 … 127 typed into a box, rounded half to even; nothing outside.
std::optional<uint8_t> byteOf(const std::u16string& text) {
    // The range is tested before rounding, so 127.4 is refused rather than rounded down to 127,
    // while 2.5 becomes 2.
    const double v = plat::vbVal(text);
    if (v > 127 || v < 0) return std::nullopt;
    return static_cast<uint8_t>(std::nearbyint(v));
}

// Tracks added to the song play nothing until the user switches them on and
// gives them an order, and are then heard: at a new song's volume, in the middle.
void resizeTracks(aPlayInfo& play) {
    aTrackInfo added;
    added.Volume = 127;
    added.SoundImage = 64;
    // Existing tracks keep their settings; those past a smaller count are dropped, so going from 6
    // to 4 and back gives two fresh tracks.
    play.Track.resize(play.TotalTrack, added);
}

template <class T>
T clampTo(double v, T low, T high) {
    // Clamping happens in double, before the cast, because converting an out-of-range double to an
    // integer type is undefined.
    return static_cast<T>(std::clamp(std::nearbyint(v), static_cast<double>(low), static_cast<double>(high)));
}

}  // namespace

PlayInfoEdit::PlayInfoEdit(DocumentState& doc, std::function<void()> applyMeter)
    : d_(doc), applyMeter_(std::move(applyMeter)) {}

std::vector<std::u16string> PlayInfoEdit::TotalTrackItems() {
    std::vector<std::u16string> items;
    for (int i = 1; i <= MaxTrackCount; ++i) items.push_back(number(i));
    return items;
}

const std::vector<std::u16string>& PlayInfoEdit::KeyItems() {
    static const std::vector<std::u16string> items{
        u"1 = C",  u"1 = #C",     u"1 = D", u"1 = bE(#D)", u"1 = E",  u"1 = F",  u"1 = #F", u"1 = G",
        u"1 = bA(#G)", u"1 = A", u"1 = bB(#A)", u"1 = B", u"1 = bD", u"1 = bG", u"1 = bC"};
    return items;
}

const std::vector<std::u16string>& PlayInfoEdit::MeterItems() {
    static const std::vector<std::u16string> items{u"1/4", u"2/4", u"3/4", u"4/4", u"5/4",
                                                   u"3/8", u"6/8", u"7/8", u"9/8", u"12/8"};
    return items;
}

std::u16string PlayInfoEdit::SoundListPath() { return plat::joinPath(plat::dataDir(), u"genmidi.txt"); }

// The list index is stored as ComSounds, so the result has 128 entries whatever the file holds:
// after 126 lines the last two are listed as 126 and 127. A line such as 5/Flute gives Flute; one
// without a slash is taken whole.
std::vector<std::u16string> PlayInfoEdit::LoadSoundList(const std::u16string& path) {
    std::vector<std::u16string> names;
    QFile file(QString::fromStdU16String(path));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (names.size() < ProgramCount && !file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).remove(u'\n').remove(u'\r');
            const qsizetype slash = line.indexOf(u'/');
            names.push_back((slash < 0 ? line : line.mid(slash + 1)).toStdU16String());
        }
    } else {
        tell((u"找不到乐器列表文件：" + path).c_str());
    }
    if (file.isOpen() && names.size() < ProgramCount)
        tell((u"乐器列表文件 " + path + u" 不足 128 行，缺少的乐器以编号列出。").c_str());
    // A program without a name still has to be choosable.
    for (int i = static_cast<int>(names.size()); i < ProgramCount; ++i) names.push_back(number(i));
    return names;
}

void PlayInfoEdit::Form_Load() {
    Frame = SettingsFrame::Base;
    CurTab = 1;
    EditPlayInfo = d_.PlayInfo;
    // Values from older files are not checked on reading; keep them to what the lists offer.
    EditPlayInfo.TotalTrack = std::clamp<uint8_t>(EditPlayInfo.TotalTrack, 1, MaxTrackCount);
    // The count is bounded first, as it sizes Track here and limits MainTrack next.
    resizeTracks(EditPlayInfo);
    EditPlayInfo.MainTrack = std::clamp<uint8_t>(EditPlayInfo.MainTrack, 1, EditPlayInfo.TotalTrack);
    EditPlayInfo.JiePai = std::min<uint8_t>(EditPlayInfo.JiePai, static_cast<uint8_t>(MeterItems().size() - 1));
    for (aTrackInfo& t : EditPlayInfo.Track) {
        t.ComSounds = std::min<uint8_t>(t.ComSounds, ProgramCount - 1);
        t.Yd = std::min<uint8_t>(t.Yd, static_cast<uint8_t>(KeyItems().size() - 1));
    }

    try {
        MusicNoteGet(d_, d_).GetXjInfo();
    } catch (const MusicError& e) {
        tell(plat::utf16(e.what()).c_str());
    }
    const size_t bars = std::min(d_.XjInfo.size(), static_cast<size_t>(std::max<int16_t>(d_.FileInfo.XjCount, 0)));
    Bars.assign(d_.XjInfo.begin(), d_.XjInfo.begin() + static_cast<std::ptrdiff_t>(bars));

    Mid = {d_.MidTxtInfo.歌曲标题, d_.MidTxtInfo.歌曲版权, d_.MidTxtInfo.歌曲备注};
    CurTrack = 0;
    // The click handlers fill the Base fields from the values just bounded. MainTrackCob_Click
    // also counts bars, so Bars has to be filled by now.
    TotalTrackCombo_Click(EditPlayInfo.TotalTrack - 1);
    MainTrackCob_Click(EditPlayInfo.MainTrack - 1);
    Check3_Click(EditPlayInfo.IsPlayDrum != 0);
    Status = BaseHint;
    Base.Bpm = number(EditPlayInfo.Bpm);
    Base.JiePai = EditPlayInfo.JiePai;
    Base.DrumVolume = number(EditPlayInfo.DrumVolume);
    showDrumCount();
}

// MainTrack is left alone even when it now exceeds the total; GetTrackXjCount gives 0 for such a
// track and SaveBaseSetting refuses it.
void PlayInfoEdit::TotalTrackCombo_Click(int listIndex) {
    if (listIndex < 0 || listIndex >= MaxTrackCount) return;
    EditPlayInfo.TotalTrack = static_cast<uint8_t>(listIndex + 1);
    resizeTracks(EditPlayInfo);
    Base.TotalTrack = number(EditPlayInfo.TotalTrack);
    Base.MainTrack = number(EditPlayInfo.MainTrack);
    // The track tab shown last is gone: nothing is to be stored into it.
    if (CurTrack > EditPlayInfo.TotalTrack) CurTrack = 0;
}

void PlayInfoEdit::MainTrackCob_Click(int listIndex) {
    if (listIndex < 0 || listIndex >= EditPlayInfo.TotalTrack) return;
    EditPlayInfo.MainTrack = static_cast<uint8_t>(listIndex + 1);
    Base.MainTrack = number(EditPlayInfo.MainTrack);
    showDrumCount();
}

std::vector<std::u16string> PlayInfoEdit::Tabs() const {
    std::vector<std::u16string> tabs{u"基本选项"};
    for (int t = 1; t <= EditPlayInfo.TotalTrack; ++t)
        tabs.push_back(t == EditPlayInfo.MainTrack ? u"主音轨" : u"音轨" + number(t));
    tabs.push_back(u"Mid信息");
    return tabs;
}

std::vector<std::u16string> PlayInfoEdit::MainTrackItems() const {
    std::vector<std::u16string> items = TotalTrackItems();
    items.resize(EditPlayInfo.TotalTrack);
    return items;
}

// With 4 tracks, tab 3 shows track 2 and tab 6 the MIDI texts. CurTrack stays set on the basic and
// MIDI pages, because the Track fields still hold that track and are stored again on the next
// change of tab.
void PlayInfoEdit::TabStrip1_Click(int tab) {
    if (CurTrack != 0) SaveTrackSetting(CurTrack);
    CurTab = tab;
    if (tab <= 1) {
        Frame = SettingsFrame::Base;
        Status = BaseHint;
        showDrumCount();
    } else if (tab <= EditPlayInfo.TotalTrack + 1) {
        CurTrack = tab - 1;
        ShowTrackSetting(CurTrack);
        Frame = SettingsFrame::Track;
        trackStatus(u"，对应的“小节数量”为：");
    } else {
        ShowMidInfo();
    }
}

void PlayInfoEdit::Check3_Click(bool checked) {
    EditPlayInfo.IsPlayDrum = checked ? VbTrue : VbFalse;
    Base.IsPlayDrum = checked;
}

int PlayInfoEdit::barsOfBlock(int block) const {
    return static_cast<int>(std::count_if(Bars.begin(), Bars.end(), [&](const aXjInfo& b) { return b.PlayBlock == block; }));
}

// A repeated block counts each time, and muted entries count too, since IsPlay is not looked at.
// With 4 bars in block 1 and 8 in block 2, the order 1,2.1, gives 4 + 8 + 4 = 16.
int PlayInfoEdit::GetTrackXjCount(int t) const {
    if (t < 1 || t > static_cast<int>(EditPlayInfo.Track.size())) return 0;
    int count = 0;
    for (const aPlayBlock& entry : track(t).tPlayOrder)
        if (entry.BlockIndex != 0) count += barsOfBlock(entry.BlockIndex);
    return count;
}

void PlayInfoEdit::showDrumCount() { Base.DrumCount = number(GetTrackXjCount(EditPlayInfo.MainTrack)); }

void PlayInfoEdit::trackStatus(const char16_t* middle) {
    Status = u"当前音轨" + number(CurTrack) + middle + number(GetTrackXjCount(CurTrack));
}

// Each comma or period closes the number before it and stores one entry: 1,2.3, gives blocks 1 and
// 3 sounding and block 2 muted. A number still without its separator is not stored. A refused text
// shows a message and leaves the track's order as it was.
bool PlayInfoEdit::ParsePlayOrder(int t) {
    if (t < 1 || t > static_cast<int>(EditPlayInfo.Track.size())) return false;
    const std::u16string& text = Track.PlayOrderText;
    for (const char16_t* pair : {u",,", u"..", u".,", u",."}) {
        if (text.find(pair) != std::u16string::npos) {
            tell(BadPlayOrder, 0);
            return false;
        }
    }
    // Zeroed entries mark the unused tail; ShowTrackSetting stops at the first block 0.
    std::array<aPlayBlock, PlayOrderCount> entries{};
    size_t k = 0;
    int pending = 0;
    bool fits = true;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            // Stopping at 256 keeps long digit runs from overflowing while still failing the test
            // below: 999 goes 9, 99, 256.
            pending = std::min(pending * 10 + (c - u'0'), MaxBlock + 1);
        } else if (c == u',' || c == u'.') {
            if (k == entries.size() || pending > MaxBlock) {
                fits = false;
                break;
            }
            entries[k++] = {static_cast<uint8_t>(pending), c == u',' ? VbTrue : VbFalse};
            pending = 0;
        }
    }
    // The new order goes in before the test because GetTrackXjCount reads it from the track; kept
    // is what a refusal puts back.
    const auto kept = std::exchange(track(t).tPlayOrder, entries);
    // An order the track already holds stays, however many bars it plays.
    if (!fits || (entries != kept && GetTrackXjCount(t) > MaxBars)) {
        track(t).tPlayOrder = kept;
        tell(BadPlayOrder, 0);
        return false;
    }
    return true;
}

// Checks and stores field by field, so a refused pan leaves the new order and volume in
// EditPlayInfo, though not in the document. ParsePlayOrder comes first as it also checks t, which
// track(t) does not.
bool PlayInfoEdit::SaveTrackSetting(int t) {
    if (!ParsePlayOrder(t)) return false;
    aTrackInfo& info = track(t);
    const auto volume = byteOf(Track.Volume);
    if (!volume) {
        tell(u"轨道音量设置不对！");
        return false;
    }
    info.Volume = *volume;
    const auto pan = byteOf(Track.SoundImage);
    if (!pan) {
        tell(u"轨道声像设置不对！");
        return false;
    }
    info.SoundImage = *pan;
    info.ComSounds = static_cast<uint8_t>(std::clamp(Track.ComSounds, 0, ProgramCount - 1));
    info.DelayTimer = clampTo<int16_t>(plat::vbVal(Track.Delay), std::numeric_limits<int16_t>::min(),
                                       std::numeric_limits<int16_t>::max());
    info.IsUser = Track.IsUser ? VbTrue : VbFalse;
    info.Yd = static_cast<uint8_t>(std::clamp(Track.Yd, 0, static_cast<int>(KeyItems().size()) - 1));
    return true;
}

// Rebuilds the text that ParsePlayOrder reads, with a separator after the last number too; without
// it the last block would be lost on saving.
void PlayInfoEdit::ShowTrackSetting(int t) {
    const aTrackInfo& info = track(t);
    Track.PlayOrderText.clear();
    for (const aPlayBlock& entry : info.tPlayOrder) {
        if (entry.BlockIndex == 0) break;
        Track.PlayOrderText += number(entry.BlockIndex) + (entry.IsPlay ? u"," : u".");
    }
    Track.Volume = number(info.Volume);
    Track.ComSounds = info.ComSounds;
    Track.SoundImage = number(info.SoundImage);
    Track.Delay = number(info.DelayTimer);
    Track.IsUser = info.IsUser != 0;
    Track.Yd = info.Yd;
}

// The checks all run before the first assignment, so a refused value leaves EditPlayInfo as it
// was.
bool PlayInfoEdit::SaveBaseSetting() {
    const double total = plat::vbVal(Base.TotalTrack);
    const double main = plat::vbVal(Base.MainTrack);
    if (!(main >= 1 && main <= total && total <= MaxTrackCount)) {
        tell(u"主音轨或总音轨设置不对！");
        return false;
    }
    // Rounded before the test, as the rounded value is what gets stored: 0.4 becomes 0 and is
    // refused, 0.6 becomes 1.
    const double bpm = std::nearbyint(plat::vbVal(Base.Bpm));
    if (!(bpm >= 1 && bpm <= std::numeric_limits<int16_t>::max())) {
        tell(u"演唱速度不可以为零！");
        return false;
    }
    const auto drumVolume = byteOf(Base.DrumVolume);
    if (!drumVolume) {
        tell(u"音量设置不对！");
        return false;
    }
    // A count typed into the combo is taken here without the list's rebuild.
    EditPlayInfo.TotalTrack = static_cast<uint8_t>(std::nearbyint(total));
    resizeTracks(EditPlayInfo);
    EditPlayInfo.MainTrack = static_cast<uint8_t>(std::nearbyint(main));
    EditPlayInfo.Bpm = static_cast<int16_t>(bpm);
    EditPlayInfo.JiePai = static_cast<uint8_t>(std::clamp(Base.JiePai, 0, static_cast<int>(MeterItems().size()) - 1));
    EditPlayInfo.IsPlayDrum = Base.IsPlayDrum ? VbTrue : VbFalse;
    EditPlayInfo.DrumVolume = *drumVolume;
    EditPlayInfo.XjDrumCount = clampTo<int16_t>(plat::vbVal(Base.DrumCount), 0, MaxBars);
    return true;
}

// Compares the working copies with the document, so the Save methods have to run before it. A
// value that Form_Load had to bound counts as a change too.
bool PlayInfoEdit::IsPlayInfoChanged() const {
    const aPlayInfo& e = EditPlayInfo;
    const aPlayInfo& p = d_.PlayInfo;
    if (e.Bpm != p.Bpm || e.DrumVolume != p.DrumVolume || e.IsPlayDrum != p.IsPlayDrum || e.JiePai != p.JiePai ||
        e.MainTrack != p.MainTrack || e.TotalTrack != p.TotalTrack)
        return true;
    const aMidTxtInfo& m = d_.MidTxtInfo;
    if (Mid.Title != m.歌曲标题 || Mid.Rights != m.歌曲版权 || Mid.Remarks != m.歌曲备注) return true;
    const size_t tracks = std::min({e.Track.size(), p.Track.size(), static_cast<size_t>(e.TotalTrack)});
    for (size_t t = 0; t < tracks; ++t) {
        const aTrackInfo& a = e.Track[t];
        const aTrackInfo& b = p.Track[t];
        if (a.ComSounds != b.ComSounds || a.DelayTimer != b.DelayTimer || a.IsUser != b.IsUser ||
            a.SoundImage != b.SoundImage || a.Volume != b.Volume || a.Yd != b.Yd || a.tPlayOrder != b.tPlayOrder)
            return true;
    }
    return false;
}

// Nothing in the document changes until the track and basic fields have passed. The change test
// then comes before the copies, as it needs the old values, and applyMeter_ comes last, when the
// new ones are in place.
bool PlayInfoEdit::SaveFile_Click() {
    if (CurTrack != 0 && !SaveTrackSetting(CurTrack)) {
        // Stay on the track whose field was refused.
        CurTab = CurTrack + 1;
        Frame = SettingsFrame::Track;
        return false;
    }
    if (!SaveBaseSetting()) return false;
    // Only loading and saving clear the flag: an earlier change stays unsaved.
    if (IsPlayInfoChanged()) d_.PlayInfoChanged = VbTrue;
    d_.MidTxtInfo.歌曲标题 = Mid.Title;
    d_.MidTxtInfo.歌曲版权 = Mid.Rights;
    d_.MidTxtInfo.歌曲备注 = Mid.Remarks;
    d_.PlayInfo = EditPlayInfo;
    const auto n = static_cast<size_t>(std::max<int16_t>(EditPlayInfo.XjDrumCount, 0));
    // Edited patterns are cut or padded to n, as the play order may have changed since the drum
    // editor ran.
    if (!EditXjDrum.empty() && n > 0) {
        d_.XjDrum = std::move(EditXjDrum);
        d_.XjDrum.resize(n);
        // A moved-from vector has no guaranteed content; clearing it makes it mean again that no
        // edit is waiting.
        EditXjDrum.clear();
    } else if (d_.XjDrum.size() < n) {
        // The export and the player read one pattern per played bar.
        d_.XjDrum.resize(n);
    }
    if (applyMeter_) applyMeter_();
    return true;
}

void PlayInfoEdit::CancelSave_Click() { EditXjDrum.clear(); }

// Prepares EditXjDrum with one pattern per counted bar. The document's patterns are copied, not
// moved, so cancelling loses nothing there. With 10 patterns and a count of 12, resize adds two
// default ones.
bool PlayInfoEdit::CmdDrumEdit_Click() {
    const int n = clampTo<int>(plat::vbVal(Base.DrumCount), 0, MaxBars);
    EditPlayInfo.XjDrumCount = static_cast<int16_t>(n);
    if (n <= 0) {
        tell(u"“鼓点数量”由主音轨的演唱顺序决定，不能为零！", plat::MbIconInformation, u"Sorvela");
        return false;
    }
    // A second edit in one opening goes on from the first one's patterns.
    std::vector<XjDrumData> patterns = EditXjDrum.empty() ? d_.XjDrum : std::move(EditXjDrum);
    patterns.resize(static_cast<size_t>(n));
    EditXjDrum = std::move(patterns);
    return true;
}

// The whole trimmed text has to be a number, so 120x or an empty box fails. Nothing is stored
// here; SaveBaseSetting rounds the tempo and applies the upper limit.
bool PlayInfoEdit::Text4_LostFocus() {
    bool isNumber = false;
    const double v = QString::fromStdU16String(Base.Bpm).trimmed().toDouble(&isNumber);
    if (isNumber && v > 0) return true;
    tell(u"演唱速度为大于0的数字!", plat::MbIconExclamation, u"输入错误");
    return false;
}

bool PlayInfoEdit::PlayOrderText_KeyPress(char16_t key) {
    return (key >= u'0' && key <= u'9') || key == u',' || key == u'.' || key == 8;
}

// A refused order leaves the old counts on display. The drum count is refreshed as well, since the
// edited track may be the main one.
void PlayInfoEdit::PlayOrderText_KeyUp() {
    if (CurTrack == 0 || !ParsePlayOrder(CurTrack)) return;
    trackStatus(u"，对应小节数为：");
    showDrumCount();
}

void PlayInfoEdit::DrumCountTxt_KeyDown() { Status = u"“鼓点数量”由主音轨“演唱顺序”决定，用户不可直接设置"; }

void PlayInfoEdit::DrumCountTxt_KeyUp() { Status = BaseHint; }
