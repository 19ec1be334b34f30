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

// The substitutes the set-up installs (fonts-liberation2, fonts-arphic-uming,
// fonts-arphic-ukai, fonts-wqy-zenhei) serve the faces songs are written in.
TEST(Fonts, CommonFacesAreServedByTheirSubstitutesAndReportedInstalled) {
    const struct {
        std::u16string_view face;  // documents keep face names in lower case
        const char* family;
    } cases[] = {
        {u"Arial", "Liberation Sans"},       {u"times new roman", "Liberation Serif"},
        {u"Courier New", "Liberation Mono"}, {u"宋体", "AR PL UMing CN"},
        {u"simsun", "AR PL UMing CN"},       {u"新宋体", "AR PL UMing CN"},
        {u"仿宋", "AR PL UMing CN"},         {u"FangSong", "AR PL UMing CN"},
        {u"楷体", "AR PL UKai CN"},          {u"kaiti", "AR PL UKai CN"},
        {u"黑体", "WenQuanYi Zen Hei"},      {u"simhei", "WenQuanYi Zen Hei"},
        {u"微软雅黑", "WenQuanYi Zen Hei"},
    };
    const auto names = installedFonts();
    for (const auto& c : cases) {
        const QString face = QString::fromUtf16(c.face.data(), qsizetype(c.face.size()));
        SCOPED_TRACE(face.toStdString());
        EXPECT_TRUE(isFontInstalled(c.face));
        EXPECT_EQ(installedFamily(c.face, 134), c.family);
        EXPECT_EQ(QFontInfo(qtFont(c.face, 16, 400, false, false, false)).family(), c.family);
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::u16string& name) {
            return face.compare(QString::fromStdU16String(name), Qt::CaseInsensitive) == 0;
        }));
    }
}

// A face with no installed family or substitute is not reported installed,
// but draws in the installed family nearest to it in style and script.
TEST(Fonts, OtherFacesDrawInTheNearestFamilyOfTheirScript) {
    const struct {
        std::u16string_view face;
        int charset;
        const char* family;
    } cases[] = {
        {u"方正舒体", 1, "AR PL UMing CN"},         // Chinese by its name: a Song face
        {u"FZShuTi", 134, "AR PL UMing CN"},        // Chinese by its character set
        {u"方正楷体", 134, "AR PL UKai CN"},        // a Kai face by its name
        {u"STXihei", 134, "WenQuanYi Zen Hei"},     // a Hei face by its name
        {u"No Such Face 9", 0, "Liberation Sans"},  // Latin
        {u"No Such Serif", 0, "Liberation Serif"}, {u"No Such Mono", 0, "Liberation Mono"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        EXPECT_FALSE(isFontInstalled(c.face));
        EXPECT_EQ(installedFamily(c.face, c.charset), c.family);
        EXPECT_EQ(QFontInfo(qtFont(c.face, 16, 400, false, false, false, c.charset)).family(), c.family);
    }
}

TEST(Fonts, LookupIgnoresLetterCase) {
    EXPECT_TRUE(isFontInstalled(u"dejavu sans"));
    EXPECT_EQ(installedFamily(u"DEJAVU SANS"), QString("DejaVu Sans"));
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
