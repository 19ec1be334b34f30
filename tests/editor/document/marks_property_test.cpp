// Random runs of formatting, mark, pair, grace-note, paragraph, page and
// brace operations mixed with typing, backspace, undo and redo: undoing every
// step gives back the document, its braces and its page record exactly, redo
// repeats the edits, and the incremental layout always equals a full one.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "editor/support/random_edits.h"

using namespace undo_test;

namespace {

class RandomFormatting : public RandomEditDoc {
  protected:
    void makeDocument() {
        std::string text;
        for (int p = pick(1, 4); p > 0; --p) {
            for (int i = pick(0, 12); i > 0; --i)
                text += static_cast<char>(chance(75) ? '0' + pick(0, 7) : 'a' + pick(0, 3));
            text += '|';
        }
        load(text);
        d.PageInfo.nScale = 1;
        giveParagraphsTheirSlots();
        relayoutAll();
    }

    struct Snapshot {
        std::vector<aWordInfo> words;
        std::vector<aHwWordInfo> braces;
        AboutPageInfo page;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        return {
            wordsOf(d), {d.HwWordInfo.begin(), d.HwWordInfo.begin() + d.FileInfo.HwWordCount}, d.PageInfo};
    }
};

}  // namespace

TEST_F(RandomFormatting, UndoingEverythingRestoresTheDocumentAndRedoRepeatsIt) {
    // Seeds 1-2000, then seeds that once found faults further out.
    std::vector<uint32_t> seeds(2000);
    std::iota(seeds.begin(), seeds.end(), 1u);
    seeds.insert(seeds.end(), {6342, 7483, 8569, 8681});
    for (uint32_t seed : seeds) {
        rng.seed(seed);
        trace.str({});
        makeDocument();
        const Snapshot original = snapshot();
        for (int i = pick(5, 25); i > 0; --i) {
            try {
                randomEdit();
            } catch (const std::exception& e) {
                FAIL() << "seed " << seed << ": " << e.what() << " after " << trace.str();
            }
            ASSERT_TRUE(groupsWhole()) << "seed " << seed << ": " << trace.str();
            expectLayoutConsistent();
            if (HasFailure()) FAIL() << "seed " << seed << ": " << trace.str();
        }
        while (log.CanRedo()) log.UserRedo();
        log.Modified();
        const Snapshot edited = snapshot();
        while (log.CanUndo()) {
            log.UserUndo();
            expectLayoutConsistent();
        }
        ASSERT_TRUE(snapshot() == original) << "seed " << seed << ": " << trace.str();
        while (log.CanRedo()) {
            log.UserRedo();
            expectLayoutConsistent();
        }
        ASSERT_TRUE(snapshot() == edited) << "seed " << seed << ": " << trace.str();
        if (HasFailure()) FAIL() << "seed " << seed << ": " << trace.str();
    }
}
