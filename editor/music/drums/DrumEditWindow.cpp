/*
 * Shows the drum editor's state in a dialog and passes the user's actions back to it. Most widget
 * signals run a DrumEdit handler through forward, after which showModel copies the editor's fields
 * into the widgets; a few plain fields are written directly. While showModel works, showing_ is
 * set, so the signals raised by its own changes start no handler. Changes the window did not ask
 * for arrive by the changed hook and end in the same refresh. The editor must be loaded before the
 * window is built and must outlive it; closing goes through reject, where the editor can refuse.
 */
#include "editor/music/drums/DrumEditWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "editor/music/drums/DrumStepRow.h"
#include "editor/music/drums/PanMirrorPicture.h"

namespace {

QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Replaces the text only if it differs. showModel runs after most keystrokes, and setting the same
// text again would throw the cursor to the end and drop the selection.
void setText(QLineEdit* box, const std::u16string& text) {
    if (box->text() != q(text)) box->setText(q(text));
}

// A vertical scroll bar whose top is its largest value, as a spin control.
QScrollBar* makeSpin(int low, int high) {
    // The upper arrow of a vertical bar lowers its value, so the bar holds negated numbers. Speeds
    // 30 to 255 become the range −255 to −30: at speed 80 the bar stands at −80, and the upper
    // arrow moves it to −81, which is speed 81. Code that reads or sets the bar must negate.
    auto* bar = new QScrollBar(Qt::Vertical);
    bar->setRange(-high, -low);
    bar->setFixedHeight(22);
    return bar;
}

}  // namespace

