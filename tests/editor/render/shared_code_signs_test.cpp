// The slide-up sign, the free-meter sign and the free-rhythm rest are stored
// with the codes of the key letters G, E and C: inserted by their commands
// they are drawn as the signs, while a key typed as "1=G" keeps its letter.
#include <QString>

#include "editor/document/word_lookup.h"
#include "editor/support/hosted_control.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/gdi/dc.h"

namespace {

constexpr int32_t SlideUp = 63, FreeMeter = 62, FreeRhythmRest = 69, KeyOfG = 59;

class SharedCodeSigns : public HostedControlTest {
  protected:
    // The text the word's own character is drawn with, on screen and in print.
    QString drawn(int32_t w) {
        plat::RecordingCanvas canvas{QSize(900, 700)};
        plat::gdi::Dc dc{canvas};
        control->view().DrawJpWord(dc, w, LineOfWord(doc(), w));
        const auto texts = canvas.texts();
        return texts.empty() ? QString() : texts.front().callerText;
    }
};

// The text of one glyph code as the word hands it to the canvas.
QString glyph(int code) { return QString(QChar(static_cast<char16_t>(code))); }

}  // namespace

TEST_F(SharedCodeSigns, EachCommandsSignIsDrawnAndTheKeyLetterStaysALetter) {
    symbol(-1);  // notation input
    const int32_t key = doc().m_selstart;
    type(u"1=G");
    const struct {
        int32_t type;
        int16_t storedCode;
        int sign;
    } signs[] = {{SlideUp, 71, 0xF0C1}, {FreeMeter, 69, 0xF0C2}, {FreeRhythmRest, 67, 0xF0C3}};
    for (const auto& s : signs) {
        const int32_t at = doc().m_selstart;
        symbol(s.type);
        ASSERT_EQ(doc().m_selstart, at + 1) << s.type;
        EXPECT_EQ(word(at).WdAsc, s.storedCode) << "the document keeps the code";
        EXPECT_EQ(drawn(at), glyph(s.sign)) << s.type;
    }
    // A key typed as "1=G" is drawn as typed, and the key command's word of
    // the same code stays the letter G, in the glyph font or as text.
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(drawn(key + k), glyph(u"1=G"[k])) << k;
    const int32_t at = doc().m_selstart;
    symbol(KeyOfG);
    EXPECT_EQ(word(at).WdAsc, 71);
    EXPECT_EQ(drawn(at), glyph(u'G'));
}
