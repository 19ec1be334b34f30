// The caret's memory for Up and Down once something other than a line move
// placed the caret: a load, a page setup, an edit, undo, a menu command.
#pragma once

struct DocumentState;

// The caret shows at its word rather than at the end of the line before, its
// line follows as below, and the x kept for vertical moves is its word's.
void CaretFollowsWord(DocumentState& d);

// After a re-layout too, the caret's line is the one its word now lies on:
// the word at the selection's moving end, or the one before it where the
// caret stands after a rightward selection or at a wrapped line's end.
void CaretLineFollowsLayout(DocumentState& d);
