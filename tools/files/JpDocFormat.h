// The bytes of a .JpDoc document: the eight document items one after another,
// little-endian, field by field. Spacing that depends on the screen scale is
// stored as on a screen of factor 1.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tools/records/DocumentRecords.h"

// Told the percentage done at the fixed steps of reading and writing.
using JpDocProgress = std::function<void(int32_t percent)>;

// The document of the bytes, its spacing scaled by factor. Checks every count,
// length and index against the bytes and the tables; throws DocFileError for a
// document that is cut short, corrupt or empty.
JpDocItems readJpDoc(std::string_view bytes, double factor, const JpDocProgress& progress = {});

// The bytes of the document with its font and colour tables compacted and its
// spacing divided by factor. Throws DocFileError when the items do not fit
// together (a count beyond its array, an index outside its table).
std::string writeJpDoc(const JpDocItems& doc, double factor, const JpDocProgress& progress = {});
