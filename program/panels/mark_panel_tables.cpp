/*
 * Answers from two fixed tables which panel buttons a mark type enables and what each step button
 * does to it. Both are scanned from the top and the first row whose ranges hold the type wins; in
 * each, the types 0 to 180 stand in exactly one row, so row order does not matter while that stays
 * true. The tables are built on first use and do not change afterwards. A caller takes the mask
 * from ButtonMaskOf and the actions from StepRowOf, and for a TypeStep asks NextInRing which type
 * comes next.
 */
#include "program/panels/mark_panel_tables.h"

#include <algorithm>

namespace {

// Both bounds belong to a range. The type stays 32 bits wide, so a number beyond 16 bits matches
// no row instead of wrapping into one.
bool holds(const std::vector<MarkTypeRange>& ranges, int32_t type) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [type](const MarkTypeRange& r) { return type >= r.first && type <= r.last; });
}

MarkTypeRange one(int16_t type) { return {type, type}; }

// ---- Masks

struct MaskRow {
    std::vector<MarkTypeRange> types;
    MaskQuery query;
    std::vector<std::u16string> masks;  // by the query's answer; one for rows without a query
};

// Types that share a mask share a row even when their steps differ, so the ranges here do not line
// up with those in stepRows, and a new type needs a row in both. Where a row has a query, its
// masks stand in the order of the answer's index: for type 74, index 1 adds buttons 2 and 3 to
// what index 0 enables.
const std::vector<MaskRow>& maskRows() {
    using enum MaskQuery;
    static const std::vector<MaskRow> rows = {
        {{one(0), one(120), one(128)}, None, {u""}},
        {{one(62), one(110), one(127), one(159), one(162), one(179), one(180)}, None, {u"00000000"}},
        {{one(54),
          {65, 67},
          one(69),
          one(88),
          one(93),
          one(124),
          one(125),
          one(130),
          one(132),
          one(143),
          one(145),
          {154, 158}},
         None,
         {u"00000001"}},
        {{one(87)}, None, {u"00000011"}},
        {{{22, 23}, {39, 53}, {55, 61}, {63, 64}, one(80), {105, 106}, one(129), {140, 141}, {177, 178}},
         None,
         {u"00001101"}},
        {{{160, 161}}, None, {u"11000001"}},
        {{one(1), {103, 104}, {113, 116}, one(123), one(126)}, None, {u"11000011"}},
        {{{117, 118}}, None, {u"11001101"}},
        {{{2, 7}, {17, 21}, one(36), one(85), {94, 102}, {111, 112}}, None, {u"11001111"}},
        {{one(16), one(33)}, None, {u"11110001"}},
        {{one(37), one(68), one(86), {107, 109}, one(119), one(131), one(142)}, None, {u"11110011"}},
        {{{8, 15}, {24, 32}, {34, 35}, {70, 71}, {76, 79}, {81, 84}, {163, 176}}, None, {u"11111111"}},
        {{one(38)}, CanDelYY, {u"00000001", u"11000011", u""}},
        {{one(72), one(121), one(146), one(148), one(150)}, CanDelAreaInfo, {u"11000001", u"11000011"}},
        {{one(74)}, CanDelAreaInfo, {u"11000011", u"11110011"}},
        {{one(89), one(91)}, CanDelAreaInfo, {u"11000001", u"11001111"}},
        {{one(144)}, CanDelAreaInfo, {u"00000001", u"00000011"}},
        {{one(152)}, CanDelAreaInfo, {u"11110001", u"11110011"}},
        {{one(73), one(122), one(147), one(149), one(151)}, IsKhHuXianRight, {u"00000001", u"11000001"}},
        {{one(153)}, IsKhHuXianRight, {u"00000001", u"11110011"}},
        {{one(75)}, IsKhLingYingRight, {u"00000001", u"11000001"}},
        // A volta end mark offers no type step: the switch works from the start
        // mark. Its start in an earlier paragraph, it deletes the whole bracket,
        // as the open volta's end does.
        {{one(90)}, IsKHTFZRight, {u"00000001", u"11000011"}},
        {{one(92)}, IsKfKhTFZRight, {u"00000001", u"11000011"}},
        {{{133, 139}}, SelLengthTwoOrMore, {u"11000011", u"00000001"}},
    };
    return rows;
}

