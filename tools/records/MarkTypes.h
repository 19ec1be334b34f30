// Mark types with a meaning of their own to more than one part of the system.
#pragma once

#include <cstdint>

constexpr int32_t MaxMarkType = 180;

// The start and the end mark of each spanning pair; the two share a pair
// number in ExtralWordVal2.
constexpr int32_t SpanStartTypes[] = {72, 74, 89, 91, 121, 146, 148, 150, 152};
constexpr int32_t SpanEndTypes[] = {73, 75, 90, 92, 122, 147, 149, 151, 153};

constexpr bool isSpanStart(int32_t type) {
    for (int32_t t : SpanStartTypes)
        if (t == type) return true;
    return false;
}

constexpr bool isSpanEnd(int32_t type) {
    for (int32_t t : SpanEndTypes)
        if (t == type) return true;
    return false;
}

// Marks with a text of their own.
constexpr int32_t TempoChangeMark = 37;
constexpr int32_t TupletStartMark = 74;
constexpr int32_t VoltaStartMark = 89;
constexpr int32_t OpenVoltaStartMark = 91;
constexpr int32_t CustomMark = 119;
constexpr int32_t TestMark = 120;
constexpr int32_t BarNumberMark = 131;
