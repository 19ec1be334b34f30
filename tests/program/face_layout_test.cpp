/*
 * Checks the arithmetic that places the main window's top bar, two side panels, editor and picture
 * strip, in twips, and the settings file that carries the choices from one start to the next. A
 * test builds a layout through start(), which runs InitMainFace on an ini file in a temporary
 * folder, then calls the layout's commands and compares rectangles and stored values. The file is
 * the state shared between layouts of one test: a later start() reads what an earlier one wrote.
 * Tests that need a given beginning therefore write keys before start(), or remove the file.
 */
#include "program/layout/face_layout.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/ini/ini.h"

namespace {

// With these sizes the top bar is 15360 - 600 = 14760 wide, and the room for the editor ends at
// 10000 - 300 = 9700.
constexpr int32_t kW = 15360, kH = 10000, kBar = 300;

class FaceLayoutTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // dir has to stay declared above this member, because members are initialised in declaration
    // order and the path is built from it.
    std::u16string file = (dir.path() + QStringLiteral("/UserSetInfo.ini")).toStdU16String();

    void set(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
        plat::iniWrite(file, section, key, value);
    }
    std::u16string get(const std::u16string& section, const std::u16string& key) {
        return plat::iniRead(file, section, key);
    }
    // The settings path must be set before InitMainFace, which reads it and, when the file is
    // missing, also fills in the defaults.
    FaceLayout start(int32_t w = kW, int32_t h = kH) {
        FaceLayout f;
        f.settingsFile = file;
        f.InitMainFace(w, h, kBar);
        return f;
    }
};

}  // namespace

TEST_F(FaceLayoutTest, MissingFileGivesPanelsInTheirSlotsLeftWithTopPanel) {
    const FaceLayout f = start();
    ASSERT_EQ(f.PanelInfo.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(f.PanelInfo[i].Order, i);
        EXPECT_TRUE(f.PanelInfo[i].Expanded);
        EXPECT_TRUE(f.PanelInfo[i].Visible);
        EXPECT_TRUE(f.FaceFrame[i].ArrowUp);
    }
    EXPECT_EQ(f.SidePanelPos, ColumnLeft);
    EXPECT_TRUE(f.TopBarVisible);
    EXPECT_EQ(f.TopFaceFrame, (TwipsRect{200, 100, kW - 600, 1335}));
    EXPECT_EQ(f.FaceFrame[0].rect, (TwipsRect{200, 1535, 2055, 3135}));
    EXPECT_EQ(f.FaceFrame[1].rect, (TwipsRect{200, 4870, 2055, 2100}));
    // The panel ends at 200 + 2055 = 2255 and a gap of 200 follows, so the editor starts at 2455
    // and is 12505 wide. Its height is 10000 - 300 - 1435 - 100 = 8165.
    EXPECT_EQ(f.VOVudi1, (TwipsRect{2455, 1535, kW - 2455 - 400, kH - kBar - 1435 - 100}));
    EXPECT_EQ(get(u"面板1", u"位置"), u"1");
    EXPECT_EQ(get(u"面板0", u"可见性"), u"1");
}

TEST_F(FaceLayoutTest, PlacementTable) {
    struct Case {
        int16_t column;
        bool panel0, panel1, top;
        int32_t picture;
        TwipsRect editor;
        int16_t columnAfter;
        int32_t panelLeft;
    };
    // A right-hand column lines up with the top bar's right edge: 200 + 14760 - 2055 = 12905.
    const int32_t topW = kW - 600, right = 200 + topW - 2055;
    const int32_t fullH = kH - kBar - 1435 - 100, noTopH = kH - kBar - 100 - 100;
    const Case cases[] = {
        {ColumnLeft, true, true, true, 0, {2455, 1535, kW - 2855, fullH}, ColumnLeft, 200},
        {ColumnRight, true, true, true, 0, {200, 1535, right - 200 - 200, fullH}, ColumnRight, right},
        {ColumnNone, true, true, true, 0, {200, 1535, topW, fullH}, ColumnNone, right},  // panels stay put
        {ColumnLeft, false, true, true, 0, {2455, 1535, kW - 2855, fullH}, ColumnLeft, 200},
        {ColumnRight, false, false, true, 0, {200, 1535, topW, fullH}, ColumnNone, right},
        {ColumnLeft, true, true, false, 0, {2455, 200, kW - 2855, noTopH}, ColumnLeft, 200},
        {ColumnLeft, true, true, true, 1, {2455, 1535, kW - 2855, fullH - 180 - 2000}, ColumnLeft, 200},
    };
    // The settings file is kept between cases, so a case starts with what the one before it
    // stored. That is why both panels, the top bar and the column are set again for every row.
    for (const Case& c : cases) {
        FaceLayout f = start();
        f.ShowPanel(0, c.panel0);
        f.ShowPanel(1, c.panel1);
        f.ShowTopBar(c.top);
        f.SetSideColumn(ColumnRight);  // panels start on the right when the column leaves them
        f.SetSideColumn(c.column);
        f.PictureBox.Height = 2000;
        f.RefPicMode = c.picture;
        f.ReShowForm();
        SCOPED_TRACE(testing::Message() << c.column << c.panel0 << c.panel1 << c.top << c.picture);
        EXPECT_EQ(f.VOVudi1, c.editor);
        EXPECT_EQ(f.SidePanelPos, c.columnAfter);
        EXPECT_EQ(f.FaceFrame[0].rect.Left, c.panelLeft);
        EXPECT_EQ(f.PictureShown, c.picture == 1);
        if (c.picture == 1) {
            // For the last row the strip starts at 1535 + 5985 = 7520 and the picture at 7700.
            // With its height of 2000 it ends at 9700, just above the bar at the bottom.
            EXPECT_EQ(f.Picture1,
                      (TwipsRect{c.editor.Left, c.editor.Top + c.editor.Height, c.editor.Width, 180}));
            EXPECT_EQ(f.PictureBox.Top, f.Picture1.Top + 180);
        }
    }
}

