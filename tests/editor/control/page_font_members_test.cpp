// The host's page, font and colour members, select-all and the colour table
// lookup, on a control whose host keeps every status record.
#include <QString>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/layout/layout.h"
#include "editor/support/caret_fixture.h"

namespace {

class PageFontMembers : public CaretFixture {
  protected:
    std::vector<std::string> changed;  // the container's property notices

    void SetUp() override {
        CaretFixture::SetUp();
        control->events.PropertyChanged = [this](const char* name) { changed.emplace_back(name); };
    }
    int32_t steps() { return undo().StepIndex; }
    std::vector<aWordInfo> words() {
        return {doc().WordInfo.begin(), doc().WordInfo.begin() + doc().FileInfo.WordCount};
    }
    static bool same(const std::vector<aWordInfo>& a, const std::vector<aWordInfo>& b) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (std::memcmp(&a[k], &b[k], sizeof(aWordInfo)) != 0) return false;
        return true;
    }
    const StdFont& inputFont() { return doc().SendMsgInfo.StdFont; }
};

}  // namespace

TEST_F(PageFontMembers, FontFlagsWithoutASelection) {
    const struct {
        const char* member;
        void (VOVudi::*set)(bool);
        bool StdFont::*input;
        bool recorded;  // an empty step, a layout and a redraw
    } cases[] = {
        {"SelFontUnderline", &VOVudi::SelFontUnderline, &StdFont::Underline, false},
        {"SelFontBold", &VOVudi::SelFontBold, &StdFont::Bold, true},
        {"SelFontItalic", &VOVudi::SelFontItalic, &StdFont::Italic, true},
        {"SelFontStrikeOut", &VOVudi::SelFontStrikeOut, &StdFont::Strikethrough, true},
    };
    for (const auto& c : cases) {
        select(3, 0);
        settle();
        const std::vector<aWordInfo> before = words();
        const int32_t step = steps();
        (control.get()->*c.set)(true);
        EXPECT_TRUE(inputFont().*c.input) << c.member;
        EXPECT_TRUE(same(words(), before)) << c.member;
        EXPECT_EQ(steps() - step, c.recorded ? 1 : 0) << c.member;
        EXPECT_EQ(refreshes > 0, c.recorded) << c.member;
        (control.get()->*c.set)(false);
    }
    EXPECT_TRUE(changed.empty());
    // Text typed next takes the input font.
    const int32_t at = line(1).Start + 2;
    select(at, 0);
    control->SelFontUnderline(true);
    send(plat::WM_CHAR, 'x');
    EXPECT_TRUE(undo().Underline(at, 1));
    EXPECT_FALSE(undo().Underline(at + 1, 1));
}

TEST_F(PageFontMembers, FontLetsOnASelectionAndTheWholeFont) {
    const int32_t first = line(1).Start;
    select(first, 4);
    control->SelFontName(u"Serif");
    EXPECT_EQ(QString::fromStdU16String(control->SelFontName()).toLower(), QStringLiteral("serif"));
    EXPECT_EQ(inputFont().Name, u"Serif");
    control->SelFontBold(true);
    EXPECT_TRUE(control->SelFontBold());
    EXPECT_TRUE(inputFont().Bold);

    // The whole font goes to the words and leaves the input font alone.
    const StdFont input = inputFont();
    StdFont font = input;
    font.Name = u"Sans";
    font.Italic = true;
    font.Bold = false;
    font.Size = 20;
    const int32_t step = steps();
    control->WordFont(0xFF0000FF, font);
    EXPECT_EQ(steps(), step + 1);
    EXPECT_EQ(inputFont(), input);
    JpColor colour = 0;
    const StdFont read = control->WordFont(colour);
    EXPECT_EQ(colour, 0xFF0000FFu);
    EXPECT_TRUE(read.Italic);
    EXPECT_FALSE(read.Bold);
    EXPECT_EQ(control->SelFontSize(), 20);
    EXPECT_EQ(QString::fromStdU16String(read.Name).toLower(), QStringLiteral("sans"));
    EXPECT_TRUE(changed.empty()) << "font lets give no property notice";
}

TEST_F(PageFontMembers, SizeReadsRoundedHalvesToEven) {
    const struct {
        float points;
        int16_t read;
    } cases[] = {{10.5f, 10}, {11.5f, 12}, {12.25f, 12}};
    const int32_t first = line(1).Start;
    for (const auto& c : cases) {
        select(first, 3);
        undo().SetSelFontSize(first, 3, c.points);
        EXPECT_EQ(control->SelFontSize(), c.read) << c.points;
    }
    control->SelFontSize(14);
    EXPECT_EQ(control->SelFontSize(), 14);
    EXPECT_EQ(inputFont().Size, 14);
}

TEST_F(PageFontMembers, ColourLetsTakeTableValuesAndNotify) {
    const struct {
        void (VOVudi::*set)(JpColor);
        JpColor (VOVudi::*get)() const;
        int16_t aSendMsg::*status;
        const char* notice;
    } cases[] = {
        {&VOVudi::SelForeColor, &VOVudi::SelForeColor, &aSendMsg::cf, "SelForecolor"},
        {&VOVudi::SelWordBkColor, &VOVudi::SelWordBkColor, &aSendMsg::cb, "SelWordBkColor"},
    };
    JpColor colour = 0x50123456;
    for (const auto& c : cases) {
        ++colour;
        select(line(1).Start, 5);
        settle();
        changed.clear();
        const size_t table = doc().ColorTbl.size();
        const int32_t step = steps();
        const int32_t lines = doc().LineCount;
        (control.get()->*c.set)(colour);
        ASSERT_EQ(doc().ColorTbl.size(), table + 1) << c.notice << ": a new colour is appended";
        EXPECT_EQ(doc().ColorTbl.back(), colour);
        EXPECT_EQ(doc().SendMsgInfo.*c.status, static_cast<int16_t>(table));
        EXPECT_EQ(static_cast<JpColor>(control->GetColorLng(doc().SendMsgInfo.*c.status)), colour);
        EXPECT_EQ((control.get()->*c.get)(), colour);
        EXPECT_EQ(steps(), step + 1);
        EXPECT_EQ(doc().LineCount, lines);
        EXPECT_GT(refreshes, 0);
        EXPECT_EQ(changed, std::vector<std::string>{c.notice});
        // The same colour again finds its entry.
        (control.get()->*c.set)(colour);
        EXPECT_EQ(doc().ColorTbl.size(), table + 1);
    }
}

