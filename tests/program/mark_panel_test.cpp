// The attached-mark panel: the buttons each kind of mark enables, the list of
// the caret character's marks, and deleting the picked mark.
#include <QPlainTextEdit>
#include <map>
#include <sstream>

#include "platform/dialogs/dialogs.h"
#include "support/mark_panel_fixture.h"

namespace {

using mark_panel_test::MarkPanelTest;

// Types written as "54 65-67 69".
std::vector<int> typesOf(const char* list) {
    // Without a dash, substr(0, npos) takes the whole item and the range is a single type; with
    // one, both limits are included. So "54 65-67 69" gives 54, 65, 66, 67, 69. Items must be
    // non-negative, because a leading minus would be read as the dash and leave stoi nothing to
    // parse.
    std::vector<int> types;
    std::istringstream in(list);
    std::string item;
    while (in >> item) {
        const size_t dash = item.find('-');
        const int first = std::stoi(item.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
        for (int t = first; t <= last; ++t) types.push_back(t);
    }
    return types;
}

}  // namespace

TEST_F(MarkPanelTest, FixedMasksOfEveryType) {
    // Each row gives one mask and the types that share it. The empty mask is a result of its own,
    // distinct from eight zeros, though the panel shows it as all buttons off.
    const std::pair<const char16_t*, const char*> rows[] = {
        {u"", "0 120 128"},
        {u"00000000", "62 110 127 159 162 179 180 181 200"},
        {u"00000001", "54 65-67 69 88 93 124 125 130 132 143 145 154-158"},
        {u"00000011", "87"},
        {u"00001101", "22 23 39-53 55-61 63 64 80 105 106 129 140 141 177 178"},
        {u"11000001", "160 161"},
        {u"11000011", "1 103 104 113-116 123 126"},
        {u"11001101", "117 118"},
        {u"11001111", "2-7 17-21 36 85 94-102 111 112"},
        {u"11110001", "16 33"},
        {u"11110011", "37 68 86 107-109 119 131 142"},
        {u"11111111", "8-15 24-32 34 35 70 71 76-79 81-84 163-176"},
    };
    // The rest ask the editor; their fixtures follow.
    const std::vector<int> asking = typesOf("38 72-75 89-92 121 122 133-139 144 146-153");
    std::map<int, std::u16string> expected;
    for (const auto& [mask, list] : rows)
        for (int t : typesOf(list)) expected[t] = mask;
    // EXPECT_NE on two booleans demands that exactly one is true: each type from 0 to 180 must be
    // in the fixed rows or in the asking list, not in both or neither. Types 181 and 200 are
    // checked only through their row.
    for (int t = 0; t <= 180; ++t) {
        const bool asks = std::find(asking.begin(), asking.end(), t) != asking.end();
        EXPECT_NE(expected.count(t) == 1, asks) << t;
    }
    select(5, 0);
    for (const auto& [type, mask] : expected) {
        // Each pass writes slot 0 again, so word 5 carries just the type being asked about.
        mark(5, 0, type);
        EXPECT_EQ(form->GetExtralButtonMask(type), mask) << type;
    }
}

TEST_F(MarkPanelTest, MasksThatAskTheEditor) {
    // Grace notes: a whole group selected, or only part of it.
    graceGroup();
    // Both CanDelYY results, 1 and 2, must give the same mask for a whole group. What reduces it
    // to 00000001 is a selection that covers only word 5.
    ASSERT_EQ(editor().CanDelYY(), 1);
    EXPECT_EQ(form->GetExtralButtonMask(38), u"11000011");
    editor().SetQianYY(true);
    ASSERT_EQ(editor().CanDelYY(), 2);
    EXPECT_EQ(form->GetExtralButtonMask(38), u"11000011");
    select(5, 1);
    EXPECT_EQ(form->GetExtralButtonMask(38), u"00000001");

    // Span starts: the whole span selected, or only its start.
    const struct {
        int32_t start;
        const char16_t* whole;
        const char16_t* part;
    } starts[] = {{72, u"11000011", u"11000001"},  {121, u"11000011", u"11000001"},
                  {146, u"11000011", u"11000001"}, {148, u"11000011", u"11000001"},
                  {150, u"11000011", u"11000001"}, {74, u"11110011", u"11000011"},
                  {89, u"11001111", u"11000001"},  {91, u"11001111", u"11000001"},
                  {144, u"00000011", u"00000001"}, {152, u"11110011", u"11110001"}};
    for (const auto& s : starts) {
        // Clearing words 0 to 8 removes the previous row's pair, so only the current start and end
        // can match.
        for (int w = 0; w <= 8; ++w) word(w).ExtralWordInfo = {};
        // An end has the type of its start plus 1 and carries the same second value, here 9. The
        // two may sit in different slots.
        mark(5, 0, s.start, 0, 9);
        mark(7, 1, s.start + 1, 0, 9);
        // Three characters from word 5 reach the end on word 7; one character covers the start
        // alone. For 89 that is 11001111 against 11000001, so switching the volta type needs the
        // whole span.
        select(5, 3);
        EXPECT_EQ(form->GetExtralButtonMask(s.start), s.whole) << s.start;
        select(5, 1);
        EXPECT_EQ(form->GetExtralButtonMask(s.start), s.part) << s.start;
    }

    // Span ends: the start in an earlier paragraph, or in the same one.
    const struct {
        int32_t end;
        const char16_t* earlier;
        const char16_t* same;
    } ends[] = {{73, u"11000001", u"00000001"},
                {122, u"11000001", u"00000001"},
                {147, u"11000001", u"00000001"},
                {149, u"11000001", u"00000001"},
                {151, u"11000001", u"00000001"},
                {153, u"11110011", u"00000001"},
                {75, u"11000001", u"00000001"},
                // A volta end offers no type step, whichever paragraph its start is in.
                {90, u"11000011", u"00000001"},
                {92, u"11000011", u"00000001"}};
    for (const auto& e : ends) {
        // Word 1 puts the start in the earlier paragraph, word 5 in the end's own. The caret is on
        // word 7 in both runs, so only the place of the start can change the mask.
        for (const int startWord : {1, 5}) {
            for (int w = 0; w <= 8; ++w) word(w).ExtralWordInfo = {};
            mark(startWord, 0, e.end - 1, 0, 4);
            mark(7, 0, e.end, 0, 4);
            select(7, 0);
            EXPECT_EQ(form->GetExtralButtonMask(e.end), startWord == 1 ? e.earlier : e.same) << e.end;
        }
    }

    // Solfège marks: one character or several.
    for (int32_t type = 133; type <= 139; ++type) {
        // The loop places no mark of these types: the type is passed in, and the two results
        // differ only through the length of the selection.
        select(5, 1);
        EXPECT_EQ(form->GetExtralButtonMask(type), u"11000011") << type;
        select(5, 2);
        EXPECT_EQ(form->GetExtralButtonMask(type), u"00000001") << type;
    }
}

TEST_F(MarkPanelTest, ListAndPick) {
    // Two slur starts are numbered, and either is a slur start.
    mark(5, 0, 72, 0, 1);
    mark(5, 2, 72, 0, 2);
    // Slots 0, 2 and 5 leave gaps, so item index and slot number differ: item 1 is slot 2 and item
    // 2 is slot 5.
    mark(5, 5, 25);
    select(5, 0);
    // The status record's listing picks its last item as well.
    editor().SendSelStatus();
    EXPECT_EQ(form->CurExtralType, 25);
    EXPECT_EQ(enabledButtons(), u"11111111");
    form->GetCurrIndexType();
    ASSERT_EQ(form->ExtralValCombo->count(), 3);
    // The digit takes the place of one padding blank, so the label stays ten characters wide.
    EXPECT_EQ(itemText(0), u"弧线起点1     ");
    EXPECT_EQ(itemText(1), u"弧线起点2     ");
    EXPECT_EQ(itemText(2), u"弱         ");
    EXPECT_EQ(form->ExtralValCombo->currentIndex(), 2);
    EXPECT_EQ(form->CurExtralType, 25);
    EXPECT_EQ(form->CurExtralSlot, 5);
    EXPECT_EQ(enabledButtons(), u"11111111");
    form->PickExtralItem(1);
    EXPECT_EQ(form->CurExtralType, 72);
    EXPECT_EQ(form->CurExtralSlot, 2);
    form->PickExtralItem(0);
    EXPECT_EQ(form->CurExtralType, 72);
    EXPECT_EQ(form->CurExtralSlot, 0);
    // No slur end exists and nothing is selected, so the start gets the mask of a partly selected
    // span.
    EXPECT_EQ(enabledButtons(), u"11000001");

    // Marks in slots 1 and 3 address those slots.
    word(5).ExtralWordInfo = {};
    mark(5, 1, 18);
    mark(5, 3, 1);
    form->GetCurrIndexType();
    // Each item carries its slot number as data, which is what lets item 0 stand for slot 1.
    EXPECT_EQ(form->ExtralValCombo->itemData(0).toInt(), 1);
    EXPECT_EQ(form->ExtralValCombo->itemData(1).toInt(), 3);
    EXPECT_EQ(form->CurExtralSlot, 3);
    form->PickExtralItem(0);
    EXPECT_EQ(form->CurExtralType, 18);
    EXPECT_EQ(form->CurExtralSlot, 1);

    // Types 120 and 128 enable nothing; a blank name (162) is listed and found.
    for (const int type : {120, 128}) {
        word(5).ExtralWordInfo = {};
        mark(5, 4, type);
        form->GetCurrIndexType();
        // The type is picked even though its mask is empty, and the empty mask must still switch
        // off all eight buttons.
        EXPECT_EQ(form->CurExtralType, type);
        EXPECT_EQ(enabledButtons(), u"00000000") << type;
    }
    word(5).ExtralWordInfo = {};
    mark(5, 0, 162);
    form->GetCurrIndexType();
    EXPECT_EQ(itemText(0), u"          ");
    EXPECT_EQ(form->CurExtralType, 162);
}

TEST_F(MarkPanelTest, EightMarksAreAllListedWithOneMessage) {
    const int32_t types[] = {1, 17, 25, 33, 38, 72, 18, 2};
    // Slots 0 to 7 are all filled, and the last one holds type 2, which is why 2 ends up picked.
    for (int s = 0; s < 8; ++s) mark(5, s, types[s]);
    select(5, 0);
    plat::DialogScript script;
    // The answer has to be queued before the refill, because the message box opens inside
    // GetCurrIndexType.
    script.then(plat::MsgBoxResult(plat::IdOk));
    form->GetCurrIndexType();
    // The message already comes with eight marks, not first with a ninth, and it does not shorten
    // the list.
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, u"一个字符只允许最多8个附加符号！");
    EXPECT_EQ(script.requests()[0].style, plat::MbIconInformation);
    EXPECT_EQ(form->ExtralValCombo->count(), 8);
    EXPECT_EQ(form->ExtralValCombo->currentIndex(), 7);
    EXPECT_EQ(form->CurExtralType, 2);
}

