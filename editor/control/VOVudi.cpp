/*
 * Assembles the notation editor from its window, scroll bars, document, page view, undo log and
 * message objects, and turns the host's calls into changes of the document followed by a refresh.
 * The parts share doc_, and the view reaches the control only through the hooks set in the
 * constructor. Scroll bar movements come back as window messages to the edit window. Construction
 * and destruction both depend on their order, since later parts are built on earlier ones.
 */
#include "editor/control/VOVudi.h"

#include <QGridLayout>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "editor/control/clipboard/EventCopyPaste.h"
#include "editor/control/composing.h"
#include "editor/control/edit_area.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/control/property_bag.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/open_file.h"
#include "editor/document/read_file.h"
#include "editor/music/MusicNoteGet.h"
#include "editor/music/drums/RunDrumEditor.h"
#include "editor/render/gdip_startup.h"
#include "editor/render/offset_dialog/Form1.h"
#include "editor/undo/DoArray.h"
#include "platform/caret/caret.h"
#include "platform/dialogs/dialogs.h"
#include "platform/numeric/numeric.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"
#include "platform/window/messages.h"
#include "tools/files/DocFileError.h"
#include "tools/files/DocFileIo.h"
#include "tools/files/QtScrollWindow.h"
#include "tools/files/windows_zoom.h"

