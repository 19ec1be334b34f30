/*
 * Checks the program's message boxes, input boxes and file dialogs in two ways. While a
 * DialogScript lives, dialog calls take their answers from its queue and are logged as requests,
 * and no window needs a user. Without one, the real Qt dialog opens and blocks its caller, so the
 * test first queues a zero-delay timer, whose callback runs in the dialog's own event loop, reads
 * what is shown and closes it. What the callback notes is kept in locals of the test, since the
 * dialog is only reached while it is up.
 */
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <optional>
#include <string>

#include "platform/dialogs/dialog_language.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/input_box.h"

namespace {

TEST(DialogScript, AnswersInOrderAndLogsWhatWasAsked) {
    plat::DialogScript script;
    // Answers are used first in, first out: the first box gets Yes, the second Cancel, and
    // pending() then drops to 0.
    script.then(plat::IdYes).then(plat::IdCancel);
    EXPECT_EQ(plat::msgBox(u"先保存当前文档吗?", plat::MbYesNoCancel | plat::MbIconQuestion), plat::IdYes);
    EXPECT_EQ(plat::msgBox(u"覆盖保存？", plat::MbOkCancel | plat::MbIconInformation, u"打开..."),
              plat::IdCancel);
    EXPECT_EQ(script.pending(), 0u);

    ASSERT_EQ(script.requests().size(), 2u);
    const auto& first = script.requests()[0];
    EXPECT_EQ(first.kind, plat::DialogKind::MessageBox);
    EXPECT_EQ(first.text, u"先保存当前文档吗?");
    EXPECT_EQ(first.style, plat::MbYesNoCancel | plat::MbIconQuestion);
    // A call without a title is logged with an empty one; the real box puts the program's name
    // there instead.
    EXPECT_EQ(first.title, u"");
    EXPECT_EQ(script.requests()[1].title, u"打开...");
}

TEST(DialogScript, OtherDialogKindsShareTheQueue) {
    // How a file dialog back end answers from the same script.
    using FileAnswer = std::optional<std::u16string>;
    plat::DialogScript script;
    // The queued value has to have the very type the dialog asks for, so the path is wrapped in
    // FileAnswer rather than passed as a string literal.
    script.then(FileAnswer(u"/tmp/song.JpRtf")).then(plat::IdOk);
    const auto file = plat::scriptedAnswer<FileAnswer>({plat::DialogKind::OpenFile, u"", 0, u"打开", {}});
    ASSERT_TRUE(file.has_value());
    // Two optionals are unwrapped: the outer one says that a script answered, the inner one holds
    // the chosen path.
    EXPECT_EQ(**file, u"/tmp/song.JpRtf");
    EXPECT_EQ(plat::msgBox(u"done"), plat::IdOk);
    EXPECT_EQ(script.requests()[0].kind, plat::DialogKind::OpenFile);
}

TEST(DialogScript, MissingOrMistypedAnswerFailsLoudly) {
    plat::DialogScript script;
    // The queue is empty, so the call throws instead of opening a box that would wait for a click.
    EXPECT_THROW(plat::msgBox(u"unexpected"), std::logic_error);
    // A plain int is not a message box answer, even though the queue accepts it.
    script.then(42);
    EXPECT_THROW(plat::msgBox(u"wrong type"), std::logic_error);
    EXPECT_EQ(script.requests().size(), 2u) << "refused calls are still logged";
}

TEST(DialogScript, ScriptsNestAndUninstall) {
    EXPECT_EQ(plat::DialogScript::active(), nullptr);
    plat::DialogScript outer;
    outer.then(plat::IdNo);
    {
        // The newer script takes over until its scope ends, then the outer one answers again with
        // its No still unused. Its log holds one request because the inner call never reached it.
        plat::DialogScript inner;
        inner.then(plat::IdRetry);
        EXPECT_EQ(plat::msgBox(u"inner"), plat::IdRetry);
    }
    EXPECT_EQ(plat::msgBox(u"outer"), plat::IdNo);
    EXPECT_EQ(outer.requests().size(), 1u);
}

TEST(MessageBox, RealBoxShowsTheStyleAndAnswersTheClickedButton) {
    struct Seen {
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    } seen;
    // Once the box is up, note what it shows and press "No".
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->icon(), box->standardButtons()};
        // Clicking ends the box's event loop, which lets the msgBox call below return No.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(plat::msgBox(u"先保存当前文档吗?", plat::MbYesNoCancel | plat::MbIconQuestion), plat::IdNo);
    EXPECT_EQ(seen.title, "Sorvela");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// Qt supplies the buttons of a message box: with its Chinese translations
// they read in the program's language, and the program's own texts stay.
TEST(MessageBox, QtsOwnButtonsSpeakChinese) {
    QTranslator* chinese = plat::installQtChinese(*QCoreApplication::instance());
    ASSERT_NE(chinese, nullptr) << "Qt's Chinese translations (qt6-translations-l10n) are missing";
    QStringList buttons;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        // The pattern drops either a bracketed access key or a bare ampersand, so "&Yes" would
        // read "Yes". The texts are read here because the buttons belong to the box.
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            // The access key stands apart: "是(&Y)" reads "是".
            buttons << box->button(b)->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(plat::msgBox(u"先保存当前文档吗?", plat::MbYesNoCancel | plat::MbIconQuestion), plat::IdCancel);
    // The translator is installed for the whole application and handed to the caller. It is taken
    // out and deleted before the checks, so later tests see Qt's own texts again even if one of
    // these fails.
    QCoreApplication::removeTranslator(chinese);
    delete chinese;
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")}));
    EXPECT_EQ(text, QStringLiteral("先保存当前文档吗?"));
}

// A window that holds the mouse (a hovered button keeps it) would leave the
// dialog deaf to the mouse: the dialog takes the capture from it.
TEST(MessageBox, TakesTheMouseCaptureFromTheWindowHoldingIt) {
    QWidget holder;
    holder.show();
    holder.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &holder);
    // Starting from the holder rather than null makes the check fail if the timer never ran.
    QWidget* grabberWhileShown = &holder;
    QTimer::singleShot(0, [&] {
        grabberWhileShown = QWidget::mouseGrabber();
        QApplication::activeModalWidget()->close();
    });
    plat::msgBox(u"已保存。");
    EXPECT_EQ(grabberWhileShown, nullptr);
}

