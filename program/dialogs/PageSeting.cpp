/*
 * Fills a dialog from a copy of the editor's page record and sends the copy back on OK if
 * something changed. The orientation and the user paper size go into page_ as soon as they are
 * chosen; the lists, the zoom and the margins are read from their controls in Command1_Click.
 * changed_ collects the edits from all these paths. Before sending, the record passes a check that
 * can refuse it and keep the dialog open.
 */
#include "program/dialogs/PageSeting.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/input_box.h"
#include "platform/dialogs/modal.h"
#include "platform/window/messages.h"
#include "program/status/conversions.h"
#include "program/widgets/dialog_buttons.h"
#include "program/widgets/key_filter.h"
#include "program/widgets/up_down.h"
#include "tools/files/DocFileError.h"
#include "tools/files/DocItemsCheck.h"
#include "tools/records/Enums.h"
#include "tools/records/PaperSize.h"

namespace {

// The record holds margins in this unit too, so they pass between it and the up-downs unconverted;
// 1000 caps each at 100 mm.
constexpr int kMarginMax = 1000;  // tenths of a millimetre
constexpr int kUserPaper = 2;     // the user size's place in the paper list
// Files may carry this code for the user size as well; it is kept unless
// the user picks another paper.
constexpr uint8_t kUserPaperAlso = 9;

QString userSizeText(const size& paper) {
    return QStringLiteral("自定义（%1*%2毫米）").arg(paper.cx).arg(paper.cy);
}

// Selects the entry at a received position; a position without an entry
// selects none.
void selectEntry(QComboBox* list, int position) {
    // With -1 nothing is selected, and OK then skips the field, so a code the list does not know
    // survives.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// Codes 2 and 9 both lead to position 2; any other code is its own position.
int paperPosition(uint8_t paperType) { return paperType == kUserPaperAlso ? kUserPaper : paperType; }

// A whole width or height of the user size; none when it is not above 0 or
// longer than a song's files can hold.
std::optional<int32_t> paperSide(std::u16string_view piece) {
    // Rounding comes before the test, so 210.4 gives 210, while 0.4 gives 0 and is refused. Text
    // that is no number counts as 0.
    const double mm = std::nearbyint(BoxNumber(piece).value_or(0));
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(mm > 0 && mm <= kMaxPaperMm)) return std::nullopt;
    return int32_t(mm);
}

}  // namespace

