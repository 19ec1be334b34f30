// What the host's status bar hears from the control as the user works: a
// record whenever anything it shows changed, even with the caret's word in
// place, and one record for each action.
#include <QString>

#include "editor/support/caret_fixture.h"

namespace {

const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String();
const std::u16string kMarks = QStringLiteral(SORVELA_FIXTURES "/jprtf/marks.JpRtf").toStdU16String();

class StatusReports : public CaretFixture {
  protected:
    // What reached the host, queued reports included.
    const std::vector<aSendMsg>& heard() {
        QCoreApplication::processEvents();
        return received;
    }
};

TEST_F(StatusReports, CtrlWheelZoomShowsTheNewZoom) {
    control->windowProc().clock = [] { return 100.0; };
    const float before = doc().PageInfo.nScale;
    plat::KeyStateOverride ctrl({plat::VK_CONTROL});
    send(plat::WM_MOUSEWHEEL, plat::packWords(plat::MK_CONTROL, 120));
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_FLOAT_EQ(received[0].Pro, before + 0.05f);
    EXPECT_EQ(received[0].SelStart, doc().m_selstart) << "the caret stayed";
}

TEST_F(StatusReports, ShiftArrowsShowEachSelectedLength) {
    select(3, 0);
    key(plat::VK_LEFT);
    settle();
    for (int32_t n = 1; n <= 3; ++n) {
        key(plat::VK_RIGHT, {plat::VK_SHIFT});
        ASSERT_EQ(heard().size(), static_cast<size_t>(n));
        EXPECT_EQ(received.back().SelStart, 2);
        EXPECT_EQ(received.back().SelLength, n);
    }
    // Nothing new to show: nothing sent.
    control->SelLength(3);
    EXPECT_EQ(heard().size(), 3u);
}

// A letter typed in notation input switches to lyric input and goes in: the
// host hears the outcome once.
TEST_F(StatusReports, OneRecordForEachAction) {
    control->InputState(JpState);
    settle();
    const int32_t caretAt = doc().m_selstart;
    send(plat::WM_CHAR, 'x');
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(received[0].cInputState, GcState);
    EXPECT_EQ(received[0].SelStart, caretAt + 1);
    key(plat::VK_LEFT);
    EXPECT_EQ(heard().size(), 2u);
}

// Enter and Backspace move the caret with their edit: the bar follows it to
// the new paragraph and back.
TEST_F(StatusReports, EnterAndBackspaceShowWhereTheCaretWent) {
    const int32_t at = line(1).Start + 3;
    select(at, 0);
    settle();
    send(plat::WM_CHAR, 13);
    ASSERT_FALSE(heard().empty());
    EXPECT_EQ(received.back().SelStart, at + 1);
    EXPECT_EQ(received.back().CurrentLine, 2);
    settle();
    send(plat::WM_CHAR, 8);
    ASSERT_FALSE(heard().empty());
    EXPECT_EQ(received.back().SelStart, at);
    EXPECT_EQ(received.back().CurrentLine, 1);
}

// The status bar showed the reading's progress: a second document opened
// with the caret at its start still brings a whole record of its own.
TEST_F(StatusReports, EveryLoadSendsAFreshRecord) {
    control->FileName(kSong);
    ASSERT_EQ(doc().m_selstart, 0);
    settle();
    control->FileName(kMarks);
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(received[0].SelStart, 0);
    EXPECT_EQ(received[0].PageCount, doc().PageCount);
    for (size_t k = 0; k < received[0].SelIndexType.size(); ++k)
        EXPECT_EQ(received[0].SelIndexType[k], doc().WordInfo[0].ExtralWordInfo[k].IndexType);
    settle();
    control->FileName(kMarks);
    EXPECT_EQ(heard().size(), 1u) << "the same document again still replaces the progress";
}

}  // namespace
