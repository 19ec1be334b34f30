// A long print job seen from the window: the status bar shows how far it has
// gone, drawn while the job runs, not only once it has ended, and the job's
// progress dialog stops it with 取消 or Esc, leaving no file.
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/dialogs/dialog_script.h"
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

    // 20 sheets: each twentieth of the job is drawn as it is reached. The
    // window's events run between sheets, and may draw the bar once more.
    QStringList progress;
    for (const QString& text : bar.texts)
        if (text.startsWith(QStringLiteral("进度")) && (progress.isEmpty() || progress.back() != text))
            progress += text;
    QStringList expected;
    for (int percent = 0; percent < 100; percent += 5) expected += QStringLiteral("进度 %1%").arg(percent);
    EXPECT_EQ(progress.join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_EQ(script.pending(), 0u) << "no message";
    EXPECT_TRUE(QFile::exists(dir.filePath("molihua.pdf")));
}

// 999 copies printed to a PDF and stopped from the window once a few sheets
// are out, by 取消 in the progress dialog or by Esc: nothing is left under
// the file's name or beside it, and the status bar says the job was cancelled.
TEST_F(MainFormTest, AManyCopiesPrintIsCancelledFromItsProgressDialog) {
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const JpDocItems before = form.VOVudi1->document();
    auto now = [&form]() -> const JpDocItems& { return form.VOVudi1->document(); };
    const struct {
        const char* how;
        std::function<void(QProgressDialog&)> cancel;
    } cases[] = {
        {"取消",
         [](QProgressDialog& dialog) {
             QPushButton* button = dialog.findChild<QPushButton*>();
             ASSERT_NE(button, nullptr);
             EXPECT_EQ(button->text(), QStringLiteral("取消"));
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"Esc", [](QProgressDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const QString pdf = dir.filePath("molihua.pdf");
        plat::PrintDialogAnswer answer;
        answer.printer = plat::pdfPrinter(pdf.toStdU16String(), 96);
        answer.sheets.copies = 999;
        answer.sheets.collate = true;
        plat::DialogScript script;
        script.then(std::optional(answer));
        // Once the status bar shows the job under way, the user stops it.
        bool cancelled = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!form.StatusBar1[0]->text().startsWith(QStringLiteral("进度 1%"))) return;
            watch.stop();
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the progress dialog is up, modal over the window";
            EXPECT_TRUE(dialog->isVisible());
            c.cancel(*dialog);
            cancelled = true;
        });
        watch.start(0);
        form.PrintFile->trigger();  // Ctrl+P, 份数 999
        watch.stop();
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(script.pending(), 0u) << "no message";
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("molihua.JpRtf")});
        EXPECT_EQ(form.StatusBar1[0]->text(), QStringLiteral("打印已取消"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog is gone";
        EXPECT_TRUE(now() == before);
    }
}

}  // namespace
