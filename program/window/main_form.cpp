/*
 * Builds the main window and keeps its widgets where the `layout` object says they belong.
 * `layout` counts in twips and Qt in pixels, so positions are converted with WinProc.ScreenDpi on
 * the way in and on the way out. Menu clicks, arrow clicks and drops first change `layout`, and
 * ApplyLayout then copies its rectangles and visibility to the widgets. When the window's own size
 * matters, ReShowForm feeds that in and has the layout recomputed before it applies it. The
 * constructor's order counts: window handle, then scale, then widgets, then Form_Load.
 */
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <exception>
#include <utility>

#include "button/control/Button.h"
#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/paths/paths.h"
#include "program/panels/panel_tables.h"
#include "program/status/conversions.h"
#include "program/window/MainForm.h"
#include "program/window/panel_frame.h"
#include "program/window/picture_view.h"
#include "program/window/splitter_bar.h"

namespace {

// A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips: a box of 1815 by 300 twips becomes 121
// by 20 pixels.
void placeTwips(QWidget* widget, int32_t left, int32_t top, int32_t width, int32_t height, int32_t dpi) {
    widget->setGeometry(TwipsToPixels(TwipsRect{left, top, width, height}, dpi));
}

}  // namespace

MainForm::MainForm(const std::u16string& commandLinePath, DocumentSaver saver, ProgramStarter starter)
    : saver_(std::move(saver)), starter_(std::move(starter)) {
    auto* client = new ClientArea(this);
    client->setAcceptDrops(true);
    // The scale is read when a drop happens, not captured here, so it does not matter that
    // ScreenDpi is set further down.
    client->onDrop = [this](int y) { DropPanelOnForm(float(PixelsToTwips(y, WinProc.ScreenDpi))); };
    client_ = client;
    setCentralWidget(client_);
    // Only its size is set, so the window manager chooses where it opens.
    resize(QSize(1024, 768).boundedTo(screen()->availableGeometry().size()));
    // GetDpi needs this handle, so the client area must exist before the scale can be asked for.
    hWnd_ = plat::createWindow(client_);
    // The panels' widgets are placed in twips, so the scale comes first.
    WinProc.ScreenDpi = GetDpi(hWnd_);
    BuildMenus();
    BuildPanels();
    BuildFormatControls();
    BuildPicture();
    BuildSymbolCommands();
    Form_Load(commandLinePath);
}

// Runs while the panels, editor and other child widgets still exist: Qt deletes children in the
// base class destructor, after this body.
MainForm::~MainForm() { Form_Unload(); }

