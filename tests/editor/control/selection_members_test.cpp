// Select all, and the first line's text that names new files.
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <memory>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/window/messages.h"

namespace {

struct SelectionMembersTest : testing::Test {
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control;

    void SetUp() override {
        host.resize(900, 700);
        plat::createWindow(&host);
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(900, 700);
    }
    void type(std::u16string_view text) {
        for (char16_t c : text) plat::sendMessage(control->hwnd(), plat::WM_CHAR, c, 0);
    }
};

}  // namespace

TEST_F(SelectionMembersTest, FirstLineWithoutSpacesAndParagraphMarks) {
    // Typed at the start of the new document's first line.
    type(u"1 2 3 4");
    EXPECT_TRUE(QString::fromStdU16String(control->FristLineStr()).startsWith(QStringLiteral("1234")));
    control->InputState(GcState);
    type(u" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN");
    EXPECT_EQ(control->FristLineStr(), u"1234abcdefghijklmnopqrstuvwxyzAB");
}

TEST_F(SelectionMembersTest, SelectAllLeavesTheClosingParagraphMark) {
    type(u"1 2 3");
    control->SelAll();
    const DocumentState& d = control->document();
    EXPECT_EQ(control->SelStart(), 0);
    EXPECT_EQ(control->SelLength(), d.FileInfo.WordCount - 1);
    EXPECT_EQ(d.CurrentLine, d.LineCount - 1);
}
