// Printing through the real print dialog, set as a user sets it: the PDF holds
// the pages chosen, in the order and copies chosen, and the dialog offers
// only what the job carries out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "editor/support/output_fixture.h"

namespace {

using namespace output_test;

// What the user sets in the dialog; pages 0 to 0 leaves "all pages".
struct Choice {
    int from = 0, to = 0;
    int copies = 1;
    bool collate = true;
    bool reverse = false;
};

// What the dialog showed before the user set it.
struct Offered {
    QString fileName;
    bool pageRange = false, pageList = false, selection = false, currentPage = false;
    int firstPage = 0, lastPage = 0;
};

// The dialog's parts a user sets, by the names Qt gives them.
struct DialogParts {
    QLineEdit* fileName;
    QRadioButton *range, *list, *selection, *currentPage;
    QSpinBox *from, *to, *copies;
    QCheckBox *collate, *reverse;
    QDialogButtonBox* buttons;

    explicit DialogParts(QWidget* dialog)
        : fileName(dialog->findChild<QLineEdit*>("filename")),
          range(dialog->findChild<QRadioButton*>("printRange")),
          list(dialog->findChild<QRadioButton*>("pagesRadioButton")),
          selection(dialog->findChild<QRadioButton*>("printSelection")),
          currentPage(dialog->findChild<QRadioButton*>("printCurrentPage")),
          from(dialog->findChild<QSpinBox*>("from")),
          to(dialog->findChild<QSpinBox*>("to")),
          copies(dialog->findChild<QSpinBox*>("copies")),
          collate(dialog->findChild<QCheckBox*>("collate")),
          reverse(dialog->findChild<QCheckBox*>("reverse")),
          buttons(dialog->findChild<QDialogButtonBox*>()) {}
    bool found() const {
        return fileName && range && list && selection && currentPage && from && to && copies && collate &&
               reverse && buttons;
    }
};

class PrintChoicesTest : public OutputTest {
  protected:
    QWidget nowhere;  // looked in when no dialog came up

    // Prints through the dialog to the file proposed: opens its options, sets
    // the choice and presses Print.
    Offered printChoosing(const Choice& choice, const QString& proposed) {
        Offered offered;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            const DialogParts parts(dialog ? dialog : &nowhere);
            if (!dialog || !parts.found()) {
                ADD_FAILURE() << "no print dialog with the parts a user sets";
                if (QWidget* other = QApplication::activeModalWidget()) other->close();
                return;
            }
            for (QAbstractButton* button : parts.buttons->buttons())
                if (parts.buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                    button->click();  // Options >>
            auto offeredHere = [&](QWidget* w) { return w->isVisibleTo(dialog) && w->isEnabled(); };
            offered = {parts.fileName->text(),       offeredHere(parts.range),       offeredHere(parts.list),
                       offeredHere(parts.selection), offeredHere(parts.currentPage), parts.from->minimum(),
                       parts.to->maximum()};
            parts.fileName->setText(proposed);  // as proposed, or typed where it is not
            if (choice.from) {
                parts.range->click();
                parts.from->setValue(choice.from);
                parts.to->setValue(choice.to);
            }
            parts.copies->setValue(choice.copies);
            if (parts.collate->isChecked() != choice.collate) parts.collate->click();
            if (parts.reverse->isChecked() != choice.reverse) parts.reverse->click();
            // A question in place of printing (the file not taken) fails the test and lets it go on.
            QTimer::singleShot(0, dialog, [dialog] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ADD_FAILURE() << "asked: " << box->text().toStdString();
                    box->close();
                    QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
                }
            });
            parts.buttons->button(QDialogButtonBox::Ok)->click();
        });
        output.PrintWithDialog(u"molihua", proposed.toStdU16String());
        return offered;
    }
};

TEST_F(PrintChoicesTest, ThePdfHoldsThePagesOrderAndCopiesChosen) {
    open("display/molihua.JpRtf");
    ASSERT_EQ(d.PageCount, 2);
    const QString plain = file("plain.pdf");
    printChoosing({}, plain);
    const QList<QByteArray> pages = written_files::pdfPageDrawings(plain);
    ASSERT_EQ(pages.size(), 2);
    ASSERT_NE(pages[0], pages[1]);
    const QByteArray one = pages[0], two = pages[1];

    const struct {
        const char* name;
        Choice choice;
        QList<QByteArray> sheets;
    } cases[] = {
        {"second.pdf", {2, 2}, {two}},
        {"collated.pdf", {0, 0, 2, true}, {one, two, one, two}},
        {"uncollated.pdf", {0, 0, 2, false}, {one, one, two, two}},
        {"reversed.pdf", {0, 0, 1, true, true}, {two, one}},
        {"first-twice.pdf", {1, 1, 2, false, true}, {one, one}},
        {"asked.pdf", {2, 2, 2, true, true}, {two, two}},
    };
    for (const auto& c : cases) {
        const QString target = file(c.name);
        const Offered offered = printChoosing(c.choice, target);
        EXPECT_EQ(offered.fileName, target) << "the file proposed";
        EXPECT_EQ(written_files::pdfPageDrawings(target), c.sheets) << c.name;
        EXPECT_FALSE(view.IsPrinting);
    }
}

TEST_F(PrintChoicesTest, TheDialogOffersTheDocumentsPagesAndNoChoiceTheJobCannotCarryOut) {
    open("display/molihua.JpRtf");
    const Offered offered = printChoosing({}, file("song.pdf"));
    EXPECT_TRUE(offered.pageRange);
    EXPECT_EQ(offered.firstPage, 1);
    EXPECT_EQ(offered.lastPage, 2) << "no page beyond the document";
    EXPECT_FALSE(offered.selection);
    EXPECT_FALSE(offered.currentPage);
    EXPECT_FALSE(offered.pageList) << "a list of pages is for a print server to pick";
    EXPECT_EQ(written_files::pdfPages(file("song.pdf")), 2);
}

}  // namespace
