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
    if (!ChooseOpenFile(kPictureFilter, path) || path == 图片容器1->PicturePath()) return false;
    switch (图片容器1->PicturePath(path)) {
        case PictureView::Reading::Shown:
            return true;
        case PictureView::Reading::TooLarge:
            plat::msgBox(u"图片“" + path + u"”太大，无法读取。", plat::MbIconExclamation);
            return false;
        case PictureView::Reading::Unreadable:
            break;
    }
    plat::msgBox(u"无法读取图片“" + path + u"”。", plat::MbIconExclamation);
    return false;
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
