// The symbol and mark commands: the 通用 and 二胡 menus, the symbol buttons of
// the top panel and the symbol keys of notation input. Each turns into one
// message to the editor, some after a question to the user.
#include <QComboBox>
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "button/control/Button.h"
#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/input_box.h"
#include "platform/numeric/numeric.h"
#include "platform/window/messages.h"
#include "program/commands/symbol_table.h"
#include "program/dialogs/play_speed.h"
#include "program/window/MainForm.h"
#include "tools/records/Enums.h"

namespace {

// The closed and the open volta have separate start numbers, and a removal has to ask for each of
// them.
constexpr int32_t ClosedVoltaStart = 89;
constexpr int32_t OpenVoltaStart = 91;
constexpr size_t VoltaLabelLimit = 10;

const std::u16string VoltaPrompt = u"\n请输入形如“1.”“2-5.”“2.4-9.”“End.”的字符：";
const std::u16string BarNumberPrompt = u"为小节增加一个编号（可为阿拉伯数字或罗马数字等）。\n\n\n\n请输入字符：";
const std::u16string CustomMarkPrompt =
    u"自定义附加字符，16字符以内，以宋体显示，表示表情符号、声部序号等。\n\n\n\n请输入自定义字符：";
const std::u16string SolfegePositionPrompt =
    u"\n对选中唱名注音的上下位置进行设置(如设置16，表示向上移动16个单位)\r\n\n\r\n\n根据美观程度，确定一个数据：";
const std::u16string SolfegeSizePrompt =
    u"\n唱名注音字符大小占主音的比例（建议45-90%）\r\n\n\r\n\n根据美观程度，确定一个比例数据：";

// to_string yields only ASCII digits and a minus sign, so widening each char is enough: -16
// becomes u"-16".
std::u16string decimal(int32_t value) {
    const std::string ascii = std::to_string(value);
    return {ascii.begin(), ascii.end()};
}

// The leading number of an answer as a 16-bit value; nothing, after saying
// so, when it does not fit.
std::optional<int16_t> answerNumber(const std::u16string& answer) {
    try {
        // Only the overflow is caught: an answer of 40000 brings the message and an empty result,
        // which the caller takes as a cancel.
        return plat::toInt16(plat::vbVal(answer));
    } catch (const plat::OverflowError&) {
        plat::msgBox(u"请输入 -32768 到 32767 之间的数。", plat::MbIconExclamation);
        return std::nullopt;
    }
}

}  // namespace

// Builds both symbol menus from their tables, then wires the buttons and the key filter. The
// menus, the buttons and the editor must exist by now. Actions are filed in SymbolItems by the
// entry's array and in SymbolEntries by its name, so other code can reach them.
void MainForm::BuildSymbolCommands() {
    auto build = [this](QMenu* top, std::span<const SymbolEntry> entries) {
        for (const SymbolEntry& entry : entries) {
            // An entry without a name is a separator in the top menu and is filed nowhere.
            if (!entry.name) {
                top->addSeparator();
                continue;
            }
            QMenu* menu = top;
            if (entry.submenu) {
                menu = top->addMenu(QString::fromStdU16String(entry.caption));
                SymbolEntries[entry.name] = menu->menuAction();
            }
            // Separators are pushed too, so an index into this list counts them.
            std::vector<QAction*>& items = SymbolItems[entry.array];
            for (const SymbolItem& item : entry.items) {
                if (item.act == SymbolAct::Separator) {
                    items.push_back(menu->addSeparator());
                    continue;
                }
                QAction* action = menu->addAction(QString::fromStdU16String(item.caption));
                // The reference is to the table's element, not to a loop copy, so the tables must
                // live as long as the actions.
                connect(action, &QAction::triggered, this, [this, &item] { RunSymbolItem(item); });
                items.push_back(action);
            }
            // An entry without a submenu is represented by its first action, so its list must not
            // be empty.
            if (!entry.submenu) SymbolEntries[entry.name] = items.front();
        }
    };
    build(Common, CommonMenu());
    build(YueQi, YueQiMenu());
    BuildMenuEnabling();

    for (int i = 0; i < kSymbolButtons; ++i) MunButton[size_t(i)]->events.Click = [this, i] { MunButton_Click(i); };

    // The window sees every typed character before the editor does.
    OldEditProc = plat::setWindowProc(
        VOVudi1->hwnd(), [this](plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam) {
            if (msg == plat::WM_CHAR) {
                // Form_KeyPress takes the character by reference and sets it to 0 when it has used
                // it up. Returning here then keeps it from the editor, which would otherwise
                // insert it as text as well.
                auto KeyAscii = static_cast<int16_t>(wParam);
                Form_KeyPress(KeyAscii);
                if (KeyAscii == 0) return plat::LResult(0);
            }
            return plat::callWindowProc(OldEditProc, hwnd, msg, wParam, lParam);
        });
}

