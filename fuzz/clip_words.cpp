// Arbitrary bytes as the clipboard's word block, with no text to fall back on.
#include <cstdint>

#include "clip_paste.h"
#include "qt_application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::FakeClipboard clipboard;
    clipboard.blocks[WordFormatName] = std::vector<unsigned char>(data, data + size);
    fuzzing::readAndPaste(clipboard, JpState);
    return 0;
}
