/*
 * Guards the graphics start-up with one shared token, where nonzero means started, and maps image
 * kinds to encoders for the savers. Starts are not counted: however often GdipStartup was called,
 * one GdipShutdown ends it. The savers do not check the token.
 */
#include "editor/render/gdip_startup.h"

#include "platform/dialogs/dialogs.h"
#include "platform/gdiplus/startup.h"

namespace {

// One start-up serves the whole library.
uint32_t token = 0;

// The values must match plat::gdiplus::ImageFormat, because EncoderClsid casts them straight to
// it; KindLast is only the upper limit of its range check.
enum ImageKind : int32_t { KindBmp = 0, KindJpeg = 3, KindPng = 4, KindGif = 5, KindLast = 7 };

}  // namespace

uint32_t GdipToken() { return token; }

int32_t GdipStartup(bool ShowMessage, const std::u16string& Text, int32_t Style,
                    const std::u16string& Title) {
    if (token != 0) return plat::gdiplus::Ok;
    const plat::gdiplus::Status status = plat::gdiplus::startup(&token);
    // The box is only a notice: its answer is dropped and the failing status still reaches the
    // caller.
    if (status != plat::gdiplus::Ok && ShowMessage) plat::msgBox(Text, Style, Title);
    return status;
}

void GdipShutdown() {
    if (token == 0) return;
    plat::gdiplus::shutdown(token);
    // Cleared so that a second shutdown does nothing and a later GdipStartup starts afresh.
    token = 0;
}

plat::gdiplus::RectF NewRectF(float X, float Y, float Width, float Height) { return {X, Y, Width, Height}; }

plat::gdiplus::Clsid EncoderClsid(int32_t kind) {
    // The kinds count in the order of the image formats.
    if (kind < 0 || kind > KindLast) return {};
    return plat::gdiplus::encoderClsid(plat::gdiplus::ImageFormat(kind));
}

int32_t SaveImageJpeg(const plat::gdiplus::Image& image, const std::u16string& FileName, int32_t Quality) {
    return plat::gdiplus::saveImage(image, FileName, EncoderClsid(KindJpeg), Quality);
}

int32_t SaveImageGif(const plat::gdiplus::Image& image, const std::u16string& FileName) {
    return plat::gdiplus::saveImage(image, FileName, EncoderClsid(KindGif));
}

int32_t SaveImageBmp(const plat::gdiplus::Image& image, const std::u16string& FileName) {
    return plat::gdiplus::saveImage(image, FileName, EncoderClsid(KindBmp));
}

int32_t SaveImagePng(const plat::gdiplus::Image& image, const std::u16string& FileName) {
    return plat::gdiplus::saveImage(image, FileName, EncoderClsid(KindPng));
}
