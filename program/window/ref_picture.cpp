// The reference picture under the editor and the splitter that shares the
// height between them.
#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialogs.h"
#include "program/window/MainForm.h"
#include "program/window/picture_view.h"
#include "program/window/splitter_bar.h"

namespace {

// What can be read here, the program's own page pictures (PNG) among them;
// metafiles cannot be read, so neither the list nor its description names them.
const std::u16string kPictureFilter =
    u"图片文件(*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.ico)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.ico|所有图片(*.*)| *.*";

using picture_reading::Outcome;

// What the user is told of a picture not shown, or shown only in part; the
// file's name goes between the two texts.
struct Told {
    Outcome outcome;
    std::u16string_view before, after;
};
constexpr Told kTold[] = {
    {Outcome::TooLarge, u"图片“", u"”太大，无法读取。"},
    {Outcome::OutOfMemory, u"内存不足，无法读取图片“", u"”。"},
    {Outcome::CutShort, u"图片“", u"”不完整，只显示了读到的部分。"},
    {Outcome::Unreadable, u"无法读取图片“", u"”。"},
    {Outcome::NotAFile, u"“", u"”不是普通文件（而是管道、设备或指向它们的链接），不能作为图片打开。"},
};

}  // namespace

void MainForm::BuildPicture() {
    Picture1 = new SplitterBar(client_);
    Picture1->hide();
    Picture1->onMouseDown = [this](int button, int y) {
        Picture1_MouseDown(button, float(PixelsToTwips(y, WinProc.ScreenDpi)));
    };
    Picture1->onMouseMove = [this](int y) { Picture1_MouseMove(float(PixelsToTwips(y, WinProc.ScreenDpi))); };
    Picture1->onMouseUp = [this](int button) { Picture1_MouseUp(button); };
    图片容器1 = new PictureView(client_);
    图片容器1->hide();
    图片容器1->onFirstEvent = [this] { RefPictureFocus(); };
}

void MainForm::OpenPicFile_Click() {
    if (!OpenRefPicture()) return;
    if (WinProc.RefPicMode != 1) {
        WinProc.RefPicMode = 1;
        // The first picture takes a third of the editor's height.
        if (layout.PictureBox.Height <= 0) layout.PictureBox.Height = layout.VOVudi1.Height / 3;
    }
    ReShowForm();
}

bool MainForm::OpenRefPicture() {
    std::u16string path;
    // The picture shown, unchanged since, is left as it is.
    if (!ChooseOpenFile(kPictureFilter, path) || 图片容器1->Shows(path)) return false;
    const Outcome read = 图片容器1->PicturePath(path);
    for (const Told& told : kTold)
        if (told.outcome == read)
            plat::msgBox(std::u16string(told.before) + path + std::u16string(told.after),
                         plat::MbIconExclamation);
    return read == Outcome::Whole || read == Outcome::CutShort;
}

void MainForm::RefPictureFocus() { VOVudi1->SetFocus(); }

void MainForm::Picture1_MouseDown(int Button, float Y) {
    if (Button != 1) return;
    SplitterDragging = true;
    SplitterGrabY = Y;
}

void MainForm::Picture1_MouseMove(float Y) {
    if (SplitterDragging) {
        layout.DragSplitter(int32_t(float(layout.Picture1.Top) + Y - SplitterGrabY));
        Picture1->SetBackColor(kSplitterDragged);
        ApplyLayout();
    }
    Picture1->setCursor(Qt::SizeVerCursor);
}

void MainForm::Picture1_MouseUp(int Button) {
    if (Button == 1) {
        SplitterDragging = false;
        Picture1->unsetCursor();
        layout.DropSplitter();
        ApplyLayout();
    }
    Picture1->SetBackColor(kSplitterRest);
    VOVudi1->SetFocus();
}
