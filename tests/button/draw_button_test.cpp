// The skins by the calls they make: which pictures are drawn into the
// off-screen image, its fills and arcs, and how it is shown on the window.
#include <gtest/gtest.h>

#include <memory>

#include "button/control/Button.h"
#include "button/support/skin_log.h"
#include "support/scoped_env.h"

namespace {

using skin_test::LoggedButton;
using skin_test::SkinLog;
using Log = std::vector<std::string>;

// On the heap, so the button and its log keep their address when the pointer is handed on.
std::unique_ptr<LoggedButton> make(const ButtonProperties& properties) {
    return std::make_unique<LoggedButton>(properties);
}

// Sizes are in twips, 15 to a pixel at 96 dots per inch. The grey has equal bytes, so its fill
// reads FFF0F0F0 whichever way the colour's bytes are ordered.
ButtonProperties sized(int32_t type, int32_t index, int32_t widthTwips, int32_t heightTwips) {
    ButtonProperties p;
    p.ButtonType = type;
    p.ButtonIndex = index;
    p.Width = widthTwips;
    p.Height = heightTwips;
    p.BackColor = 0x00F0F0F0;
    return p;
}

// One pixel in from the corner with no button held, which lies inside the sizes used here.
void hover(Button& b) { b.UserControl_MouseMove(0, 0, 15, 15); }

TEST(DrawButton, HoverShowsBackgroundThenIconEnlargedByTheScreenScale) {
    ScopedEnv dpi("SORVELA_DPI", "144");
    auto m = make(sized(Pic_val, 3, 40 * 15, 32 * 15));
    hover(m->button);
    // Pictures are drawn at the unscaled 40 x 32 and enlarged only when shown: 40 x 1.5 = 60 and
    // 32 x 1.5 = 48. Background and icon are shown one after the other.
    EXPECT_EQ(m->log.take(), (Log{"image VAL_BK 102 0,0,40,32", "show 0,0,60,48",
                                  "image VAL_BUT 103 0,0,40,32", "show 0,0,60,48"}));
    EXPECT_EQ(m->button.picture().size(), QSize(60, 48));
}

TEST(DrawButton, ANewButtonDrawsItsLookOnce) {
    // Built by hand instead of with make, because the log of a LoggedButton starts empty after
    // construction and would miss the first drawing. The log is declared before the button so that
    // it outlives it.
    SkinLog log;
    ButtonProperties p = sized(Pic_Yc, 2, 360, 480);
    p.Enabled = false;
    Button b(nullptr, p, log.canvases());
    log.watch(b);
    EXPECT_EQ(log.take(),
              (Log{"fill -10,-10,34,42 FFF0F0F0", "image FORMAT_YC 202 0,0,24,32", "show 0,0,24,32"}));
    EXPECT_EQ(b.picture().pixel(0, 0), 0xFFF0F0F0u);
}

TEST(DrawButton, ScaledSizesRoundHalvesToEven) {
    ScopedEnv dpi("SORVELA_DPI", "144");
    // 23 x 1.5 = 34.5 goes down to 34, while 65 x 1.5 = 97.5 goes up to 98. Rounding halves
    // upwards would fail the first pair.
    for (auto [widthPx, shown] : {std::pair{23, 34}, std::pair{65, 98}}) {
        auto m = make(sized(Pic_Yc, 1, widthPx * 15, 480));
        m->button.RefreshDraw();
        EXPECT_EQ(m->log.take().back(), "show 0,0," + std::to_string(shown) + ",48") << widthPx;
    }
}

TEST(DrawButton, IconFamiliesByState) {
    struct Case {
        int32_t type, index;
        Log normal, hovered, pressed, disabled;
    };
    // The fill starts 10 pixels outside and is 10 larger than the button, 24 + 10 by 32 + 10, so
    // it ends exactly at the right and bottom edges.
    const std::string fill = "fill -10,-10,34,42 FFF0F0F0";
    // Icons are numbered 100 + index, and 200 + index when disabled: index 2 gives 102 and 202,
    // symbol 43 gives 143. For the backgrounds 102 is hover and 103 pressed. Normal and disabled
    // looks start with a fill; the other two start with the background picture.
    const Case cases[]{
        {Pic_Yc,
         2,
         {fill, "image FORMAT_YC 102 0,0,24,32", "show 0,0,24,32"},
         {"image FORMAT_BK 102 0,0,24,32", "show 0,0,24,32", "image FORMAT_YC 102 0,0,24,32",
          "show 0,0,24,32"},
         {"image FORMAT_BK 103 0,0,24,32", "show 0,0,24,32", "image FORMAT_YC 102 0,0,24,32",
          "show 0,0,24,32"},
         {fill, "image FORMAT_YC 202 0,0,24,32", "show 0,0,24,32"}},
        // An index without an icon shows the fill or the background alone.
        {Pic_Yc,
         7,
         {fill, "show 0,0,24,32"},
         {"image FORMAT_BK 102 0,0,24,32", "show 0,0,24,32", "show 0,0,24,32"},
         {"image FORMAT_BK 103 0,0,24,32", "show 0,0,24,32", "show 0,0,24,32"},
         {fill, "show 0,0,24,32"}},
        // The symbol buttons have no disabled icons.
        {MunButtom,
         43,
         {fill, "image MUNBUTTOM 143 0,0,24,32", "show 0,0,24,32"},
         {"image VAL_BK 102 0,0,24,32", "show 0,0,24,32", "image MUNBUTTOM 143 0,0,24,32", "show 0,0,24,32"},
         {"image VAL_BK 103 0,0,24,32", "show 0,0,24,32", "image MUNBUTTOM 143 0,0,24,32", "show 0,0,24,32"},
         {fill, "show 0,0,24,32"}},
        {Pic_dq,
         6,
         {fill, "image DQ_BUT 106 0,0,24,32", "show 0,0,24,32"},
         {"image DQ_BK 102 = FONT_BK 102 0,0,24,32", "show 0,0,24,32", "image DQ_BUT 106 0,0,24,32",
          "show 0,0,24,32"},
         {"image DQ_BK 103 = FONT_BK 103 0,0,24,32", "show 0,0,24,32", "image DQ_BUT 106 0,0,24,32",
          "show 0,0,24,32"},
         {fill, "image DQ_BUT 206 0,0,24,32", "show 0,0,24,32"}},
    };
    for (const Case& c : cases) {
        // Joins family and index into one number, as the same family appears with different
        // indexes.
        SCOPED_TRACE(c.type * 100 + c.index);
        auto m = make(sized(c.type, c.index, 360, 480));
        Button& b = m->button;
        b.RefreshDraw();
        EXPECT_EQ(m->log.take(), c.normal);
        // The states build on each other: the button stays hovered while it is latched and later
        // disabled, and the disabled look must still win.
        hover(b);
        EXPECT_EQ(m->log.take(), c.hovered);
        b.ButtonDown(true);
        EXPECT_EQ(m->log.take(), c.pressed);
        b.ButtonDown(false);
        // Releasing the latch draws too. Its entries are thrown away so that the last comparison
        // sees the disabled look alone.
        m->log.take();
        b.Enabled(false);
        EXPECT_EQ(m->log.take(), c.disabled);
    }
}

TEST(DrawButton, SmallFamiliesStretchTheirPicturesOverTheButton) {
    struct Case {
        int32_t type, index, width, height;
        std::string picture;
    };
    for (const Case& c : {Case{Pic_info, 2, 360, 360, "image INFO_BUT 102 0,0,24,24"},
                          Case{Pic_Font, 4, 300, 480, "image FONT_BUT 104 0,0,20,32"},
                          Case{Pic_Yg, 9, 360, 480, "image FORMAT_YG 109 0,0,24,32"}}) {
        // Twips again: 360 gives 24 pixels, 300 gives 20 and 480 gives 32.
        auto m = make(sized(c.type, c.index, c.width, c.height));
        m->button.RefreshDraw();
        EXPECT_EQ(m->log.take().at(1), c.picture);
    }
}

TEST(DrawButton, WideFamiliesDrawAPillPerStateUnderTheirIcon) {
    // 975 / 15 = 65 and 555 / 15 = 37 pixels. The pill's number rises by 100 from normal over
    // hover and pressed to disabled, 101 to 401, while the icon stays 108 in the normal and
    // disabled looks.
    auto m = make(sized(Pic1_Yg, 8, 975, 555));
    Button& b = m->button;
    b.RefreshDraw();
    EXPECT_EQ(m->log.take(), (Log{"fill -10,-10,75,47 FFF0F0F0", "image FORMAT1_BK 101 0,0,65,37",
                                  "show 0,0,65,37", "image FORMAT1_YG 108 0,0,65,37", "show 0,0,65,37"}));
    hover(b);
    EXPECT_EQ(m->log.take().front(), "image FORMAT1_BK 201 0,0,65,37");
    b.ButtonDown(true);
    EXPECT_EQ(m->log.take().front(), "image FORMAT1_BK 301 0,0,65,37");
    b.Enabled(false);
    EXPECT_EQ(m->log.take(), (Log{"image FORMAT1_BK 401 0,0,65,37", "show 0,0,65,37",
                                  "image FORMAT1_YG 108 0,0,65,37", "show 0,0,65,37"}));
    b.ButtonType(Pic1_Yc);
    b.ButtonIndex(5);
    b.RefreshDraw();
    // The button is still disabled, so there is no fill and the icon is entry 2, after the pill
    // and its show.
    EXPECT_EQ(m->log.take().at(2), "image FORMAT1_YC 105 0,0,65,37");
}

TEST(DrawButton, ColourBarSitsUnderTheLetter) {
    struct Case {
        int32_t width, height;
        std::string bar;
    };
    // The bars fit a sixth of the width from the left, two thirds down, two thirds wide and a
    // sixth high, with halves going to even: 27 / 6 = 4.5 gives 4 and 33 / 6 = 5.5 gives 6.
    for (const Case& c : {Case{20, 32, "fill 3,21,13,5 FF0000FF"}, Case{27, 33, "fill 4,22,18,6 FF0000FF"}}) {
        ButtonProperties p = sized(Pic_FrColor, 1, c.width * 15, c.height * 15);
        p.ForeColor = 0x00FF0000;  // OLE blue
        auto m = make(p);
        // Setting this colour redraws, which produces the entries compared below. It is used as
        // ARGB directly, unlike ForeColor, whose bytes are swapped.
        m->button.TranColor(int32_t(0xFFF0F0F0));
        const std::string w = std::to_string(c.width), h = std::to_string(c.height);
        EXPECT_EQ(m->log.take(),
                  (Log{"fill -10,-10," + std::to_string(c.width + 10) + "," + std::to_string(c.height + 10) +
                           " FFF0F0F0",
                       "image FRCOLOR_A 101 0,0," + w + "," + h, c.bar, "show 0,0," + w + "," + h}));
    }
}

// This family reads BackColor as ARGB and lays it over a fill of TranColor. With alpha 0 the
// second fill is still made and logged, but leaves the panel colour visible.
TEST(DrawButton, SwatchWithAClearBackColourShowsThePanelAndTheLetter) {
    ButtonProperties p = sized(Pic_BKColor, 1, 300, 480);
    p.BackColor = 0x0000FF00;  // ARGB with alpha 0
    auto m = make(p);
    Button& b = m->button;
    b.TranColor(int32_t(0xFF102030));
    EXPECT_EQ(m->log.take(), (Log{"fill -10,-10,30,42 FF102030", "fill -10,-10,30,42 0000FF00",
                                  "image BKCOLOR_W 101 0,0,20,32", "show 0,0,20,32"}));
    EXPECT_EQ(b.picture().pixel(0, 0), 0xFF102030u);
    b.BackColor(int32_t(0x80FF0000));
    // Alpha 0x80 is 128 of 255: 255 x 128 / 255 + 16 x 127 / 255 is about 136, or 0x88. The
    // tolerance of 1 allows for rounding in the blend.
    EXPECT_NEAR(QColor(b.picture().pixel(0, 0)).red(), 0x88, 1) << "half the red over the panel colour";
}

TEST(DrawButton, ArcPictureIsDrawnOnceAtItsOwnSize) {
    struct Case {
        int32_t width;
        Log first;
    };
    // The first arc is a quarter of the width high, 26 / 4 = 6.5 giving 6, and the second four
    // fifths of that, 6 x 0.8 = 4.8. The show keeps these sizes although the scale is set to 1.5.
    for (const Case& c : {Case{100, {"arc 0,20,100,25 0 -180", "arc 0,25,100,20 0 -180", "show 0,0,100,25"}},
                          Case{26, {"arc 0,20,26,6 0 -180", "arc 0,25,26,4.8 0 -180", "show 0,0,26,6"}}}) {
        SkinLog log;
        ScopedEnv dpi("SORVELA_DPI", "144");
        Button b(nullptr, sized(HuXian, 1, c.width * 15, 480), log.canvases());
        log.watch(b);
        EXPECT_EQ(log.take(), c.first);
        // Redraw, hover and disabling must add nothing: the picture made during construction
        // stays.
        b.RefreshDraw();
        b.UserControl_MouseMove(0, 0, 15, 15);
        b.Enabled(false);
        EXPECT_EQ(log.take(), Log{});
    }
}

TEST(DrawButton, FamiliesWithoutSkinsDrawNothing) {
    // For these types each state change is still accepted, but no canvas call may follow.
    for (int32_t type : {0, 12, 13, 15, -1}) {
        auto m = make(sized(type, 1, 360, 480));
        Button& b = m->button;
        b.RefreshDraw();
        hover(b);
        b.ButtonDown(true);
        b.Enabled(false);
        EXPECT_EQ(m->log.take(), Log{}) << type;
    }
}

TEST(DrawButton, NormalLookFillsWithTheBackColourMadeOpaque) {
    auto m = make(sized(Pic_Yc, 2, 360, 480));
    Button& b = m->button;
    // Bytes 00, C0, FF are blue, green and red, so the fill becomes FFC000 with alpha FF in place
    // of the dropped 7F. The setter redraws by itself, so no RefreshDraw is needed.
    b.BackColor(0x7F00C0FF);  // the top byte of an OLE colour is dropped
    EXPECT_EQ(m->log.take().front(), "fill -10,-10,34,42 FFFFC000");
    EXPECT_EQ(b.picture().pixel(0, 0), 0xFFFFC000u);
}

}  // namespace
