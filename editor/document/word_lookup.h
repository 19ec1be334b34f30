// Lookups from a word to its line and page and from a point to a word, and
// the grace-note group tests that keep edits from splitting a group.
#pragma once

#include <cstdint>

struct DocumentState;

// The first line (page) whose words include the word; 0 when none does.
int32_t LineOfWord(const DocumentState& d, int32_t word);
int32_t PageOfWord(const DocumentState& d, int32_t word);

// The caret position for x within the line: the word before which it goes.
int32_t WordAtX(const DocumentState& d, int32_t line, int16_t x);

// True when a grace-note group ties the word to the next one, so no word
// spacing follows it.
bool InGroup38(const DocumentState& d, int32_t word);

// False, with a beep, when the words on both sides of the position are grace
// notes; position 0 is always a break.
bool CanBreakAt(const DocumentState& d, int32_t position);

// Normalises the control's selection and widens it to whole grace-note groups.
void ExtendSelToGroups(DocumentState& d);
// The same for a range of words.
void ExtendRangeToGroups(const DocumentState& d, int32_t& start, int32_t& length);

// True for words a note value applies to: anything but notation, or notation
// digits, dashes and the other note-like glyphs.
bool IsYcCharWord(const DocumentState& d, int32_t word);