鼓点编辑界面::鼓点编辑界面(DrumEdit& edit, QWidget* parent) : QDialog(parent), edit_(edit) {
    setWindowTitle("鼓点编辑...");
    makeMenus();
    StatusBar1 = new QLabel;
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    StatusBar1->setFrameShadow(QFrame::Sunken);

    auto* body = new QHBoxLayout;
    body->addWidget(makeListFrame());
    body->addWidget(makeEditFrame(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(body);
    layout->addWidget(StatusBar1);
    // Hooked up after the widgets exist, because showModel writes to them.
    edit_.changed = [this] { showModel(); };
    showModel();
}

// The hook captures this window; clearing it keeps a later report of the player from calling into
// a destroyed object.
鼓点编辑界面::~鼓点编辑界面() { edit_.changed = nullptr; }

void 鼓点编辑界面::makeMenus() {
    menuBar = new QMenuBar(this);
    mun1 = menuBar->addMenu("小节鼓点");
    MunEditXjDrum = mun1->addAction("编辑");
    mun1->addSeparator();
    MunCopyXjDrum = mun1->addAction("复制");
    munPasteXjDrum = mun1->addAction("覆盖");
    munDelDataDrum = mun1->addAction("清空");
    mun1->addSeparator();
    munPasteXjDrumAll = mun1->addAction("覆盖列表");
    mun1->addSeparator();
    munAuditionXjDrum = mun1->addAction("试听当前");
    mun1->addSeparator();
    munPlayAllXjDrum = mun1->addAction("试听列表");
    StopPlay = mun1->addAction("停止试听");

    mun2 = menuBar->addMenu("鼓点模板");
    MunEditModDrum = mun2->addAction("编辑");
    mun2->addSeparator();
    MunCopyModDrum = mun2->addAction("复制");
    MunPasteModDrum = mun2->addAction("粘贴");
    munDelModDrum = mun2->addAction("删除");
    mun2->addSeparator();
    munAuditionModDrum = mun2->addAction("试听当前");
    mun2->addSeparator();
    SaveToFile = mun2->addAction("保存到模板文件");

    const std::pair<QAction*, void (DrumEdit::*)()> actions[] = {
        {MunEditXjDrum, &DrumEdit::MunEdit_Click},
        {MunEditModDrum, &DrumEdit::MunEdit_Click},
        {MunCopyXjDrum, &DrumEdit::MunCopy_Click},
        {MunCopyModDrum, &DrumEdit::MunCopy_Click},
        {munPasteXjDrum, &DrumEdit::PasteDrumData},
        {MunPasteModDrum, &DrumEdit::PasteDrumData},
        {munDelDataDrum, &DrumEdit::munDelDataDrum_Click},
        {munDelModDrum, &DrumEdit::munDelModDrum_Click},
        {munPasteXjDrumAll, &DrumEdit::munPasteXjDrumAll_Click},
        {munAuditionXjDrum, &DrumEdit::munAudition_Click},
        {munAuditionModDrum, &DrumEdit::munAudition_Click},
        {munPlayAllXjDrum, &DrumEdit::munPlayAllXjDrum_Click},
        {StopPlay, &DrumEdit::StopPlay_Click},
        {SaveToFile, &DrumEdit::SaveToFile_Click},
    };
    for (const auto& entry : actions) {
        // Copied out of the local table, which is gone by the time the action fires.
        const auto handler = entry.second;
        connect(entry.first, &QAction::triggered, this,
                [this, handler] { forward([this, handler] { std::invoke(handler, edit_); }); });
    }
    // Opening the menu from the menu bar runs mun1_Click first. A right click has already told the
    // editor its position through DrumList_MouseUp, so popping_ skips that step. Either way the
    // entries are enabled afresh just before they show.
    connect(mun1, &QMenu::aboutToShow, this, [this] {
        if (!popping_) edit_.mun1_Click();
        applyMenu(0);
    });
    connect(mun2, &QMenu::aboutToShow, this, [this] { applyMenu(1); });
}

QWidget* 鼓点编辑界面::makeListFrame() {
    auto* frame = new QWidget;
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(0, 0, 0, 0);
    TabStrip1 = new QTabBar;
    TabStrip1->addTab("小节鼓点");
    TabStrip1->addTab("模板鼓点");
    TabStrip1->setExpanding(false);
    frames_ = new QStackedWidget;
    for (int list = 0; list < 2; ++list) {
        QListWidget* w = DrumList[size_t(list)] = new QListWidget;
        w->setMinimumWidth(170);
        // Mouse events of a list widget arrive at its viewport, so the filter has to sit there for
        // eventFilter to see right clicks.
        w->viewport()->installEventFilter(this);
        frames_->addWidget(w);
        // Clearing the list can report row −1, and a refresh reports the selection it sets itself;
        // neither is the user's choice, so neither reaches DrumList_Click.
        connect(w, &QListWidget::currentRowChanged, this, [this, list](int row) {
            if (!showing_ && row >= 0) forward([this, list, row] { edit_.DrumList_Click(list, row); });
        });
        connect(w, &QListWidget::itemDoubleClicked, this,
                [this, list] { forward([this, list] { edit_.DrumList_DblClick(list); }); });
    }
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int tab) {
        if (!showing_) forward([this, tab] { edit_.TabStrip1_Click(tab); });
    });
    box->addWidget(TabStrip1);
    box->addWidget(frames_, 1);
    return frame;
}

