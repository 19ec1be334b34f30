// Device contexts over images or printer pages: logical fonts, text output and
// measuring, solid fills, blits and focus frames. Colours are 0x00BBGGRR.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_types.h"
