// Lines of ten notes on the recording canvas with the spanning-mark drawers
// switched on, and what a word's spanning marks draw: their texts by glyph
// code and their shapes.
#pragma once

#include <algorithm>

#include "editor/support/mark_fixture.h"

namespace span_test {

using mark_test::codes;
using mark_test::repeated;

class SpanTest : public mark_test::MarkTest {
  protected:
    void SetUp() override {
        MarkTest::SetUp();
        view.drawSpans = true;
    }
    // Five lines of ten notes; the paragraph mark ends the last.
    std::vector<int> paragraphs() const override { return {50}; }

    // The texts a word draws whose first code is the glyph.
    std::vector<plat::TextOp> textsStartingWith(int32_t w, int code) {
        std::vector<plat::TextOp> found;
        for (const plat::TextOp& t : texts(w))
            if (!t.callerText.isEmpty() && t.callerText[0].unicode() == code) found.push_back(t);
        return found;
    }
    static bool hasText(const std::vector<plat::TextOp>& drawn, const QString& text) {
        return std::any_of(drawn.begin(), drawn.end(),
                           [&](const plat::TextOp& t) { return t.callerText == text; });
    }
    static bool isBody(const plat::TextOp& t) {
        return !t.callerText.isEmpty() && t.callerText.count(QChar(char16_t(0xF09D))) == t.callerText.size();
    }
    static int bodies(const std::vector<plat::TextOp>& drawn) {
        return static_cast<int>(std::count_if(drawn.begin(), drawn.end(), isBody));
    }
    // A word's box as the pieces stand in it, moved down by dy.
    QRectF band(int32_t w, double dy = 0) { return markBox(w).translated(0, dy); }
    double centre(int32_t w) { return word(w).Left + word(w).WdSize.cx / 2; }
};

}  // namespace span_test
