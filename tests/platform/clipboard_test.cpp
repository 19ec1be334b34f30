// The desktop's clipboard: named blocks and GBK text go in and come back,
// paragraph ends CR LF on our side and LF in the system's text.
#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/text/text.h"

TEST(DesktopClipboard, ABlockAndGbkTextComeBackAsTheyWentIn) {
    const std::vector<unsigned char> bytes{0, 1, 2, 0xFF, 0x80, 0};
    const std::string gbk = plat::toGbk(u"简谱 1 2 | 歌词\r\n第二行\r\n");
    ASSERT_TRUE(plat::clipboard().put({{"ZeZoravoWordInfo-Format", bytes}}, gbk));
    EXPECT_EQ(plat::clipboard().block("ZeZoravoWordInfo-Format"), bytes);
    EXPECT_EQ(plat::clipboard().block("ZeZoravoHwWordInfo-Format"), std::nullopt);
    EXPECT_EQ(plat::clipboard().text(), gbk);
    // Other programs read the system's text, lines ending in LF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("简谱 1 2 | 歌词\n第二行\n"));

    // A new content replaces every block.
    ASSERT_TRUE(plat::clipboard().put({}, plat::toGbk(u"x")));
    EXPECT_EQ(plat::clipboard().block("ZeZoravoWordInfo-Format"), std::nullopt);
}

TEST(DesktopClipboard, TextFromOtherProgramsComesWithCrLf) {
    const struct {
        const char* system;
        std::u16string ours;
    } cases[] = {
        {"ab\ncd", u"ab\r\ncd"}, {"ab\r\ncd", u"ab\r\ncd"}, {"\n\n", u"\r\n\r\n"}, {"a\rb", u"a\rb"}};
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.system));
        EXPECT_EQ(plat::clipboard().text(), plat::toGbk(c.ours)) << c.system;
        EXPECT_EQ(plat::clipboard().block("ZeZoravoWordInfo-Format"), std::nullopt);
    }
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(plat::clipboard().text(), std::nullopt);
}
