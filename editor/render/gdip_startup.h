// Start-up and shut-down of the anti-aliased graphics for the editor library, and
// the small helpers around it: rectangles, encoder identifiers by image kind and
// the four picture savers. Statuses are those of plat::gdiplus (0 = Ok).
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdiplus/gdiplus_types.h"
#include "platform/gdiplus/image.h"

// The library's start-up token; 0 while the graphics are not started.
uint32_t GdipToken();

// Starts the graphics once: while started, returns 0 and does nothing. When
// starting fails and ShowMessage is set, shows Text with the buttons and icon of
// Style under Title.
int32_t GdipStartup(bool ShowMessage, const std::u16string& Text, int32_t Style, const std::u16string& Title);
// Ends the start-up; does nothing while not started.
void GdipShutdown();

plat::gdiplus::RectF NewRectF(float X, float Y, float Width, float Height);

// Image kinds: 0 BMP, 1 EMF, 2 WMF, 3 JPEG, 4 PNG, 5 GIF, 6 TIFF, 7 ICO; any other
// kind gives the all-zero identifier.
plat::gdiplus::Clsid EncoderClsid(int32_t kind);

// Each saver writes the image in its format and returns the status unchanged;
// the image is neither changed nor released.
int32_t SaveImageJpeg(const plat::gdiplus::Image& image, const std::u16string& FileName, int32_t Quality);
int32_t SaveImageGif(const plat::gdiplus::Image& image, const std::u16string& FileName);
int32_t SaveImageBmp(const plat::gdiplus::Image& image, const std::u16string& FileName);
int32_t SaveImagePng(const plat::gdiplus::Image& image, const std::u16string& FileName);
