// Arbitrary bytes as a .JpDoc document: reading either fails cleanly or gives
// a document that keeps its words through both formats and lays out and draws.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "document_checks.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "qt_application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    JpDocItems doc;
    try {
        doc = readJpDoc(std::string_view(reinterpret_cast<const char*>(data), size), 1.5);
    } catch (const DocFileError&) {
        return 0;
    }
    // Reading the .JpRtf form back reports missing fonts by message boxes.
    plat::DialogScript answers;
    for (int i = 0; i < 64; ++i) answers.then(plat::IdOk);
    try {
        fuzzing::checkBothFormats(doc);
    } catch (const std::logic_error&) {
        return 0;  // more missing-font messages than answers
    }
    fuzzing::layOutAndDraw(doc);
    return 0;
}
