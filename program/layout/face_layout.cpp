/*
 * Computes the window's rectangles from its size, the panel records and a few switches, and keeps
 * the arrangement in a settings file. PanelInfo is ordered by slot and FaceFrame by panel; a
 * record's Order links the two. ArrangePanels stacks the column vertically and sets each frame's
 * visibility, and ReShowForm then places the column sideways and gives the editor the remaining
 * room. Commands change the state first and run ArrangePanels before ReShowForm, which relies on
 * that visibility.
 */
#include "program/layout/face_layout.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ini/ini.h"
#include "platform/numeric/numeric.h"

namespace {

// The slot number is appended, so the first slot's section is 面板0.
const std::u16string kPanelSection = u"面板";
const std::u16string kColumnSection = u"侧面板";
const std::u16string kTopSection = u"上方面板";

std::u16string num(int value) { return QString::number(value).toStdU16String(); }

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t nearest(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// A stored switch: "" (missing) gives the fallback, "0" false, any other
// number true; a text that is no number gives the fallback too.
bool switchValue(const std::u16string& text, bool fallback) {
    bool ok = false;
    const double value = QString::fromStdU16String(text).trimmed().toDouble(&ok);
    return ok ? value != 0 : fallback;
}

}  // namespace

// The order matters: ReadSettings takes the expanded heights from the frames set here,
// ArrangePanels needs the records it reads, and ReShowForm needs the visibility that ArrangePanels
// sets.
void FaceLayout::InitMainFace(int32_t width, int32_t height, int32_t statusBarHeight) {
    W = width;
    H = height;
    StatusBarHeight = statusBarHeight;
    // Starting at 200 with a width of W - 600, the panel ends 400 before W, as the editor does
    // when the column is on the left.
    TopFaceFrame = {200, 100, std::max(0, W - 600), kTopPanelHeight};
    for (int k = 0; k < kSidePanels; ++k) {
        FaceFrame[k].rect.Width = kSidePanelWidth;
        FaceFrame[k].rect.Height = kSidePanelHeights[k];
    }
    ReadSettings();
    ArrangePanels();
    ReShowForm();
}

void FaceLayout::ReadSettings() {
    auto read = [this](const std::u16string& section, const std::u16string& key) {
        return plat::iniRead(settingsFile, section, key);
    };
    PanelInfo.assign(kSidePanels, {});
    std::array<int, kSidePanels> seen{};
    bool arranged = true;
    for (int j = 0; j < kSidePanels; ++j) {
        const std::u16string section = kPanelSection + num(j);
        const std::u16string order = read(section, u"位置");
        const std::u16string expanded = read(section, u"大小状态");
        PanelRecord& record = PanelInfo[j];
        const int32_t k = order.empty() ? -1 : nearest(plat::vbVal(order));
        // The range is tested before seen is indexed. seen[k]++ yields the earlier count, so two
        // slots that both name panel 1 fail at the second; a missing entry counts as -1 and fails
        // too.
        if (k < 0 || k >= kSidePanels || seen[k]++) arranged = false;
        record.Order = int16_t(std::clamp(k, 0, kSidePanels - 1));
        record.Expanded = expanded.empty() || expanded == u"1";
        record.Visible = switchValue(read(section, u"可见性"), true);
    }
    // Without every panel in a slot of its own, the panels go back to their
    // own slots, shown and expanded.
    if (!arranged)
        for (int j = 0; j < kSidePanels; ++j) PanelInfo[j] = {int16_t(j), 0, 0, true, true};
    // Heights are not stored in the file. They are taken once the order is final, and a collapsed
    // panel gets its full height too, ready for expanding.
    for (PanelRecord& record : PanelInfo) record.Height = float(FaceFrame[record.Order].rect.Height);

    const std::u16string column = read(kColumnSection, u"位置");
    const int32_t position = column.empty() ? ColumnLeft : nearest(plat::vbVal(column));
    // A number outside the three positions falls back to the left. With "none" stored,
    // LastSidePanelPos keeps its previous side.
    SidePanelPos = int16_t(position >= ColumnLeft && position <= ColumnNone ? position : ColumnLeft);
    if (SidePanelPos != ColumnNone) LastSidePanelPos = SidePanelPos;
    const std::u16string top = read(kTopSection, u"显示");
    TopBarVisible = top.empty() || plat::vbVal(top) == 1;
}

void FaceLayout::Write(const std::u16string& section, const std::u16string& key,
                       const std::u16string& value) const {
    plat::iniWrite(settingsFile, section, key, value);
}

// Walks the slots from the top with y as the bottom edge reached so far, then saves each slot, so
// every re-stacking also updates the file.
void FaceLayout::ArrangePanels() {
    // Together with the gap of 200 the first panel lines up with the editor: with the top bar
    // shown, 100 + 1335 - 100 + 200 = 1535; without it, 200.
    int32_t y = int16_t(TopFaceFrame.Top + (TopBarVisible ? TopFaceFrame.Height : 0) - 100);
    const int n = int(PanelInfo.size());
    for (int i = 0; i < n; ++i) {
        PanelRecord& record = PanelInfo[i];
        const int k = record.Order;
        if (k < 0 || k >= n) continue;
        SidePanelFrame& frame = FaceFrame[k];
        const std::u16string section = kPanelSection + num(i);
        frame.Visible = record.Visible;
        // A hidden panel takes no room and keeps its former top, which still counts when
        // MovePanelTo sorts.
        if (record.Visible) {
            y += 200;
            frame.rect.Top = y;
            record.Top = float(y);
            // record.Height stays at the expanded height, so a collapsed panel can grow back to
            // it.
            frame.rect.Height = record.Expanded ? nearest(record.Height) : kCollapsedHeight;
            frame.ArrowUp = record.Expanded;
            y = frame.rect.Top + frame.rect.Height;
        }
        Write(section, u"位置", num(k));
        Write(section, u"大小状态", record.Expanded ? u"1" : u"0");
        Write(section, u"可见性", record.Visible ? u"1" : u"0");
    }
}

// Callers must compare the result with the size before indexing.
int16_t FaceLayout::FindPanelSlot(int16_t panel) const {
    for (size_t i = 0; i < PanelInfo.size(); ++i)
        if (PanelInfo[i].Order == panel) return int16_t(i);
    return int16_t(PanelInfo.size());
}

// Uses the frames' visibility, so ArrangePanels must have run after a change to it. It moves the
// side panels only sideways; their tops are left alone.
void FaceLayout::ReShowForm() {
    TopFaceFrame.Width = std::max(0, W - 600);
    SidePanelFrame& first = FaceFrame[0];
    switch (SidePanelPos) {
        case ColumnLeft:
            for (SidePanelFrame& frame : FaceFrame) frame.rect.Left = TopFaceFrame.Left;
            // Leaves a gap of 200 beside the column: 200 + 2055 + 200 = 2455.
            VOVudi1.Left = first.rect.Left + first.rect.Width + 200;
            VOVudi1.Width = W - VOVudi1.Left - 400;
            break;
        case ColumnRight:
            // For W = 12000 the column starts at 200 + 11400 - 2055 = 9545, and the editor is 9545
            // - 200 - 200 = 9145 wide.
            for (SidePanelFrame& frame : FaceFrame)
                frame.rect.Left = TopFaceFrame.Left + TopFaceFrame.Width - frame.rect.Width;
            VOVudi1.Left = TopFaceFrame.Left;
            VOVudi1.Width = first.rect.Left - VOVudi1.Left - 200;
            break;
        case ColumnNone:
            VOVudi1.Left = TopFaceFrame.Left;
            VOVudi1.Width = TopFaceFrame.Width;
            break;
        default:
            break;
    }
    // Comes after the switch because it overrides the editor's place chosen there.
    // LastSidePanelPos is left alone, which lets ShowPanel restore the side.
    if (std::none_of(FaceFrame.begin(), FaceFrame.end(), [](const SidePanelFrame& f) { return f.Visible; })) {
        VOVudi1.Left = TopFaceFrame.Left;
        VOVudi1.Width = TopFaceFrame.Width;
        SidePanelPos = ColumnNone;  // not written: the chosen side comes back with a panel
    }
    const int32_t topH = TopBarVisible ? TopFaceFrame.Height : 0;
    VOVudi1.Top = TopFaceFrame.Top + topH + 100;
    PictureShown = RefPicMode == 1;
    const int32_t pictureRoom = PictureShown ? PictureBox.Height + Picture1.Height : 0;
    // The picture keeps its height and the editor gives way. With H 9000, a status bar of 300, the
    // top bar shown and no picture, 9000 - 300 - 1435 - 100 = 7165, and 1535 + 7165 ends at the
    // status bar.
    VOVudi1.Height = H - StatusBarHeight - pictureRoom - (TopFaceFrame.Top + topH) - 100;
    // A window too small for its parts gives them no room rather than a negative size.
    VOVudi1.Width = std::max(0, VOVudi1.Width);
    VOVudi1.Height = std::max(0, VOVudi1.Height);
    if (PictureShown) {
        Picture1.Left = PictureBox.Left = VOVudi1.Left;
        Picture1.Width = PictureBox.Width = VOVudi1.Width;
        Picture1.Top = VOVudi1.Top + VOVudi1.Height;
        PictureBox.Top = Picture1.Top + Picture1.Height;
    }
}

// Moves only the bar; editor and picture keep their sizes until DropSplitter.
void FaceLayout::DragSplitter(int32_t top) {
    top = std::max(top, VOVudi1.Top + 1200);
    top = std::min(top, H - StatusBarHeight - 800);
    Picture1.Top = top;
    Picture1.Height = kSplitterDragHeight;
}

void FaceLayout::DropSplitter() {
    // Restored before the rest, since the picture's top and height are computed from the bar's
    // full height.
    Picture1.Height = kSplitterHeight;
    VOVudi1.Height = Picture1.Top - VOVudi1.Top;
    if (RefPicMode != 1) return;
    PictureBox.Top = Picture1.Top + Picture1.Height;
    // The container's bottom meets the status bar.
    const int32_t topH = TopBarVisible ? TopFaceFrame.Height : 0;
    // With H 9000, a status bar of 300, the top bar shown and the splitter at 6000, the editor is
    // 4465 high and the picture 9000 - 300 - 4465 - 180 - 1435 - 100 = 2520; from 6180 it reaches
    // 8700.
    PictureBox.Height =
        H - StatusBarHeight - VOVudi1.Height - Picture1.Height - (TopFaceFrame.Top + topH) - 100;
}

// The drop point temporarily serves as the panel's top. Sorting whole records by top gives the new
// slots, and ArrangePanels then replaces the tops of the shown panels with stacked ones.
void FaceLayout::MovePanelTo(float Delta) {
    const int16_t slot = FindPanelSlot(DraggedPanel);
    if (slot >= int16_t(PanelInfo.size())) return;
    PanelInfo[slot].Top = float(FaceFrame[DraggedPanel].rect.Top) + Delta;
    const size_t n = PanelInfo.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (PanelInfo[i].Top > PanelInfo[j].Top) std::swap(PanelInfo[i], PanelInfo[j]);
    ArrangePanels();
}

// Turns the absolute Y into the distance that MovePanelTo adds back. DraggedPanel must already
// name the panel being dragged.
void FaceLayout::DropOnForm(float Y) { MovePanelTo(Y - float(FaceFrame[DraggedPanel].rect.Top)); }

// Y counts from the top of panel Index, so that top is added: 100 inside a panel at 4870 means
// 4970.
void FaceLayout::DropOnPanel(int16_t Index, float Y) {
    MovePanelTo(float(FaceFrame[Index].rect.Top) + Y - float(FaceFrame[DraggedPanel].rect.Top));
}

void FaceLayout::ShowPanel(int16_t panel, bool visible) {
    const int16_t slot = FindPanelSlot(panel);
    bool shownAgain = false;
    if (slot < int16_t(PanelInfo.size())) {
        // Compared before the flag is overwritten; showing a panel that is already visible does
        // not bring a hidden column back.
        shownAgain = visible && !PanelInfo[slot].Visible;
        PanelInfo[slot].Visible = visible;
    }
    ArrangePanels();
    // A panel shown again needs its column, or it would lie over the editor.
    if (shownAgain && SidePanelPos == ColumnNone)
        SetSideColumn(LastSidePanelPos);
    else
        ReShowForm();
}

void FaceLayout::SetSideColumn(int16_t position) {
    SidePanelPos = position;
    if (position != ColumnNone) LastSidePanelPos = position;
    // The number is saved with a blank in front; ReadSettings reads it back through vbVal.
    Write(kColumnSection, u"位置", u" " + num(position));
    ReShowForm();
}

void FaceLayout::ShowTopBar(bool visible) {
    TopBarVisible = visible;
    Write(kTopSection, u"显示", visible ? u"1" : u"0");
    // The side panels start below the top bar, so they are re-stacked before the editor is placed.
    ArrangePanels();
    ReShowForm();
}

// Needs no ReShowForm: the editor's rectangle does not depend on how high the side panels are.
void FaceLayout::ToggleExpanded(int16_t panel) {
    const int16_t slot = FindPanelSlot(panel);
    if (slot >= int16_t(PanelInfo.size())) return;
    PanelInfo[slot].Expanded = !PanelInfo[slot].Expanded;
    ArrangePanels();
}

// Switches the panel between 2100 and 5100 twips and moves what lies below by the difference of
// 3000, without re-stacking or writing settings.
void FaceLayout::CmdAboutModifie() {
    constexpr int16_t kMarkPanel = 1;
    SidePanelFrame& panel = FaceFrame[kMarkPanel];
    int32_t height = 0;
    if (panel.rect.Height == kMarkPanelEditHeight)
        height = kMarkPanelHeight;
    else if (panel.rect.Height == kMarkPanelHeight)
        height = kMarkPanelEditHeight;
    else
        return;  // collapsed
    const int32_t shift = height - panel.rect.Height;
    panel.rect.Height = height;
    const int16_t slot = FindPanelSlot(kMarkPanel);
    // Recorded as the expanded height too, or the next ArrangePanels would undo the change.
    if (slot < int16_t(PanelInfo.size())) PanelInfo[slot].Height = float(height);
    for (int k = 0; k < kSidePanels; ++k) {
        // Skips the mark panel itself and those above it. A panel at 3835 below one at 1535 moves
        // to 6835 when that one grows.
        if (FaceFrame[k].rect.Top <= panel.rect.Top) continue;
        FaceFrame[k].rect.Top += shift;
        const int16_t own = FindPanelSlot(int16_t(k));
        if (own < int16_t(PanelInfo.size())) PanelInfo[own].Top += float(shift);
    }
}