TEST_F(MarkPanelTest, DeleteSendsTheMessageOfTheMarksKind) {
    // Span starts (72, 89, 152) go out as EM_DelAreaExtralStr; the single marks and the slur end
    // 73 go out as EM_DelExtralStr.
    const struct {
        int32_t type;
        uint32_t message;
    } cases[] = {{72, EM_DelAreaExtralStr}, {89, EM_DelAreaExtralStr}, {152, EM_DelAreaExtralStr},
                 {25, EM_DelExtralStr},     {73, EM_DelExtralStr},     {1, EM_DelExtralStr}};
    for (const auto& c : cases) {
        for (int w = 0; w <= 8; ++w) word(w).ExtralWordInfo = {};
        // Type 17 in slot 0 must survive the deletion. The tested mark in slot 1 is listed last
        // and is therefore the one picked.
        mark(5, 0, 17);
        mark(5, 1, c.type, 0, 3);
        // For a span start this is its matching end. For 25 it is merely a 26 with the same second
        // value, and it must stay.
        mark(7, 0, c.type + 1, 0, 3);
        select(5, 3);
        form->GetCurrIndexType();
        std::vector<std::pair<uint32_t, plat::WParam>> sent;
        // Declared before the call because the lambda captures it by reference and forwards
        // through it once setWindowProc has returned the old procedure.
        plat::WindowProcRef previous;
        previous = plat::setWindowProc(
            editor().hwnd(), [&](plat::Hwnd h, uint32_t msg, plat::WParam wParam, plat::LParam lParam) {
                if (msg == EM_DelAreaExtralStr || msg == EM_DelExtralStr) {
                    EXPECT_EQ(*reinterpret_cast<const int32_t*>(lParam), 0);
                    sent.emplace_back(msg, wParam);
                }
                // The handler only records. Forwarding lets the editor carry out the deletion that
                // the slot checks below rely on.
                return plat::callWindowProc(previous, h, msg, wParam, lParam);
            });
        form->CmdDelExtralWd_Click();
        // Restored before the pass ends, because the handler refers to sent and previous, which
        // are local to it.
        plat::setWindowProc(editor().hwnd(), previous);
        // Exactly one message may go out, with the type of the mark as its WParam.
        const std::vector<std::pair<uint32_t, plat::WParam>> expected{{c.message, plat::WParam(c.type)}};
        EXPECT_EQ(sent, expected) << c.type;
        EXPECT_EQ(slot(5, 1).IndexType, 0) << c.type;
        // A pair goes from both ends; a single mark leaves the other character alone.
        EXPECT_EQ(slot(7, 0).IndexType, c.message == EM_DelAreaExtralStr ? 0 : c.type + 1) << c.type;
        EXPECT_EQ(slot(5, 0).IndexType, 17);
        EXPECT_EQ(form->ExtralValCombo->currentIndex(), 0);
        EXPECT_EQ(form->CurExtralType, 17);
    }
}

