// The gap-buffered word array behaves as a vector of the same words under any
// mix of inserts, erases, appends and resizes, wherever its gap stands.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tools/records/WordArray.h"

namespace {

aWordInfo word(int code) {
    aWordInfo w;
    w.WdAsc = static_cast<int16_t>(code);
    w.Left = static_cast<float>(code);
    return w;
}

}  // namespace

TEST(WordArray, RandomEditsMatchAVector) {
    std::mt19937 rng(7);
    auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); };
    WordArray words;
    std::vector<aWordInfo> mirror;
    int next = 0;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const auto at = static_cast<std::ptrdiff_t>(pick(0, mirror.size()));
        switch (pick(0, 5)) {
            case 0: {  // a run, sometimes longer than any gap so far
                std::vector<aWordInfo> run(pick(1, pick(0, 9) == 0 ? 300 : 3));
                for (aWordInfo& w : run) w = word(++next);
                words.insert(words.begin() + at, run.begin(), run.end());
                mirror.insert(mirror.begin() + at, run.begin(), run.end());
                break;
            }
            case 1:
                if (mirror.empty()) break;
                // a copy of one of its own words, which the insert moves
                words.insert(words.begin() + at, 2, words[mirror.size() - 1]);
                mirror.insert(mirror.begin() + at, 2, aWordInfo(mirror.back()));
                break;
            case 2: {
                const auto n = static_cast<std::ptrdiff_t>(pick(0, std::min<size_t>(mirror.size() - at, 5)));
                words.erase(words.begin() + at, words.begin() + at + n);
                mirror.erase(mirror.begin() + at, mirror.begin() + at + n);
                break;
            }
            case 3:
                words.push_back(word(++next));
                mirror.push_back(word(next));
                break;
            case 4: {
                const size_t n = pick(0, mirror.size() + 3);
                words.resize(n);
                mirror.resize(n);
                break;
            }
            default:
                if (pick(0, 20) == 0) {
                    words.clear();
                    mirror.clear();
                }
                break;
        }
        ASSERT_EQ(words.size(), mirror.size());
        ASSERT_TRUE(std::equal(words.begin(), words.end(), mirror.begin(), mirror.end()));
    }
    EXPECT_THROW(words.at(words.size()), std::out_of_range);
}
