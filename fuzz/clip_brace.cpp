// Arbitrary bytes as the clipboard's brace block, read in brace input.
#include <cstdint>

#include "clip_paste.h"
#include "qt_application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::FakeClipboard clipboard;
    clipboard.blocks[BraceFormatName] = std::vector<unsigned char>(data, data + size);
    fuzzing::readAndPaste(clipboard, LpxState);
    return 0;
}