// Builds the pattern editor's widgets and connects them. Signals such as textEdited, clicked and
// activated come from the user alone; valueChanged and currentIndexChanged also fire when
// showModel sets a widget, hence the showing_ test in their slots.
QGroupBox* 鼓点编辑界面::makeEditFrame() {
    Frame2 = new QGroupBox("鼓点结构/编辑窗口");
    auto* grid = new QGridLayout(Frame2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    Text1 = new QLineEdit;
    Text2 = new QLineEdit;
    Text2->setMaximumWidth(80);
    Text_Speed = new QLineEdit;
    Text_Speed->setMaximumWidth(44);
    VScroll1 = makeSpin(DrumSpeedMin, DrumSpeedMax);
    ComboTime = new QComboBox;
    // Filled in table order, so the box index is the item number that ComboTime_Click expects.
    for (const auto& item : DrumTimeItems()) ComboTime->addItem(q(item));
    Label7 = new QLabel;

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel("名称："));
    head->addWidget(Text1, 1);
    head->addWidget(new QLabel("对应小节光标："));
    head->addWidget(Text2);
    head->addWidget(new QLabel("速度(拍/分钟)："));
    head->addWidget(Text_Speed);
    head->addWidget(VScroll1);
    auto* meter = new QHBoxLayout;
    meter->addWidget(new QLabel("拍号："));
    meter->addWidget(ComboTime);
    meter->addWidget(Label7, 1);
    grid->addLayout(head, 0, 0, 1, 6);
    grid->addLayout(meter, 1, 0, 1, 6);
    const char* headers[] = {"通道", "音色", "音量", "", "声像", "节奏（每格一个十六分音符）"};
    for (int c = 0; c < 6; ++c) grid->addWidget(new QLabel(headers[c]), 2, c);

    for (int r = 0; r < DrumRows; ++r) {
        const size_t i = size_t(r);
        CheckChannel[i] = new QCheckBox(QString::number(r + 1));
        ComboDrum[i] = new QComboBox;
        for (const auto& name : edit_.SoundNames) ComboDrum[i]->addItem(q(name));
        ComboDrum[i]->setMaxVisibleItems(20);
        TextVolume[i] = new QLineEdit;
        TextVolume[i]->setMaximumWidth(40);
        VScrollvolume[i] = makeSpin(0, 127);
        Slider_Drum[i] = new QSlider(Qt::Horizontal);
        Slider_Drum[i]->setRange(0, 127);
        Slider_Drum[i]->setMinimumWidth(90);
        Grid[i] = new DrumStepRow(r);
        Grid[i]->pressed = [this](int label, int x) {
            forward([this, label, x] { edit_.Label5_MouseDown(label, x); });
        };
        // Grid rows 0 to 2 hold the head, the meter and the column titles, so the drum rows take 3
        // to 10 and the foot takes row 11.
        const int row = r + 3;
        grid->addWidget(CheckChannel[i], row, 0);
        grid->addWidget(ComboDrum[i], row, 1);
        grid->addWidget(TextVolume[i], row, 2);
        grid->addWidget(VScrollvolume[i], row, 3);
        grid->addWidget(Slider_Drum[i], row, 4);
        grid->addWidget(Grid[i], row, 5);

        connect(CheckChannel[i], &QCheckBox::clicked, this,
                [this, r](bool on) { forward([this, r, on] { edit_.CheckChannel_Click(r, on); }); });
        connect(ComboDrum[i], &QComboBox::currentIndexChanged, this, [this, r](int k) {
            if (!showing_) forward([this, r, k] { edit_.ComboDrum_Click(r, k); });
        });
        // Typing "200" is accepted up to "20"; the third digit brings the message and the model
        // goes back to "0". The model's text then differs from what was typed, which is the sign
        // to select it.
        connect(TextVolume[i], &QLineEdit::textEdited, this, [this, r](const QString& text) {
            forward([this, r, text] { edit_.TextVolume_Change(r, text.toStdU16String()); });
            // A refused volume comes back as "0", selected for typing over.
            if (q(edit_.Edit.Rows[size_t(r)].TextVolume) != text) TextVolume[size_t(r)]->selectAll();
        });
        connect(VScrollvolume[i], &QScrollBar::valueChanged, this, [this, r](int v) {
            if (!showing_) forward([this, r, v] { edit_.VScrollvolume_Change(r, -v); });
        });
        connect(Slider_Drum[i], &QSlider::valueChanged, this, [this, r](int v) {
            if (!showing_) forward([this, r, v] { edit_.Slider_Drum_Change(r, v); });
        });
    }

    CheckHaveDrum = new QCheckBox("鼓点在歌曲中可用");
    Image1 = new QToolButton;
    Image1->setToolTip("互换、镜像");
    Image1->setIconSize(panMirrorPicture(false).size());
    CmdSave = new QPushButton("覆盖保存");
    CmdAudition = new QPushButton("试听");
    clsDrum = new QPushButton("清除");
    // Enter in a text box writes nothing back by itself.
    for (QPushButton* b : {CmdSave, CmdAudition, clsDrum}) b->setAutoDefault(false);
    auto* foot = new QHBoxLayout;
    foot->addWidget(CheckHaveDrum);
    foot->addWidget(new QLabel("声像互换、镜像："));
    foot->addWidget(Image1);
    foot->addStretch();
    foot->addWidget(CmdSave);
    foot->addWidget(CmdAudition);
    foot->addWidget(clsDrum);
    grid->addLayout(foot, DrumRows + 3, 0, 1, 6);
    grid->setRowStretch(DrumRows + 4, 1);  // room to spare goes below the rows

    // The name, the bar's first word and the CheckHaveDrum box change no other control, so they go
    // straight to the model without a refresh.
    connect(Text1, &QLineEdit::textEdited, this,
            [this](const QString& t) { edit_.Edit.Text1 = t.toStdU16String(); });
    connect(Text2, &QLineEdit::textEdited, this,
            [this](const QString& t) { edit_.Edit.Text2 = t.toStdU16String(); });
    connect(Text_Speed, &QLineEdit::textEdited, this, [this](const QString& t) {
        forward([this, t] { edit_.Text_Speed_Change(t.toStdU16String()); });
    });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        if (!showing_) forward([this, v] { edit_.VScroll1_Change(-v); });
    });
    // This signal comes from a user's choice, even of the item already shown, and not from
    // setCurrentIndex, so picking the same meter again still runs the handler.
    connect(ComboTime, &QComboBox::activated, this,
            [this](int k) { forward([this, k] { edit_.ComboTime_Click(k); }); });
    connect(CheckHaveDrum, &QCheckBox::clicked, this, [this](bool on) { edit_.Edit.CheckHaveDrum = on; });
    connect(Image1, &QToolButton::clicked, this, [this] { forward([this] { edit_.Image1_Click(); }); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { forward([this] { edit_.CmdSave_Click(); }); });
    connect(CmdAudition, &QPushButton::clicked, this,
            [this] { forward([this] { edit_.CmdAudition_Click(); }); });
    connect(clsDrum, &QPushButton::clicked, this, [this] { forward([this] { edit_.clsDrum_Click(); }); });
    return Frame2;
}

