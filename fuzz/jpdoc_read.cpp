// Arbitrary bytes as a .JpDoc document: reading either fails cleanly or gives
// a document that can be written and read back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/files/DocFileError.h"
#include "tools/files/JpDocFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    JpDocItems doc;
    try {
        doc = readJpDoc(std::string_view(reinterpret_cast<const char*>(data), size), 1.5);
    } catch (const DocFileError&) {
        return 0;
    }
    try {
        readJpDoc(writeJpDoc(doc, 1.5), 1.5);
    } catch (const DocFileError&) {
        std::abort();  // a document that was read must survive a save
    }
    return 0;
}
