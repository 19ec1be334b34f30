// Printing through the real print dialog, set as a user sets it: the PDF holds
// the pages chosen, in the order and copies chosen, and the dialog offers
// only what the job carries out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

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

    // Prints to the file through the dialog's 属性, where `set` works the
    // page setup shown and 确定 takes it.
    void printWithProperties(const QString& target, const std::function<void(QWidget*)>& set) {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            const DialogParts parts(dialog ? dialog : &nowhere);
            auto* properties = dialog ? dialog->findChild<QPushButton*>("properties") : nullptr;
            if (!parts.found() || !properties || !properties->isEnabled()) {
                ADD_FAILURE() << "no print dialog with 属性";
                if (QWidget* other = QApplication::activeModalWidget()) other->close();
                return;
            }
            parts.fileName->setText(target);
            QTimer::singleShot(0, [&] {
                QWidget* setup = QApplication::activeModalWidget();
                set(setup);
                setup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            properties->click();
            parts.buttons->button(QDialogButtonBox::Ok)->click();
        });
        output.PrintWithDialog(u"molihua", target.toStdU16String());
    }
};

// The box round everything inked on a sheet.
QRectF inkOf(const QImage& sheet) {
    QRect box;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (qGray(sheet.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
    return box;
}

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

// 属性 › 横向, 30 mm margins and A5 paper: every page prints whole on its
// sheet, as large as the sheet's room within the margins holds it, centred
// there; the ink of each sheet is that of the page printed plainly, scaled
// and moved so, and none falls in a margin.
TEST_F(PrintChoicesTest, EveryPagePrintsWholeOnTheSheetAndMarginsChosen) {
    open("display/molihua.JpRtf");
    printChoosing({}, file("plain.pdf"));
    QDir(dir.path()).mkdir("plain");
    const std::vector<QImage> plain = written_files::sheetsOf(file("plain.pdf"), file("plain"));
    if (plain.empty()) GTEST_SKIP() << "pdftoppm, which reads the PDF, is not installed";
    ASSERT_EQ(plain.size(), 2u);
    const QSizeF page = plain[0].size();
    constexpr double perMillimetre = 50 / 25.4;
    const struct {
        const char* name;
        std::function<void(QWidget*)> set;
        double margin;  // millimetres
    } cases[] = {
        {"landscape", [](QWidget* setup) { setup->findChild<QRadioButton*>("landscape")->click(); }, 0},
        {"margins",
         [](QWidget* setup) {
             auto* units = setup->findChild<QComboBox*>("unitCombo");
             units->setCurrentIndex(units->findText(QStringLiteral("(mm)"), Qt::MatchContains));
             for (const char* side : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"})
                 setup->findChild<QDoubleSpinBox*>(side)->setValue(30);
         },
         30},
        {"A5",
         [](QWidget* setup) {
             auto* sizes = setup->findChild<QComboBox*>("pageSizeCombo");
             sizes->setCurrentIndex(sizes->findText(QStringLiteral("A5"), Qt::MatchStartsWith));
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printWithProperties(file(c.name + QStringLiteral(".pdf")), c.set);
        QDir(dir.path()).mkdir(c.name);
        const std::vector<QImage> sheets =
            written_files::sheetsOf(file(c.name + QStringLiteral(".pdf")), file(c.name));
        ASSERT_EQ(sheets.size(), plain.size());
        const double margin = c.margin * perMillimetre;
        const QRectF room = QRectF(QPointF(), sheets[0].size()).adjusted(margin, margin, -margin, -margin);
        const double fit = std::min({1.0, room.width() / page.width(), room.height() / page.height()});
        const QPointF corner = room.center() - QPointF(page.width(), page.height()) * fit / 2;
        for (size_t k = 0; k < sheets.size(); ++k) {
            const QRectF printed = inkOf(sheets[k]);
            const QRectF ink = inkOf(plain[k]);
            const QRectF expected(corner + ink.topLeft() * fit, ink.size() * fit);
            EXPECT_TRUE(room.adjusted(-1, -1, 1, 1).contains(printed)) << "sheet " << k;
            EXPECT_NEAR(printed.left(), expected.left(), 3) << "sheet " << k;
            EXPECT_NEAR(printed.top(), expected.top(), 3) << "sheet " << k;
            EXPECT_NEAR(printed.right(), expected.right(), 3) << "sheet " << k;
            EXPECT_NEAR(printed.bottom(), expected.bottom(), 3) << "sheet " << k;
        }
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