PageSeting::PageSeting(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("页面参数设置..."));
    auto* paper = new QGroupBox(QStringLiteral("纸张"));
    auto* paperGrid = new QGridLayout(paper);
    PageColorCombo = new QComboBox;
    PageSizeCombo = new QComboBox;
    ScaleText = new QLineEdit;
    ScaleText->setToolTip(QStringLiteral("建议Ctrl+鼠标滚轮操作"));
    fx_ = new QButtonGroup(this);
    auto* fxRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        PaperFX[i] = new QRadioButton(i == 0 ? QStringLiteral("纵向") : QStringLiteral("横向"));
        fx_->addButton(PaperFX[i], i);
        fxRow->addWidget(PaperFX[i]);
        connect(PaperFX[i], &QRadioButton::clicked, this, [this, i] { PaperFX_Click(i); });
    }
    paperGrid->addWidget(new QLabel(QStringLiteral("背景：")), 0, 0);
    paperGrid->addWidget(PageColorCombo, 0, 1);
    paperGrid->addWidget(new QLabel(QStringLiteral("大小：")), 1, 0);
    paperGrid->addWidget(PageSizeCombo, 1, 1);
    paperGrid->addLayout(fxRow, 2, 1);
    paperGrid->addWidget(new QLabel(QStringLiteral("缩放比例：")), 3, 0);
    paperGrid->addWidget(ScaleText, 3, 1);
    paperGrid->addWidget(new QLabel(QStringLiteral("（取值0.55-2.40）")), 4, 1);
    // activated reports the user's choice, even of the entry already selected, and not the
    // selections Form_Load makes. Picking the user entry again therefore asks for a new size.
    connect(PageSizeCombo, &QComboBox::activated, this, [this] { PageSizeCombo_Click(); });

    auto* numbers = new QGroupBox(QStringLiteral("页码"));
    auto* numberGrid = new QGridLayout(numbers);
    PageWordPos = new QComboBox;
    PageWordSize = new QComboBox;
    numberGrid->addWidget(new QLabel(QStringLiteral("位置：")), 0, 0);
    numberGrid->addWidget(PageWordPos, 0, 1);
    numberGrid->addWidget(new QLabel(QStringLiteral("大小：")), 1, 0);
    numberGrid->addWidget(PageWordSize, 1, 1);

    auto* margins = new QGroupBox(QStringLiteral("页边距/毫米"));
    auto* marginGrid = new QGridLayout(margins);
    const char* const labels[] = {"上：", "下：", "左：", "右："};
    for (int i = 0; i < 4; ++i) {
        RectTxt[i] = new QLineEdit;
        UpDownRect[i] = new UpDown(margins, RectTxt[i], 10, 0, kMarginMax, 1);
        UpDownRect[i]->Change = [this, i] { UpDownRect_Change(i); };
        FilterKeys(RectTxt[i], NumKeyFilter);
        // The setText calls in Form_Load fire this too, which is why changed_ is cleared there
        // only after everything is filled.
        connect(RectTxt[i], &QLineEdit::textChanged, this, [this] { changed_ = true; });
        // Two margins share a row and each takes three columns: index 3, the right margin, lands
        // in row 1 from column 3 on.
        const int row = i / 2;
        const int column = (i % 2) * 3;
        marginGrid->addWidget(new QLabel(QString::fromUtf8(labels[i])), row, column);
        marginGrid->addWidget(RectTxt[i], row, column + 1);
        marginGrid->addWidget(UpDownRect[i], row, column + 2);
    }

    const DialogButtons buttons = MakeDialogButtons(
        this, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    Command1 = buttons.ok;
    Command2 = buttons.cancel;

    auto* form = new QGridLayout(this);
    form->addWidget(paper, 0, 0, 2, 1);
    form->addWidget(numbers, 0, 1);
    form->addWidget(margins, 1, 1);
    form->addLayout(buttons.row, 2, 0, 1, 2);
}

void PageSeting::Show(plat::Hwnd editor) {
    editor_ = editor;
    Form_Load();
    plat::execModal(*this);
}

int32_t& PageSeting::margin(int Index) {
    RECT& rect = page_.PageMarginRect;
    int32_t* const fields[] = {&rect.Top, &rect.Bottom, &rect.Left, &rect.Right};
    return *fields[Index];
}

void PageSeting::Form_Load() {
    // The reply is a pointer to a page record, copied at once so that edits stay in the dialog
    // until OK.
    page_ = *reinterpret_cast<const AboutPageInfo*>(
        plat::sendMessage(editor_, EM_GetPageSeting, 0, reinterpret_cast<plat::LParam>(&page_)));

    // Each list is emptied first because Form_Load runs at every Show. The entries stand in the
    // order of their stored codes, so reordering them would change what a saved code means.
    PageColorCombo->clear();
    for (const char* entry : {"白色", "红色", "绿色", "橙色", "黄色", "纹理填充"})
        PageColorCombo->addItem(QString::fromUtf8(entry));
    selectEntry(PageColorCombo, page_.BackGroundType);

    PageSizeCombo->clear();
    PageSizeCombo->addItems({QStringLiteral("A4纸（210*297毫米）"), QStringLiteral("A3纸（297*420毫米）"),
                             userSizeText(page_.PageSize)});
    selectEntry(PageSizeCombo, paperPosition(page_.PaperType));

    for (int i = 0; i < 4; ++i) {
        UpDownRect[i]->SetValue(margin(i));
        RectTxt[i]->setText(QString::fromStdU16String(TenthsText(UpDownRect[i]->Value())));
    }

    PageWordPos->clear();
    for (const char* entry : {"无", "居中", "居左", "居右", "奇左偶右", "奇右偶左"})
        PageWordPos->addItem(QString::fromUtf8(entry));
    selectEntry(PageWordPos, page_.PagePosIndexType);
    PageWordSize->clear();
    for (const char* entry : {"大", "中", "小"}) PageWordSize->addItem(QString::fromUtf8(entry));
    selectEntry(PageWordSize, page_.PageNumberSize);

    ScaleText->setText(QString::fromStdU16String(ShortestText(page_.nScale)));

    // An orientation without an option shows neither.
    fx_->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so for a PageFX such as 2
    // the option of an earlier opening would stay on.
    for (int i = 0; i < 2; ++i) PaperFX[i]->setChecked(page_.PageFX == i);
    fx_->setExclusive(true);

    changed_ = false;
}

