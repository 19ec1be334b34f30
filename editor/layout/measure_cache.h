// The anti-aliased sizes of words already measured, by what decides them:
// character code, font-table entry, height, weight and italic. A document of
// thousands of words uses a dozen or so of these, and shaping is the costly
// part of a full layout, so each is measured once. The sizes are only valid
// for the font table, base font, screen scale and resolution they were
// measured with; any change to those forgets them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "tools/records/DataTypes.h"

struct DocumentState;

class WordSizeCache {
  public:
    struct Key {
        int16_t code = 0;
        int16_t fontTblIndex = 0;
        int32_t height = 0;
        int32_t weight = 0;
        uint8_t italic = 0;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const aWordInfo& word);

    // Forgets every size when what the sizes depend on differs from the
    // document's.
    void follow(const DocumentState& d);
    std::optional<SIZEF> find(const Key& key) const;
    void store(const Key& key, SIZEF size);
    size_t size() const { return sizes_.size(); }

  private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::vector<aFontTbl> fonts_;
    int16_t baseFont_ = 0;
    double zoom_ = 0;
    int32_t dpi_ = 0;
    std::unordered_map<Key, SIZEF, KeyHash> sizes_;
};