TEST_F(MarkPanelTest, DeletingTheOnlyMarkEmptiesThePanel) {
    mark(5, 3, 25);
    select(5, 0);
    form->GetCurrIndexType();
    // Text is put in first, so that finding the box empty afterwards proves the deletion cleared
    // it.
    form->RichTextBox1->setPlainText(QStringLiteral("说明"));
    ASSERT_EQ(enabledButtons(), u"11111111");
    form->CmdDelExtralWd_Click();
    EXPECT_EQ(slot(5, 3).IndexType, 0);
    EXPECT_EQ(form->ExtralValCombo->count(), 0);
    EXPECT_TRUE(form->RichTextBox1->toPlainText().isEmpty());
    EXPECT_EQ(enabledButtons(), u"00000000");
    // With nothing picked the button does nothing.
    form->CmdDelExtralWd_Click();
}

TEST_F(MarkPanelTest, DeletingAGraceGroupKeepsItsItemUntilTheNextStatus) {
    graceGroup();
    form->GetCurrIndexType();
    ASSERT_EQ(form->CurExtralType, 38);
    form->CmdDelExtralWd_Click();
    EXPECT_EQ(slot(5, 0).IndexType, 0);
    EXPECT_EQ(slot(6, 0).IndexType, 0);
    // Until the status record arrives, the list holds an item whose marks are already gone from
    // the document.
    EXPECT_EQ(form->ExtralValCombo->count(), 1);
    editor().SendSelStatus();
    EXPECT_EQ(form->ExtralValCombo->count(), 0);
    // Only the first seven characters are compared; the eighth is left open.
    EXPECT_EQ(enabledButtons().substr(0, 7), u"0000000");
}