// doc_ is declared before view_, so it exists by the time view_ is built from it.
VOVudi::VOVudi(QWidget* parent, const PropertyBag& properties) : QWidget(parent), view_(doc_) {
    DrumEditor = [this](PlayInfoEdit& settings) { RunDrumEditor(doc_, settings, this); };
    // Initialize: the client window, its scroll bars and the graphics.
    area_ = new EditArea(this);
    hBar_ = new QScrollBar(Qt::Horizontal, this);
    vBar_ = new QScrollBar(Qt::Vertical, this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(area_, 0, 0);
    grid->addWidget(vBar_, 0, 1);
    grid->addWidget(hBar_, 1, 0);
    setFocusProxy(area_);

    // The window handle has to exist before the parts below that send to it, attach a procedure to
    // it or act on its caret.
    doc_.EditHwnd = plat::createWindow(area_);
    scrollWindow_ =
        std::make_unique<QtScrollWindow>(area_, hBar_, vBar_, [this](int32_t wParam, bool vertical) {
            plat::sendMessage(doc_.EditHwnd, vertical ? plat::WM_VSCROLL : plat::WM_HSCROLL, wParam, 0);
        });
    doc_.ScrollInfo.hwnd(true, scrollWindow_.get());
    GdipStartup(true, u"GDI+ 初始化错误。程序即将关闭。", plat::MbIconCritical, u"初始化错误");

    // Comes after the scroll window is attached, because it passes the scroll bar setting on to
    // ScrollInfo.
    ReadProperties(properties);

    // The run-time start.
    doc_.m_hWndParent = plat::windowOf(parent);
    doc_.Host = &view_;
    // While PaintNow is running no update is requested: it puts the image on the window itself,
    // and an update asked for during a paint would schedule another paint, and so on without end.
    view_.hooks.present = [this] {
        if (!painting_) area_->update();
    };
    // A control never shown (one that only exports) draws nothing; a paint,
    // even of a hidden control's picture, is seen.
    view_.hooks.seen = [this] { return painting_ || area_->isVisible(); };
    // A full layout shows another document or page: the host hears all of it.
    view_.hooks.sendSelStatus = [this] { SendFullStatus(); };
    view_.hooks.hideCaret = [this] { plat::hideCaret(doc_.EditHwnd); };
    view_.hooks.showEditCaret = [this] { view_.ShowEditCaret(); };
    // No caret while a note is shown sounding.
    view_.hooks.isPlaying = [this] { return 正在播放() && playWord_ >= 0; };
    view_.hooks.setModified = [this](bool value) { Modified(value); };
    area_->image = [this]() -> const QImage& { return view_.EditImage(); };
    area_->focusFrame = [this]() -> std::optional<QRect> {
        const auto& frame = view_.FocusFrame();
        if (!frame) return std::nullopt;
        return QRect(frame->left, frame->top, frame->width(), frame->bottom - frame->top);
    };
    // sendMsg_ is still null here and is read only when the function runs, so nothing may ask for
    // the composing state before the constructor has created it.
    area_->composing = [this] { return ComposingAtCaret(doc_, *sendMsg_, view_.CaretPos); };
    area_->resized = [this] { UserControl_Resize(); };
    // Each object takes references to the ones made before it: the undo log to DoArray, the
    // message sender to the undo log, copy and paste to both. The cast to EditHost works only
    // inside the class, as the base is private.
    DoArrayObj = std::make_unique<DoArray>(doc_);
    UndoRedoObj = std::make_unique<UndoRedo>(doc_, *DoArrayObj, static_cast<EditHost*>(this));
    doc_.ScrollInfo.pShowScrollBar(static_cast<int16_t>(m_ScrollBars));
    sendMsg_ = std::make_unique<AboutSendMsg>(doc_, *UndoRedoObj);
    copyPaste_ = std::make_unique<EventCopyPaste>(doc_, *UndoRedoObj, *sendMsg_);
    keyboard_ = std::make_unique<EventKeyBoardMouse>(*this);
    // The procedure replaced here is kept so that the destructor can put it back.
    defaultProc_ =
        plat::setWindowProc(doc_.EditHwnd, [this](plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
            return UserControlProc(h, m, w, l);
        });
    windowProc_ = std::make_unique<EditWindowProc>(*this);
    windowProc_->BuildEditMenu();
    // The empty name starts a new document. This comes last, when the hooks and the undo log are
    // in place.
    OpenJpFile(doc_, doc_.m_hWndParent, u"");
}

VOVudi::~VOVudi() {
    // Playback is closed first, while the window, the view and the undo log still exist.
    if (正在播放() || doc_.PlayNoteObj) 关闭音乐();
    GdipShutdown();
    windowProc_->DestroyEditMenu();
    // Taken down in the reverse order of the constructor: first the window procedure on top, then
    // the control's own, which gives way to the saved one.
    windowProc_.reset();
    plat::setWindowProc(doc_.EditHwnd, defaultProc_);
    view_.FreePageDCs();
    // Members are destroyed in reverse order of declaration, so view_ goes before doc_; clearing
    // the pointer keeps the document from holding a dead host.
    doc_.Host = nullptr;
    // Goes before DoArrayObj, to which it was given a reference.
    UndoRedoObj.reset();  // closes and deletes the undo log
    DoArrayObj.reset();
    // scrollWindow_ is also destroyed before doc_, so ScrollInfo must let go of it here.
    doc_.ScrollInfo.hwnd(true, nullptr);
}

// A property missing from the bag takes the default given beside its name.
void VOVudi::ReadProperties(const PropertyBag& bag) {
    doc_.ScreenDpi = VbGetWindowsZoom().GetCurrentDpi(plat::windowOf(parentWidget()));
    m_Appearance = static_cast<int16_t>(bag.ReadProperty("Appearance", 0).toInt());
    m_BackStyle = static_cast<int16_t>(bag.ReadProperty("BackStyle", 1).toInt());
    m_BorderStyle = static_cast<int16_t>(bag.ReadProperty("BorderStyle", 1).toInt());
    setEnabled(bag.ReadProperty("Enabled", true).toBool());
    m_SelForeColor = bag.ReadProperty("SelForecolor", static_cast<int32_t>(0x8000000E)).toInt();
    m_SelBackColor = bag.ReadProperty("SelBackColor", static_cast<int32_t>(0x8000000D)).toInt();
    m_ScrollBars = bag.ReadProperty("ScrollBars", 4).toInt();
    doc_.ScrollInfo.pShowScrollBar(static_cast<int16_t>(m_ScrollBars));
}

void VOVudi::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty("ScrollBars", m_ScrollBars, 0);
    bag.WriteProperty("Appearance", m_Appearance, 0);
    bag.WriteProperty("BackStyle", m_BackStyle, 1);
    bag.WriteProperty("BorderStyle", m_BorderStyle, 1);
    bag.WriteProperty("Enabled", isEnabled(), true);
    bag.WriteProperty("SelBackColor", m_SelBackColor, static_cast<int32_t>(0x8000000D));
    bag.WriteProperty("SelForecolor", m_SelForeColor, static_cast<int32_t>(0x8000000E));
}