// Runs a handler for a user action, then refreshes the whole window, since one handler can change
// fields, lists and menus at once. A call made while showModel is writing is an echo of that
// writing and is dropped.
void 鼓点编辑界面::forward(const std::function<void()>& handler) {
    if (showing_) return;
    handler();
    showModel();
}

// One state type serves both menus: Reset, PasteAll, PlayAll and Stop are applied to the bar menu,
// Delete and Save to the template menu. The paste entry also takes its caption from the editor.
void 鼓点编辑界面::applyMenu(int list) {
    const DrumMenuState m = list == 0 ? edit_.SetXjDrumMenu() : edit_.SetModDrumMenu();
    const std::pair<QAction*, bool> states0[] = {
        {MunEditXjDrum, m.Edit},         {MunCopyXjDrum, m.Copy},
        {munPasteXjDrum, m.Paste},       {munDelDataDrum, m.Reset},
        {munPasteXjDrumAll, m.PasteAll}, {munAuditionXjDrum, m.Audition},
        {munPlayAllXjDrum, m.PlayAll},   {StopPlay, m.Stop}};
    const std::pair<QAction*, bool> states1[] = {{MunEditModDrum, m.Edit},         {MunCopyModDrum, m.Copy},
                                                 {MunPasteModDrum, m.Paste},       {munDelModDrum, m.Delete},
                                                 {munAuditionModDrum, m.Audition}, {SaveToFile, m.Save}};
    if (list == 0)
        for (const auto& [action, on] : states0) action->setEnabled(on);
    else
        for (const auto& [action, on] : states1) action->setEnabled(on);
    (list == 0 ? munPasteXjDrum : MunPasteModDrum)->setText(q(m.PasteCaption));
}

void 鼓点编辑界面::rightClick(int list, int y, QPoint menuAt) {
    QListWidget* box = DrumList[size_t(list)];
    // An empty list gives row −1 here, which is raised to 0 for the call below. The first row's
    // height stands for that of the other rows.
    const int top = box->indexAt(QPoint(1, 1)).row();
    const int height = box->count() > 0 ? box->sizeHintForRow(0) : 0;
    const int mode = GetClickPosition(y, box->viewport()->height(), edit_.DrumList[size_t(list)].ListIndex,
                                      std::max(top, 0), height);
    edit_.DrumList_MouseUp(mode);
    showModel();
    const int shown = edit_.DrumListIndex();
    QMenu* menu = shown == 0 ? mun1 : mun2;
    // The popup call returns without waiting for the menu to close, but raises aboutToShow before
    // it returns, so the flag needs to be set only around the call.
    popping_ = true;
    menu->popup(menuAt);
    popping_ = false;
}