TEST(InputBox, ScriptSeesPromptTitleAndDefault) {
    plat::DialogScript script;
    script.then(std::u16string(u"16"));
    EXPECT_EQ(plat::inputBox(u"\n请输入字符：", u"小节编号", u"0"), u"16");
    const auto& request = script.requests().at(0);
    EXPECT_EQ(request.kind, plat::DialogKind::InputBox);
    EXPECT_EQ(request.text, u"\n请输入字符：");
    EXPECT_EQ(request.title, u"小节编号");
    // The default text travels in details, an std::any, and must be read back as the exact type
    // stored.
    EXPECT_EQ(std::any_cast<std::u16string>(request.details), u"0");
}

TEST(InputBox, RealBoxAnswersTheTypedTextAndCancelGivesNothing) {
    // The box opens with the default text; OK gives what was typed, Cancel "".
    struct Step {
        const char16_t* typed;
        bool accept;
        std::u16string expected;
    };
    // Both steps type the same text, which differs from the default. Cancel must therefore drop
    // the typed text and not fall back to "185*260" either.
    for (const Step& step : {Step{u"210*297", true, u"210*297"}, Step{u"210*297", false, u""}}) {
        QString shownTitle, shownText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownTitle = box->windowTitle();
            shownText = box->textValue();
            box->setTextValue(QString::fromStdU16String(step.typed));
            step.accept ? box->accept() : box->reject();
        });
        // The empty title passed here is what makes the box show the program's name.
        EXPECT_EQ(plat::inputBox(u"纸张", u"", u"185*260"), step.expected);
        EXPECT_EQ(shownTitle, "Sorvela");
        EXPECT_EQ(shownText, "185*260");
    }
}

// The song folder and the folder earlier versions kept songs in share their
// name: the side bar lists both, the earlier one under the label given, also
// once the dialog has looked the folders up.
TEST(FileDialog, TheSideBarListsThePlacesUnderTheLabelsGiven) {
    QTemporaryDir dir;
    const QString songs = dir.filePath(QStringLiteral("文档/歌曲"));
    const QString earlier = dir.filePath(QStringLiteral("sorvela/歌曲"));
    // Both paths end in the same folder name, so without a label the two entries could not be told
    // apart.
    ASSERT_TRUE(QDir().mkpath(songs) && QDir().mkpath(earlier));
    plat::FileDialogRequest request;
    request.title = u"打开";
    request.folder = songs.toStdU16String();
    // An empty label leaves the entry under its folder's own name; the second entry replaces that
    // name with the given text.
    request.places = {{songs.toStdU16String(), u""}, {earlier.toStdU16String(), u"歌曲（旧位置）"}};
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* bar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(bar, nullptr);
        // The dialog looks its folders up meanwhile, and names them anew.
        QEventLoop looking;
        // Running a nested event loop for half a second lets the dialog go on handling events,
        // which a plain sleep would hold up. Reading the rows at once could miss a label being
        // overwritten by the later lookup.
        QTimer::singleShot(500, &looking, &QEventLoop::quit);
        looking.exec();
        for (int row = 0; row < bar->model()->rowCount(); ++row)
            shown << bar->model()->index(row, 0).data().toString();
        dialog->reject();
    });
    // The dialog was rejected, so no path comes back.
    EXPECT_FALSE(plat::fileDialog(request));
    // Only the last two rows are compared, in the order the places were requested; any rows before
    // them are left out of the check.
    EXPECT_EQ(shown.mid(shown.size() - 2).join(' '), QStringLiteral("歌曲 歌曲（旧位置）"));
}

}  // namespace