// ---- Steps

ValueStep add(MarkField field, int32_t delta) { return {field, delta, std::nullopt, std::nullopt}; }

// The guard looks at the value before the step: with {Whole, Le, 99} on +1, 99 still goes to 100,
// and 100 is refused.
ValueStep addWhen(MarkField field, int32_t delta, StepGuard guard) {
    return {field, delta, guard, std::nullopt};
}

// The fix looks at the result, so its test has to match a value one step too far: up from 314
// gives 315, which passes {Whole, Gt, 314} and becomes 1.
ValueStep addThen(MarkField field, int32_t delta, StepFix fix) { return {field, delta, std::nullopt, fix}; }

constexpr MarkField V1 = MarkField::Val1, V2 = MarkField::Val2;

// An arc's step down, refused where the arc already stands at its notes' guard.
ValueStep downToGuard(ValueStep step) {
    // Any guard already on the step stays, so types 152 and 153 have both their limit of 200 and
    // this refusal.
    step.refusedAtGuard = true;
    return step;
}
constexpr RetypeVia C = RetypeVia::ChangExtralType, I = RetypeVia::ConChangInputWord;
const StepAction none = NoStep{};

std::vector<int16_t> span(int16_t first, int16_t last) {
    std::vector<int16_t> ring;
    // Both ends are included, so span(2, 7) gives six types. `last` has to stay below 32767, where
    // ++t would wrap and the loop would not end.
    for (int16_t t = first; t <= last; ++t) ring.push_back(t);
    return ring;
}

// Button 4 the next type, 5 the previous one.
std::array<StepAction, 2> cycle(std::vector<int16_t> ring, RetypeVia via) {
    // Each step carries its own copy of the ring.
    return {TypeStep{ring, +1, via}, TypeStep{ring, -1, via}};
}

// Buttons 4 and 5 both move forward.
std::array<StepAction, 2> forward(std::vector<int16_t> ring, RetypeVia via) {
    // Either button still reaches each type, because the ring closes: in span(76, 79), 79 is
    // followed by 76.
    return {TypeStep{ring, +1, via}, TypeStep{ring, +1, via}};
}

// Arguments stand in button order, so their position is the index into StepRow::buttons. The last
// two come as one array because cycle and forward make them as a pair.
std::array<StepAction, 6> buttons(StepAction b0, StepAction b1, StepAction b2, StepAction b3,
                                  std::array<StepAction, 2> b45 = {none, none}) {
    return {b0, b1, b2, b3, b45[0], b45[1]};
}

// Every button the same step forward.
std::array<StepAction, 6> anyButton(std::vector<int16_t> ring, RetypeVia via) {
    const StepAction step = TypeStep{std::move(ring), +1, via};
    return {step, step, step, step, step, step};
}

