// The octave-dot and duration-line offset dialog: the buttons as the user
// clicks them, the commit as one undo step, the hint off a note, and the
// preview's samples as drawing calls and as shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "editor/render/offset_dialog/Form1.h"
#include "editor/render/offset_dialog/PictureBox.h"
#include "editor/support/undo_fixture.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/caret/caret_service.h"
#include "platform/numeric/numeric.h"
#include "platform/window/messages.h"

using namespace undo_test;

namespace {

// Drives the offset dialog on a three-word document and checks what reaches the document, the undo
// log and the screen. Some tests open the modal form and click its buttons from a queued script;
// others give YcYgPosEdit a recording canvas and read back its drawing calls. Either way the
// offset buttons change the working copy d.EditFontTbl, and Command2 carries a changed copy into
// d.FontTbl as one undo step. The selection has to be set before opening, because it decides
// whether the dialog gets a note or shows its hint.
Form1* shownForm() { return dynamic_cast<Form1*>(QApplication::activeModalWidget()); }

// The code becomes a one-character string: '0' + 3 gives "3".
QString glyphText(int code) { return QString(QChar(static_cast<char16_t>(code))); }

// QRect's bottom() and right() are the last row and column inside it, so the loops run up to and
// including them. Lightness under 128 counts as ink, which leaves out the pale edges of smoothed
// text.
bool hasInk(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) return true;
    return false;
}

// "1a|": a note, a lyric, the paragraph mark. The note's entry has hYg 14, hYc 4.
class OffsetDialog : public UndoDoc {
  protected:
    void SetUp() override { load("1a|"); }

    // Runs the dialog on the word at, clicking as the script says once it shows.
    void run(int32_t at, std::function<void(Form1&)> script) {
        select(at, 0);
        // Queued before the dialog opens, because the call below does not return until the form
        // closes; the form's own event loop then runs the script. A failed ASSERT leaves only the
        // script, so a form still visible is rejected here, or the test would hang.
        QTimer::singleShot(0, [script] {
            Form1* form = shownForm();
            ASSERT_TRUE(form);
            script(*form);
            if (form->isVisible()) form->reject();  // a script that failed halfway
        });
        ShowFormSetYcYgPos(d, log, host, nullptr);
    }
    // Goes through the real buttons in the order listed, so a disabled button ignores its click as
    // it would for a user.
    static void click(Form1& form, std::initializer_list<int> buttons) {
        for (int b : buttons) form.Command1[static_cast<size_t>(b)]->click();
    }
};

}  // namespace

TEST_F(OffsetDialog, ThreeRaisesThenOkAreOneStepThatUndoTakesBack) {
    run(0, [](Form1& form) {
        EXPECT_EQ(form.windowTitle(), "sorvanum音高减时线位置 示例--");
        click(form, {YcYgPosEdit::HighUp, YcYgPosEdit::HighUp, YcYgPosEdit::HighUp});
        form.Command2->click();
    });
    EXPECT_EQ(d.FontTbl[0].hYg, 17);
    EXPECT_EQ(d.FontTbl[0].hYc, 4);
    // The log is read at StepIndex itself: the first step sits in slot 1, and an index of 0 means
    // nothing is recorded.
    ASSERT_EQ(log.StepIndex, 1);
    EXPECT_EQ(log.StepTable[1].StepType, StepFontTbl);
    // One refresh for three clicks: the raises 14, 15, 16, 17 stay in the dialog until Command2.
    EXPECT_EQ(host.refreshes, std::vector<RefreshType>{MainExtralRefresh});
    log.UserUndo();
    EXPECT_EQ(d.FontTbl[0].hYg, 14);
}

TEST_F(OffsetDialog, OffsetsBackWhereTheyWereRecordAndRedrawNothing) {
    run(0, [](Form1& form) {
        // hYg goes 14, 15, 14 and hYc goes 4, 3, 4, so Command2 finds the values it started from.
        click(form, {YcYgPosEdit::HighUp, YcYgPosEdit::HighDown, YcYgPosEdit::LowUp, YcYgPosEdit::LowDown});
        form.Command2->click();
    });
    EXPECT_EQ(d.FontTbl[0].hYg, 14);
    EXPECT_EQ(d.FontTbl[0].hYc, 4);
    EXPECT_EQ(log.StepIndex, 0);
    EXPECT_TRUE(host.refreshes.empty());
}

