/*
 * Keeps word sizes in a hash map that is emptied once the document's fonts, zoom or resolution
 * differ from the copies held here, so follow has to run before find or store.
 */
#include "editor/layout/measure_cache.h"

#include "editor/document/document_state.h"

WordSizeCache::Key WordSizeCache::keyOf(const aWordInfo& word) {
    const mLogFont& f = word.nLogFont;
    return {word.WdAsc, f.FontTblIndex, f.lfHeight, f.lfWeight, f.lfItalic};
}

void WordSizeCache::follow(const DocumentState& d) {
    if (fonts_ == d.FontTbl && baseFont_ == d.FileInfo.BaseFontTblIndex && zoom_ == d.ZoomFactor &&
        dpi_ == d.ScreenDpi)
        return;
    sizes_.clear();
    fonts_ = d.FontTbl;
    baseFont_ = d.FileInfo.BaseFontTblIndex;
    zoom_ = d.ZoomFactor;
    dpi_ = d.ScreenDpi;
}

std::optional<SIZEF> WordSizeCache::find(const Key& key) const {
    const auto it = sizes_.find(key);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

// emplace keeps an entry that is already there, so a second store under one key changes nothing.
void WordSizeCache::store(const Key& key, SIZEF size) { sizes_.emplace(key, size); }

size_t WordSizeCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = uint64_t(uint16_t(k.code)) | uint64_t(uint16_t(k.fontTblIndex)) << 16 |
                 uint64_t(uint32_t(k.height)) << 32;
    h ^= (uint64_t(uint32_t(k.weight)) << 1 | k.italic) * 0x9E3779B97F4A7C15ULL;
    // Folds the high bits down, so the height, placed in the upper 32, also reaches the low bits.
    return static_cast<size_t>(h ^ h >> 29);
}
