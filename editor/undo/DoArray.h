// Opens and closes gaps in the document's word, line and brace arrays, keeping
// each array's count in step, and moves a run of words through a private
// buffer. After a change the word and brace arrays hold one spare entry
// beyond their count; the line list stays exactly its count, as layout keeps
// it. Only the undo log's operations call it; they keep positions in range.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/records/DataTypes.h"

struct DocumentState;

class DoArray {
  public:
    explicit DoArray(DocumentState& doc) : d_(doc) {}

    int32_t LenClipboardWd = 0;  // words in the private buffer

    // Deletes n line records at pos (n > 0).
    void DelLineArray(int32_t& pos, int32_t& n);
    // Opens n word slots at pos; a negative n opens the gap that ends at pos.
    // The opened slots keep stale contents for the caller to overwrite.
    void InstrWordArray(int32_t pos, int32_t n);
    // Deletes n words at pos; a negative n deletes the n words before pos and
    // rewrites pos and n to the normalised values.
    void DelWordArray(int32_t& pos, int32_t& n);
    // Moves n words from OutPos so that they stand before the word that was at
    // ToPos; the target lies outside the moved words.
    void DragDropArray(int32_t& ToPos, int32_t& OutPos, int32_t& n);
    // True when the system clipboard holds text or the private buffer words.
    bool ClipboardWord(bool clipboardHasText) const;
    void DelHwWordInfo(int32_t& pos, int32_t& n);
    // Opens n brace slots at pos for the caller to fill.
    void AddHwWordInfo(int32_t& pos, int32_t& n);

  private:
    void InsertBuffer(int32_t pos);
    void CopyToBuffer(int32_t pos, int32_t n);

    DocumentState& d_;
    std::vector<aWordInfo> WordBuffer;
};