TEST_F(OffsetDialog, CancelLeavesTheDocumentAndItsLog) {
    const aFontTbl before = d.FontTbl[0];
    run(0, [](Form1& form) {
        // In the working copy hYg becomes 15 and hYc goes 4, 5, 6; hYc counts downwards, so
        // LowDown adds to it.
        click(form, {YcYgPosEdit::HighUp, YcYgPosEdit::LowDown, YcYgPosEdit::LowDown});
        form.Command3->click();
    });
    EXPECT_EQ(d.FontTbl[0], before);
    EXPECT_EQ(log.StepIndex, 0);
    EXPECT_TRUE(host.refreshes.empty());
    // The working copy keeps what was shown last.
    EXPECT_EQ(d.EditFontTbl.hYg, 15);
    EXPECT_EQ(d.EditFontTbl.hYc, 6);
}

TEST_F(OffsetDialog, OnALyricTheHintAndOkChangesNothingWhateverAnEarlierOpeningLeft) {
    run(0, [](Form1& form) {
        click(form, {YcYgPosEdit::HighUp, YcYgPosEdit::HighUp});
        form.Command3->click();
    });
    // The cancelled opening left hYg at 16 in the working copy. Without this difference, a wrong
    // commit from the lyric could not be told from no commit.
    ASSERT_NE(d.EditFontTbl, d.FontTbl[0]);
    const aFontTbl before = d.FontTbl[0];
    run(1, [](Form1& form) {
        for (QPushButton* b : form.Command1) EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(form.Command2->isEnabled());
        // Command2 stays enabled off a note, so it must close the form without committing the
        // leftover 16.
        form.Command2->click();
    });
    EXPECT_EQ(d.FontTbl[0], before);
    EXPECT_EQ(log.StepIndex, 0);
    EXPECT_TRUE(host.refreshes.empty());

    // The selection is still on the lyric from the last run, so Form_Load on this canvas draws the
    // hint and no samples.
    plat::RecordingCanvas canvas{QSize(420, 160)};
    YcYgPosEdit edit(d, log, host, canvas);
    edit.Form_Load();
    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].source, plat::TextSource::TextOut);
    EXPECT_EQ(texts[0].callerText, "将光标放在简谱音符前。");
    EXPECT_EQ(texts[0].point, QPointF(5, 5));
    EXPECT_EQ(texts[0].font.face, "宋体");
    edit.Command1_Click(YcYgPosEdit::HighUp);  // disabled: nothing moves
    // Still the 16 of the first opening: loading off a note does not refill the working copy, and
    // the click adds nothing.
    EXPECT_EQ(d.EditFontTbl.hYg, 16);
}

namespace {

// The preview drawn on a recording canvas, for the note of "1a|".
class PreviewCalls : public OffsetDialog {
  protected:
    // Declared before edit, which is built with it. Both exist before SetUp loads the document, so
    // edit is first used in load().
    plat::RecordingCanvas canvas{QSize(420, 160)};
    YcYgPosEdit edit{d, log, host, canvas};

    // Hides the base fixture's load, which takes the document text; SetUp in OffsetDialog still
    // calls that one.
    std::vector<plat::TextOp> load() {
        select(0, 0);
        edit.Form_Load();
        return canvas.texts();
    }
    std::vector<plat::TextOp> click(int button) {
        // Cleared first, so the texts returned are those of this click's redraw alone.
        canvas.clear();
        edit.Command1_Click(button);
        return canvas.texts();
    }
    // Where a glyph's box stands, the digit's box moved by units of the
    // note's height / 20.4.
    double top(double units) const { return 40 + units * -d.WordInfo[0].nLogFont.lfHeight / 20.4; }
};

// A glyph of a sample after the sixteen digits: its code and how many steps
// its box stands below the digit's.
struct Expected {
    int glyph;
    double units;
};

}  // namespace

