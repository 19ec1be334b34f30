// A long print job seen from the window: the status bar shows how far it has
// gone, drawn while the job runs, not only once it has ended.
#include <QEvent>
#include <QLabel>

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/printing/printer_dc.h"
#include "support/main_form_fixture.h"

namespace {

using main_form_test::MainFormTest;

// The texts a label showed each time it was drawn.
class DrawnTexts : public QObject {
  public:
    explicit DrawnTexts(QLabel* label) : label_(label) { label->installEventFilter(this); }
    QStringList texts;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == label_ && event->type() == QEvent::Paint) texts += label_->text();
        return false;
    }

  private:
    QLabel* label_;
};

TEST_F(MainFormTest, ManyCopiesPrintedShowTheirProgressInTheStatusBarAsTheyGo) {
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.VOVudi1->document().PageCount, 2);
    plat::PrintDialogAnswer answer;
    answer.printer = plat::pdfPrinter(dir.filePath("molihua.pdf").toStdU16String(), 96);
    answer.sheets.copies = 10;
    answer.sheets.collate = true;
    plat::DialogScript script;
    script.then(std::optional(answer));
    const DrawnTexts bar(form.StatusBar1[0]);
    form.PrintFile->trigger();  // Ctrl+P, 份数 10

    // 20 sheets: each twentieth of the job is drawn as it is reached, once.
    QStringList progress;
    for (const QString& text : bar.texts)
        if (text.startsWith(QStringLiteral("进度"))) progress += text;
    QStringList expected;
    for (int percent = 0; percent < 100; percent += 5) expected += QStringLiteral("进度 %1%").arg(percent);
    EXPECT_EQ(progress.join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_EQ(script.pending(), 0u) << "no message";
    EXPECT_TRUE(QFile::exists(dir.filePath("molihua.pdf")));
}

}  // namespace