// A right press or double click on a list is swallowed before the list widget can move its
// selection, and the menu opens on the release. Events of other buttons and widgets go on to
// QDialog.
bool 鼓点编辑界面::eventFilter(QObject* watched, QEvent* event) {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press || event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        for (int list = 0; list < 2; ++list) {
            if (watched != DrumList[size_t(list)]->viewport() || mouse->button() != Qt::RightButton) continue;
            // A right click leaves the selection: the paste goes against the selected item.
            if (!press)
                rightClick(list, static_cast<int>(mouse->position().y()), mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the model into the widgets. showing_ must be set before the first change and cleared
// after the last; otherwise setting a scroll bar or sound box would run its handler as if the user
// had acted, and forward would call showModel again from inside itself.
void 鼓点编辑界面::showModel() {
    showing_ = true;
    const DrumEdit& m = edit_;
    const DrumEditorFields& f = m.Edit;
    TabStrip1->setCurrentIndex(m.DrumListIndex());
    TabStrip1->setEnabled(m.TabStrip1Enabled);
    frames_->setCurrentIndex(m.DrumListIndex());
    for (int list = 0; list < 2; ++list) {
        QListWidget* box = DrumList[size_t(list)];
        const DrumListBox& items = m.DrumList[size_t(list)];
        QStringList texts;
        for (const auto& item : items.Items) texts << q(item);
        // The items are rebuilt only when a text differs, so a refresh that changes no item leaves
        // the list's scroll position alone.
        QStringList shown;
        for (int k = 0; k < box->count(); ++k) shown << box->item(k)->text();
        if (shown != texts) {
            box->clear();
            box->addItems(texts);
        }
        // The row is set after the rebuild, because clearing the list loses it; −1 leaves no
        // current item.
        if (box->currentRow() != items.ListIndex) box->setCurrentRow(items.ListIndex);
    }
    mun1->setEnabled(m.MenuEnabled[0]);
    mun2->setEnabled(m.MenuEnabled[1]);
    applyMenu(0);
    applyMenu(1);

    Frame2->setEnabled(m.Frame2Enabled);
    setText(Text1, f.Text1);
    setText(Text2, f.Text2);
    setText(Text_Speed, f.Text_Speed);
    VScroll1->setValue(-f.VScroll1);
    // After clsDrum_Click this is −1, which shows the box with no item chosen.
    ComboTime->setCurrentIndex(f.ComboTime);
    Label7->setText(q(m.Label7));
    for (int r = 0; r < DrumRows; ++r) {
        const size_t i = size_t(r);
        const DrumRowFields& row = f.Rows[i];
        CheckChannel[i]->setChecked(row.CheckChannel);
        ComboDrum[i]->setCurrentIndex(row.ComboDrum);
        setText(TextVolume[i], row.TextVolume);
        VScrollvolume[i]->setValue(-row.VScrollvolume);
        Slider_Drum[i]->setValue(row.Slider_Drum);
        Grid[i]->setSteps(row.Label5);
        // The bar-end marker is set on the first row alone. The value −1 stands for no marker, as
        // while StepsPerBar is still 0 because no meter has been chosen.
        Grid[i]->setMarker(r == 0 && m.StepsPerBar > 0 ? m.Line4Step() : -1);
    }
    CheckHaveDrum->setChecked(f.CheckHaveDrum);
    Image1->setIcon(panMirrorPicture(m.PanMirrored()));
    CmdSave->setEnabled(m.CmdSaveEnabled());
    StatusBar1->setText(q(m.Status));
    showing_ = false;
}

// Qt brings Escape and the title bar's close button here. If the editor refuses, the dialog stays
// open and the refresh shows what the attempt changed, such as an ended audition. Otherwise
// Form_Unload gives up the player before the dialog closes.
void 鼓点编辑界面::reject() {
    if (!edit_.Form_QueryUnload()) {
        showModel();
        return;
    }
    edit_.Form_Unload();
    QDialog::reject();
}