TEST_F(PreviewCalls, EverySampleRowAsDrawn) {
    // Height and offset are set before load(), as the preview takes them from the document when it
    // opens.
    d.WordInfo[0].nLogFont.lfHeight = -27;
    d.FontTbl[0].hYg = 15;
    const auto texts = load();
    const float hYc = 4;
    // Dots below start 12 steps under hYc and go 2 further down for each line: with hYc 4, low(0)
    // is 16 and low(3) is 22.
    const auto low = [&](int lines) { return hYc + 12 + 2 * lines; };
    // Listed in drawing order as sample, glyph and offset. Samples 0, 14 and 15 have no row, as
    // they are a bare digit; the 21 rows follow the 16 digits in the recorded texts.
    const std::vector<std::pair<int, Expected>> rows = {
        {1, {36, -15}},     {2, {37, -15}},     {3, {38, -15}},    {4, {39, low(0)}},  {5, {33, hYc}},
        {5, {39, low(1)}},  {6, {34, hYc}},     {6, {39, low(2)}}, {7, {35, hYc}},     {7, {39, low(3)}},
        {8, {33, hYc}},     {9, {34, hYc}},     {9, {40, low(2)}}, {10, {35, hYc}},    {10, {40, low(3)}},
        {11, {33, hYc}},    {11, {39, low(1)}}, {12, {34, hYc}},   {12, {39, low(2)}}, {13, {34, hYc}},
        {13, {41, low(2)}},
    };
    ASSERT_EQ(texts.size(), 16 + rows.size());
    float x = 30;
    for (int p = 0; p < 16; ++p) {
        const plat::TextOp& digit = texts[static_cast<size_t>(p)];
        SCOPED_TRACE(p);
        // The digits run 0 to 7 twice, so sample 9 shows "1".
        EXPECT_EQ(digit.callerText, glyphText('0' + p % 8));
        EXPECT_EQ(digit.font.face, "sorvanum");
        EXPECT_EQ(digit.box.left(), plat::toInt32(x));
        EXPECT_EQ(digit.box.top(), 40);
        EXPECT_EQ(edit.preview().SamplePos[static_cast<size_t>(p)].X, x);
        // The running position stays a float and is converted only for the box, so conversions do
        // not add up along the row.
        x += edit.preview().DigitSize[static_cast<size_t>(p % 8)].cx;
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto& [p, e] = rows[k];
        const plat::TextOp& op = texts[16 + k];
        SCOPED_TRACE(testing::Message() << "sample " << p << " glyph " << e.glyph);
        EXPECT_TRUE(op.callerText.startsWith(glyphText(e.glyph)));
        // For example, hYc 4 puts a line at 40 + 4 * 27 / 20.4, about 45.29, before conversion to
        // a whole pixel.
        EXPECT_EQ(op.box.top(), plat::toInt32(top(e.units)));
        EXPECT_EQ(op.box.left(), texts[static_cast<size_t>(p)].box.left());
    }
    // Fifteen steps of 27 / 20.4 pixels: the dots above stand 19.85 pixels up.
    EXPECT_NEAR(40 - top(-15), 19.85, 0.005);
    EXPECT_EQ(texts[16].box.top(), 20);
}

TEST_F(PreviewCalls, EachButtonMovesItsGlyphsOneStep) {
    // The cases run in this order on one edit, each starting from the offsets the last one left:
    // from 14 and 4 to 15, back to 14, then hYc to 3 and back to 4.
    const struct {
        int button;
        float hYg, hYc;
    } cases[] = {
        {YcYgPosEdit::HighUp, 15, 4},
        {YcYgPosEdit::HighDown, 14, 4},
        {YcYgPosEdit::LowUp, 14, 3},  // B+ raises the lines and the dots under them
        {YcYgPosEdit::LowDown, 14, 4},
    };
    load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const auto texts = click(c.button);
        EXPECT_EQ(d.EditFontTbl.hYg, c.hYg);
        EXPECT_EQ(d.EditFontTbl.hYc, c.hYc);
        // Each click redraws the whole preview: 16 digits and 21 glyphs. Text 16 is the dot of
        // sample 1; texts 20 and 21 are the line and the dot of sample 5.
        ASSERT_EQ(texts.size(), 16u + 21u);
        EXPECT_EQ(texts[16].box.top(), plat::toInt32(top(-c.hYg)));          // one dot above
        EXPECT_EQ(texts[20].box.top(), plat::toInt32(top(c.hYc)));           // one line
        EXPECT_EQ(texts[21].box.top(), plat::toInt32(top(c.hYc + 12 + 2)));  // the dot under it
    }
    EXPECT_EQ(d.FontTbl[0].hYg, 14);  // nothing committed
}

