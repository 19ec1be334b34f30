// Notation glyph codes and the installed-fonts service.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <algorithm>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/fonts/glyphs.h"

namespace plat {
namespace {

TEST(GlyphCodes, MapToTheNotationFontsCodePoints) {
    struct Case {
        int16_t code;
        char16_t point;
    };
    const std::vector<Case> cases{{65, u'\uF041'},
                                  {0, u'\uF000'},
                                  {0xFF, u'\uF0FF'},
                                  {int16_t(0xF088), u'\uF088'},
                                  {int16_t(0xE009), u'\uE009'},
                                  {0x100, u'\u0100'}};
    for (const Case& c : cases) {
        const int16_t codes[]{c.code};
        const QString drawn = glyphCodePoints(glyphCodeText(codes));
        ASSERT_EQ(drawn.size(), 1);
        EXPECT_EQ(drawn[0].unicode(), c.point) << "code " << c.code;
    }
}

TEST(GlyphCodes, ApplyToSymbolCharsetAndTheNotationFaceOnly) {
    EXPECT_TRUE(isGlyphFont(u"DejaVu Sans", kSymbolCharset));
    EXPECT_TRUE(isGlyphFont(u"Sorvanum", 1));
    EXPECT_TRUE(isGlyphFont(u"SORVANUM", 134));
    EXPECT_FALSE(isGlyphFont(u"宋体", 134));
    EXPECT_EQ(drawnText(u"A2", false), QString("A2"));
    EXPECT_EQ(drawnText(u"A2", true), QString::fromUtf16(u"\uF041\uF032"));
}

TEST(Fonts, SongTiIsDrawnByAnInstalledChineseSerif) {
    EXPECT_TRUE(isFontInstalled(u"宋体"));
    const QString family = installedFamily(u"宋体");
    EXPECT_NE(family, QString::fromUtf16(u"宋体"));
    const QFont font = qtFont(u"宋体", 16, 400, false, false, false);
    EXPECT_EQ(QFontInfo(font).family(), family);
    const auto names = installedFonts();
    EXPECT_NE(std::find(names.begin(), names.end(), u"宋体"), names.end());
}

TEST(Fonts, LookupIgnoresLetterCase) {
    EXPECT_TRUE(isFontInstalled(u"dejavu sans"));
    EXPECT_EQ(installedFamily(u"DEJAVU SANS"), QString("DejaVu Sans"));
    EXPECT_FALSE(isFontInstalled(u"No Such Face 9"));
    EXPECT_EQ(installedFamily(u"No Such Face 9"), QString("No Such Face 9"));
}

TEST(Fonts, NotationFontIsRegisteredWhenBuilt) {
    // Test programs sit in <build>/bin, the built font in <build>/fonts.
    const QString built = QCoreApplication::applicationDirPath() + "/../fonts/sorvanum.ttf";
    if (!QFile::exists(built)) GTEST_SKIP() << "the notation font is not built";
    ensureFontsRegistered();
    ensureFontsRegistered();  // a second registration changes nothing
    EXPECT_TRUE(isFontInstalled(u"sorvanum"));
    EXPECT_TRUE(isFontInstalled(u"Sorvanum"));
}

}  // namespace
}  // namespace plat