void VOVudi::Appearance(int16_t value) {
    m_Appearance = value;
    // The host may leave an event unset, and calling an empty std::function throws, hence the
    // test.
    if (events.PropertyChanged) events.PropertyChanged("Appearance");
}

void VOVudi::BackStyle(int16_t value) {
    m_BackStyle = value;
    if (events.PropertyChanged) events.PropertyChanged("BackStyle");
}

void VOVudi::BorderStyle(int16_t value) {
    m_BorderStyle = value;
    if (events.PropertyChanged) events.PropertyChanged("BorderStyle");
}

void VOVudi::Enabled(bool value) {
    setEnabled(value);
    if (events.PropertyChanged) events.PropertyChanged("Enabled");
}

void VOVudi::ScrollBars(int32_t value) {
    if (doc_.EditHwnd != 0) doc_.ScrollInfo.pShowScrollBar(static_cast<int16_t>(value));
    m_ScrollBars = value;
}

void VOVudi::UserControl_Resize() {
    // A resize brings no new page size, so all four values are -1, where ApplyZoom gives the first
    // two.
    doc_.ScrollInfo.InitPageScrollInfo(-1, -1, -1, -1);
    view_.MakeBackBuffer();
    area_->update();
}

// Opens a document in stages: the path is checked, the file is read, and only then are the
// modified flag, the name and the part-read flag brought up to date. A read that throws returns
// before that last stage. The empty name passes the checks and reaches the reader as a request for
// a new document.
void VOVudi::FileName(const std::u16string& value) {
    // A pipe or a device would never end: it is refused before it is opened,
    // and the open document keeps its name.
    if (plat::specialFileExists(value)) {
        plat::msgBox(plat::utf16(notAFileText(value)), plat::MbIconExclamation, u"打开...");
        return;
    }
    // A folder goes on to the reader, which says it is one.
    if (!value.empty() && !plat::fileExists(value) && !plat::folderExists(value)) {
        m_FileName.clear();
        plat::msgBox(u"指定的文件没有找到。", plat::MbIconInformation, u"打开...");
        return;
    }
    std::u16string name = value;
    // The reader and m_FileName both get the name without NUL characters.
    std::erase(name, u'\0');
    ReadNotes notes;
    try {
        // The history starts afresh once the file has been read, before its
        // words replace the open ones: a step still open is dropped, never
        // completed against the new words. A file that cannot be read leaves
        // the document, its name and its history as they were.
        notes = OpenJpFile(doc_, doc_.m_hWndParent, name, [this] { UndoRedoObj->ZeroUnDoReDoVal(); });
    } catch (const DocFileError& e) {
        plat::msgBox(plat::utf16(e.what()), plat::MbIconExclamation, u"打开...");
        return;
    } catch (const std::exception& e) {
        plat::msgBox(plat::utf16(readErrorOf(name, e.what())), plat::MbIconExclamation, u"打开...");
        return;
    }
    UndoRedoObj->SetModified(false);
    m_FileName = name;
    // Said first, so that the user does not save the part over a whole copy unawares.
    const std::u16string part = partReadWarning(name, notes);
    // Set on every successful open, so a file read whole clears the flag left by an earlier one.
    // The three notices are independent and may follow one another.
    readInPart_ = !part.empty();
    if (readInPart_) plat::msgBox(part, plat::MbIconExclamation, u"打开...");
    if (notes.playLinesNotRead > 0)
        plat::msgBox(playLinesNotReadWarning(name, notes), plat::MbIconExclamation, u"打开...");
    if (notes.marginsFitted) plat::msgBox(marginsFittedNotice(name), plat::MbIconInformation, u"打开...");
}

