// Arbitrary bytes as a .JpRtf document: reading either fails cleanly or gives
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
    // Missing fonts are reported by message boxes; a script answers them.
    plat::DialogScript answers;
    for (int i = 0; i < 64; ++i) answers.then(plat::IdOk);
    const std::optional<JpDocItems> doc = fuzzing::acceptedJpRtf(data, size);
    if (!doc) return 0;
    fuzzing::checkBothFormats(*doc);
    fuzzing::layOutAndDraw(*doc);
    return 0;
}