TEST_F(FaceLayoutTest, BothPanelsHiddenKeepsTheStoredColumn) {
    FaceLayout f = start();
    f.SetSideColumn(ColumnRight);
    f.ShowPanel(0, false);
    f.ShowPanel(1, false);
    EXPECT_EQ(f.SidePanelPos, ColumnNone);
    EXPECT_EQ(get(u"侧面板", u"位置"), u"1");  // written " 1", read back trimmed
    EXPECT_EQ(get(u"面板0", u"可见性"), u"0");
    f.ShowPanel(1, true);  // showing one again re-stacks it at its slot, on its side
    // The hidden panel 0 takes no room in the stack, so panel 1 moves to the top place instead of
    // its usual 4870.
    EXPECT_EQ(f.FaceFrame[1].rect.Top, 1535);
    EXPECT_EQ(f.SidePanelPos, ColumnRight);
    EXPECT_EQ(f.VOVudi1.Left + f.VOVudi1.Width + 200, f.FaceFrame[1].rect.Left);
}

// Run for both sides, so a fixed fallback side would fail one of the passes. The final check asks
// that editor and panel do not overlap, whichever of them is on the left.
TEST_F(FaceLayoutTest, APanelShownInAColumnSetToNoneBringsTheColumnBackOnItsLastSide) {
    for (const int16_t side : {ColumnLeft, ColumnRight}) {
        FaceLayout f = start();
        f.SetSideColumn(side);
        f.SetSideColumn(ColumnNone);
        f.ShowPanel(0, false);
        f.ShowPanel(0, true);
        EXPECT_EQ(f.SidePanelPos, side);
        EXPECT_EQ(get(u"侧面板", u"位置"), side == ColumnLeft ? u"0" : u"1");
        const TwipsRect& panel = f.FaceFrame[0].rect;
        const bool apart =
            f.VOVudi1.Left >= panel.Left + panel.Width || f.VOVudi1.Left + f.VOVudi1.Width <= panel.Left;
        EXPECT_TRUE(apart) << side;
    }
}

// Unclamped, the top bar would be 300 - 600 = -300 wide, the editor 300 - 2855 = -2555 wide and
// 200 - 300 - 1535 = -1635 high.
TEST_F(FaceLayoutTest, TooSmallAWindowGivesNoNegativeSizes) {
    const FaceLayout f = start(300, 200);
    EXPECT_EQ(f.TopFaceFrame.Width, 0);
    EXPECT_EQ(f.VOVudi1.Width, 0);
    EXPECT_EQ(f.VOVudi1.Height, 0);
}

TEST_F(FaceLayoutTest, SwappedOrdersFromTheFile) {
    set(u"面板0", u"位置", u"1");
    set(u"面板1", u"位置", u"0");
    set(u"面板0", u"大小状态", u"1");
    set(u"面板1", u"大小状态", u"1");
    const FaceLayout f = start();
    EXPECT_EQ(f.FaceFrame[1].rect, (TwipsRect{200, 1535, 2055, 2100}));
    EXPECT_EQ(f.FaceFrame[0].rect, (TwipsRect{200, 1535 + 2100 + 200, 2055, 3135}));
    EXPECT_TRUE(f.FaceFrame[0].ArrowUp);
    EXPECT_TRUE(f.FaceFrame[1].ArrowUp);
}

