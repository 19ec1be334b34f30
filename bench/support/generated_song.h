// A generated songbook for the benchmarks and the layout tests: paragraphs of
// notation (48 notes with bar lines) each followed by a lyric paragraph, built
// from the new-document template's own characters.
#pragma once

#include "editor/document/document_state.h"
#include "editor/document/open_file.h"
#include "editor/layout/layout.h"

// The new-document template's items and three of its words: a lyric
// character, the paragraph mark and a note made from the mark.
struct TemplateWords {
    JpDocItems items;
    aWordInfo lyric, mark, note;
};

inline TemplateWords NewDocumentWords() {
    DocumentState blank;
    OpenJpFile(blank, 0, u"");
    TemplateWords t{blank, blank.WordInfo[0], blank.WordInfo[static_cast<size_t>(blank.FileInfo.WordCount - 1)], {}};
    t.note = t.mark;
    t.note.IsJpGcCtl = KindNote;
    t.note.ExtralWordInfo = {};
    return t;
}

inline JpDocItems GeneratedSong(int paragraphs) {
    auto [items, lyric, mark, note] = NewDocumentWords();
    items.WordInfo.clear();
    for (int p = 0; p < paragraphs; ++p) {
        for (int k = 0; k < 48; ++k) {
            note.WdAsc = static_cast<int16_t>(k % 4 == 3 ? 87 : 49 + k % 7);
            note.IsJpGcCtl = k % 4 == 3 ? KindSymbol : KindNote;
            items.WordInfo.push_back(note);
        }
        items.WordInfo.push_back(mark);
        for (int k = 0; k < 36; ++k) items.WordInfo.push_back(lyric);
        items.WordInfo.push_back(mark);
    }
    items.FileInfo.WordCount = static_cast<int32_t>(items.WordInfo.size());
    return items;
}

// The songbook of about the pages asked for, at the paragraphs per page that a
// layout of 40 paragraphs gives.
inline JpDocItems GeneratedSongOfPages(int pages) {
    static const double paragraphsPerPage = [] {
        DocumentState probe;
        static_cast<JpDocItems&>(probe) = GeneratedSong(40);
        FormatAll(probe);
        return 40.0 / probe.PageCount;
    }();
    return GeneratedSong(static_cast<int>(pages * paragraphsPerPage));
}
