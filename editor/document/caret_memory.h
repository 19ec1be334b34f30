// The caret's memory for Up and Down once something other than a line move
// placed the caret: a load, a page setup, an edit, undo, a menu command.
#pragma once

struct DocumentState;

// The caret's line follows from the word at the selection's moving end, the
// x kept for vertical moves from the caret's word, and the caret shows at
// that word rather than at the end of the line before.
void CaretFollowsWord(DocumentState& d);