void MainForm::BuildPanels() {
    TopFaceFrame = new PanelFrame(QStringLiteral("常用格式及字符"), client_);
    TopFaceFrame->setAcceptDrops(true);
    TopFaceFrame->onMouseMove = [this](int x) {
        TopFaceFrame_MouseMove(float(PixelsToTwips(x, WinProc.ScreenDpi)));
    };
    // The order fixes the index used everywhere else: FaceFrame[0] is the font panel and
    // FaceFrame[1] the panel of attached marks.
    const char16_t* captions[kSidePanels] = {u"字体", u"附加调节"};
    for (int i = 0; i < kSidePanels; ++i) {
        PanelFrame* frame = FaceFrame[i] = new PanelFrame(QString::fromStdU16String(captions[i]), client_);
        frame->setAcceptDrops(true);
        // A drop reports only its target and height, so the panel being dragged has to be noted
        // when the mouse goes down on it.
        frame->onPress = [this, i] { layout.DraggedPanel = int16_t(i); };
        frame->onDrop = [this, i](int y) {
            DropPanelOnPanel(int16_t(i), float(PixelsToTwips(y, WinProc.ScreenDpi)));
        };
        Label2[i] = new ClickLabel(QStringLiteral("▲"), frame);
        Label2[i]->setAlignment(Qt::AlignCenter);
        Label2[i]->onClick = [this, i] { Label2_Click(i); };
    }
    const int32_t dpi = WinProc.ScreenDpi;
    auto panelOf = [this](PanelId id) -> QWidget* {
        return id == PanelId::Top ? static_cast<QWidget*>(TopFaceFrame)
                                  : FaceFrame[id == PanelId::Font ? 0 : 1];
    };
    // Gives the address of the member that holds a button, so that the loop below can fill it from
    // the table. The result is dereferenced unchecked: a new ButtonGroup needs its case here
    // before the table uses it. Single buttons ignore the index.
    auto slotOf = [this](ButtonGroup group, int index) -> Button** {
        switch (group) {
            case ButtonGroup::CmdFormatYc:
                return &CmdFormatYc[index];
            case ButtonGroup::CmdFormatYg:
                return &CmdFormatYg[index];
            case ButtonGroup::MunButton:
                return &MunButton[index];
            case ButtonGroup::CmdFoamatDq:
                return &CmdFoamatDq[index];
            case ButtonGroup::CmdFont:
                return &CmdFont[index];
            case ButtonGroup::CmdBkColor:
                return &CmdBkColor;
            case ButtonGroup::CmdFrColor:
                return &CmdFrColor;
            case ButtonGroup::CmdChangExtralValue:
                return &CmdChangExtralValue[index];
            case ButtonGroup::CmdDelExtralWd:
                return &CmdDelExtralWd;
            case ButtonGroup::CmdAboutModifie:
                return &CmdAboutModifie;
            case ButtonGroup::CmdInfo:
                return &CmdInfo[index];
        }
        return nullptr;
    };
    for (const ButtonSpec& spec : PanelButtons()) {
        ButtonProperties properties;
        properties.Width = spec.width;
        properties.Height = spec.height;
        properties.ButtonType = spec.type;
        properties.ButtonIndex = spec.icon;
        // Every button takes its panel's colour.
        properties.BackColor = kPanelColour;
        // Some properties follow from the group alone and have no column in the table: CmdInfo is
        // the one group without RgnForm, and CmdFont the one group with PressDownType.
        properties.RgnForm = spec.group != ButtonGroup::CmdInfo;
        properties.PressDownType = spec.group == ButtonGroup::CmdFont;
        properties.Enabled = !StartsDisabled(spec.group);
        auto* button = new Button(panelOf(spec.panel), properties);
        button->Move(spec.left, spec.top, spec.width, spec.height);
        *slotOf(spec.group, spec.index) = button;
        // Keeps the address of the table entry, not a copy, so the table must outlive the window.
        // InitMainFace reads the tooltips through it.
        buttons_.emplace_back(&spec, button);
    }
    // Can be set only once the loop has made the button. The other buttons of the marks panel get
    // their handlers in ConnectMarkPanel.
    CmdAboutModifie->events.Click = [this] { CmdAboutModifie_Click(); };

    QWidget* font = FaceFrame[0];
    // Radio buttons with the same parent exclude each other in Qt, so ShowStatus checks one and
    // never has to clear the other.
    OptJpGc[0] = new QRadioButton(QStringLiteral("简谱"), font);
    OptJpGc[1] = new QRadioButton(QStringLiteral("歌词"), font);
    placeTwips(OptJpGc[0], 240, 720, 675, 315, dpi);
    placeTwips(OptJpGc[1], 1200, 720, 675, 315, dpi);
    cmbFontName = new QComboBox(font);
    CmbFontSize = new QComboBox(font);
    cmbFontName->setEditable(true);
    CmbFontSize->setEditable(true);
    // What is typed in the size box is the size: no entry completes a digit,
    // and no typed text joins the list of sizes.
    CmbFontSize->setCompleter(nullptr);
    CmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(cmbFontName, 120, 1320, 1815, 300, dpi);
    placeTwips(CmbFontSize, 120, 1920, 1815, 300, dpi);

    QWidget* marks = FaceFrame[1];
    ExtralValCombo = new QComboBox(marks);
    placeTwips(ExtralValCombo, 200, 720, 1695, 300, dpi);
    RichTextBox1 = new QPlainTextEdit(marks);
    placeTwips(RichTextBox1, 120, 2160, 1815, 2535, dpi);
    for (int i = 0; i < kSidePanels; ++i) placeTwips(Label2[i], 1680, 180, 180, 180, dpi);

    // This is a plain child of the client area, not QMainWindow's own status bar, so ApplyLayout
    // has to place it by hand. No member holds it; other methods reach it as the parent of
    // StatusBar1[0].
    auto* bar = new QWidget(client_);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setAcceptDrops(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    for (QLabel*& panel : StatusBar1) {
        panel = new QLabel(bar);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        row->addWidget(panel);
    }
    // The stretch takes up the spare width, which keeps the labels packed at the left.
    row->addStretch(1);

    const PropertyBag properties;
    VOVudi1 = new VOVudi(client_, properties);
    VOVudi1->setAcceptDrops(true);
    // Panels left beside a column set to none lie over the editor, still usable.
    for (PanelFrame* frame : FaceFrame) frame->raise();
    // Must come last: it attaches handlers to the buttons, the mark list and the text box made
    // above.
    ConnectMarkPanel();
}

// The panels' start: geometry and stacking from the settings, colours, tooltips and lists.
void MainForm::InitMainFace() {
    layout.settingsFile = SettingsFile();
    // The width is that of the whole frame but the height that of the client area. ReShowForm
    // passes the same measures, and the two places must stay in step.
    layout.InitMainFace(PixelsToTwips(frameGeometry().width(), WinProc.ScreenDpi),
                        PixelsToTwips(client_->height(), WinProc.ScreenDpi),
                        PixelsToTwips(StatusBar1[0]->parentWidget()->sizeHint().height(), WinProc.ScreenDpi));
    for (size_t j = 0; j < layout.PanelInfo.size(); ++j) {
        munToolBar[layout.PanelInfo[j].Order]->setChecked(layout.PanelInfo[j].Visible);
        FaceFrame[j]->setToolTip(QStringLiteral("鼠标拖动调整位置"));
    }
    ShowTopBarItem->setChecked(layout.TopBarVisible);

    for (const auto& [spec, button] : buttons_)
        if (spec->tip) TT.AttachTip(button, QString::fromStdU16String(spec->tip));
    CmdFrColor->TranColor(RgbToArgb(255, kPanelColour));
    CmdBkColor->TranColor(RgbToArgb(255, kPanelColour));
    for (const QString& family : QFontDatabase::families()) cmbFontName->addItem(family);
    // Set after the list is filled, because the first entry added to an empty combo box becomes
    // current and puts its own text in the edit field. The size box below follows the same order.
    cmbFontName->setEditText(QStringLiteral("宋体"));
    for (const char16_t* size : FontSizeList()) CmbFontSize->addItem(QString::fromStdU16String(size));
    CmbFontSize->setEditText(QStringLiteral("三号"));
    TT.AttachTip(VOVudi1, QString());
    TT.SetTipTiming(30000);
}

std::u16string MainForm::SettingsFile() const { return plat::userFile(u"UserSetInfo.ini"); }

// Needed when the window's size, the picture mode or the side column may have changed. Handlers
// that only move or fold panels skip the measuring and call ApplyLayout directly.
void MainForm::ReShowForm() {
    const int32_t dpi = WinProc.ScreenDpi;
    layout.W = PixelsToTwips(frameGeometry().width(), dpi);
    layout.H = PixelsToTwips(client_->height(), dpi);
    layout.StatusBarHeight = PixelsToTwips(StatusBar1[0]->parentWidget()->sizeHint().height(), dpi);
    layout.RefPicMode = WinProc.RefPicMode;
    layout.ReShowForm();
    // Menu items 3 to 5 stand for side positions 0 to 2, so item 4 is checked when SidePanelPos is
    // 1. munToolBar_Click uses the same offset of 3.
    for (int i = 3; i <= 5; ++i) munToolBar[i]->setChecked(layout.SidePanelPos == i - 3);
    ApplyLayout();
}

// Puts every part where the layout placed it.
void MainForm::ApplyLayout() {
    const int32_t dpi = WinProc.ScreenDpi;
    TopFaceFrame->setGeometry(TwipsToPixels(layout.TopFaceFrame, dpi));
    TopFaceFrame->setVisible(layout.TopBarVisible);
    for (int k = 0; k < kSidePanels; ++k) {
        const SidePanelFrame& frame = layout.FaceFrame[k];
        FaceFrame[k]->setGeometry(TwipsToPixels(frame.rect, dpi));
        FaceFrame[k]->setVisible(frame.Visible);
        Label2[k]->setText(frame.ArrowUp ? QStringLiteral("▲") : QStringLiteral("▼"));
    }
    // Parts squeezed out of a window too small for them are placed without height.
    auto place = [dpi](QWidget* widget, TwipsRect rect) {
        // Works on a copy of the rectangle: a height of -150 is placed as 0, while the layout
        // keeps the value it computed.
        rect.Height = std::max(0, rect.Height);
        widget->setGeometry(TwipsToPixels(rect, dpi));
    };
    // A hidden picture keeps its last geometry; only its visibility is updated below.
    if (layout.PictureShown) {
        place(图片容器1, layout.PictureBox);
        place(Picture1, layout.Picture1);
    }
    place(VOVudi1, layout.VOVudi1);
    图片容器1->setVisible(layout.PictureShown);
    Picture1->setVisible(layout.PictureShown);
    QWidget* bar = StatusBar1[0]->parentWidget();
    // The same size hint, in twips, is what the layout was told as the status bar's height.
    // Changing one without the other would leave a gap or an overlap at the bottom.
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, client_->height() - barHeight, client_->width(), barHeight);
}

void MainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Ignores a resize that comes before BuildPanels has made the editor. The side panels and
    // status bar are made earlier than the editor, so this one test covers them too.
    if (!VOVudi1) return;
    // Qt does not support exceptions leaving an event handler, so they end here.
    try {
        ReShowForm();
    } catch (const std::exception&) {
        // The next resize or command lays the window out again.
    }
}

// A dense screen may offer less room than the usual size in its logical
// pixels. A window that fits is left where the window manager put it.
void MainForm::KeepOnScreen() {
    const QRect room = screen()->availableGeometry();
    QRect outer = frameGeometry();
    if (room.contains(outer)) return;
    // resize() takes the size without the frame, so the frame's share is subtracted from the room
    // first. With 1280 by 680 available, a 1024 by 768 window in a 1040 by 800 frame has a share
    // of 16 by 32 and shrinks to 1024 by 648.
    const QSize frame = outer.size() - size();
    const QSize inner = size().boundedTo(room.size() - frame);
    resize(inner);
    // The new outer size is computed, not read back, since the window manager may apply the resize
    // later.
    outer.setSize(inner + frame);
    // Moved only as far as needed; its top left corner stays in sight should
    // it still be larger.
    move(std::max(room.left(), std::min(outer.left(), room.right() + 1 - outer.width())),
         std::max(room.top(), std::min(outer.top(), room.bottom() + 1 - outer.height())));
}

void MainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first showing fits the window to the screen; after that the user's placement is
    // respected.
    if (std::exchange(shownOnce_, true)) return;
    KeepOnScreen();
    // Equal rectangles mean that no frame has been added yet, so the fit above did not count the
    // title bar and moveEvent has to repeat it.
    framePending_ = frameGeometry() == geometry();
}

// On X11 the window manager frames the window after it is first shown and
// moves it into its frame: only then is the title bar's height known.
void MainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (framePending_ && frameGeometry() != geometry()) {
        // Cleared before KeepOnScreen, whose move() can bring another move event into this
        // handler.
        framePending_ = false;
        KeepOnScreen();
    }
}

void MainForm::munToolBar_Click(int Index) {
    // The action has already toggled when the click arrives, so isChecked() is the state wanted.
    // Any other index outside 3 to 5 just lays the window out again.
    if (Index == 0 || Index == 1) {
        layout.ShowPanel(int16_t(Index), munToolBar[Index]->isChecked());
    } else if (Index >= 3 && Index <= 5) {
        layout.SetSideColumn(int16_t(Index - 3));
    }
    ReShowForm();
}

void MainForm::ShowTopBar_Click() {
    layout.ShowTopBar(ShowTopBarItem->isChecked());
    ReShowForm();
}

void MainForm::Label2_Click(int Index) {
    layout.ToggleExpanded(int16_t(Index));
    ApplyLayout();
}

void MainForm::CmdAboutModifie_Click() {
    layout.CmdAboutModifie();
    ApplyLayout();
}

void MainForm::DropPanelOnForm(float Y) {
    layout.DropOnForm(Y);
    ApplyLayout();
}

// Index is the panel dropped onto; the dragged one was stored in layout.DraggedPanel at the press.
// Y is in twips.
void MainForm::DropPanelOnPanel(int16_t Index, float Y) {
    layout.DropOnPanel(Index, Y);
    ApplyLayout();
}

// The tooltip is looked up anew at each mouse move because it depends on where in the bar the
// pointer is. X is in twips.
void MainForm::TopFaceFrame_MouseMove(float X) {
    TopFaceFrame->setToolTip(QString::fromStdU16String(TopZoneTip(X)));
}
