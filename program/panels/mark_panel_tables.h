// The attached-mark panel's rules as data: which of the panel's eight buttons
// each mark type enables, and what each of the six step buttons does to the
// picked mark. Widget-free; the window answers the editor queries and carries
// the steps out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct MarkTypeRange {
    int16_t first, last;
};

// ---- Button masks: characters 1-6 the step buttons, 7 delete, 8 the help-text
// button; "1" enables, anything else (or a missing character) disables.

// What a mask row asks the editor before it picks its mask.
enum class MaskQuery : uint8_t {
    None,
    CanDelYY,           // 0, 1 or 2, anything else
    CanDelAreaInfo,     // for the type itself: false, true
    IsKhHuXianRight,    // false, true
    IsKhLingYingRight,  // false, true
    IsKHTFZRight,       // false, true
    IsKfKhTFZRight,     // false, true
    SelLengthTwoOrMore  // false, true
};

// The answer to a query as the index of the mask it selects: 0 for false,
// 1 for true; CanDelYY gives 0 for 0, 1 for 1 or 2, 2 for anything else.
using MaskAnswer = std::function<int(MaskQuery query, int32_t type)>;

// The mask of a type; types without a row give "00000000".
std::u16string ButtonMaskOf(int32_t type, const MaskAnswer& answer);

// ---- Step buttons.

enum class MarkField : uint8_t { Val1, Val2, Text };  // Text: its leading decimal number
enum class ValueHalf : uint8_t { Whole, Low, High };  // signed 16-bit halves of the value
enum class ValueCmp : uint8_t { Lt, Le, Gt, Ne, Eq };

struct ValueTest {
    ValueHalf half;
    ValueCmp cmp;
    int32_t bound;
};

// What happens when a step's precondition fails.
enum class StepRefused : uint8_t {
    Skip,   // nothing written; the tail still runs
    Stop,   // nothing at all
    Beep,   // a beep and nothing else
    Write,  // the value is set to `otherwise` instead; the tail runs
};

// The step runs only when the value before it passes `when`.
struct StepGuard {
    ValueTest when;
    StepRefused refused;
    int32_t otherwise = 0;  // for StepRefused::Write
};

// After the write, a value read back that passes `when` is written as `to`.
struct StepFix {
    ValueTest when;
    int32_t to;
    bool beeps = false;
};

struct ValueStep {
    MarkField field;
    int32_t delta;
    std::optional<StepGuard> guard;
    std::optional<StepFix> fix;
    // Refused with a beep where the value a step lower would be held at the
    // mark's notes' guard: every step taken moves the mark by a whole step.
    bool refusedAtGuard = false;
};

enum class RetypeVia : uint8_t { ChangExtralType, ConChangInputWord };

// Moves the mark to the neighbour of its type in the ring (+1 next, -1
// previous). pairEnds: the end mark (type + 1) on the last selected character
// moves along to the new type + 1.
struct TypeStep {
    std::vector<int16_t> ring;
    int8_t direction;
    RetypeVia via;
    bool pairEnds = false;
};

struct SetGraceAfter {
    bool after;
};

struct NoStep {};

using StepAction = std::variant<NoStep, ValueStep, TypeStep, SetGraceAfter>;

// What follows a step that is not a type step.
enum class StepTail : uint8_t {
    Value,        // redraw the mark, focus the editor
    Grace,        // redraw all first, then as Value
    LineSpacing,  // status text, redraw all, focus
    Alignment,    // alignment buttons, redraw all, focus
};

struct StepRow {
    std::vector<MarkTypeRange> types;
    std::array<StepAction, 6> buttons;
    StepTail tail = StepTail::Value;
};

// The row of a type; nullptr for a type without one.
const StepRow* StepRowOf(int32_t type);
// The ring neighbour of type in the step's direction; type itself when it is not on the ring.
int16_t NextInRing(const TypeStep& step, int16_t type);