// The pairs are a duplicate, a number outside 0 and 1, and text that is no number. Panel 0 is also
// stored as hidden, yet comes back visible: unusable orders discard that setting too, not just the
// positions.
TEST_F(FaceLayoutTest, UnusableOrdersFallBackToTheDefaults) {
    for (const auto& [a, b] : {std::pair{u"0", u"0"}, {u"1", u"7"}, {u"x", u"zz"}}) {
        set(u"面板0", u"位置", a);
        set(u"面板1", u"位置", b);
        set(u"面板0", u"可见性", u"0");
        const FaceLayout f = start();
        EXPECT_EQ(f.PanelInfo[0].Order, 0);
        EXPECT_EQ(f.PanelInfo[1].Order, 1);
        EXPECT_TRUE(f.PanelInfo[0].Visible);
    }
}

TEST_F(FaceLayoutTest, CollapsingWritesItsSlotAndMovesTheLowerPanelUp) {
    FaceLayout f = start();
    f.ToggleExpanded(0);
    EXPECT_EQ(f.FaceFrame[0].rect.Height, kCollapsedHeight);
    EXPECT_FALSE(f.FaceFrame[0].ArrowUp);
    // The lower panel's top is recomputed from the collapsed height of 500: 1535 + 500 + 200 =
    // 2235 instead of 4870.
    EXPECT_EQ(f.FaceFrame[1].rect.Top, 1535 + 500 + 200);
    EXPECT_EQ(get(u"面板0", u"大小状态"), u"0");
    f.ToggleExpanded(0);
    EXPECT_EQ(f.FaceFrame[0].rect.Height, 3135);
}

TEST_F(FaceLayoutTest, DroppingTheLowerPanel) {
    // Above the upper panel's top edge: swapped. At or below it: kept.
    for (const auto& [y, swapped] : {std::pair{1534.f, true}, {1535.f, false}, {3000.f, false}}) {
        // Without this, the swap stored by the first pass would be read back and the next pass
        // would start with the panels exchanged.
        QFile::remove(QString::fromStdU16String(file));
        FaceLayout f = start();
        f.DraggedPanel = 1;
        f.DropOnForm(y);
        EXPECT_EQ(f.PanelInfo[0].Order, swapped ? 1 : 0) << y;
        EXPECT_EQ(f.FaceFrame[swapped ? 1 : 0].rect.Top, 1535);
        EXPECT_EQ(get(u"面板0", u"位置"), swapped ? u"1" : u"0");
    }
    QFile::remove(QString::fromStdU16String(file));
    FaceLayout f = start();
    f.DraggedPanel = 1;
    // The second argument is relative to panel 0, whose top is at 1535, so -1 means 1534 on the
    // form, the same point that swaps in the loop above.
    f.DropOnPanel(0, -1);  // just above the font panel, through the panel's own surface
    EXPECT_EQ(f.PanelInfo[0].Order, 1);
}

TEST_F(FaceLayoutTest, SideColumnAndTopPanelRoundTrip) {
    {
        FaceLayout f = start();
        f.SetSideColumn(ColumnNone);
        f.ShowTopBar(false);
        EXPECT_EQ(f.FaceFrame[0].rect.Top, 200);  // 100 below the top panel's top edge
    }
    EXPECT_EQ(get(u"侧面板", u"位置"), u"2");
    EXPECT_EQ(get(u"上方面板", u"显示"), u"0");
    // A second layout on the same file shows that the two commands stored their values themselves,
    // with no closing step.
    const FaceLayout again = start();
    EXPECT_EQ(again.SidePanelPos, ColumnNone);
    EXPECT_FALSE(again.TopBarVisible);
}

TEST_F(FaceLayoutTest, AboutModifieGrowsAndShrinksTheMarkPanel) {
    set(u"面板0", u"位置", u"1");
    set(u"面板1", u"位置", u"0");
    FaceLayout f = start();  // the mark panel above the font panel
    const int32_t fontTop = f.FaceFrame[0].rect.Top;
    f.CmdAboutModifie();
    EXPECT_EQ(f.FaceFrame[1].rect.Height, kMarkPanelEditHeight);
    // The font panel starts at 1535 + 2100 + 200 = 3835 and is pushed down by the growth of the
    // panel above it, to 6835.
    EXPECT_EQ(f.FaceFrame[0].rect.Top, fontTop + 3000);
    f.ArrangePanels();  // the height stays in the record
    EXPECT_EQ(f.FaceFrame[1].rect.Height, kMarkPanelEditHeight);
    f.CmdAboutModifie();
    EXPECT_EQ(f.FaceFrame[1].rect.Height, kMarkPanelHeight);
    EXPECT_EQ(f.FaceFrame[0].rect.Top, fontTop);
    f.ToggleExpanded(1);
    f.CmdAboutModifie();  // collapsed: nothing
    EXPECT_EQ(f.FaceFrame[1].rect.Height, kCollapsedHeight);
    EXPECT_EQ(f.PanelInfo[0].Height, float(kMarkPanelHeight));
}
