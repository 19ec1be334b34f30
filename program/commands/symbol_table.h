// The symbol and mark commands of the 通用 and 二胡 menus, the top panel's
// 37 symbol buttons and the symbol keys of notation input: what each sends to
// the editor, what it does around the message, and when its menu item can be
// used. The menus, the buttons and the keys are all built from these rows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// What an item does.
enum class SymbolAct : uint8_t {
    Separator,
    Send,           // the row's message with its wParam and mark as lParam
    SpanAtWidth,    // a range mark whose value is the selected span's width
    Slur,           // SpanAtWidth, refused silently on an empty selection or a paragraph mark at an end
    Tuplet,         // a triplet over the selection, refused like the slur
    Volta,          // asks for the label; the row's message is the closed or the open bracket
    Tempo,          // the tempo dialog
    BarNumber,      // asks for a bar number
    CustomMark,     // asks for a custom text mark
    SolfegeAdd,     // solfège marks at the position last set
    SolfegePosition,
    SolfegeSize,
    SolfegeDelete,
    GraceNotes,          // a grace-note group over the selection
    GraceNotesIfAllowed, // the same, only when the editor allows one there
    StringHint,          // points to the slides of 通用
    NoteValue,           // the row's mark is the note-value index
    Octave,              // the row's mark is the octave index
};

// Steps around the message.
enum SymbolStep : uint8_t {
    Collapse = 1,   // the selection shrinks to the caret first
    List = 2,       // the attached-mark list is refilled afterwards
    Redraw = 4,     // the selection is redrawn afterwards
    RedrawAll = 8,  // everything is redrawn afterwards
    RedrawMarks = 16,  // the marks of the pages in view are redrawn afterwards
};

// When a menu item or submenu can be used; evaluated when its menu opens.
enum class SymbolEnable : uint8_t {
    Keep,       // left as it is
    NotBrace,   // not in staff-brace input
    BraceOnly,  // only in staff-brace input
    Selection,  // something selected, either way
    Range,      // more than one character selected forwards
    Grace,      // one to three characters selected, either way
};

struct SymbolItem {
    const char16_t* caption;
    SymbolAct act = SymbolAct::Separator;
    uint32_t msg = 0;
    int32_t mark = 0;  // lParam: the mark type, a brace kind or an index
    int32_t wParam = 0;
    uint8_t steps = 0;
    SymbolEnable enable = SymbolEnable::Keep;
};

// One entry of a top menu: a submenu with its item array, a single item, or
// a separator (name nullptr).
struct SymbolEntry {
    const char16_t* name;     // the submenu's or the single item's own name
    const char16_t* caption;  // the submenu's caption; a single item's is its row's
    SymbolEnable enable;
    const char16_t* array;    // the item array's name; a single item goes by its own name
    std::span<const SymbolItem> items;
    bool submenu;
};

std::span<const SymbolEntry> CommonMenu();  // 通用(&C)
std::span<const SymbolEntry> YueQiMenu();   // 二胡(&R)

// Item Index of an array (or the single item of that name) of either menu; nothing when there is none.
const SymbolItem* FindSymbolItem(const char16_t* array, int index);

inline constexpr int kSymbolButtons = 37;
// The command of a symbol button: a menu item's, or its own row.
const SymbolItem& SymbolButtonItem(int index);

// The mark a key inserts in notation input, nothing for any other key.
std::optional<int32_t> SymbolKeyMark(char16_t key);

// Whether an item or submenu with that rule is enabled for the input state
// and the selection length.
bool SymbolEnabled(SymbolEnable rule, bool braceInput, int32_t selLength, bool current);