TEST_F(OffsetDialog, TheDialogAsShownBeforeAndAfterARaiseAndOffANote) {
    d.WordInfo[0].nLogFont.lfHeight = -32;
    select(0, 0);
    // Built and shown directly instead of through the modal call, so the test keeps control and
    // processEvents lets the form paint before each grab.
    Form1 form(d, log, host);
    form.show();
    QApplication::processEvents();
    const QImage before = form.grab().toImage();
    form.Command1[YcYgPosEdit::HighUp]->click();
    QApplication::processEvents();
    const QImage after = form.grab().toImage();
    EXPECT_NE(before, after);
    EXPECT_EQ(form.Picture1->picture().pixelColor(2, 2), QColor(Qt::white));
    form.reject();

    select(1, 0);
    Form1 offNote(d, log, host);
    offNote.show();
    QApplication::processEvents();
    const QImage hint = offNote.grab().toImage();
    const QImage& picture = offNote.Picture1->picture();
    // The hint starts at (5, 5), so its ink belongs in the top 30 rows; ink below them would mean
    // samples were drawn off a note.
    EXPECT_TRUE(hasInk(picture, {0, 0, picture.width(), 30}));  // the hint's line
    EXPECT_FALSE(hasInk(picture, {0, 30, picture.width(), picture.height() - 30}));
    offNote.reject();

    const QString shots = qEnvironmentVariable("SORVELA_SHOTS");
    // Pictures are saved only when the variable names a folder; an ordinary run leaves no files.
    if (!shots.isEmpty()) {
        before.save(QDir(shots).filePath("offset-dialog-before.png"));
        after.save(QDir(shots).filePath("offset-dialog-after-raise.png"));
        hint.save(QDir(shots).filePath("offset-dialog-off-note.png"));
    }
}

TEST(OffsetCommand, TheControlOpensTheDialogOnTheCaretsNoteAndUndoesItsStep) {
    plat::RecordingCaret caret;
    QWidget host;
    host.resize(600, 400);
    PropertyBag bag;
    // Locals are destroyed in reverse order, so the control goes before the host widget and the
    // bag it was given.
    VOVudi control(&host, bag);
    control.resize(600, 400);
    host.show();
    control.InputState(JpState);
    plat::sendMessage(control.hwnd(), plat::WM_CHAR, '1', 0);
    control.SelStart(0);
    control.SelLength(0);
    UndoRedo& log = control.undoRedo();
    // Closes the step left open by typing. Otherwise the offset change could share a step with the
    // note, and the undo below would take both back.
    log.EndPendingStep();
    DocumentState& d = control.document();
    ASSERT_EQ(d.WordInfo[0].IsJpGcCtl, KindNote);
    // The note's own entry is looked up, since a document built by typing need not use entry 0.
    const auto font = static_cast<size_t>(d.WordInfo[0].nLogFont.FontTblIndex);
    const aFontTbl before = d.FontTbl[font];
    const int32_t steps = log.StepIndex;

    QTimer::singleShot(0, [] {
        Form1* form = shownForm();
        ASSERT_TRUE(form);
        for (int k = 0; k < 3; ++k) form->Command1[YcYgPosEdit::HighUp]->click();
        form->Command2->click();
    });
    EXPECT_EQ(plat::sendMessage(control.hwnd(), EM_ShowFormSetYcYgPos, 0, 0), 0);
    EXPECT_EQ(d.FontTbl[font].hYg, before.hYg + 3);
    // Counted from the steps already there, because typing the note may have recorded some.
    ASSERT_EQ(log.StepIndex, steps + 1);
    EXPECT_EQ(log.StepTable[static_cast<size_t>(log.StepIndex)].StepType, StepFontTbl);
    plat::sendMessage(control.hwnd(), EM_UNDO, 0, 0);
    EXPECT_EQ(d.FontTbl[font], before);
    EXPECT_EQ(d.WordInfo[0].IsJpGcCtl, KindNote);  // the typed note stays
}