// Several rows set limits of their own. Types 152 and 153 pack two numbers into Val1: a step of 1
// moves the low half between 200 and 400, and a step of 65536 moves the high half by one between 0
// and 128, leaving the low half alone. Type 85 wraps Val2 through its guards: at 17 button 4
// writes 1, at 1 button 5 writes 17. Type 161 is held to 0 to 5 by fixes that also beep. Type 16
// has down before up for Val2, and type 160 for Val1.
const std::vector<StepRow>& stepRows() {
    using enum ValueCmp;
    using enum StepRefused;
    // These have neither guard nor fix; a row whose value needs a limit must use addWhen or
    // addThen instead.
    const StepAction up1 = add(V1, 1), down1 = add(V1, -1), up2 = add(V2, 1), down2 = add(V2, -1);
    // From 1 the step writes 0, which passes the test and is written back as 1.
    const StepAction down2AtLeast1 = addThen(V2, -1, {{ValueHalf::Whole, Lt, 1}, 1});
    static const std::vector<StepRow> rows = {
        {{one(0),
          one(8),
          one(37),
          one(68),
          one(86),
          one(88),
          {103, 104},
          {107, 108},
          one(110),
          {113, 116},
          one(119),
          one(120),
          {123, 128},
          {130, 139},
          {142, 145},
          {154, 159},
          one(162),
          {179, 180}},
         buttons(up1, down1, up2, down2)},
        {{one(1)}, buttons(up1, down1, none, none)},
        {{{72, 73}, {121, 122}, {146, 147}, {150, 151}}, buttons(up1, downToGuard(add(V1, -1)), none, none)},
        {{{148, 149}}, buttons(up1, downToGuard(add(V1, -1)), up2, down2)},
        {{{2, 7}}, buttons(up1, down1, none, none, cycle(span(2, 7), C))},
        {{{17, 21}}, buttons(up1, down1, none, none, cycle(span(17, 21), C))},
        {{{9, 15}}, buttons(up1, down1, up2, down2, cycle(span(9, 15), C))},
        {{{24, 32}}, buttons(up1, down1, up2, down2, cycle(span(24, 32), C))},
        {{{34, 36}}, buttons(up1, down1, up2, down2, cycle(span(34, 36), C))},
        {{{163, 176}}, buttons(up1, down1, up2, down2, cycle(span(163, 176), C))},
        {{one(16)},
         buttons(addWhen(V1, 1, {{ValueHalf::Whole, Le, 99}, Skip}),
                 addWhen(V1, -1, {{ValueHalf::Whole, Gt, 0}, Skip}), down2, up2)},
        {{one(33)},
         buttons(addWhen(V1, 1, {{ValueHalf::Whole, Lt, 16}, Skip}),
                 addWhen(V1, -1, {{ValueHalf::Whole, Gt, 1}, Skip}),
                 addWhen(V2, 1, {{ValueHalf::Whole, Lt, 16}, Skip}),
                 addWhen(V2, -1, {{ValueHalf::Whole, Gt, 1}, Skip}))},
        {{one(38)}, buttons(SetGraceAfter{true}, SetGraceAfter{false}, none, none), StepTail::Grace},
        {{one(48), one(54), one(62), {65, 67}, one(69), one(93)}, buttons(none, none, none, none)},
        {{{39, 45}, {177, 178}},
         buttons(none, none, none, none, cycle({39, 40, 41, 42, 43, 44, 45, 177, 178}, I))},
        {{{49, 53}}, buttons(none, none, none, none, cycle(span(49, 53), I))},
        {{{55, 61}}, buttons(none, none, none, none, cycle(span(55, 61), I))},
        {{{70, 71}}, buttons(up1, down1, up2, down2AtLeast1, cycle({70, 71}, C))},
        {{{74, 75}},
         buttons(up1, down1, add(MarkField::Text, 1),
                 addThen(MarkField::Text, -1, {{ValueHalf::Whole, Eq, 1}, 2}))},
        {{{76, 79}}, buttons(up1, down1, up2, down2AtLeast1, forward(span(76, 79), C))},
        {{{81, 84}},
         buttons(up1, down1, up2, addWhen(V2, -1, {{ValueHalf::Whole, Ne, 1}, Stop}),
                 forward(span(81, 84), C))},
        {{one(85)},
         buttons(up1, down1, none, none,
                 {addWhen(V2, 1, {{ValueHalf::Whole, Lt, 17}, Write, 1}),
                  addWhen(V2, -1, {{ValueHalf::Whole, Gt, 1}, Write, 17})})},
        {{one(87)},
         buttons(up1, addThen(V1, -1, {{ValueHalf::Whole, Lt, 1}, 1}),
                 addThen(V2, 1, {{ValueHalf::Whole, Gt, 314}, 1}),
                 addThen(V2, -1, {{ValueHalf::Whole, Lt, 0}, 314}))},
        // The volta switch retypes the start and the end mark together.
        {{one(89), one(91)},
         buttons(up1, down1, none, none, {TypeStep{{89, 91}, +1, C, true}, TypeStep{{89, 91}, +1, C, true}})},
        {{one(90), one(92)}, buttons(up1, down1, none, none)},
        {{{94, 97}}, buttons(up1, down1, none, none, forward(span(94, 97), C))},
        {{{98, 102}}, buttons(up1, down1, none, none, forward(span(98, 102), C))},
        {{one(109)}, buttons(up1, down1, up2, down2AtLeast1)},
        {{{111, 112}}, buttons(up1, down1, none, none, cycle({111, 112}, C))},
        {{{117, 118}},
         buttons(up2, addThen(V2, -1, {{ValueHalf::Whole, Lt, 0}, 0}), none, none, cycle({117, 118}, C))},
        {{{152, 153}},
         buttons(addWhen(V1, 1, {{ValueHalf::Low, Ne, 400}, Beep}),
                 downToGuard(addWhen(V1, -1, {{ValueHalf::Low, Ne, 200}, Beep})),
                 addWhen(V1, -65536, {{ValueHalf::High, Ne, 0}, Beep}),
                 addWhen(V1, 65536, {{ValueHalf::High, Ne, 128}, Beep}))},
        {{one(160)}, buttons(down1, up1, none, none), StepTail::LineSpacing},
        {{one(161)},
         buttons(addThen(V1, 1, {{ValueHalf::Whole, Eq, 6}, 5, true}),
                 addThen(V1, -1, {{ValueHalf::Whole, Eq, -1}, 0, true}), none, none),
         StepTail::Alignment},
        {{{22, 23}}, anyButton({22, 23}, C)},
        {{{46, 47}, one(129)}, anyButton({46, 47, 129}, I)},
        {{{63, 64}}, anyButton({63, 64}, I)},
        {{one(80), {140, 141}}, anyButton({80, 140, 141}, I)},
        {{{105, 106}}, anyButton({105, 106}, I)},
    };
    return rows;
}

}  // namespace

