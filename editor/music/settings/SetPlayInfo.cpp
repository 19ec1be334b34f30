/*
 * Shows a PlayInfoEdit in a tabbed dialog and turns widget signals into calls on it. List, tab and
 * check box actions go through forward: readFields copies the widgets into the model, the handler
 * changes it, and showModel writes it back. showing_ is set while showModel works, so that signals
 * it causes are not taken for the user's. The dialog ends with accept after a commit, with reject
 * on cancel, or with EditDrums, after which the same window can run again.
 */
#include "editor/music/settings/SetPlayInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "editor/music/settings/BarDisplay.h"
#include "platform/window/window.h"

namespace {

QString q(const std::u16string& s) { return QString::fromStdU16String(s); }
std::u16string u(const QString& s) { return s.toStdU16String(); }

// Clearing also drops the current selection and edit text, so a caller that shows a value has to
// set both again afterwards.
void fill(QComboBox* combo, const std::vector<std::u16string>& items) {
    combo->clear();
    for (const auto& item : items) combo->addItem(q(item));
}

QComboBox* makeCombo(bool editable) {
    auto* combo = new QComboBox;
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void setText(QLineEdit* box, const std::u16string& text) {
    // QLineEdit::setText moves the cursor to the end and clears the undo history, and showModel
    // runs after key releases in the play order box. Leaving equal text alone lets the user go on
    // editing in the middle.
    if (box->text() != q(text)) box->setText(q(text));
}

// The keys of the cancel and default buttons.
bool closesWindow(int key) { return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

SetPlayInfo::SetPlayInfo(PlayInfoEdit& edit, QWidget* parent) : QDialog(parent), edit_(edit) {
    setWindowTitle("参数设置...");
    TabStrip1 = new QTabBar;
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(true);
    frames_ = new QStackedWidget;
    // The order of the pages has to match SettingsFrame, whose value showModel uses as the page
    // index.
    frames_->addWidget(makeBaseFrame());
    frames_->addWidget(makeTrackFrame());
    frames_->addWidget(makeMidFrame());
    SaveFile = new QPushButton("确定(&O)");
    SaveFile->setDefault(true);
    CancelSave = new QPushButton("取消(&C)");
    StatusBar1 = new QLabel;
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    StatusBar1->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveFile);
    buttons->addWidget(CancelSave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(frames_);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    setMinimumWidth(560);

    fill(TotalTrackCombo, PlayInfoEdit::TotalTrackItems());
    fill(Com音调, PlayInfoEdit::KeyItems());
    fill(Combo节拍, PlayInfoEdit::MeterItems());
    fill(ComboSound, PlayInfoEdit::LoadSoundList(PlayInfoEdit::SoundListPath()));

    // activated comes only from the user, not from setCurrentIndex, so these handlers need no
    // showing_ test.
    connect(TotalTrackCombo, &QComboBox::activated, this,
            [this](int i) { forward([this, i] { edit_.TotalTrackCombo_Click(i); }); });
    connect(MainTrackCob, &QComboBox::activated, this,
            [this](int i) { forward([this, i] { edit_.MainTrackCob_Click(i); }); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) {
        // currentChanged also fires when showModel adds, removes or selects tabs; without this
        // test the handler would run from inside the redraw.
        if (showing_) return;
        // A click on a tab leaves the tempo box the user was in: its check
        // comes first, and a refused tempo keeps the basic tab.
        if (Text4->hasFocus() && !leaveTempo()) {
            showModel();
            return;
        }
        forward([this, i] { edit_.TabStrip1_Click(i + 1); });
        if (edit_.Frame == SettingsFrame::Track) ShowXjxWin1->setFocus();
    });
    connect(Check3, &QCheckBox::clicked, this, [this](bool on) { forward([this, on] { edit_.Check3_Click(on); }); });
    connect(CmdDrumEdit, &QPushButton::clicked, this, [this] {
        readFields();
        // done ends the run without passing through reject, so EditXjDrum survives for the drum
        // editor.
        if (edit_.CmdDrumEdit_Click()) done(EditDrums);
    });
    connect(SaveFile, &QPushButton::clicked, this, [this] {
        readFields();
        // A refused save may have moved the model to the track whose field failed, so the window
        // has to be redrawn.
        if (edit_.SaveFile_Click()) accept();
        else showModel();
    });
    connect(CancelSave, &QPushButton::clicked, this, &SetPlayInfo::reject);
    for (QObject* box : {static_cast<QObject*>(Text4), static_cast<QObject*>(PlayOrderText),
                         static_cast<QObject*>(DrumCountTxt)})
        box->installEventFilter(this);
}

// Widgets made here without a parent are taken over by the frame through its grid, and the frame
// by the stack it is added to.
QWidget* SetPlayInfo::makeBaseFrame() {
    auto* frame = new QGroupBox("基本设置");
    auto* grid = new QGridLayout(frame);
    TotalTrackCombo = makeCombo(true);
    MainTrackCob = makeCombo(true);
    Text4 = new QLineEdit;
    Combo节拍 = makeCombo(false);
    Check3 = new QCheckBox("使用鼓点（鼓点音轨不计入“音轨总数”）");
    DrumVolumeLab = new QLabel("鼓点音量（0-127）：");
    DrumVolumeTxt = new QLineEdit;
    DrumCountLab = new QLabel("鼓点数量：");
    DrumCountTxt = new QLineEdit;
    DrumCountTxt->setReadOnly(true);
    DrumCountTxt->setToolTip("“鼓点数量”由主音轨“演唱顺序”决定");
    CmdDrumEdit = new QPushButton("编辑>>");
    grid->addWidget(new QLabel("音轨总数："), 0, 0);
    grid->addWidget(TotalTrackCombo, 0, 1);
    grid->addWidget(new QLabel("主音轨："), 0, 2);
    grid->addWidget(MainTrackCob, 0, 3);
    grid->addWidget(new QLabel("演唱速度Bpm（拍/分钟）："), 1, 0);
    grid->addWidget(Text4, 1, 1);
    grid->addWidget(new QLabel("节拍："), 1, 2);
    grid->addWidget(Combo节拍, 1, 3);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 2, 0, 1, 4);
    grid->addWidget(new QLabel("主音轨及小节鼓点"), 3, 0, 1, 4);
    grid->addWidget(Check3, 4, 0, 1, 4);
    grid->addWidget(DrumVolumeLab, 5, 0);
    grid->addWidget(DrumVolumeTxt, 5, 1);
    grid->addWidget(DrumCountLab, 6, 0);
    grid->addWidget(DrumCountTxt, 6, 1);
    grid->addWidget(CmdDrumEdit, 6, 3);
    grid->setRowStretch(7, 1);
    return frame;
}

QWidget* SetPlayInfo::makeTrackFrame() {
    auto* frame = new QGroupBox("轨道设置");
    auto* grid = new QGridLayout(frame);
    ShowXjxWin1 = new BarDisplay;
    auto* scroll = new QScrollArea;
    scroll->setWidget(ShowXjxWin1);
    // BarDisplay sizes itself in setBars, and this keeps the scroll area from fitting it to the
    // view, which would leave nothing to scroll.
    scroll->setWidgetResizable(false);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is off, so the height has to fit a whole row of cells: 47 + 24 = 71 pixels.
    scroll->setFixedHeight(ShowXjxWin1->minimumHeight() + 24);
    PlayOrderText = new QLineEdit;
    Text音量 = new QLineEdit;
    Text声像 = new QLineEdit;
    ComboSound = makeCombo(false);
    Com音调 = makeCombo(false);
    Text2 = new QLineEdit("0");
    Text2->setToolTip("轨道延迟发音，通常设置为0。");
    Check1 = new QCheckBox("音轨有效");
    grid->addWidget(new QLabel("演唱块（红色数字）/演唱顺序"), 0, 0, 1, 4);
    grid->addWidget(scroll, 1, 0, 1, 4);
    grid->addWidget(new QLabel("演唱顺序形如：      逗号表示发音，点表示"), 2, 0, 1, 2);
    grid->addWidget(new QLabel("1,2.3，"), 2, 2);
    grid->addWidget(new QLabel("不发音，数字表示演唱块。"), 3, 0, 1, 4);
    grid->addWidget(PlayOrderText, 4, 0, 1, 4);
    grid->addWidget(new QLabel("音量："), 5, 0);
    auto* volume = new QHBoxLayout;
    volume->addWidget(Text音量);
    volume->addWidget(new QLabel("(0-127)"));
    grid->addLayout(volume, 5, 1);
    grid->addWidget(new QLabel("声像："), 5, 2);
    auto* pan = new QHBoxLayout;
    pan->addWidget(Text声像);
    pan->addWidget(new QLabel("(0-127)"));
    grid->addLayout(pan, 5, 3);
    grid->addWidget(new QLabel("轨道乐器："), 6, 0);
    grid->addWidget(ComboSound, 6, 1);
    grid->addWidget(new QLabel("音调："), 6, 2);
    grid->addWidget(Com音调, 6, 3);
    grid->addWidget(new QLabel("开始延迟(32分音符个数)："), 7, 0);
    grid->addWidget(Text2, 7, 1);
    grid->addWidget(Check1, 7, 3);
    grid->setRowStretch(8, 1);
    return frame;
}

// Text1, Text3 and Text5 stand for Mid.Title, Mid.Rights and Mid.Remarks; showModel and readFields
// rely on this pairing.
QWidget* SetPlayInfo::makeMidFrame() {
    auto* frame = new QGroupBox("MID文本信息");
    auto* grid = new QGridLayout(frame);
    Text1 = new QLineEdit;
    Text3 = new QLineEdit;
    Text5 = new QLineEdit;
    grid->addWidget(new QLabel("歌曲标题:"), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(new QLabel("版权信息:"), 1, 0);
    grid->addWidget(Text3, 1, 1);
    grid->addWidget(new QLabel("备注:"), 2, 0);
    grid->addWidget(Text5, 2, 1);
    grid->setRowStretch(3, 1);
    return frame;
}

// Runs each time the window opens, also after the drum editor, so the fields are taken afresh from
// the model before they are seen.
void SetPlayInfo::showEvent(QShowEvent* event) {
    ShowXjxWin1->setBars(edit_.Bars);
    showModel();
    QDialog::showEvent(event);
}

// Writes the model into the widgets, hidden pages included. Typed text that is not yet in the
// model is overwritten, so readFields has to run first whenever the user may have typed something.
void SetPlayInfo::showModel() {
    showing_ = true;
    const auto tabs = edit_.Tabs();
    while (TabStrip1->count() > static_cast<int>(tabs.size())) TabStrip1->removeTab(TabStrip1->count() - 1);
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (static_cast<int>(i) < TabStrip1->count()) TabStrip1->setTabText(static_cast<int>(i), q(tabs[i]));
        else TabStrip1->addTab(q(tabs[i]));
    }
    TabStrip1->setCurrentIndex(edit_.CurTab - 1);
    frames_->setCurrentIndex(static_cast<int>(edit_.Frame));

    const BaseFields& b = edit_.Base;
    // Selecting an item replaces the edit text, so the typed text goes in after it: with 4 tracks
    // and 7 typed but not chosen, the box still reads 7.
    TotalTrackCombo->setCurrentIndex(edit_.EditPlayInfo.TotalTrack - 1);
    TotalTrackCombo->setEditText(q(b.TotalTrack));
    fill(MainTrackCob, edit_.MainTrackItems());
    MainTrackCob->setCurrentIndex(edit_.EditPlayInfo.MainTrack - 1);
    MainTrackCob->setEditText(q(b.MainTrack));
    setText(Text4, b.Bpm);
    Combo节拍->setCurrentIndex(b.JiePai);
    Check3->setChecked(b.IsPlayDrum);
    setText(DrumVolumeTxt, b.DrumVolume);
    setText(DrumCountTxt, b.DrumCount);
    for (QWidget* w : {static_cast<QWidget*>(DrumVolumeLab), static_cast<QWidget*>(DrumVolumeTxt),
                       static_cast<QWidget*>(DrumCountLab), static_cast<QWidget*>(DrumCountTxt),
                       static_cast<QWidget*>(CmdDrumEdit)})
        w->setEnabled(edit_.DrumControlsEnabled());

    const TrackFields& t = edit_.Track;
    setText(PlayOrderText, t.PlayOrderText);
    setText(Text音量, t.Volume);
    setText(Text声像, t.SoundImage);
    ComboSound->setCurrentIndex(t.ComSounds);
    Com音调->setCurrentIndex(t.Yd);
    setText(Text2, t.Delay);
    Check1->setChecked(t.IsUser);

    setText(Text1, edit_.Mid.Title);
    setText(Text3, edit_.Mid.Rights);
    setText(Text5, edit_.Mid.Remarks);
    StatusBar1->setText(q(edit_.Status));
    showing_ = false;
}

// Takes all three pages at once, since hidden ones keep their text. The track fields belong to
// CurTrack, so this has to run before a handler changes it.
void SetPlayInfo::readFields() {
    BaseFields& b = edit_.Base;
    b.TotalTrack = u(TotalTrackCombo->currentText());
    b.MainTrack = u(MainTrackCob->currentText());
    b.Bpm = u(Text4->text());
    b.JiePai = Combo节拍->currentIndex();
    b.IsPlayDrum = Check3->isChecked();
    b.DrumVolume = u(DrumVolumeTxt->text());
    b.DrumCount = u(DrumCountTxt->text());
    TrackFields& t = edit_.Track;
    t.PlayOrderText = u(PlayOrderText->text());
    t.Volume = u(Text音量->text());
    t.SoundImage = u(Text声像->text());
    t.ComSounds = ComboSound->currentIndex();
    t.Yd = Com音调->currentIndex();
    t.Delay = u(Text2->text());
    t.IsUser = Check1->isChecked();
    edit_.Mid = {u(Text1->text()), u(Text3->text()), u(Text5->text())};
}

// Reading first keeps what showModel would overwrite: a tempo just typed survives a click on the
// drum check box.
void SetPlayInfo::forward(const std::function<void()>& handler) {
    readFields();
    handler();
    showModel();
}

// Esc and the window's close button end here as well as the cancel button, so patterns from the
// drum editor are dropped in each case.
void SetPlayInfo::reject() {
    edit_.CancelSave_Click();
    QDialog::reject();
}

// Text4_LostFocus reads Base.Bpm, so the fields are read first. On refusal the focus returns with
// the text selected, ready to be replaced.
bool SetPlayInfo::leaveTempo() {
    readFields();
    if (edit_.Text4_LostFocus()) return true;
    Text4->setFocus();
    Text4->selectAll();
    return false;
}

// Returning true swallows the event, while false lets the box handle it too. Leaving the tempo box
// checks the tempo; the play order box screens keys on press and parses the order on release.
bool SetPlayInfo::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == Text4 && type == QEvent::FocusOut) {
        // Not when a message box or another window takes the focus, nor when
        // the window hides the box while it fills the fields.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isVisible() ||
            showing_)
            return false;
        leaveTempo();
        return false;
    }
    if (watched == PlayOrderText && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        orderKey_ = key->key();
        const QString text = key->text();
        // Keys without text, such as the arrows, skip the test and move the cursor as usual.
        if (!text.isEmpty() && !edit_.PlayOrderText_KeyPress(text.at(0).unicode())) {
            plat::beep();
            return true;
        }
        return false;
    }
    if (watched == PlayOrderText && type == QEvent::KeyRelease) {
        // Only a key pressed here: the one that closed a message is let go here too.
        if (static_cast<QKeyEvent*>(event)->key() != orderKey_) return false;
        // Cleared before the handler, which may show a message, so that a second release without a
        // new press does nothing.
        orderKey_ = 0;
        forward([this] { edit_.PlayOrderText_KeyUp(); });
        return false;
    }
    if (watched == DrumCountTxt && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc and Enter are the window's, as from every other field.
        if (closesWindow(key->key())) return false;
        if (type == QEvent::KeyPress) edit_.DrumCountTxt_KeyDown();
        else edit_.DrumCountTxt_KeyUp();
        // These two handlers change only Status, so the label is set without a full showModel.
        StatusBar1->setText(q(edit_.Status));
        // The count follows the main track's play order: nothing typed reaches it.
        return !key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    }
    return QDialog::eventFilter(watched, event);
}
