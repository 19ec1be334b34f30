// The main window's placement, widget-free and in twips: the top tool panel,
// the column of side panels (their stacking, collapsing, order and the
// settings that keep them), the editor, the reference picture under it and
// the status bar. The window applies the result to its widgets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "program/layout/twips.h"

inline constexpr int kSidePanels = 2;
inline constexpr int32_t kSidePanelWidth = 2055;
inline constexpr std::array<int32_t, kSidePanels> kSidePanelHeights{3135, 2100};
inline constexpr int32_t kCollapsedHeight = 500;
inline constexpr int32_t kMarkPanelHeight = 2100;
inline constexpr int32_t kMarkPanelEditHeight = 5100;
inline constexpr int32_t kTopPanelHeight = 1335;
inline constexpr int32_t kSplitterHeight = 180;
inline constexpr int32_t kSplitterDragHeight = 50;

// One slot of the side-panel stack, counted from the top.
struct PanelRecord {
    int16_t Order = 0;  // the side panel shown at this slot
    float Top = 0;      // its top after the last stacking; the drop point during a drop
    float Height = 0;   // its expanded height
    bool Expanded = true;
    bool Visible = true;
    bool operator==(const PanelRecord&) const = default;
};

// A side panel as shown: its rectangle, whether it is shown and its arrow.
struct SidePanelFrame {
    TwipsRect rect;
    bool Visible = true;
    bool ArrowUp = true;  // "▲" expanded, "▼" collapsed
};

enum SideColumn : int16_t { ColumnLeft = 0, ColumnRight = 1, ColumnNone = 2 };

struct FaceLayout {
    // Settings file of the panels (and the recent files).
    std::u16string settingsFile;

    // Window: outer width and client height, status bar height.
    int32_t W = 0;
    int32_t H = 0;
    int32_t StatusBarHeight = 0;

    TwipsRect TopFaceFrame{200, 100, 0, kTopPanelHeight};
    std::array<SidePanelFrame, kSidePanels> FaceFrame;
    std::vector<PanelRecord> PanelInfo;
    int16_t SidePanelPos = ColumnLeft;
    int16_t LastSidePanelPos = ColumnLeft;  // left or right: where a re-shown panel's column goes
    bool TopBarVisible = true;
    int16_t DraggedPanel = 0;

    TwipsRect VOVudi1;
    int32_t RefPicMode = 0;
    TwipsRect Picture1{0, 0, 0, kSplitterHeight};  // splitter
    TwipsRect PictureBox;                          // reference picture
    bool PictureShown = false;

    // Start geometry for a window W wide, then the records and switches from
    // the settings file (defaults where it holds no usable arrangement) and
    // the first stacking.
    void InitMainFace(int32_t width, int32_t height, int32_t statusBarHeight);
    // Places top panel, side column, editor and picture from the current state.
    void ReShowForm();
    // Stacks the shown panels below the top panel and writes every slot.
    void ArrangePanels();
    // The slot holding the panel; PanelInfo.size() when none does.
    int16_t FindPanelSlot(int16_t panel) const;
    // Drops the dragged panel Delta twips below its top and re-stacks by tops.
    void MovePanelTo(float Delta);
    // A drop on the window's surface at Y, or at Y inside side panel Index.
    void DropOnForm(float Y);
    void DropOnPanel(int16_t Index, float Y);

    // Commands.
    void ShowPanel(int16_t panel, bool visible);  // 侧工具面板: 字体 / 附加调节
    void SetSideColumn(int16_t position);         // 居左 / 居右 / 不显示
    void ShowTopBar(bool visible);                // 上方工具面板: 显示
    void ToggleExpanded(int16_t panel);           // the arrow label
    void CmdAboutModifie();                       // grows or shrinks the mark panel

    // The splitter between editor and picture dragged to top: the editor
    // keeps at least 1200 twips, the bar stays 800 above the status bar, the
    // second when the window is too small for both; the bar thins while dragged.
    void DragSplitter(int32_t top);
    // The drag ends: the editor takes the room above the bar and, with a
    // picture shown, the picture the room below it down to the status bar.
    void DropSplitter();

  private:
    void ReadSettings();
    void Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) const;
};
