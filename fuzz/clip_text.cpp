// Arbitrary bytes as the clipboard's GBK text, pasted in notation input or,
// when the first byte is odd, in lyric input.
#include <cstdint>
#include <string>

#include "clip_paste.h"
#include "qt_application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    plat::FakeClipboard clipboard;
    clipboard.gbkText = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzzing::readAndPaste(clipboard, (data[0] & 1) ? GcState : JpState);
    return 0;
}
