// The alignment source lines are kept as line indexes. When a re-layout puts
// new lines in place of old ones, a source line whose text only moved keeps
// pointing at that text.
#pragma once

#include <cstdint>
#include <span>

#include "tools/records/DataTypes.h"

struct DocumentState;

// Before LineList's lines first .. first + count - 1 are replaced by the new
// lines, the edit having added wordDelta words: a source line among the
// unchanged lines before the edit keeps its index, one among the lines after
// it that kept their words moves by the lines added or removed, and one whose
// own words were broken anew keeps its index, unless the edit deleted its
// words: then it is forgotten with its columns.
void FollowSourceLines(DocumentState& d, int32_t first, int32_t count, std::span<const aLineInfo> now,
                       int32_t wordDelta);
