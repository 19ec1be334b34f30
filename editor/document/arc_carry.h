// Ties and slurs whose notes an edit sets apart or together keep standing
// where they stood over them. A tie's or slur's stored height is the one the
// editor proposes for its notes as their spacing sets them, so a change of
// that spacing changes the height by as much as it changes the proposal.
#pragma once

#include <cstdint>
#include <vector>

struct DocumentState;

class ArcCarry {
  public:
    ArcCarry() = default;
    // The ties and slurs of the laid-out lines of words first..last that
    // reach over one of those words, their ends included: the arcs whose
    // notes the spacing of those words may set apart. Taken from the
    // laid-out page, before the edit.
    ArcCarry(const DocumentState& d, int32_t first, int32_t last);

    bool empty() const { return arcs_.empty(); }
    // The first word whose mark the carry changes; `otherwise` when none.
    int32_t FirstWord(int32_t otherwise) const;
    // After the edit changed the spacing of the words between their ends, or
    // put `inserted` words in before word `insertedAt`: each arc's height
    // moves from what it was when taken by the change in the height proposed
    // for its notes.
    void Apply(DocumentState& d, int32_t insertedAt = 0, int32_t inserted = 0) const;

  private:
    struct Arc {
        int32_t start = 0;
        int16_t slot = 0;
        int32_t end = 0;
        float distance = 0;  // between the notes' centres, as their spacing sets them
        float beyond = 0;    // the first gap's widening the height was not proposed for
        int32_t value = 0;
    };
    std::vector<Arc> arcs_;
};
