// Copying a word's marks onto another word.
#pragma once

#include <cstdint>

#include "tools/records/WordRecords.h"

struct DocumentState;

// Every slot's type and two values from source to target; the target keeps
// its own mark texts. Records nothing: the caller records.
void CopyExtralWordInfo(DocumentState& d, int32_t target, int32_t source);
void CopyExtralWordInfo(aWordInfo& target, const aWordInfo& source);
