// The drum editor's two lists: tabs, status line, the bar list's link to the
// document, the menus, the pattern clipboard and the template file.
#include <QString>
#include <algorithm>

#include "editor/music/drums/DrumEdit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/window.h"
#include "tools/files/DocFileError.h"
#include "tools/records/Enums.h"

namespace {

std::u16string number(long long v) { return QString::number(v).toStdU16String(); }

bool askYesNo(const char16_t* question) {
    return plat::msgBox(question, plat::MbYesNo | plat::MbIconInformation) == plat::IdYes;
}

}  // namespace

// Gives 0 on the item, 1 above it, 2 below it and 3 outside the box, the codes DrumList_MouseUp
// takes. With index 5, topIndex 3 and itemHeight 16 the item spans 32 to 48, both edges included:
// y 40 gives 0, y 20 gives 1, y 60 gives 2.
int GetClickPosition(int y, int boxHeight, int index, int topIndex, int itemHeight) {
    if (y < 0 || y > boxHeight) return 3;
    const int top = (index - topIndex) * itemHeight;
    const int bottom = top + itemHeight;
    if (y >= top && y <= bottom) return 0;
    return y < top ? 1 : 2;
}

// Counted from the play order being edited, as the bar list is: the count a
// song stores is never made for a new song, and lags a changed play order.
int DrumEdit::mainTrackBars() const { return settings_.GetTrackXjCount(settings_.EditPlayInfo.MainTrack); }

std::u16string DrumEdit::barStatus(const std::u16string& middle) const {
    return u"“小节鼓点”对应主音轨(音轨" + number(settings_.EditPlayInfo.MainTrack) + u")，" + middle +
           number(mainTrackBars()) + u"个";
}

std::u16string DrumEdit::templateStatus(int index) const {
    return u"模板鼓点有" + number(DrumSet[1].DrumCount()) + u"个，当前为第" + number(index + 1) + u"个。";
}

// FillDrumList leaves ListIndex at −1, so after a refill nothing counts as selected until
// DrumList_Click sets it again.
bool DrumEdit::selected(int list) const {
    const int i = DrumList[size_t(list)].ListIndex;
    return i >= 0 && i < DrumSet[size_t(list)].DrumCount();
}

void DrumEdit::TabStrip1_Click(int tab) {
    if (tab != 0 && tab != 1) return;
    keep().DrumListIndex = tab;
    MenuEnabled = {tab == 0, tab == 1};
    Status = tab == 0 ? barStatus(u"当前小节鼓点共有") + u"。" : templateStatus(DrumList[1].ListIndex);
}

// Selects an item and renews the status line. For the bar list it also moves the document's
// selection to the word that opens the bar, and tells the edit window to show it.
void DrumEdit::DrumList_Click(int list, int index) {
    if (list != 0 && list != 1) return;
    DrumListBox& box = DrumList[size_t(list)];
    if (index < 0 || index >= static_cast<int>(box.Items.size())) return;
    box.ListIndex = index;
    if (list == 1) {
        Status = templateStatus(DrumList[size_t(DrumListIndex())].ListIndex);
        return;
    }
    if (index < DrumSet[0].DrumCount()) {
        // Only a word of the document: the start comes from files, templates and typing.
        const int start = DrumSet[0].BeginSelStart(index);
        // The smaller of the stored count and the real vector size, so a start that passes the
        // test lies within both.
        const int words = std::min<int>(d_.FileInfo.WordCount, static_cast<int>(d_.WordInfo.size()));
        if (start >= 0 && start < words) {
            d_.m_selstart = start;
            d_.m_sellength = 1;
            plat::sendMessage(d_.EditHwnd, WM_ShowPlayPos, start, 0);
        }
    }
    Status = barStatus(u"小节鼓点共有") + u"，当前鼓点对应于第" + number(index + 1) + u"小节。";
}

// Turns the click codes 0, 1, 2 into the paste modes 2 (cover), 1 (insert above) and 3 (insert
// below) that PasteDrumData reads. Code 3, outside the box, keeps the former mode and captions.
void DrumEdit::DrumList_MouseUp(int mode) {
    static constexpr const char16_t* Captions[] = {u"覆盖", u"在上方插入", u"在下方插入"};
    static constexpr int Modes[] = {2, 1, 3};
    if (mode >= 0 && mode <= 2) {
        PasteCaption = {Captions[mode], Captions[mode]};
        keep().PasteMode = Modes[mode];
    }
}

void DrumEdit::mun1_Click() {
    PasteCaption[0] = u"覆盖";
    keep().PasteMode = 2;
}

// The one place that decides which commands are allowed; the handlers ask it again before acting,
// so a direct call obeys the same rules as the menu. PasteAll needs no selected item, because it
// covers the bars from the first one on.
DrumMenuState DrumEdit::menuOf(int list) const {
    const bool idle = !Auditioning;
    const bool item = idle && selected(list);
    DrumMenuState m;
    m.Edit = m.Copy = m.Audition = m.PlayAll = m.Delete = item;
    m.Paste = m.Reset = item && HaveClipDrum;
    m.PasteAll = idle && HaveClipDrum;
    m.Stop = Auditioning;
    m.Save = idle;
    m.PasteCaption = PasteCaption[size_t(list)];
    return m;
}

void DrumEdit::MunCopy_Click() {
    const int L = DrumListIndex();
    if (!menuOf(L).Copy) return;
    keep().ClipDrum = DrumSet[size_t(L)].DrumAddress()[size_t(DrumList[size_t(L)].ListIndex)];
    HaveClipDrum = true;
}

