// Generated documents for the benchmarks and the layout tests, built from the
// new-document template's own characters: a songbook of paragraphs of
// notation (48 notes with bar lines) each followed by a lyric paragraph, and
// one long paragraph of notes.
#pragma once

#include <cstdint>

#include "editor/document/document_state.h"
#include "editor/document/open_file.h"
#include "editor/layout/layout.h"

namespace generated {

// The template without its words, and the words the generators copy.
struct Template {
    JpDocItems items;
    aWordInfo lyric, note, mark;
};

inline Template blankTemplate() {
    DocumentState blank;
    OpenJpFile(blank, 0, u"");
    const aWordInfo mark = blank.WordInfo[static_cast<size_t>(blank.FileInfo.WordCount - 1)];
    Template t{blank, blank.WordInfo[0], mark, mark};
    t.note.IsJpGcCtl = KindNote;
    t.note.ExtralWordInfo = {};
    t.items.WordInfo.clear();
    return t;
}

// Note k of a run: 1 to 7, every fourth a bar line.
inline aWordInfo noteOf(aWordInfo note, int64_t k) {
    note.WdAsc = static_cast<int16_t>(k % 4 == 3 ? 87 : 49 + k % 7);
    note.IsJpGcCtl = k % 4 == 3 ? KindSymbol : KindNote;
    return note;
}

inline JpDocItems finished(Template& t) {
    t.items.FileInfo.WordCount = static_cast<int32_t>(t.items.WordInfo.size());
    return std::move(t.items);
}

}  // namespace generated

inline JpDocItems GeneratedSong(int paragraphs) {
    generated::Template t = generated::blankTemplate();
    t.items.WordInfo.reserve(static_cast<size_t>(paragraphs) * 86);
    for (int p = 0; p < paragraphs; ++p) {
        for (int k = 0; k < 48; ++k) t.items.WordInfo.push_back(generated::noteOf(t.note, k));
        t.items.WordInfo.push_back(t.mark);
        for (int k = 0; k < 36; ++k) t.items.WordInfo.push_back(t.lyric);
        t.items.WordInfo.push_back(t.mark);
    }
    return generated::finished(t);
}

// A GeneratedSong that lays out on about this many pages.
inline JpDocItems GeneratedSongOfPages(int pages) {
    static const double paragraphsPerPage = [] {
        DocumentState probe;
        static_cast<JpDocItems&>(probe) = GeneratedSong(40);
        FormatAll(probe);
        return 40.0 / probe.PageCount;
    }();
    return GeneratedSong(static_cast<int>(pages * paragraphsPerPage));
}

// One paragraph of this many notes of three durations, without bar lines:
// a document counts its bars in 16 bits.
inline JpDocItems GeneratedParagraph(int64_t notes) {
    generated::Template t = generated::blankTemplate();
    t.items.WordInfo.reserve(static_cast<size_t>(notes) + 1);
    for (int64_t k = 0; k < notes; ++k) {
        aWordInfo note = t.note;
        note.WdAsc = static_cast<int16_t>(49 + k % 7);
        note.Yc = static_cast<uint8_t>(1 + k % 3);
        t.items.WordInfo.push_back(note);
    }
    t.items.WordInfo.push_back(t.mark);
    return generated::finished(t);
}
