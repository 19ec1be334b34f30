// The records of the undo log: the step types, one step-table entry, the
// description of one side of a word edit and the pending (coalescing) kinds.
// The slot sizes are fixed because replay computes positions from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "editor/document/align_source_lines.h"
#include "tools/records/DataTypes.h"

enum UndoStepType : int32_t {
    StepWords = 1,
    StepHwWord = 2,
    StepBackGround = 3,
    StepWordsRedo = 4,
    StepPaper = 5,
    StepPageMargin = 6,
    StepBackSpace = 7,
    StepDelete = 8,
    StepUpSpace = 9,
    StepWordSpace = 10,
    StepFontTbl = 11,
    StepPagePos = 12,
    StepPageNumberSize = 13,
    StepPartSpace = 14,
    StepDragDrop = 15,
    StepExtralWord = 16,
    StepDelPartEnd = 17,
    StepDelHwWord = 18,
    StepAddHwWord = 19,
    StepPageSeting = 20,
};

// The step types whose images hold word records.
constexpr bool replaysWords(int32_t type) {
    switch (type) {
        case StepWords:
        case StepBackSpace:
        case StepDelete:
        case StepUpSpace:
        case StepWordSpace:
        case StepPartSpace:
        case StepDragDrop:
        case StepExtralWord:
        case StepDelPartEnd:
            return true;
        default:
            return false;
    }
}

// The open coalescing step; 0 or 1 means none.
enum PendingStepKind : int32_t {
    PendingNone = 1,
    PendingExtralVal1 = 2,
    PendingExtralVal2 = 3,
    PendingExtralVal3 = 4,
    PendingTyping = 5,
    PendingExtralType = 6,
    PendingInputWord = 7,
    PendingBackSpace = 8,
    PendingUpSpace = 10,
    PendingWordSpace = 11,
    PendingSpacingBefore = 12,
};

struct UndoStep {
    int32_t StepType = 0;
    int64_t UndoBytes = 0;  // the counted parts of the undo image
    int64_t RedoBytes = 0;
    // Alignment sources whose lines the step's edit deleted.
    AlignSources DeletedSources;
};

// One side of a word edit. LastWord = FirstWord - 1 means no word.
struct StepRange {
    int32_t FirstWord = 0;
    int32_t LastWord = -1;
    int32_t SelStart = 0;
    int32_t SelLength = 0;
    int32_t RemovedCount = 0;
    int32_t AddedCount = 0;
    int16_t InputState = 0;
    int16_t Filler = 0;
    bool operator==(const StepRange&) const = default;

    int32_t wordCount() const { return LastWord >= FirstWord ? LastWord - FirstWord + 1 : 0; }
};

// The octave-dot and duration-line offsets of a font-table entry.
struct FontOffsets {
    float hYg = 0;
    float hYc = 0;
    bool operator==(const FontOffsets&) const = default;
};

// The first and last word of a widened edit range.
struct WordArea {
    int32_t First = 0;
    int32_t Last = -1;
};

constexpr int64_t WordSlot = 316;
constexpr int64_t HwWordSlot = 24;
constexpr int64_t RangeSlot = 28;
constexpr int64_t PageSlot = 40;
constexpr int64_t RectSlot = 16;
constexpr int64_t FontOffsetsSlot = 8;
constexpr int64_t LongSlot = 4;
constexpr int64_t IntSlot = 2;

static_assert(std::is_trivially_copyable_v<StepRange> && sizeof(StepRange) == RangeSlot);
static_assert(offsetof(StepRange, InputState) == 24);
static_assert(sizeof(aWordInfo) == WordSlot && sizeof(aHwWordInfo) == HwWordSlot);
static_assert(sizeof(AboutPageInfo) == PageSlot && sizeof(RECT) == RectSlot);
static_assert(sizeof(FontOffsets) == FontOffsetsSlot);
