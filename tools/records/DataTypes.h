// Every shared record and enumeration of the tools library.
#pragma once

#include "tools/records/DialogEnums.h"
#include "tools/records/DocumentRecords.h"
#include "tools/records/Enums.h"
#include "tools/records/LayoutRecords.h"
#include "tools/records/MarkTypes.h"
#include "tools/records/MusicRecords.h"
#include "tools/records/WordRecords.h"
