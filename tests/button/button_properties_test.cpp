// The button's properties: index limits, colour conversion, what a property
// change redraws and reports, the rounded region, and setting up from the record.
#include <gtest/gtest.h>

#include <QPalette>

#include "button/control/Button.h"
#include "button/support/skin_log.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/scoped_env.h"

namespace {

using skin_test::LoggedButton;
using Log = std::vector<std::string>;

// The limit is an upper bound per family. An index above it is refused with a message box and the
// old value stays; zero and negative values are accepted.
TEST(ButtonProperties, IndexLimitsPerFamily) {
    struct Case {
        int32_t type, largest;
    };
    for (const Case& c : {Case{Pic1_Yc, 9}, Case{Pic1_Yg, 9}, Case{Pic_Yc, 9}, Case{Pic_Yg, 9},
                          Case{Pic_dq, 6}, Case{Pic_val, 8}, Case{Pic_info, 3}, Case{Pic_Font, 4},
                          Case{Pic_BKColor, 1}, Case{Pic_FrColor, 1}}) {
        SCOPED_TRACE(c.type);
        ButtonProperties p;
        p.ButtonType = c.type;
        Button b(nullptr, p);
        plat::DialogScript script;
        // Supplies the answer to the single message box that the refused index opens.
        script.then(plat::IdOk);
        // The order counts: -5 comes last, so it is the value that must survive the refusal below.
        for (int32_t accepted : {c.largest, 0, -5}) {
            b.ButtonIndex(accepted);
            EXPECT_EQ(b.ButtonIndex(), accepted);
        }
        // For Pic1_Yc this is 10, one above its largest index of 9.
        b.ButtonIndex(c.largest + 1);
        EXPECT_EQ(b.ButtonIndex(), -5) << "refused, the index stays";
        // Exactly one request also proves that the three accepted values opened no box. It is
        // asserted because the next lines read the first request.
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, u"超出范围");
        EXPECT_EQ(script.requests()[0].style, plat::MbIconInformation);
    }
    // These types have no upper limit, so 1000 is stored as given. No answer is scripted, since no
    // box is expected.
    for (int32_t type : {int32_t(HuXian), int32_t(nYc), int32_t(nYg), int32_t(MunButtom), 0, 99}) {
        ButtonProperties p;
        p.ButtonType = type;
        Button b(nullptr, p);
        b.ButtonIndex(1000);
        EXPECT_EQ(b.ButtonIndex(), 1000) << type;
    }
}

TEST(ButtonProperties, RgbToArgbTakesTheLowThreeBytes) {
    // An OLE colour holds blue, green and red from high to low, ARGB the reverse: C0, 80, 40
    // becomes 40, 80, C0 behind the alpha FF.
    EXPECT_EQ(uint32_t(Button::RGBtoARGB(255, 0x00C08040)), 0xFF4080C0u);
    // The top byte 80 is dropped and the lowest byte, 0F, ends up as red.
    EXPECT_EQ(uint32_t(Button::RGBtoARGB(255, int32_t(0x8000000F))), 0xFF0F0000u);
    EXPECT_EQ(uint32_t(Button::RGBtoARGB(0, 0x00FFFFFF)) >> 24, 0u);
    // Alpha 128 sets the highest bit, so the 32-bit result is negative. That is why the other
    // checks cast to unsigned before comparing or shifting.
    EXPECT_LT(Button::RGBtoARGB(128, 0), 0) << "a signed result";
}

// Neither setter draws. Both values are picked up together by the next RefreshDraw, so a caller
// changing both gets one drawing.
TEST(ButtonProperties, IndexAndFamilyShowAtTheNextRedraw) {
    ButtonProperties p;
    p.ButtonType = Pic_Yc;
    LoggedButton logged(p);
    auto& [log, b] = logged;
    b.ButtonIndex(3);
    b.ButtonType(Pic_Yg);
    EXPECT_EQ(log.take(), Log{});
    b.RefreshDraw();
    // Entry 0 is the fill, so the icon is entry 1: picture 100 + 3 of the new family.
    EXPECT_EQ(log.take().at(1), "image FORMAT_YG 103 0,0,24,32");
}

