// Replacing a run of a list's entries with another run, moving the entries
// after it only when the two lengths differ.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T, typename It>
void Splice(std::vector<T>& list, std::ptrdiff_t at, std::ptrdiff_t count, It first, It last) {
    const auto pos = list.begin() + at;
    const std::ptrdiff_t kept = std::min<std::ptrdiff_t>(count, last - first);
    std::copy(first, first + kept, pos);
    if (kept < last - first)
        list.insert(pos + kept, first + kept, last);
    else
        list.erase(pos + kept, pos + count);
}
