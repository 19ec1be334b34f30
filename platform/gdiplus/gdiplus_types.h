// Values of the anti-aliased graphics interface: statuses, units, colours,
// rectangles, pens and string formats, numbered as callers pass them.
#pragma once

#include <QColor>
#include <cstdint>
#include <vector>

namespace plat::gdiplus {

enum Status : int32_t {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    NotImplemented = 6,  // a feature this layer does not offer (unused encoders)
    WrongState = 8,
    FileNotFound = 10,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
};

enum Unit : int32_t {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,  // 1/300 inch
    UnitMillimeter = 6,
};

enum DashStyle : int32_t {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5,  // the pen's dash pattern; solid while it has none
};

enum WrapMode : int32_t {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4,
};

enum FontStyle : int32_t {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

enum StringAlignment : int32_t { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

enum StringFormatFlags : int32_t {
    StringFormatFlagsNoFitBlackBox = 0x4,
    StringFormatFlagsMeasureTrailingSpaces = 0x800,
    StringFormatFlagsNoWrap = 0x1000,
    StringFormatFlagsNoClip = 0x4000,
};

enum SmoothingMode : int32_t {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

enum TextRenderingHint : int32_t {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5,
};

enum FillMode : int32_t { FillModeAlternate = 0, FillModeWinding = 1 };

enum MatrixOrder : int32_t { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

// A colour as 0xAARRGGBB.
using Argb = uint32_t;
QColor toQColor(Argb colour);

struct PointF {
    float X = 0;
    float Y = 0;
};

struct SizeF {
    float Width = 0;
    float Height = 0;
};

struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

struct Pen {
    Argb colour = 0xFF000000;
    float width = 1;
    Unit unit = UnitPixel;  // unit of the width; UnitWorld follows the graphics' page unit
    DashStyle dashStyle = DashStyleSolid;
    std::vector<float> dashPattern{};  // custom style: dash and gap lengths in pen widths
};

struct StringFormat {
    int32_t flags = 0;  // StringFormatFlags
    StringAlignment alignment = StringAlignmentNear;
    StringAlignment lineAlignment = StringAlignmentNear;
};

}  // namespace plat::gdiplus
