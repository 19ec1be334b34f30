// The alignment source lines are kept as line indexes. When a re-layout puts
// new lines in place of old ones, a source line whose text only moved keeps
// pointing at that text.
#pragma once

#include <cstdint>
#include <span>

#include "tools/records/DataTypes.h"
#include "tools/records/LayoutRecords.h"

struct DocumentState;

// Before LineList's lines first .. first + count - 1 are replaced by the new
// lines for the edit: a source line among the replaced ones follows the first
// of its words the edit left to the new line that holds it, and one after
// them moves by the lines added or removed. A source none of whose words the
// edit left (its whole line deleted) is forgotten with its columns, and kept
// in DeletedSources for the undo of the edit.
void FollowSourceLines(DocumentState& d, int32_t first, int32_t count, std::span<const aLineInfo> now,
                       const aInputDat& edit);
