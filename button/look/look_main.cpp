// button_look OUT.png: every button family in a row per draw state (normal,
// hover, pressed or latched, disabled) on a panel of the main window's colour,
// at the screen scale of the environment (SORVELA_DPI), for looking at the skins.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <cstdio>
#include <vector>

#include "button/control/Button.h"

namespace {

struct Family {
    const char* name;
    int32_t type;
    int count;
    int32_t width, height;  // twips
};

// Each entry gives four rows of count buttons, with indexes from 1 to count.
constexpr Family kFamilies[]{
    {"Pic_Yc", Pic_Yc, 6, 360, 480},           {"Pic_Yg", Pic_Yg, 9, 360, 480},
    {"Pic_dq", Pic_dq, 6, 360, 480},           {"Pic_val", Pic_val, 8, 360, 480},
    {"Pic_info", Pic_info, 3, 360, 360},       {"Pic_Font", Pic_Font, 4, 300, 480},
    {"Pic_BKColor", Pic_BKColor, 1, 300, 480}, {"Pic_FrColor", Pic_FrColor, 1, 300, 480},
    {"MunButtom", MunButtom, 43, 360, 480},    {"Pic1_Yc", Pic1_Yc, 8, 975, 555},
    {"Pic1_Yg", Pic1_Yg, 8, 975, 555},
};

constexpr const char* kStates[]{"normal", "hover", "pressed", "disabled"};
// Equal red, green and blue bytes make this the same grey as an OLE colour and as RGB. The panel's
// palette in main repeats it and has to change with it.
constexpr int32_t kPanel = 0xF0F0F0;
constexpr int kLabelTwips = 2400;
constexpr int kGapTwips = 60;

// State 0 needs no step. Hover is reached through the mouse handler, with a point 15 twips in from
// the corner and no button held; as the panel is never shown, SetCapture does not grab the mouse.
void setState(Button& b, int state) {
    if (state == 1) b.UserControl_MouseMove(0, 0, 15, 15);
    if (state == 2) b.ButtonDown(true);
    if (state == 3) b.Enabled(false);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before the first widget is made.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: button_look OUT.png\n");
        return 2;
    }
    // An inch is 1440 twips, so at 96 DPI a pixel is 15 twips and the first button, at 2400 twips,
    // starts 160 pixels in.
    const double pixelsPerTwip = Button::GetDpi() / 1440.0;
    QWidget panel;
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    std::vector<Button*> buttons;
    int top = kGapTwips, right = 0;
    for (const Family& family : kFamilies) {
        for (int state = 0; state < 4; ++state) {
            auto* label = new QLabel(QStringLiteral("%1 %2").arg(family.name, kStates[state]), &panel);
            label->adjustSize();
            label->move(int(60 * pixelsPerTwip), int((top + family.height / 3) * pixelsPerTwip));
            int left = kLabelTwips;
            for (int index = 1; index <= family.count; ++index) {
                ButtonProperties p;
                p.ButtonType = family.type;
                p.ButtonIndex = index;
                p.Width = family.width;
                p.Height = family.height;
                // Pic_BKColor takes its colour as ARGB, here with full alpha; the other families
                // take an OLE colour.
                p.BackColor = family.type == Pic_BKColor ? int32_t(0xFFFFE070) : kPanel;
                p.ForeColor = 0x0000D0;  // red
                // The panel is the parent and deletes the buttons and labels with itself.
                auto* b = new Button(&panel, p);
                b->TranColor(Button::RGBtoARGB(255, kPanel));
                b->Move(left, top, family.width, family.height);
                setState(*b, state);
                left += family.width + kGapTwips;
            }
            // The widest row sets the picture's width: 43 buttons of 360 twips with gaps of 60 end
            // at 2400 + 43 * 420 = 20460 twips.
            right = std::max(right, left);
            top += family.height + kGapTwips;
        }
        top += 2 * kGapTwips;
    }
    panel.resize(int(right * pixelsPerTwip) + 10, int(top * pixelsPerTwip));
    // grab renders the panel and its children without showing a window. The exit code is 1 if
    // saving fails and 2 for wrong arguments.
    if (!panel.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "button_look: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
