// Copying words and staff braces to the clipboard and reading them back into
// the paste buffers. A copy of words puts their block (exact records, colours
// by value, faces by name, pairs cut by the range cleared) and their plain
// text; in brace input the focused brace goes as a block of its own. A read
// prefers the word block, falls back to the plain text made into input
// words, and in brace input reads a brace. Reading gives pasted pairs fresh
// numbers and maps colours and faces into this document's tables, appending
// what they lack, whether or not a paste follows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/control/clipboard/clip_blocks.h"
#include "platform/clipboard/clipboard.h"
#include "tools/records/DataTypes.h"

class AboutSendMsg;
class UndoRedo;
struct DocumentState;

inline constexpr char16_t TextFormatName[] = u"Text-Format";

class EventCopyPaste {
  public:
    EventCopyPaste(DocumentState& d, const UndoRedo& undoRedo, AboutSendMsg& sendMsg);

    // The selection (a negative length counts leftwards), or in brace input
    // the focused brace. True only when it reached the clipboard: an empty
    // selection, no focused brace or a clipboard that cannot be written
    // answer false and leave the clipboard as it was.
    bool CopyToClipboard(int32_t SelStart, int32_t SelLength);
    // Fills InputWords and PasteWordCount, or PasteHwWord in brace input, and
    // names what it read in PasteFormatName; true when something pasteable
    // was read. What fails leaves the buffers as they were.
    bool ReadClipboard();
    bool ClipboardHasText();
    // Whether the clipboard's text is more than a paste takes, so that a
    // paste refused for it can say so.
    bool ClipboardTooLong();

    // ---- Copying.
    bool CopyHwWord(const std::string& FormatName);
    // The block of the words; with the text it goes to the clipboard in one piece.
    plat::ClipBlock CopyWords(int32_t start, int32_t length, const std::string& FormatName);
    // Bar lines as "|", time signatures as "3/4", notation letters and
    // digits and lyrics as themselves, paragraph marks as CR LF; GBK.
    std::string CopyText(int32_t start, int32_t length) const;
    void PackClipboardWords(int32_t start, int32_t length, int32_t& count,
                            std::vector<ClipWordRecord>& records) const;
    // Clears, in the records only, pair marks whose partner lies outside them.
    static void TrimOpenPairs(int32_t count, std::vector<ClipWordRecord>& records);
    // One colour value per run of words of equal cf (cb).
    void CollectAreaColor(int32_t start, int32_t length, int32_t& count,
                          std::vector<uint32_t>& colours) const;
    void CollectAreaBkColor(int32_t start, int32_t length, int32_t& count,
                            std::vector<uint32_t>& colours) const;

    // ---- Reading.
    bool ReadClipWords(const std::string& FormatName, int32_t& count, std::vector<aWordInfo>& words);
    void LinkSpanPairs(int32_t count, std::vector<aWordInfo>& words);
    void LinkTupletPairs(int32_t count, std::vector<aWordInfo>& words);
    void LinkVoltaPairs(int32_t count, std::vector<aWordInfo>& words);
    void LinkOpenVoltaPairs(int32_t count, std::vector<aWordInfo>& words);
    // Gives the start mark and the first end mark of the type with its number
    // among words from .. last one new number.
    void LinkPairMark(int32_t from, int32_t last, int32_t endType, int32_t& startVal2,
                      std::vector<aWordInfo>& words);
    void RemapPasteWordColor(int32_t runCount, const std::vector<uint32_t>& colours, int32_t wordCount,
                             std::vector<aWordInfo>& words);
    void RemapPasteWordBkColor(int32_t runCount, const std::vector<uint32_t>& colours, int32_t wordCount,
                               std::vector<aWordInfo>& words);
    void MapClipFontNames(int32_t count, std::vector<aWordInfo>& words,
                          const std::vector<ClipWordRecord>& records);
    bool ReadClipHwWord(const std::string& FormatName, aHwWordInfo& brace);
    bool TextToWordInfo(int32_t& count, std::vector<aWordInfo>& words);

  private:
    void linkPairs(int32_t count, std::vector<aWordInfo>& words, std::initializer_list<int32_t> startTypes);
    // Pair numbers given out by this read start above this one.
    int32_t highestPair_ = 0;

    DocumentState& d;
    const UndoRedo& undoRedo_;
    AboutSendMsg& sendMsg_;
};