// Calls `answer` at most once, and only for a type whose row has a query; it must then hold a
// function, since calling an empty std::function throws. For type 72, answer 0 gives "11000001"
// and answer 1 gives "11000011", which enables delete as well.
std::u16string ButtonMaskOf(int32_t type, const MaskAnswer& answer) {
    for (const MaskRow& row : maskRows()) {
        if (!holds(row.types, type)) continue;
        // The index is not checked, so a row without a query must have a mask.
        if (row.query == MaskQuery::None) return row.masks[0];
        const int pick = answer(row.query, type);
        // Keeps a negative or too large answer from indexing outside the row's masks.
        return pick >= 0 && pick < int(row.masks.size()) ? row.masks[size_t(pick)] : u"";
    }
    // Reached by types outside 0 to 180, such as -1.
    return u"00000000";
}

// The pointer leads into the static table: it stays valid for the whole run, and the caller must
// not free it.
const StepRow* StepRowOf(int32_t type) {
    for (const StepRow& row : stepRows())
        if (holds(row.types, type)) return &row;
    return nullptr;
}

int16_t NextInRing(const TypeStep& step, int16_t type) {
    const auto at = std::find(step.ring.begin(), step.ring.end(), type);
    // Also covers an empty ring, for which the remainder below would divide by zero.
    if (at == step.ring.end()) return type;
    const int n = int(step.ring.size());
    // Adding n keeps the sum from going negative on a step back from the first entry: type 2 in
    // span(2, 7) gives (0 - 1 + 6) % 6 = 5, which is type 7. Working on positions lets a ring have
    // gaps: after 45 comes 177 in the ring of 39 to 45, 177 and 178.
    return step.ring[size_t(((at - step.ring.begin()) + step.direction + n) % n)];
}