// A volta from the first paragraph into the second, deleted from its end
// mark: the whole bracket goes, and one undo brings the whole of it back.
TEST_F(MarkPanelTest, AVoltaDeletedFromItsEndInALaterParagraphGoesWholeAsOneStep) {
    const struct {
        uint32_t command;
        int32_t start;
    } voltas[] = {{EM_FormatTFZ, 89}, {EM_FormatKFTFZ, 91}};
    for (const auto& v : voltas) {
        // Seven characters from word 1 reach word 7, so the command puts the start on 1 and the
        // end on 7.
        select(1, 7);
        std::u16string label = u"1.";
        // The label travels as a pointer in LParam, so the string must stay alive during the call.
        plat::sendMessage(editor().hwnd(), v.command, 18, reinterpret_cast<plat::LParam>(&label));
        ASSERT_EQ(slot(1, 0).IndexType, v.start);
        ASSERT_EQ(slot(7, 0).IndexType, v.start + 1);

        // With the caret on word 7 the end mark is the one picked, and its start lies outside the
        // selection.
        select(7, 0);
        form->GetCurrIndexType();
        ASSERT_EQ(form->CurExtralType, v.start + 1);
        ASSERT_TRUE(form->CmdDelExtralWd->Enabled()) << v.start;
        // Raising the button's own event tests its connection to the handler as well as the
        // handler.
        form->CmdDelExtralWd->events.Click();
        EXPECT_EQ(slot(1, 0).IndexType, 0) << v.start;
        EXPECT_EQ(slot(7, 0).IndexType, 0) << v.start;
        EXPECT_EQ(form->ExtralValCombo->count(), 0);

        form->Undo_Click();
        EXPECT_EQ(slot(1, 0).IndexType, v.start) << v.start;
        // The undo has to bring back the label text too, not just the two types.
        EXPECT_EQ(editor().ExtralWordVal3(1, 0), label);
        EXPECT_EQ(slot(7, 0).IndexType, v.start + 1) << v.start;
        form->ReDo_Click();
        EXPECT_EQ(slot(1, 0).IndexType, 0) << v.start;
        EXPECT_EQ(slot(7, 0).IndexType, 0) << v.start;
    }
}
