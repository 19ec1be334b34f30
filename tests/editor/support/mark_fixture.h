// One line of eight notes (10 px wide, font height -16), or the paragraphs a
// suite asks for, on the recording canvas; marks put on them by hand, and
// the calls one word's marks make.
#pragma once

#include <initializer_list>
#include <string_view>

#include "editor/document/mark_slots.h"
#include "editor/support/render_fixture.h"

namespace mark_test {

// How marks stand in their box: one line, bottom-aligned, never clipped.
inline uint32_t MarkTextFormat() {
    return plat::gdi::DtNoClip | plat::gdi::DtSingleLine | plat::gdi::DtBottom;
}

// Glyph codes as the text a drawer hands to the canvas.
inline QString codes(std::initializer_list<int> list) {
    QString text;
    for (int code : list) text.append(QChar(static_cast<char16_t>(code)));
    return text;
}

// A code repeated.
inline QString repeated(int code, int count) { return QString(count, QChar(static_cast<char16_t>(code))); }

class MarkTest : public render_test::RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        build(paragraphs());
    }
    virtual std::vector<int> paragraphs() const { return {8}; }

    // Puts the mark into the slot of the word.
    void mark(int32_t w, int32_t type, int32_t val1 = 0, int32_t val2 = 0, std::u16string_view text = {},
              int16_t slot = 0) {
        word(w).ExtralWordInfo.at(static_cast<size_t>(slot)) = {type, val1, val2, {}};
        SetExtralWordVal3(d, w, slot, text);
    }
    void clearMarks() {
        for (int32_t w = 0; w < d.FileInfo.WordCount; ++w) word(w).ExtralWordInfo = {};
    }

    // The calls the word's marks make.
    const std::vector<plat::CanvasCall>& draw(int32_t w) {
        canvas.clear();
        view.DrawExtralWord(dc, graphics, w);
        return canvas.calls();
    }
    std::vector<plat::TextOp> texts(int32_t w) {
        draw(w);
        return canvas.texts();
    }
    std::vector<plat::ShapeOp> shapes(int32_t w) {
        draw(w);
        return canvas.shapes();
    }

    // The pixels of offset steps at a font height, before rounding.
    static double steps(double n, int32_t lfHeight) { return n * -lfHeight / 20.4; }
    // The word's own box raised by its UpSpace, as marks stand in it.
    QRectF markBox(int32_t w) {
        const aWordInfo& x = word(w);
        return QRectF(QPointF(x.Left, x.Top - x.UpSpace),
                      QPointF(x.Left + x.WdSize.cx, x.Bottom - x.UpSpace));
    }
};

}  // namespace mark_test