TEST(ButtonProperties, ChangesRedrawAndReportAsTheyShould) {
    struct Case {
        const char* name;
        std::function<void(Button&)> change;
        bool redraws;
        Log reported;
    };
    // Drawing and reporting are independent: ButtonDown draws without a report, PressDownType and
    // RgnForm report without drawing. The resize goes from 360 to 375 twips, 24 to 25 pixels,
    // enough to change the picture's size.
    const Case cases[]{
        {"Enabled", [](Button& b) { b.Enabled(false); }, true, {"Enabled"}},
        {"ForeColor", [](Button& b) { b.ForeColor(0xFF); }, true, {"ForeColor"}},
        {"BackColor", [](Button& b) { b.BackColor(0xFF); }, true, {"BackColor"}},
        {"TranColor", [](Button& b) { b.TranColor(0xFF); }, true, {"TranColor"}},
        {"ButtonDown", [](Button& b) { b.ButtonDown(true); }, true, {}},
        {"PressDownType", [](Button& b) { b.PressDownType(true); }, false, {"PressDownType"}},
        {"RgnForm", [](Button& b) { b.RgnForm(false); }, false, {"RgnForm"}},
        // Moved, a button keeps the picture it shows; resized, it draws a new one.
        {"moved", [](Button& b) { b.Move(150, 300, 360, 480); }, false, {}},
        {"resized", [](Button& b) { b.Move(150, 300, 375, 480); }, true, {}},
    };
    for (const Case& c : cases) {
        ButtonProperties p;
        p.ButtonType = Pic_val;
        LoggedButton logged(p);
        auto& [log, b] = logged;
        Log reported;
        // Attached after construction, so only the change under test can be reported.
        b.events.PropertyChanged = [&](const char* name) { reported.push_back(name); };
        c.change(b);
        EXPECT_EQ(!log.take().empty(), c.redraws) << c.name;
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

TEST(ButtonProperties, LatchAndEnablingSetTheDrawState) {
    ButtonProperties p;
    p.ButtonType = Pic_Font;
    p.ButtonIndex = 2;
    p.Width = 300;
    LoggedButton logged(p);
    auto& [log, b] = logged;
    b.ButtonDown(true);
    // The width of 300 twips gives 20 pixels. Latching by property draws the pressed background,
    // 103, with no mouse input.
    EXPECT_EQ(log.take().front(), "image DQ_BK 103 = FONT_BK 103 0,0,20,32");
    EXPECT_TRUE(b.ButtonDown());
    b.Enabled(false);
    // The Qt widget's own enabled state follows the property, so Qt stops sending it mouse input
    // as well.
    EXPECT_FALSE(b.isEnabled());
    // Disabled icons are numbered from 200, so index 2 is picture 202, drawn after the fill.
    EXPECT_EQ(log.take().at(1), "image FONT_BUT 202 0,0,20,32");
    b.Enabled(true);
    b.RefreshDraw();
    EXPECT_EQ(log.take().back(), "show 0,0,20,32");
}

TEST(ButtonProperties, SetUpFromTheRecord) {
    QWidget panel;
    QPalette palette = panel.palette();
    // Red 10, green 20, blue 30 turns into 0x302010 as an OLE colour, with blue highest. The
    // palette is set before the button is built, since the colour is checked straight after
    // construction.
    palette.setColor(panel.backgroundRole(), QColor(0x10, 0x20, 0x30));
    panel.setPalette(palette);
    ButtonProperties p;
    p.ButtonType = Pic_dq;
    p.ButtonIndex = 4;
    p.Enabled = false;
    p.PressDownType = true;
    Button b(&panel, p);
    EXPECT_EQ(b.BackColor(), 0x302010) << "the panel's colour as an OLE colour";
    EXPECT_EQ(b.ForeColor(), 0xFFFFFF);
    EXPECT_FALSE(b.Enabled());
    EXPECT_FALSE(b.isEnabled());
    EXPECT_TRUE(b.PressDownType());
    EXPECT_NE(b.hwnd(), 0);
    // The handle has to lead back to the same widget, not merely be non-zero.
    EXPECT_EQ(plat::widgetOf(b.hwnd()), &b);
    EXPECT_EQ(b.size(), QSize(24, 32));
    // Drawn disabled: the panel colour with the faded icon.
    EXPECT_EQ(b.picture().pixel(0, 0), 0xFF102030u);
    // A later redraw must give the same corner as the drawing made during construction.
    b.RefreshDraw();
    EXPECT_EQ(b.picture().pixel(0, 0), 0xFF102030u);
}

TEST(ButtonProperties, SizesFollowTheScreenScale) {
    // At 144 dots per inch a pixel is 1440 / 144 = 10 twips. This stands before the button so that
    // its first size already uses the scale.
    ScopedEnv dpi("SORVELA_DPI", "144");
    ButtonProperties p;
    p.Width = 975;
    p.Height = 555;
    Button b(nullptr, p);
    EXPECT_EQ(b.GetDpi(), 144);
    EXPECT_EQ(b.size(), QSize(98, 56));  // 97.5 and 55.5 round to even
    // Computed from the rounded size, 98 x 10, so it differs from the 975 twips asked for.
    EXPECT_FLOAT_EQ(b.ScaleWidth(), 980);
    // Exact multiples of 10, so position and size divide without rounding and Width reads back
    // unchanged.
    b.Move(150, 300, 360, 480);
    EXPECT_EQ(b.geometry(), QRect(15, 30, 36, 48));
    EXPECT_EQ(b.Width(), 360);
    EXPECT_EQ(b.picture().size(), QSize(36, 48));
}

TEST(ButtonProperties, RoundedRegionStaysWhenSwitchedOff) {
    ButtonProperties p;
    p.RgnForm = false;
    Button plain(nullptr, p);
    EXPECT_TRUE(plain.mask().isEmpty());

    // The default properties have the rounding on. The button is 24 x 32 pixels, so (0, 0) and
    // (23, 31) are opposite corners and (12, 0) is the middle of the top edge.
    Button rounded(nullptr, ButtonProperties{});
    const QRegion region = rounded.mask();
    EXPECT_TRUE(region.contains(QPoint(12, 16)));
    EXPECT_TRUE(region.contains(QPoint(12, 0)));
    EXPECT_FALSE(region.contains(QPoint(0, 0))) << "corners are cut";
    EXPECT_FALSE(region.contains(QPoint(23, 31)));
    rounded.RgnForm(false);
    EXPECT_FALSE(rounded.RgnForm());
    // Switching off changes the property but leaves the mask already set on the widget.
    EXPECT_EQ(rounded.mask(), region);
}

}  // namespace