// Runs one table item, whether it came from a menu, a button or CustomWord_Click. A case that
// breaks goes on to the refresh steps at the end; one that returns skips them, because the command
// was refused, cancelled or has done its own work.
void MainForm::RunSymbolItem(const SymbolItem& item) {
    VOVudi& editor = *VOVudi1;
    // The message; a collapsing command first shrinks the selection to the caret.
    auto send = [&](uint32_t msg, int32_t wParam, plat::LParam lParam) {
        // The arguments of send are worked out before this line, so widths and lengths taken from
        // the selection still describe the one the user made.
        if (item.steps & Collapse) editor.SelLength(0);
        return plat::sendMessage(editor.hwnd(), msg, plat::WParam(wParam), lParam);
    };
    // Passes a local variable by address. It lives only until the case ends, so these messages
    // must be sent and never posted.
    auto address = [](auto& value) { return reinterpret_cast<plat::LParam>(&value); };
    // A span needs a selection that neither starts nor ends on a paragraph
    // mark; a selection made backwards ends before its anchor.
    auto spanAllowed = [&] {
        // The length is negative for a backward selection. Anchor 10 with length -4 gives the
        // other end 6, and the characters tested are 9 and 6, just as for anchor 6 with length 4.
        const int32_t anchor = editor.SelStart(), other = anchor + editor.SelLength();
        return other != anchor && !editor.SelIsCtl(std::max(anchor, other) - 1) &&
               !editor.SelIsCtl(std::min(anchor, other));
    };
    auto spanWidth = [&] { return int32_t(plat::roundEven(editor.HuXianYPos())); };

    switch (item.act) {
        case SymbolAct::Send:
            send(item.msg, item.wParam, item.mark);
            break;
        case SymbolAct::SpanAtWidth:
            send(EM_FormatHuXian, spanWidth(), item.mark);
            break;
        case SymbolAct::Slur:
            if (!spanAllowed()) return;
            send(EM_FormatHuXian, spanWidth(), item.mark);
            break;
        case SymbolAct::Tuplet: {
            if (!spanAllowed()) return;
            std::u16string three = u"3";
            send(EM_FormatLinYing, 0, address(three));
            break;
        }
        case SymbolAct::Volta: {
            // An empty selection gets a beep here; spanAllowed alone would refuse it silently.
            if (editor.SelLength() == 0) {
                plat::beep();
                return;
            }
            if (!spanAllowed()) return;
            // The label is asked for before the removal is tried, so an empty answer leaves an
            // existing volta alone.
            std::u16string label = plat::inputBox(VoltaPrompt, u"跳房子/重复绘制将删除");
            if (label.empty()) return;
            // Drawing a volta again over one removes it.
            int32_t closed = 0, open = 0;
            // Both kinds are asked, whatever the first answers.
            const bool closedRemoved = send(EM_DelAreaExtralStr, ClosedVoltaStart, address(closed)) == 1;
            const bool openRemoved = send(EM_DelAreaExtralStr, OpenVoltaStart, address(open)) == 1;
            const bool removed = closedRemoved || openRemoved;
            // The volta's entry is taken out of the combo box directly, and the return skips both
            // the drawing and the refresh steps.
            if (removed && ExtralValCombo->currentIndex() >= 0) {
                ExtralValCombo->removeItem(ExtralValCombo->currentIndex());
                return;
            }
            if (label.size() > VoltaLabelLimit) {
                plat::beep();
                // A label of 12 characters loses its last 2 and is still drawn.
                label.resize(VoltaLabelLimit);
            }
            send(item.msg, 18, address(label));
            break;
        }
        case SymbolAct::Tempo: {
            // Made on first use and kept, so later calls show the same dialog object again.
            if (!PlaySpeedForm) PlaySpeedForm = new PlaySpeed(this);
            if (!PlaySpeedForm->ShowModal()) return;
            // Type 37 sends the number held in IntPlaySpeed; any other type is itself the value
            // sent, by a different message.
            if (PlaySpeedForm->PlaySpeedIndexType == 37)
                send(EM_Custom_ChangSpeed, item.wParam, PlaySpeedForm->IntPlaySpeed);
            else
                send(EM_ChangSpeed, item.wParam, PlaySpeedForm->PlaySpeedIndexType);
            break;
        }
        case SymbolAct::BarNumber:
        case SymbolAct::CustomMark: {
            const bool bar = item.act == SymbolAct::BarNumber;
            std::u16string text = bar ? plat::inputBox(BarNumberPrompt, u"小节编号")
                                      : plat::inputBox(CustomMarkPrompt, u"自定义附加字符...");
            if (text.empty()) return;
            send(bar ? EM_XiaoJieXuHao : EM_CustomWord, item.wParam, address(text));
            break;
        }
        case SymbolAct::SolfegeAdd: {
            int32_t zero = 0;
            // The position sent is 26 more than the present one: 4 becomes 30.
            send(EM_FormatZhuYing, editor.SelZhuYingPosY() + 26, address(zero));
            break;
        }
        case SymbolAct::SolfegePosition:
        case SymbolAct::SolfegeSize: {
            // Position and size share one path: each offers its present value as the default and
            // writes the answer back through the overload that takes an argument.
            const bool position = item.act == SymbolAct::SolfegePosition;
            const std::u16string answer =
                position
                    ? plat::inputBox(SolfegePositionPrompt, u"唱名注音字符位置设置", decimal(editor.SelZhuYingPosY()))
                    : plat::inputBox(SolfegeSizePrompt, u"唱名注音字符大小设置", decimal(editor.ChangMingScale()));
            if (answer.empty()) return;
            const std::optional<int16_t> value = answerNumber(answer);
            if (!value) return;
            if (position)
                editor.SelZhuYingPosY(*value);
            else
                editor.ChangMingScale(*value);
            break;
        }
        case SymbolAct::SolfegeDelete:
            editor.DelSelZhuYing();
            break;
        // Differs from the next case only in asking the editor first.
        case SymbolAct::GraceNotesIfAllowed:
            if (!editor.CanFormatYYInfo()) return;
            [[fallthrough]];
        // Three notes give 3 * 10 + 1 = 31, for a length of 3 or of -3.
        case SymbolAct::GraceNotes:
            // The group's size: a selection made leftward counts the same.
            send(EM_FormatYYInfo, std::abs(editor.SelLength()) * 10 + 1, item.mark);
            break;
        case SymbolAct::NoteValue:
            // The click handler does the whole job, so the refresh steps are not run; the octave
            // case does the same.
            FYC_Click(item.mark);
            return;
        case SymbolAct::Octave:
            YG_Click(item.mark);
            return;
        case SymbolAct::StringHint:
            plat::msgBox(u"参照“通用-滑音”部分输入。", plat::MbIconInformation, u"提示");
            return;
        default:
            return;
    }
    // The steps are separate bits, so one item may ask for several refreshes. The list is read
    // first, then the drawing follows.
    if (item.steps & List) GetCurrIndexType();
    if (item.steps & Redraw) editor.RefreshSel();
    if (item.steps & RedrawAll) editor.RefreshAll();
    if (item.steps & RedrawMarks) editor.RefreshExtralChang();
}

// The button is released and the focus goes back to the editor even when the command was
// cancelled, since RunSymbolItem simply returns then.
void MainForm::MunButton_Click(int Index) {
    RunSymbolItem(SymbolButtonItem(Index));
    MunButton[size_t(Index)]->UserControlMouseUp();
    VOVudi1->SetFocus();
}

void MainForm::Form_KeyPress(int16_t& KeyAscii) {
    // In the other input states the keys stay ordinary text and reach the editor unchanged.
    if (WinProc.EditStatus.cInputState != JpState) return;
    const std::optional<int32_t> mark = SymbolKeyMark(char16_t(KeyAscii));
    // The test is for a missing entry, not for zero, so a mark numbered 0 would still count as
    // found.
    if (!mark) return;
    // Tells the window procedure that the key is used up.
    KeyAscii = 0;
    plat::sendMessage(VOVudi1->hwnd(), EM_InstrMainAndExtralStr, 0, *mark);
}

// The result is dereferenced at once, so the table must keep an item 0 under this name.
void MainForm::CustomWord_Click() { RunSymbolItem(*FindSymbolItem(u"CustomWord", 0)); }
