// The document in printer coordinates for the length of a print job: every
// word and staff brace scaled by the printer's zoom (PageInfo.nScale) and
// shifted by the printer's unprintable margins, with paragraph marks turned
// into blanks, and put back from the copies kept in WordInfoBak and
// HwWordInfoBak.
#pragma once

#include <cstdint>

struct DocumentState;

void ShiftWordsForPrint(DocumentState& d, int32_t offsetX, int32_t offsetY);
// Copies the kept words back; a copy that is not of the whole document (the
// shift never ran) is left alone.
void RestoreWordsAfterPrint(DocumentState& d);
void ShiftHwWordsForPrint(DocumentState& d, int32_t offsetX, int32_t offsetY);
void RestoreHwWordsAfterPrint(DocumentState& d);
