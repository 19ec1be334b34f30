// The display suites' fixture song, and a songbook made of it: the song's
// words repeated until the document has the pages asked for, laid out.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "editor/document/document_state.h"
#include "editor/layout/layout.h"
#include "platform/text/text.h"

inline std::u16string FixtureSong() {
    const std::string here = __FILE__;
    return plat::utf16(here.substr(0, here.rfind('/')) + "/../../tests/fixtures/display/molihua.JpRtf");
}

// The document holds the song; copies pack more densely than the song alone,
// so it grows until it is long enough.
inline void RepeatSongToPages(DocumentState& d, int pages) {
    const std::vector<aWordInfo> song(d.WordInfo.begin(), d.WordInfo.begin() + d.FileInfo.WordCount);
    const auto repeat = [&](int copies) {
        d.WordInfo.clear();
        for (int k = 0; k < copies; ++k) d.WordInfo.insert(d.WordInfo.end(), song.begin(), song.end());
        d.FileInfo.WordCount = static_cast<int32_t>(d.WordInfo.size());
        d.WordInfo.push_back({});
        FormatAll(d);
    };
    int copies = 1;
    repeat(copies);
    while (d.PageCount < pages) {
        copies = copies * pages / std::max(d.PageCount, 1) + 1;
        repeat(copies);
    }
}
