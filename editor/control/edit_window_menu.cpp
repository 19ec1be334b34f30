// The context menu: fifteen items addressed by their identifiers 0 to 14, in
// one layout for notation and lyric input and one for brace input. Every
// opening rewrites all items for the input state of the moment, so a menu
// made in one state shows the other's layout when opened there.
#include <string>

#include "editor/control/VOVudi.h"
#include "editor/control/edit_window_proc.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/document/UndoRedo.h"
#include "platform/text/text.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"

namespace {

std::u16string inputSwitchText(const DocumentState& d) {
    return d.SendMsgInfo.cInputState == JpState ? u"接受歌词输入" : u"接受简谱输入";
}

std::u16string lyricSourceText(const DocumentState& d) {
    const std::u16string text = u"词谱对齐源行：";
    return text + (d.CpAlignSourceLine < 0 ? u"无" : plat::utf16(std::to_string(d.CpAlignSourceLine)));
}

bool noUndo(VOVudi& c) { return !c.CanUndo(); }
bool noRedo(VOVudi& c) { return !c.CanRedo(); }
bool noCopy(VOVudi& c) { return !c.CanCopy(); }
bool noCut(VOVudi& c) { return !c.CanCut(); }
// Reads the clipboard into the paste buffers that the paste commands insert.
bool noPaste(VOVudi& c) { return !c.PasteOffered(); }
bool noDelete(VOVudi& c) { return !c.CanDel(); }
bool noLyricSource(VOVudi& c) { return c.document().CpAlignSourceLine < 0; }
bool noBraceFocus(VOVudi& c) {
    const int32_t focus = c.undoRedo().CurrentHwFocus;
    return focus < 0 || focus >= c.document().FileInfo.HwWordCount;
}

}  // namespace

const EditWindowProc::MenuLayout EditWindowProc::TextMenu{{
    {{}, inputSwitchText, nullptr, &EditWindowProc::switchInput},
    {},
    {u"撤销(&U)", nullptr, noUndo, &EditWindowProc::textStep, &UndoRedo::UserUndo},
    {u"重做(&R)", nullptr, noRedo, &EditWindowProc::textStep, &UndoRedo::UserRedo},
    {},
    {u"全选(&A)", nullptr, nullptr, &EditWindowProc::selectAll},
    {u"复制(&C)", nullptr, noCopy, &EditWindowProc::copyItem},
    {u"剪切(&T)", nullptr, noCut, &EditWindowProc::cutWords},
    {u"粘贴(&P)", nullptr, noPaste, &EditWindowProc::pasteWords},
    {u"删除(&D)", nullptr, noDelete, &EditWindowProc::deleteWords},
    {},
    {{}, lyricSourceText, nullptr, &EditWindowProc::setLyricSource},
    {u"取消源行", nullptr, noLyricSource, &EditWindowProc::clearLyricSource},
    {},
    {u"自定义附加符...", nullptr, nullptr, &EditWindowProc::askCustomMark},
}};

const EditWindowProc::MenuLayout EditWindowProc::BraceMenu{{
    {u"连谱线", nullptr, nullptr, &EditWindowProc::insertBrace},
    {u"直连谱号", nullptr, nullptr, &EditWindowProc::insertBrace},
    {u"辅助连谱号", nullptr, nullptr, &EditWindowProc::insertBrace},
    {u"花连谱号/左", nullptr, nullptr, &EditWindowProc::insertBrace},
    {u"花连谱号/右", nullptr, nullptr, &EditWindowProc::insertBrace},
    {},
    {u"撤销(&U)", nullptr, noUndo, &EditWindowProc::braceStep, &UndoRedo::UserUndo},
    {u"重做(&R)", nullptr, noRedo, &EditWindowProc::braceStep, &UndoRedo::UserRedo},
    {},
    {u"复制(&C)", nullptr, noCopy, &EditWindowProc::copyItem},
    {u"剪切(&T)", nullptr, noCut, &EditWindowProc::braceStep, &UndoRedo::CutHwWord},
    {u"粘贴(&P)", nullptr, noPaste, &EditWindowProc::pasteBrace},
    {u"删除(&D)", nullptr, noDelete, &EditWindowProc::braceStep, &UndoRedo::DelHwWord},
    {},
    {u"颜色", nullptr, noBraceFocus, &EditWindowProc::askBraceColour},
}};

const EditWindowProc::MenuLayout& EditWindowProc::menuLayout() const {
    return control_.document().SendMsgInfo.cInputState == LpxState ? BraceMenu : TextMenu;
}

// The item's text for the document of the moment, enabled.
plat::MenuItem EditWindowProc::menuItem(const MenuLayout& layout, int16_t id) const {
    const MenuRow& row = layout[static_cast<size_t>(id)];
    const std::u16string text = row.textOf ? row.textOf(control_.document()) : std::u16string(row.text);
    return {id, text, row.separator(), false};
}

// Every item enabled; the first opening rewrites them all.
void EditWindowProc::BuildEditMenu() {
    EditMenu = plat::createPopupMenu();
    const MenuLayout& layout = menuLayout();
    for (int16_t id = 0; id < MenuItems; ++id) plat::appendMenu(EditMenu, menuItem(layout, id));
}

