// The drawing target behind device contexts and graphics objects. Every drawing
// call ends as one of the operations below, already resolved to device pixels,
// so a painting back end and a recording test double can stand in for each other.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace plat {

class Canvas;

// A font as the caller asked for it, and the Qt font that draws it.
struct FontSpec {
    FontSpec() = default;
    FontSpec(const FontSpec&) = default;
    FontSpec& operator=(const FontSpec&) = default;
    // A font only shares its data, so moving one cannot fail: a list of
    // recorded calls that grows then moves its calls instead of copying them.
    FontSpec(FontSpec&&) noexcept = default;
    FontSpec& operator=(FontSpec&&) noexcept = default;
    ~FontSpec() = default;

    QString face;            // the face as named by the caller ("宋体", "sorvanum")
    int32_t height = 0;      // logical height with its sign (negative: character height)
    int32_t width = 0;       // requested average character width, 0 for natural
    int32_t escapement = 0;  // tenths of a degree, counter-clockwise
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int32_t charset = 1;
    int32_t emPixels = 0;  // resolved em height in device pixels
    double stretch = 1.0;  // horizontal scale that gives the requested width
    QFont qfont;           // installed family, pixel size and style
};

// Where one line of text is drawn: its baseline start in device pixels.
struct TextLine {
    QString text;
    QPointF baseline;
};

// Which call produced a text operation.
enum class TextSource { TextOut, DrawText, DrawString };

struct TextOp {
    TextSource source = TextSource::TextOut;
    QString callerText;       // the text as the caller gave it
    bool glyphCodes = false;  // drawn with a notation glyph font: callerText holds glyph codes
    FontSpec font;
    QPointF point;          // TextOut: the top-left of the text cell
    QRectF box;             // DrawText box or DrawString layout rectangle
    uint32_t format = 0;    // DrawText flags or string-format flags
    int32_t alignment = 0;  // DrawString: horizontal and line alignment
    int32_t lineAlignment = 0;
    std::vector<TextLine> lines;  // what is drawn (glyph codes already turned into code points)
    QSizeF cell;                  // size of one line's text cell, before rotation; a DrawText left
                                  // aligned on a transparent background has its box's width
    double ascent = 0;            // baseline below the cell top
    QColor colour;
    std::optional<QColor> background;  // opaque text background filling each cell
    std::optional<QRectF> clip;
    QTransform transform;  // world and page transform of a graphics object
    bool antialias = true;
};

enum class ShapeKind { Line, Rectangle, Ellipse, Arc, Pie, Polygon };

struct PenSpec {
    QColor colour;
    double width = 1.0;                 // in the operation's coordinate units
    int32_t dashStyle = 0;              // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom
    std::vector<double> dashPattern{};  // dash and gap lengths in pen widths (custom style)
};

struct BrushSpec {
    enum class Kind { Solid, Texture };
    Kind kind = Kind::Solid;
    QColor colour;
    QImage texture{};      // tiled from the coordinate origin
    int32_t wrapMode = 0;  // 0 tile, 1 flip x, 2 flip y, 3 flip both, 4 clamp
};

struct ShapeOp {
    ShapeKind kind = ShapeKind::Line;
    QPolygonF points;       // Line: its two ends; Polygon: the corners
    QRectF rect;            // Rectangle, or the bounds of the Ellipse, Arc or Pie
    double startAngle = 0;  // Arc and Pie: degrees, clockwise from the positive x axis
    double sweepAngle = 0;  // clockwise degrees
    std::optional<PenSpec> pen;
    std::optional<BrushSpec> brush;
    bool windingFill = false;  // polygon fill rule; false is alternate (even-odd)
    QTransform transform;
    bool antialias = false;
};

struct ImageOp {
    QImage image;
    QRectF target;
    QRectF source;  // part of the image, in its pixels
    QTransform transform;
    bool smooth = true;
};

// Raster operations of a blit, with their customary codes.
enum class RasterOp : uint32_t {
    SrcCopy = 0x00CC0020,
    SrcAnd = 0x008800C6,
    SrcInvert = 0x00660046,  // exclusive or
    SrcPaint = 0x00EE0086,   // or
};

struct BlitOp {
    QRect target;
    QPoint sourceTopLeft;
    const Canvas* source = nullptr;
    RasterOp rop = RasterOp::SrcCopy;
};

// A dotted frame drawn by inverting every other pixel; drawn twice it vanishes.
struct FocusRectOp {
    QRect rect;
};

using CanvasCall = std::variant<TextOp, ShapeOp, ImageOp, BlitOp, FocusRectOp>;
static_assert(std::is_nothrow_move_constructible_v<CanvasCall>, "recorded calls move when their list grows");

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual QSize size() const = 0;
    // Logical dots per inch of the target (96 for images, the printer's own for a page).
    virtual int dpi() const = 0;
    // The pixels when the target is an image (blit sources); nullptr otherwise.
    virtual const QImage* image() const = 0;

    virtual void draw(const TextOp& op) = 0;
    virtual void draw(const ShapeOp& op) = 0;
    virtual void draw(const ImageOp& op) = 0;
    virtual void draw(const BlitOp& op) = 0;
    virtual void draw(const FocusRectOp& op) = 0;

    // A kept call drawn again.
    void drawCall(const CanvasCall& call) {
        std::visit([this](const auto& op) { draw(op); }, call);
    }
};

}  // namespace plat
