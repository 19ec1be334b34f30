// Canvases for a button that paint as the real ones do and log every call in
// one list, so that a skin is tested by the calls it makes:
//   "fill -10,-10,50,42 FF4080C0"   a solid fill of the off-screen image
//   "image VAL_BK 102 0,0,40,32"    a skin picture drawn into it
//   "arc 0,20,100,25 0 -180"        an arc drawn into it
//   "show 0,0,60,48"                the off-screen image put on the window
// Tests may add their own entries (events) to the same list.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "button/control/Button.h"
#include "button/skins/skin_images.h"
#include "button/support/skin_table.h"
#include "platform/canvas/qt_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/gdiplus/image.h"

namespace skin_test {

class SkinLog {
  public:
    CanvasFactory canvases() {
        return [this](QImage& pixels) -> std::unique_ptr<plat::Canvas> {
            return std::make_unique<Logged>(pixels, *this);
        };
    }

    // The button whose window surface takes the shows.
    void watch(const Button& button) { window_ = &button.picture(); }
    void add(std::string entry) { entries_.push_back({nullptr, std::move(entry), {}}); }

    // The entries so far, which are then forgotten.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        for (const Entry& entry : entries_) out.push_back(entry.text.empty() ? describe(entry) : entry.text);
        entries_.clear();
        return out;
    }

  private:
    struct Entry {
        const QImage* canvas;
        std::string text;  // a test's own entry
        plat::CanvasCall call;
    };

    // Paints through to the image and notes each call.
    struct Painter {
        plat::QtCanvas real;
    };
    class Logged : private Painter, public plat::RecordingCanvas {
      public:
        Logged(QImage& pixels, SkinLog& log)
            : Painter{plat::QtCanvas(pixels)}, RecordingCanvas(real), pixels_(&pixels), log_(log) {}
        void draw(const plat::ShapeOp& op) override {
            RecordingCanvas::draw(op);
            log_.entries_.push_back({pixels_, {}, op});
        }
        void draw(const plat::ImageOp& op) override {
            RecordingCanvas::draw(op);
            log_.entries_.push_back({pixels_, {}, op});
        }

      private:
        const QImage* pixels_;
        SkinLog& log_;
    };

    static std::string box(const QRectF& r) {
        return QStringLiteral("%1,%2,%3,%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    }

    std::string describe(const Entry& entry) const {
        if (const auto* shape = std::get_if<plat::ShapeOp>(&entry.call)) {
            if (shape->kind == plat::ShapeKind::Arc)
                return "arc " + box(shape->rect) + " " + std::to_string(int(shape->startAngle)) + " " +
                       std::to_string(int(shape->sweepAngle));
            const QRgb colour = shape->brush ? shape->brush->colour.rgba() : 0;
            return "fill " + box(shape->rect) + " " +
                   QString::number(colour, 16).rightJustified(8, '0').toUpper().toStdString();
        }
        const auto& image = std::get<plat::ImageOp>(entry.call);
        if (entry.canvas == window_) return "show " + box(image.target);
        return "image " + skinName(image.image) + " " + box(image.target);
    }

    // Which skin picture the pixels are; pictures that two sets share are
    // named by both ("DQ_BK 102 = FONT_BK 102").
    std::string skinName(const QImage& pixels) const {
        if (skins_.empty()) {
            for (const SkinSet& set : skinSets())
                for (int id : set.ids) {
                    const auto bytes = readSkinImage(QString::fromStdString(set.name).toStdU16String(), id);
                    const auto data = std::span(reinterpret_cast<const uint8_t*>(bytes->constData()),
                                                size_t(bytes->size()));
                    skins_.emplace(set.name + " " + std::to_string(id),
                                   plat::gdiplus::Image::fromBytes(data).pixels());
                }
        }
        std::string names;
        for (const auto& [name, skin] : skins_)
            if (skin == pixels) names += (names.empty() ? "" : " = ") + name;
        return names.empty() ? "?" : names;
    }

    std::vector<Entry> entries_;
    const QImage* window_ = nullptr;
    mutable std::map<std::string, QImage> skins_;
};

// A button whose drawing is logged from the moment it is set up.
struct LoggedButton {
    explicit LoggedButton(const ButtonProperties& properties, QWidget* parent = nullptr)
        : button(parent, properties, log.canvases()) {
        log.watch(button);
        log.take();
    }
    SkinLog log;
    Button button;
};

}  // namespace skin_test
