// Select all, and the first line's text that names new files.
#include <gtest/gtest.h>

#include <QString>

#include "editor/support/hosted_control.h"

using SelectionMembersTest = HostedControlTest;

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
