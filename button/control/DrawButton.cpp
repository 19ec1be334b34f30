// The skins: every redraw of the button composes its picture from the skin
// images of its family, icon and draw state, then shows it on the window.
#include "button/control/Button.h"
#include "button/skins/skin_images.h"
#include "platform/gdiplus/gdiplus_types.h"
#include "platform/numeric/numeric.h"

namespace {

// The skin pictures of the families drawn as a background and an icon, with
// the set names as the drawing asks for them.
struct SkinSets {
    int32_t type;
    std::u16string_view icons;
    std::u16string_view background;
};

constexpr SkinSets kSkinSets[] = {
    {Pic1_Yc, u"Format1_Yc", u"Format1_Bk"}, {Pic1_Yg, u"Format1_Yg", u"Format1_Bk"},
    {Pic_Yc, u"Format_Yc", u"Format_Bk"},    {Pic_Yg, u"Format_Yg", u"Format_Bk"},
    {Pic_dq, u"Dq_But", u"Dq_bk"},           {Pic_val, u"Val_But", u"Val_Bk"},
    {Pic_info, u"info_but", u"info_bk"},     {Pic_Font, u"font_but", u"font_bk"},
    {MunButtom, u"MunButtom", u"Val_Bk"},
};

const SkinSets& setsOf(int32_t type) {
    for (const SkinSets& sets : kSkinSets)
        if (sets.type == type) return sets;
    return kSkinSets[0];
}

constexpr uint32_t kArcColour = 0xFF000000;

}  // namespace

void Button::DrawButton(int32_t ButtonType, int32_t State, int16_t Index) {
    switch (ButtonType) {
        case Pic1_Yc:
        case Pic1_Yg:
            DrawWideSkin(ButtonType, State, Index);
            break;
        case Pic_Yc:
        case Pic_Yg:
        case Pic_dq:
        case Pic_val:
        case Pic_info:
        case Pic_Font:
        case MunButtom:
            DrawIconSkin(ButtonType, State, Index);
            break;
        case Pic_BKColor:
            // A colour swatch: the host's panel colour under the background
            // colour, whose alpha decides how much of the panel shows through.
            Fill(uint32_t(m_TranColor));
            Fill(uint32_t(m_BackColor));
            DrawImage(u"BkColor_W", 101);
            Show();
            break;
        case Pic_FrColor:
            Fill(uint32_t(m_TranColor));
            DrawImage(u"frColor_A", 101);
            DrawColourBar();
            Show();
            break;
        case HuXian:
            // Drawn once for the life of the button, and then left as it is.
            if (HuXianDrawCount == 1) return;
            DrawHuXian();
            break;
        default:
            break;
    }
    Refresh();
}

void Button::DrawIconSkin(int32_t ButtonType, int32_t State, int16_t Index) {
    const SkinSets& sets = setsOf(ButtonType);
    switch (State) {
        case Normal:
            Fill(uint32_t(RGBtoARGB(255, m_BackColor)));
            DrawImage(sets.icons, 100 + Index);
            Show();
            break;
        case Hover:
        case Pressed:
            // The background pictures are opaque and cover the previous look.
            DrawImage(sets.background, State == Hover ? 102 : 103);
            Show();
            DrawImage(sets.icons, 100 + Index);
            Show();
            break;
        case Disabled:
            Fill(uint32_t(RGBtoARGB(255, m_BackColor)));
            DrawImage(sets.icons, 200 + Index);
            Show();
            break;
        default:
            break;
    }
}

// The wide families: a background for every state (101, 201, 301, 401), then
// the icon, whose picture does not change with the state.
void Button::DrawWideSkin(int32_t ButtonType, int32_t State, int16_t Index) {
    const SkinSets& sets = setsOf(ButtonType);
    if (State >= Normal && State <= Disabled) {
        if (State == Normal) Fill(uint32_t(RGBtoARGB(255, m_BackColor)));
        DrawImage(sets.background, 100 * State + 1);
        Show();
    }
    DrawImage(sets.icons, 100 + Index);
    Show();
}

// The colour bar of Pic_FrColor under its letter: a sixth of the button high,
// two thirds of it wide, its top two thirds down.
void Button::DrawColourBar() {
    const int32_t W = m_PxWidth, H = m_PxHeight;
    m_GDIPlus->SolidFillRectangle(plat::toInt32(W / 6.0), plat::toInt32(2 * H / 3.0),
                                  plat::toInt32(2 * W / 3.0), plat::toInt32(H / 6.0),
                                  uint32_t(RGBtoARGB(255, m_ForeColor)), plat::gdiplus::UnitPixel);
}

// Two arcs on a bitmap of their own, a quarter of the button's width high,
// shown at their own size.
void Button::DrawHuXian() {
    const int32_t bw = m_PxWidth;
    const int32_t bh = plat::toInt32(m_PxWidth / 4.0);
    if (m_GDIPlus->m_uLastStatus == plat::gdiplus::Ok)
        m_GDIPlus->CreateGraphicsWithImage(bw, bh, PixelFormat32bppARGB);
    if (m_GDIPlus->m_uLastStatus == plat::gdiplus::Ok)
        m_GDIPlus->SetSmoothingMode(plat::gdiplus::SmoothingModeHighQuality);
    m_GDIPlus->DrawArc(0, 20, float(bw), float(bh), 0, -180, kArcColour, 1, plat::gdiplus::UnitPixel);
    m_GDIPlus->DrawArc(0, 20 + 5, float(bw), 0.8f * float(bh), 0, -180, kArcColour, 1,
                       plat::gdiplus::UnitPixel);
    m_GDIPlus->ShowImageToHDC(hDC(), 0, 0, bw, bh);
    ++HuXianDrawCount;
}

// The fill starts 10 pixels above and left of the bitmap and ends at its far edges.
void Button::Fill(uint32_t argb) {
    m_GDIPlus->SolidFillRectangle(-10, -10, m_PxWidth + 10, m_PxHeight + 10, argb, plat::gdiplus::UnitPixel);
}

// A missing picture draws nothing; the step after it goes on.
void Button::DrawImage(std::u16string_view set, int id) {
    const plat::gdiplus::Image picture = skinPicture(set, id);
    if (picture.isNull()) return;
    m_GDIPlus->DrawImage_ToWH(picture, 0, 0, m_PxWidth, m_PxHeight);
}

void Button::Show() {
    m_GDIPlus->ShowImageToHDC(hDC(), 0, 0, plat::toInt32(double(m_PxWidth) * m_Scale),
                              plat::toInt32(double(m_PxHeight) * m_Scale));
}