void EditWindowProc::DestroyEditMenu() {
    if (EditMenu == 0) return;
    plat::destroyMenu(EditMenu);
    EditMenu = 0;
}

// The grey queries run in the items' order.
void EditWindowProc::ShowEditMenu() {
    const plat::Point at = plat::cursorPos();
    const MenuLayout& layout = menuLayout();
    for (int16_t id = 0; id < MenuItems; ++id) {
        const MenuRow& row = layout[static_cast<size_t>(id)];
        plat::MenuItem item = menuItem(layout, id);
        if (row.greyWhen) item.grey = row.greyWhen(control_);
        plat::modifyMenu(EditMenu, id, item);
    }
    plat::trackPopupMenu(EditMenu, at.x, at.y, hwnd_);
}

void EditWindowProc::DoEditMenuCommand(int16_t id) {
    if (id < 0 || id >= MenuItems) return;
    const MenuRow& row = menuLayout()[static_cast<size_t>(id)];
    if (row.command) (this->*row.command)(row, id);
}

// The other state, as the item's text says.
void EditWindowProc::switchInput(const MenuRow&, int16_t) {
    control_.InputState(control_.InputState() == JpState ? GcState : JpState);
}

// Undo and redo lay out and redraw themselves.
void EditWindowProc::textStep(const MenuRow& row, int16_t) {
    (control_.undoRedo().*row.edit)();
    control_.view().CheckAlignSources();
    control_.SendSelStatus();
}

// Unlike the SelAll member, the caret's line and kept x stay as they were.
void EditWindowProc::selectAll(const MenuRow&, int16_t) {
    DocumentState& d = control_.document();
    const int32_t last = d.FileInfo.WordCount - 1;
    d.m_selstart = 0;
    d.m_sellength = last;
    control_.view().RefreshEdit(0, last, SelColorRefresh);
    control_.SendSelStatus();
}

// Copies the selected words, or in brace input the focused brace.
void EditWindowProc::copyItem(const MenuRow&, int16_t) { copy(); }

void EditWindowProc::cutWords(const MenuRow&, int16_t) {
    control_.undoRedo().CutWord();
    afterWordEdit(MainExtralRefresh);
}

// Reads the clipboard again: it may have changed since the menu opened.
void EditWindowProc::pasteWords(const MenuRow&, int16_t) {
    if (!canPaste()) return;
    control_.undoRedo().PasteWord(control_.document().PasteFormatName);
    afterWordEdit(AllRefresh);
}

void EditWindowProc::afterWordEdit(RefreshType kind) {
    showAll(kind);
    control_.view().CheckAlignSources();
    control_.SendSelStatus();
}

// Asks once more: the selection may have changed since the menu opened.
void EditWindowProc::deleteWords(const MenuRow&, int16_t) {
    if (control_.undoRedo().CanDel()) {
        control_.undoRedo().DeleteWord();
        showAll();
        control_.view().CheckAlignSources();
    }
    control_.SendSelStatus();
}

// A line without notes to take syllables changes nothing.
void EditWindowProc::setLyricSource(const MenuRow&, int16_t) {
    DocumentState& d = control_.document();
    if (!control_.keyboard().MakeCpDqColumns(d.CurrentLine)) return;
    d.CpAlignSourceLine = d.CurrentLine;
    control_.Refresh(MainRefresh);
    control_.SendSelStatus();
}

void EditWindowProc::clearLyricSource(const MenuRow&, int16_t) {
    control_.view().ClearCpAlignSource();
    control_.Refresh(MainRefresh);
    control_.SendSelStatus();
}

// The host runs its custom-mark command, which answers with EM_CustomWord.
void EditWindowProc::askCustomMark(const MenuRow&, int16_t) {
    plat::sendMessage(control_.document().m_hWndParent, EM_Command_CustomWord, 0, 0);
    control_.SendSelStatus();
}

// Kinds 1 to 5 at the point of the right click.
void EditWindowProc::insertBrace(const MenuRow&, int16_t id) {
    const DocumentState& d = control_.document();
    control_.undoRedo().InsterHwWord(d.MenuX, d.MenuY, static_cast<int16_t>(id + 1), false);
    control_.ShowAddedBrace();
}

void EditWindowProc::braceStep(const MenuRow& row, int16_t) {
    (control_.undoRedo().*row.edit)();
    control_.Refresh(LpxRefresh);
}

void EditWindowProc::pasteBrace(const MenuRow&, int16_t) {
    if (!control_.CanPaste()) return;
    const DocumentState& d = control_.document();
    control_.undoRedo().PasteHwWord(d.MenuX, d.MenuY);
    control_.ShowAddedBrace();
}

// The host shows its colour dialog and, when the user confirms, answers with
// EM_SetHwColor and the colour before this send returns.
void EditWindowProc::askBraceColour(const MenuRow&, int16_t) {
    int32_t colour = 0;
    plat::sendMessage(control_.document().m_hWndParent, EM_SetHwColor, 0,
                      reinterpret_cast<plat::LParam>(&colour));
}

void EditWindowProc::setBraceColour(plat::LParam colour) {
    if (colour == 0) return;
    control_.undoRedo().SetHwWordColor(static_cast<uint32_t>(*reinterpret_cast<const int32_t*>(colour)));
    control_.Refresh(LpxRefresh);
}
