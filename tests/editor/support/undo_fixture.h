// Documents for the undo and edit suites, written as strings: a digit is a
// note of that digit, "|" a paragraph mark, any other character a text word
// of that code. Words are ten pixels wide and the writing area a hundred, so
// lines break after about ten words. Every edit runs the way the control runs
// it: the operation, then the incremental re-layout of its range.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/edit_host.h"
#include "editor/document/mark_slots.h"
#include "editor/layout/layout.h"
#include "editor/layout/pagination.h"
#include "editor/layout/part_info.h"
#include "editor/support/layout_compare.h"

namespace undo_test {

// Records the redraws and keeps its own clipboard of words.
class FakeEditHost : public EditHost {
  public:
    explicit FakeEditHost(DocumentState& doc) : d(doc) {}
    void RefreshEdit(int32_t, int32_t, RefreshType kind) override { refreshes.push_back(kind); }
    void EnsureWordVisible(int32_t) override {}
    void RePageAndRefresh() override { ++repages; }
    bool CopyToClipboard(int32_t start, int32_t length) override {
        if (!clipboardWorks) return false;
        clipboard.assign(d.WordInfo.begin() + start, d.WordInfo.begin() + start + length);
        return true;
    }
    bool ReadClipboard() override {
        if (clipboard.empty()) return false;
        d.InputWords = clipboard;
        d.PasteWordCount = static_cast<int32_t>(clipboard.size());
        return true;
    }
    bool ClipboardHasText() override { return !clipboard.empty(); }

    DocumentState& d;
    std::vector<RefreshType> refreshes;
    int repages = 0;
    bool clipboardWorks = true;
    std::vector<aWordInfo> clipboard;
};

inline aWordInfo makeWord(char c) {
    aWordInfo w{};
    w.WdAsc = c == '|' ? PartEndCode : static_cast<int16_t>(c);
    w.IsJpGcCtl = c == '|' ? KindPartEnd : (c >= '0' && c <= '9' ? KindNote : KindText);
    w.WdSize = {c == '|' ? 0.0f : 10.0f, 20};
    w.nLogFont.lfHeight = -16;
    w.nLogFont.FontTblIndex = w.IsJpGcCtl == KindNote ? 0 : 1;
    return w;
}

inline std::vector<aWordInfo> makeWords(const std::string& text) {
    std::vector<aWordInfo> words;
    for (char c : text) words.push_back(makeWord(c));
    return words;
}

// The words of the document, without the spare entry.
inline std::vector<aWordInfo> wordsOf(const DocumentState& d) {
    return {d.WordInfo.begin(), d.WordInfo.begin() + d.FileInfo.WordCount};
}

class UndoDoc : public testing::Test {
  protected:
    void load(const std::string& text) {
        d.FontTbl = {{u"sorvanum", SymbolCharset, 14, 4}, {u"宋体", Gb2312Charset, 14, 2}};
        d.FileInfo.FontTblCount = 2;
        d.FileInfo.BaseFontTblIndex = 0;
        d.ColorTbl = {0xFFFFFFFF, 0xFF000000, 0};
        d.FileInfo.ColorTblCount = 3;
        d.NotationFontName = u"sorvanum";
        d.PxPerTenthMm = 1;
        d.PageWidthPx = 100;
        d.PageHeightPx = 1000;
        SetPageMargin(d);
        d.WordInfo = makeWords(text);
        d.FileInfo.WordCount = static_cast<int32_t>(d.WordInfo.size());
        d.SendMsgInfo.cInputState = JpState;
        select(0, 0);
        relayoutAll();
        log.ZeroUnDoReDoVal();  // as the control does before it loads a file
        log.SetModified(false);
    }

    void relayoutAll() {
        MakePartList(d);
        FormatAllLines(d);
        FormatPages(d);
    }

    void expectLayoutConsistent() { ExpectLayoutEqualsFull(d); }

    std::string text() const {
        std::string s;
        for (int32_t i = 0; i < d.FileInfo.WordCount; ++i) {
            const aWordInfo& w = d.WordInfo[static_cast<size_t>(i)];
            s += w.IsJpGcCtl == KindPartEnd ? '|' : static_cast<char>(w.WdAsc);
        }
        return s;
    }

    void select(int32_t start, int32_t length) {
        d.m_selstart = start;
        d.m_sellength = length;
    }

    // Undo and then redo of the last step both leave the words selected.
    void expectUndoAndRedoSelect(int32_t start, int32_t length) {
        log.UserUndo();
        EXPECT_EQ(d.m_selstart, start);
        EXPECT_EQ(d.m_sellength, length);
        log.UserRedo();
        EXPECT_EQ(d.m_selstart, start);
        EXPECT_EQ(d.m_sellength, length);
    }

    // An edit as the control runs it: the operation, then the re-layout.
    template <typename Edit>
    void edit(Edit&& op) {
        op();
        FormatInput(d, d.InputDat);
    }

    void type(const std::string& chars) {
        for (char c : chars) {
            d.InputWords = {makeWord(c)};
            edit([&] { log.InputWord(); });
        }
    }
    void backspace() {
        edit([&] { log.BackSpaceWord(); });
    }
    void del() {
        edit([&] { log.DeleteWord(); });
    }

    // Every grace note stands in a whole group: as many notes as its kind
    // says, numbered in order.
    bool groupsWhole() const {
        for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
            const aExtralWordInfo e = GetExtralByType(d, k, GraceMark);
            if (e.IndexType != GraceMark) continue;
            const int32_t size = e.ExtralWordVal1 > 3 ? e.ExtralWordVal1 - 3 : e.ExtralWordVal1;
            const int32_t first = k - e.ExtralWordVal2 + 1;
            if (first < 0 || first + size > d.FileInfo.WordCount) return false;
            for (int32_t j = 0; j < size; ++j) {
                const aExtralWordInfo g = GetExtralByType(d, first + j, GraceMark);
                if (g.IndexType != GraceMark || g.ExtralWordVal1 != e.ExtralWordVal1 ||
                    g.ExtralWordVal2 != j + 1)
                    return false;
            }
        }
        return true;
    }

    aExtralWordInfo& slot(int32_t word, int s) {
        return d.WordInfo[static_cast<size_t>(word)].ExtralWordInfo[static_cast<size_t>(s)];
    }
    void pair(int32_t startWord, int32_t endWord, int32_t startType, int32_t number) {
        slot(startWord, 0) = {startType, 0, number, {}};
        slot(endWord, 0) = {startType + 1, 0, number, {}};
    }

    DocumentState d;
    DoArray arrays{d};
    FakeEditHost host{d};
    UndoRedo log{d, arrays, &host, UndoStore::Backing::File};
};

}  // namespace undo_test
