// The control's output members: SaveFile's endings, bookkeeping and failures,
// the print job's name from PrintDoc, and the status record after printing
// and saving pictures.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/printing/print_script.h"
#include "platform/printing/printer_dc.h"

namespace {

const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String();

class OutputMembersTest : public testing::Test {
  protected:
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control;
    QTemporaryDir dir;
    plat::DialogScript dialogs;
    int statusSent = 0;
    uint32_t lastReport = 0;  // the last status record or progress report

    void SetUp() override {
        const plat::Hwnd window = plat::createWindow(&host);
        plat::setWindowProc(window,
                            [this](plat::Hwnd, uint32_t msg, plat::WParam, plat::LParam) -> plat::LResult {
                                if (msg == EM_SendMsg) ++statusSent;
                                if (msg == EM_SendMsg || msg == EM_RunPre) lastReport = msg;
                                return 0;
                            });
        control = std::make_unique<VOVudi>(&host, bag);
        control->FileName(kSong);
        control->document().PlayInfoChanged = VbTrue;  // modified
        statusSent = 0;
    }
    plat::Hwnd hostWindow() const { return plat::windowOf(&host); }
    std::u16string path(const char* name) const { return dir.filePath(name).toStdU16String(); }
    QByteArray head(const char* name) const {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.read(9) : QByteArray();
    }
};

TEST_F(OutputMembersTest, TheEndingChoosesTheFormatInAnyCaseAndTheHostWindowMarksItSaved) {
    EXPECT_TRUE(control->SaveFile(path("song.JPRTF"), hostWindow()));
    EXPECT_EQ(head("song.JPRTF"), "\\jprtfver");
    EXPECT_EQ(statusSent, 1);
    EXPECT_FALSE(control->Modified());
    EXPECT_EQ(control->FileName(), path("song.JPRTF"));

    control->SaveFile(path("song.jpdoc"), hostWindow());
    EXPECT_TRUE(QFile::exists(dir.filePath("song.jpdoc")));
    EXPECT_NE(head("song.jpdoc").left(9), "\\jprtfver");
    const int32_t words = control->document().FileInfo.WordCount;
    control->FileName(path("song.jpdoc"));
    EXPECT_EQ(control->document().FileInfo.WordCount, words);
    EXPECT_TRUE(dialogs.requests().empty());
}

TEST_F(OutputMembersTest, WithoutAWindowTheFileIsWrittenButTheDocumentKeepsItsNameAndState) {
    control->SaveFile(path("backup.Bak.JpRtf"), 0);
    EXPECT_EQ(head("backup.Bak.JpRtf"), "\\jprtfver");
    EXPECT_EQ(statusSent, 0);
    EXPECT_TRUE(control->Modified());
    EXPECT_EQ(control->FileName(), kSong);
}

TEST_F(OutputMembersTest, ANameOfAnotherKindOrAWriteThatFailsIsReportedAndChangesNothing) {
    for (const std::u16string& name : {path("song.txt"), std::u16string(u"/proc/song.JpRtf")}) {
        dialogs.then(plat::IdOk);
        lastReport = 0;
        EXPECT_FALSE(control->SaveFile(name, hostWindow()));
        EXPECT_EQ(dialogs.requests().back().style, plat::MbIconExclamation);
        EXPECT_EQ(dialogs.requests().back().title, u"保存...");
        EXPECT_NE(dialogs.requests().back().text.find(name), std::u16string::npos);
        EXPECT_NE(lastReport, EM_RunPre) << "the status bar shows the status again, not the progress";
        EXPECT_TRUE(control->Modified());
        EXPECT_EQ(control->FileName(), kSong);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("song.txt")));
}

TEST_F(OutputMembersTest, PrintDocNamesTheJobAfterTheFile) {
    for (const std::u16string& file : {kSong, std::u16string()}) {
        control->FileName(file);
        plat::PrintScript printer;
        plat::PrintDialogAnswer answer;
        answer.printer = plat::pdfPrinter(path("song.pdf"), 300);
        dialogs.then(std::optional(answer));
        lastReport = 0;
        control->PrintDoc();
        EXPECT_EQ(printer.jobNames(), std::vector<std::u16string>{file.empty() ? u"简谱文本" : u"molihua"});
        EXPECT_EQ(lastReport, EM_SendMsg) << "the status bar shows the status again, not the progress";
    }
}

TEST_F(OutputMembersTest, SavePicWritesThePages) {
    statusSent = 0;
    control->SavePic(path("song.png"));
    EXPECT_EQ(statusSent, 1);
    EXPECT_TRUE(QFile::exists(dir.filePath("song.PNG")));
    EXPECT_TRUE(QFile::exists(dir.filePath("song_1.PNG")));
}

}  // namespace
