// Arbitrary bytes as an INI file: lookups must not crash, and a value set in
// any text must read back from the rewritten text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ini/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    plat::IniText text(bytes);
    (void)text.value(u"说明", u"弧线起点");
    (void)text.value(u"Panel", u"Left");
    text.set(u"Panel", u"Left", "42");
    plat::IniText again(text.bytes());
    if (again.value(u"panel", u"LEFT") != "42") std::abort();
    return 0;
}
