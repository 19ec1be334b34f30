// The text of a .JpRtf document made from the eight document items.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "tools/files/TableCompaction.h"
#include "tools/files/cText.h"
#include "tools/records/DocumentRecords.h"

class JpRtfWriter {
  public:
    // onWord(d) runs before character d is written, for progress.
    using WordProgress = std::function<void(int32_t d)>;

    // f: the screen scale factor of the twips conversions; dpi: for "\fs".
    // Throws DocFileError when an index or count does not fit its table.
    JpRtfWriter(const JpDocItems& doc, double zoomFactor, int32_t dpi);

    // The whole file.
    std::string write(const WordProgress& onWord);

  private:
    void writeFontLine();
    void writeColorLine();
    void writePaperLine();
    void writeBodyHeader(const aWordInfo& first);
    void writeWord(const aWordInfo& c);
    void writeMarks(const aWordInfo& c);
    void writeBraceLines();
    void writeDrumLines();
    void writePlayLines();

    void word(const std::string& controlWord);
    int32_t spanNumber(int32_t oldNumber) const;
    std::string twips(float pixels) const;
    int64_t fsOf(const aWordInfo& w);
    std::string escaped(std::u16string_view text) const;

    const JpDocItems& doc_;
    double zoomFactor_;
    int32_t dpi_;
    CompactedTables tables_;
    cText text_;
    std::string out_;
    aWordInfo prev_;      // the attributes in force where the next word is written
    int64_t prevFs_ = 0;  // the size in force, as "\\fs" writes it
    struct SizeMemo {
        float size;
        int32_t height;
        int64_t fs;
    };
    std::optional<SizeMemo> lastFs_;  // the size of the word fsOf last worked out
    bool afterControlWord_ = false;
    // Span starts are numbered 1, 2, ... in file order; an end takes the new
    // number of the first start that had its old pair number.
    std::unordered_map<int32_t, int32_t> spanNumbers_;  // old pair number -> new
    int32_t spanStarts_ = 0;                            // starts written so far
    int32_t orphanEnd_ = 0;                             // the number of an end mark without a start
};
