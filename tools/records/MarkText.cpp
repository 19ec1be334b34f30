/*
 * Decodes a mark's GBK bytes to UTF-16, including those past a zero byte.
 */
#include "tools/records/MarkText.h"

#include "platform/text/text.h"

std::u16string markText(const aExtralWordInfo& mark) {
    std::string bytes;
    for (uint8_t b : mark.ExtralWordVal3)
        if (b != 0) bytes += static_cast<char>(b);
    return plat::fromGbk(bytes);
}