// The margin itself is not written here; OK reads it from the text, whether typed or stepped.
void PageSeting::UpDownRect_Change(int Index) {
    RectTxt[Index]->setText(QString::fromStdU16String(TenthsText(UpDownRect[Index]->Value())));
    changed_ = true;
}

void PageSeting::PaperFX_Click(int Index) {
    page_.PageFX = uint8_t(Index);
    changed_ = true;
}

void PageSeting::PageSizeCombo_Click() {
    if (PageSizeCombo->currentIndex() != kUserPaper) return;
    const std::u16string answer =
        plat::inputBox(u"\n\r用户可以自定义纸张尺寸，请输入纸张宽度*高度(形如210*297，单位毫米)：", u"", u"");
    const std::size_t star = answer.find(u'*');
    // An answer without a star, or with a side refused below, leaves the former size in place,
    // though the user entry stays selected.
    if (star == std::u16string::npos) return;
    const std::u16string_view rest = std::u16string_view(answer).substr(star + 1);
    const auto width = paperSide(std::u16string_view(answer).substr(0, star));
    // Anything after a second star is ignored: 210*297*5 gives a height of 297.
    const auto height = paperSide(rest.substr(0, rest.find(u'*')));
    if (!width || !height) return;
    if (*width != page_.PageSize.cx || *height != page_.PageSize.cy) changed_ = true;
    page_.PageSize = {*width, *height};
    PageSizeCombo->setItemText(kUserPaper, userSizeText(page_.PageSize));
}

void PageSeting::Command1_Click() {
    // The choice is compared with the position shown, not with the stored code: a 9 is shown at
    // position 2, so leaving the list alone keeps the 9.
    const auto pick = [this](QComboBox* list, auto& field, int shown) {
        const int chosen = list->currentIndex();
        if (chosen < 0 || chosen == shown) return;
        field = static_cast<std::remove_reference_t<decltype(field)>>(chosen);
        changed_ = true;
    };
    pick(PageColorCombo, page_.BackGroundType, page_.BackGroundType);
    pick(PageSizeCombo, page_.PaperType, paperPosition(page_.PaperType));
    pick(PageWordPos, page_.PagePosIndexType, page_.PagePosIndexType);
    pick(PageWordSize, page_.PageNumberSize, page_.PageNumberSize);

    // A zoom that is no number keeps the page's; a new one stays within the editor's range.
    if (const auto typed = BoxNumber(ScaleText->text().toStdU16String()); typed && *typed != page_.nScale) {
        const float zoom = float(std::clamp<double>(*typed, VOVudi::PScaleMin, VOVudi::PScaleMax));
        // The clamp can land on the zoom the page already has, for instance when a number above
        // PScaleMax is typed on a page already at PScaleMax; that is no edit.
        if (zoom != page_.nScale) {
            page_.nScale = zoom;
            changed_ = true;
        }
    }
    // A typed margin stays within the up-down's range; an empty box gives 0.
    for (int i = 0; i < 4; ++i)
        margin(i) = int32_t(
            std::clamp(BoxTenths(RectTxt[i]->text().toStdU16String()).value_or(0), 0.0, double(kMarginMax)));

    if (changed_) {
        // A page the song's files cannot hold would be saved and never read
        // back: say what is wrong and leave the dialog open to mend it.
        try {
            // After a refusal page_ keeps the picks and changed_ stays true, so the next OK checks
            // again even if nothing else is touched.
            checkSavedPageInfo(page_);
        } catch (const DocFileError& error) {
            plat::msgBox(QString::fromUtf8(error.what()).toStdU16String(), plat::MbIconExclamation);
            return;
        }
        plat::sendMessage(editor_, EM_SetPageSeting, 0, reinterpret_cast<plat::LParam>(&page_));
    }
    accept();
}

// Edits already made to page_ are dropped, as the next Show loads the record afresh.
void PageSeting::Command2_Click() { reject(); }