bool VOVudi::Modified() const { return doc_.EditHwnd != 0 && UndoRedoObj && UndoRedoObj->Modified(); }

void VOVudi::Modified(bool value) {
    // The setModified hook is installed before the undo log is created, so a call may come while
    // there is none; it is then ignored.
    if (UndoRedoObj) UndoRedoObj->SetModified(value);
}

bool VOVudi::SaveMidFile(const std::u16string& FileName) {
    return MusicNoteGet(doc_, doc_).MakeMidFile(FileName);
}

void VOVudi::设置演唱参数() { runPlaySettings(false); }

void VOVudi::EditDrum() {
    doc_.DrumKeep.DrumListIndex = 0;
    runPlaySettings(true);
}

// Shared by both ways into the settings; drumsFirst tells them apart. The callback applies the
// time signature to the words before refreshing, since the redraw would otherwise show the old
// one.
void VOVudi::runPlaySettings(bool drumsFirst) {
    RunPlaySettings(
        doc_, this,
        [this] {
            view_.ApplyJiePaiToExtralWord();
            Refresh(ExtralRefresh);
            area_->update();
        },
        DrumEditor, drumsFirst);
}

// The leading :: picks the free function; without it the name would find this member.
void VOVudi::ShowFormSetYcYgPos() { ::ShowFormSetYcYgPos(doc_, *UndoRedoObj, *this, this); }

void VOVudi::SetFocus() { area_->setFocus(); }

void VOVudi::Refresh() { area_->update(); }

// Cuts first and clamps afterwards: 1.239 becomes 1.23, and 0.549 becomes 0.54, which is raised to
// 0.55 with a beep. 2.405 is cut to 2.4, the maximum itself, so it passes without one.
void VOVudi::pScale(float value) {
    // In single precision, so 2.3 stays 2.3 and is not cut to 2.29.
    float s = std::floor(value * 100.0f) / 100.0f;
    if (s > PScaleMax) {
        s = PScaleMax;
        plat::beep();
    } else if (s < PScaleMin) {
        s = PScaleMin;
        plat::beep();
    }
    doc_.PageInfo.nScale = s;
    ApplyZoom();
}

// Works from nScale as it stands, without checking its range; pScale does that. At scale 1.5 a
// page 800 pixels wide gives a scroll range of 1200. The buffer and page surfaces are made anew
// before the refresh, which draws on them.
void VOVudi::ApplyZoom() {
    const double s = doc_.PageInfo.nScale;
    doc_.ScrollInfo.InitPageScrollInfo(plat::toInt32(s * doc_.PageWidthPx),
                                       plat::toInt32(s * doc_.PageHeightPx), -1, -1);
    view_.MakeBackBuffer();
    view_.CreatePageDCs();
    Refresh(AllRefresh);
}

void VOVudi::SendSelStatus() { sendMsg_->SendSelStatus(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::SendPlaceStatus() { sendMsg_->SendPlaceStatus(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::SendFullStatus() { sendMsg_->SendFullStatus(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::PaintNow() {
    // While this is set, the seen hook answers true even for a hidden control and the present hook
    // asks for no update.
    painting_ = true;
    // A paint shows the view again rather than changing it: the mouse's
    // frame stays over it.
    const std::optional<plat::gdi::Rect> frame = view_.FocusFrame();
    Refresh(SelColorRefresh);
    // The frame was copied before the refresh, which may drop it, and is put back before the image
    // goes to the window.
    view_.SetFocusFrame(frame);
    painting_ = false;
    area_->paintImage();
}

// The undo log holds the control as its EditHost, so its requests to redraw, scroll or lay out
// arrive here and in the next two methods, and go on to the view.
void VOVudi::RefreshEdit(int32_t selStart, int32_t selLength, RefreshType kind) {
    view_.RefreshEdit(selStart, selLength, kind);
}

void VOVudi::EnsureWordVisible(int32_t word) { view_.EnsureWordVisible(word); }

void VOVudi::RePageAndRefresh() { view_.RePageAndRefresh(); }
