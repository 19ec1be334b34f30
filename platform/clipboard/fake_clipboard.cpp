/*
 * Holds the clipboard content in plain members that a test can set and inspect, with the same
 * replace-all behaviour on put.
 */
#include "platform/clipboard/clipboard.h"

namespace plat {

bool FakeClipboard::put(const std::vector<ClipBlock>& newBlocks,
                        const std::optional<std::string>& newText) {
    if (unavailable) return false;
    blocks.clear();
    // With a format given twice, the last block wins.
    for (const ClipBlock& b : newBlocks) blocks[b.format] = b.bytes;
    gbkText = newText;
    // Counts successful puts only.
    ++puts;
    return true;
}

std::optional<std::vector<unsigned char>> FakeClipboard::block(const std::string& format) {
    if (unavailable) return std::nullopt;
    auto found = blocks.find(format);
    if (found == blocks.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> FakeClipboard::text() {
    if (unavailable) return std::nullopt;
    return gbkText;
}

}  // namespace plat