// Keeps EditIndex on the same pattern when records shift: while 3 is edited, an insertion at 2
// makes it 4 and one at 4 leaves it 3.
void DrumEdit::recordInserted(int list, int index) {
    if (list == EditList && EditIndex >= index) ++EditIndex;
}

// The reverse shift: while 3 is edited, deleting 1 makes it 2, and deleting 3 itself gives −1, no
// pattern.
void DrumEdit::recordDeleted(int list, int index) {
    if (list != EditList || EditIndex < index) return;
    EditIndex = EditIndex == index ? -1 : EditIndex - 1;
}

// Covers the selected pattern or inserts beside it. With item 2 selected, mode 1 inserts at 2 and
// mode 3 at 3, and the new record becomes the selection; mode 0, before any mode was chosen, does
// nothing.
void DrumEdit::PasteDrumData() {
    const int L = DrumListIndex();
    if (!menuOf(L).Paste || PasteMode() == 0) return;
    分析鼓点& s = DrumSet[size_t(L)];
    const int i = DrumList[size_t(L)].ListIndex;
    const XjDrumData clip = ClipDrum();
    int select = i;
    if (PasteMode() == 2) {
        s.CoverDrumData(i, clip);
    } else {
        select = PasteMode() == 1 ? i : i + 1;
        s.AddDrumData(select, clip);
        recordInserted(L, select);
    }
    // The refill clears the selection, so DrumList_Click has to come after it.
    FillDrumList(L);
    DrumList_Click(L, select);
    ListSaved[size_t(L)] = false;
}

void DrumEdit::munPasteXjDrumAll_Click() {
    if (!menuOf(0).PasteAll) return;
    分析鼓点& s = DrumSet[0];
    // Neither count may be passed: 10 bars with 8 records cover 8.
    const int n = std::min<int>(settings_.EditPlayInfo.XjDrumCount, s.DrumCount());
    for (int k = 0; k < n; ++k) {
        s.CoverDrumData(k, ClipDrum());
        // Set after the cover, so the mark is 1 whatever the cover wrote.
        s.HaveDrum(k, 1);
    }
    // The bar starts first, so the reselected item leads the view to its own bar.
    SetXjBeginSelStart();
    // Saved because the refill resets ListIndex; if it was −1, DrumList_Click ignores it and
    // nothing is selected.
    const int before = DrumList[0].ListIndex;
    FillDrumList(0);
    DrumList_Click(0, before);
    ListSaved[0] = false;
}

void DrumEdit::munDelDataDrum_Click() {
    const int L = DrumListIndex();
    // The menu state is tested first, so the question appears only when the command can run.
    if (!menuOf(L).Reset || !askYesNo(u"确定要清空该鼓点，并还原成默认值？")) return;
    DrumSet[size_t(L)].DefDrumData(DrumList[size_t(L)].ListIndex);
    FillDrumList(L);
    ListSaved[size_t(L)] = false;
}

void DrumEdit::munDelModDrum_Click() {
    const int L = DrumListIndex();
    if (!menuOf(L).Delete || !askYesNo(u"确定要删除该鼓点？删除后不可恢复。")) return;
    const int i = DrumList[size_t(L)].ListIndex;
    DrumSet[size_t(L)].DelDrumData(i);
    // Must follow each deletion, or EditIndex would point at the pattern after the one being
    // edited.
    recordDeleted(L, i);
    FillDrumList(L);
    ListSaved[size_t(L)] = false;
}

void DrumEdit::SaveToFile_Click() {
    // During an edit audition the template list may hold the temporary record, which would be
    // written to the file.
    if (Auditioning) return;
    try {
        DrumSet[1].SaveDrum(TemplatePath);
        // Reached only when SaveDrum did not throw, so a failed save leaves the list marked as it
        // was.
        ListSaved[1] = true;
    } catch (const DocFileError& e) {
        plat::msgBox(QString::fromUtf8(e.what()).toStdU16String(), plat::MbOk | plat::MbIconExclamation);
    }
}

void DrumEdit::FillDrumList(int list) {
    DrumListBox& box = DrumList[size_t(list)];
    const 分析鼓点& s = DrumSet[size_t(list)];
    box.Items.clear();
    for (int i = 0; i < s.DrumCount(); ++i) box.Items.push_back(s.DrumName(i));
    box.ListIndex = -1;
}

// Links each bar pattern to its bar's opening word by walking the main track's play order and, for
// each entry, the bars of that block. With block 1 of one bar and block 2 of two, the order 2, 0,
// 1, 2 gives patterns 0 and 1 to block 2, pattern 2 to block 1, and 3 and 4 to block 2 again.
void DrumEdit::SetXjBeginSelStart() {
    分析鼓点& s = DrumSet[0];
    const aPlayInfo& info = settings_.EditPlayInfo;
    // MainTrack counts from 1, so 0 gives −1 here and leaves the starts alone.
    const int t = info.MainTrack - 1;
    if (t < 0 || t >= static_cast<int>(info.Track.size())) return;
    const std::vector<aXjInfo>& bars = settings_.Bars;
    int k = 0;
    for (const aPlayBlock& e : info.Track[size_t(t)].tPlayOrder) {
        // An entry of 0 names no block and uses up no pattern.
        if (e.BlockIndex == 0) continue;
        for (const aXjInfo& bar : bars) {
            if (bar.PlayBlock != e.BlockIndex) continue;
            // With more bars than patterns the rest go unlinked; with fewer, the surplus patterns
            // keep their old starts.
            if (k >= s.DrumCount()) return;
            // A start past the 16-bit field links to no word.
            s.BeginSelStart(k++,
                            bar.XjSelStart <= INT16_MAX ? static_cast<int16_t>(bar.XjSelStart) : int16_t{-1});
        }
    }
}
