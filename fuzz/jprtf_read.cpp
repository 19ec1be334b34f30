// Arbitrary bytes as a .JpRtf document: reading either fails cleanly or gives
// a document that can be written and read back.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "tools/files/DocFileError.h"
#include "tools/files/JpRtfFormat.h"
#include "tools/files/JpRtfReader.h"
#include "tools/files/JpRtfWriter.h"

namespace {

JpDocItems read(std::string_view bytes) {
    JpRtfReader reader(1.25, 120);
    for (const std::string& line : jprtf::splitLines(bytes)) reader.readLine(line);
    return reader.finish();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Missing fonts are reported by message boxes; a script answers them.
    plat::DialogScript answers;
    for (int i = 0; i < 64; ++i) answers.then(plat::IdOk);
    JpDocItems doc;
    try {
        doc = read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const DocFileError&) {
        return 0;
    } catch (const std::logic_error&) {
        return 0;  // more missing-font messages than answers
    }
    try {
        read(JpRtfWriter(doc, 1.25, 120).write([](int32_t) {}));
    } catch (const DocFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::abort();  // a document that was read must survive a save
    } catch (const std::logic_error&) {
    }
    return 0;
}
