/*
 * Turns a row of a list, or a typed number, into a speed and a mark number. ShowModal resets the
 * controls through Form_Load and runs the dialog; Command1_Click then stores both results and
 * accepts. Row numbers tie the parts together: rows below kCustom index Tempos directly, and row
 * kCustom switches the typed box on. The key filter restricts what is typed, while the range is
 * tested only on OK.
 */
#include "program/dialogs/play_speed.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "platform/dialogs/modal.h"
#include "platform/numeric/numeric.h"
#include "platform/window/window.h"

namespace {

// One list row: the text shown and the two results it yields.
struct Tempo {
    const char16_t* text;
    int16_t speed;
    int16_t mark;
};

// The array's order is the order of the rows. The custom row is added after these, so its index is
// the array's size, kCustom; a new tempo must raise that constant too.
constexpr std::array<Tempo, PlaySpeed::kCustom> Tempos{{
    {u"庄板=40拍/分钟", 40, 163},   {u"广板=46拍/分钟", 46, 164},   {u"慢板=52拍/分钟", 52, 165},
    {u"柔板=56拍/分钟", 56, 166},   {u"小广板=60拍/分钟", 60, 167}, {u"行板=66拍/分钟", 66, 168},
    {u"小行板=69拍/分钟", 69, 169}, {u"中板=88拍/分钟", 88, 170},   {u"小快板=108拍/分钟", 108, 171},
    {u"快板=132拍/分钟", 132, 172}, {u"小速板=152拍/分钟", 152, 173}, {u"速板=160拍/分钟", 160, 174},
    {u"急板=184拍/分钟", 184, 175}, {u"极急=208拍/分钟", 208, 176},
}};

// Lies outside the marks of the table, so a typed tempo stays distinguishable from a tempo word
// even at the same speed.
constexpr int16_t CustomMark = 37;

}  // namespace

PlaySpeed::PlaySpeed(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("音速"));
    setFixedSize(330, 310);
    List1 = new QListWidget(this);
    List1->setGeometry(12, 12, 200, 250);
    Label1 = new QLabel(QStringLiteral("自定义=        拍/分钟"), this);
    Label1->setGeometry(12, 272, 200, 24);
    // The box lies over the label's blank stretch.
    const QFontMetrics metrics(Label1->font());
    // Measured in the label's own font, so the box begins right after the equals sign and is as
    // wide as the eight blanks.
    Text1 = new QLineEdit(this);
    Text1->setGeometry(12 + metrics.horizontalAdvance(QStringLiteral("自定义=")), 272,
                       metrics.horizontalAdvance(QStringLiteral("        ")), 24);
    Text1->installEventFilter(this);
    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command1->setGeometry(228, 12, 88, 28);
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command2->setGeometry(228, 48, 88, 28);
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// The results are valid to read after true; after false they still hold the earlier choice.
bool PlaySpeed::ShowModal() {
    Form_Load();
    return plat::execModal(*this) == QDialog::Accepted;
}

// Each opening starts afresh: the first entry chosen, the custom box empty and off.
void PlaySpeed::Form_Load() {
    List1->clear();
    for (const Tempo& tempo : Tempos) List1->addItem(QString::fromStdU16String(tempo.text));
    List1->addItem(QStringLiteral("自定义"));
    Text1->clear();
    List1->setCurrentRow(0);
    // Called directly as well, so the custom box is set to match the row without relying on a
    // change signal.
    List1_Click();
}

void PlaySpeed::List1_Click() {
    const bool custom = List1->currentRow() == kCustom;
    Text1->setEnabled(custom);
    Label1->setEnabled(custom);
}

// Of the typed characters only digits reach the custom box; Backspace and
// every other character are dropped. Enter, Escape and Tab still reach the dialog.
bool PlaySpeed::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (key->key() == Qt::Key_Backspace) return true;
        // Keys such as Enter give a control character or no text and pass on to the base class; a
        // letter is a character but no digit, and returning true swallows it.
        const bool character = text.size() == 1 && text[0] >= u' ';
        if (character && !(text[0] >= u'0' && text[0] <= u'9')) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PlaySpeed::Command1_Click() {
    const int row = List1->currentRow();
    if (row != kCustom) {
        // With no row selected currentRow() is -1, which is taken as the first entry.
        const Tempo& tempo = Tempos[size_t(std::max(row, 0))];
        IntPlaySpeed = tempo.speed;
        PlaySpeedIndexType = tempo.mark;
    } else {
        // A tempo beyond what a mark holds is refused; the box stays open to mend it.
        int16_t speed = 0;
        // A number such as 40000 does not fit int16_t and ends in the catch branch, before either
        // result is touched.
        try {
            speed = plat::toInt16(plat::vbVal(Text1->text().toStdU16String()));
        } catch (const plat::OverflowError&) {
            plat::beep();
            return;
        }
        // Both results are assigned together, after the conversion succeeded, so speed and mark
        // match.
        IntPlaySpeed = speed;
        PlaySpeedIndexType = CustomMark;
    }
    accept();
}
