// The text of an attached mark: 16 GBK bytes in the record, UTF-16 outside it.
#pragma once

#include <string>

#include "tools/records/WordRecords.h"

// The mark's bytes as text, every zero byte left out.
std::u16string markText(const aExtralWordInfo& mark);