TEST_F(PageFontMembers, ColourIndexOutsideTheTableThrows) {
    const std::vector<JpColor> table = doc().ColorTbl;
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(static_cast<JpColor>(control->GetColorLng(0)), table[0]);
    const int32_t last = static_cast<int32_t>(table.size()) - 1;
    EXPECT_EQ(static_cast<JpColor>(control->GetColorLng(static_cast<int16_t>(last))), table.back());
    for (int16_t index : {int16_t(-1), static_cast<int16_t>(table.size()), int16_t(32767)})
        EXPECT_THROW(control->GetColorLng(index), std::out_of_range) << index;
    EXPECT_EQ(doc().ColorTbl, table);
}

TEST_F(PageFontMembers, PaperTheSameRecordsNothingButLaysOutAgain) {
    const int32_t paper = control->Paper();
    const int32_t width = doc().PageWidthPx;
    const int32_t step = steps();
    doc().PageWidthPx = 1;  // only a new layout of the pages puts it back
    control->Paper(paper);
    EXPECT_EQ(steps(), step);
    EXPECT_EQ(doc().PageWidthPx, width);
    EXPECT_GT(refreshes, 0);

    control->Paper(1);
    EXPECT_EQ(control->Paper(), 1);
    EXPECT_EQ(steps(), step + 1);
    EXPECT_GT(doc().PageWidthPx, width) << "A3 is wider";
    undo().UserUndo();
    EXPECT_EQ(control->Paper(), paper);
}

TEST_F(PageFontMembers, PageValuesOutsideTheirFieldsAreRefused) {
    const struct {
        const char* member;
        std::function<void(int32_t)> set;
        std::function<int32_t()> get;
        int32_t value;
        bool refused;
    } cases[] = {
        {"Paper", [&](int32_t v) { control->Paper(v); }, [&] { return control->Paper(); }, 256, true},
        {"Paper", [&](int32_t v) { control->Paper(v); }, [&] { return control->Paper(); }, -1, true},
        {"BoxBackGroundType", [&](int32_t v) { control->BoxBackGroundType(int16_t(v)); },
         [&] { return control->BoxBackGroundType(); }, 300, true},
        {"BoxBackGroundType", [&](int32_t v) { control->BoxBackGroundType(int16_t(v)); },
         [&] { return control->BoxBackGroundType(); }, 2, false},
        {"PagePosType", [&](int32_t v) { control->PagePosType(int16_t(v)); },
         [&] { return control->PagePosType(); }, -5, true},
        {"PagePosType", [&](int32_t v) { control->PagePosType(int16_t(v)); },
         [&] { return control->PagePosType(); }, 255, false},
        {"PgNumberSize", [&](int32_t v) { control->PgNumberSize(int16_t(v)); },
         [&] { return control->PgNumberSize(); }, 300, false},
    };
    for (const auto& c : cases) {
        const int32_t before = c.get();
        const int32_t step = steps();
        const int beeps = plat::beepCount();
        c.set(c.value);
        EXPECT_EQ(plat::beepCount() - beeps, c.refused ? 1 : 0) << c.member << " " << c.value;
        EXPECT_EQ(c.get(), c.refused ? before : c.value) << c.member << " " << c.value;
        EXPECT_EQ(steps() - step, c.refused ? 0 : 1) << c.member << " " << c.value;
        if (!c.refused) {
            undo().UserUndo();
            EXPECT_EQ(c.get(), before) << c.member;
        }
    }
}

// The host's status bar shows the whole selection.
TEST_F(PageFontMembers, SelectAllShowsTheSelection) {
    control->SelAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(doc().m_sellength, lastWord());
    EXPECT_GT(refreshes, 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].SelStart, 0);
    EXPECT_EQ(received[0].SelLength, lastWord());

    // A document of its closing paragraph mark alone.
    undo().DeleteWord();
    FormatInput(doc(), doc().InputDat);
    ASSERT_EQ(doc().FileInfo.WordCount, 1);
    select(0, 0);
    settle();
    control->SelAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(doc().m_selstart, 0);
    EXPECT_EQ(doc().m_sellength, 0);
    for (const aSendMsg& heard : received) EXPECT_EQ(heard.SelLength, 0);
}

TEST_F(PageFontMembers, RefreshRequests) {
    const struct {
        const char* member;
        void (VOVudi::*call)();
    } cases[] = {
        {"RefreshExtralChang", &VOVudi::RefreshExtralChang},
        {"RefreshAll", &VOVudi::RefreshAll},
        {"RefreshSel", &VOVudi::RefreshSel},
    };
    const int32_t step = steps();
    for (const auto& c : cases) {
        settle();
        const std::vector<aWordInfo> before = words();
        (control.get()->*c.call)();
        EXPECT_GT(refreshes, 0) << c.member;
        EXPECT_TRUE(same(words(), before)) << c.member;
        EXPECT_EQ(steps(), step) << c.member;
    }
    EXPECT_FALSE(control->hdc().isNull());
}
