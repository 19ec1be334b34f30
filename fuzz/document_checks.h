// What both document fuzz targets ask of a document a reader accepted: it
// saves as .JpDoc and as .JpRtf and reads back with the same words, and it
// lays out and draws its first page without an error.
#pragma once

#include <QSize>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "editor/document/document_state.h"
#include "editor/layout/layout.h"
#include "editor/render/draw_edit_win.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/fonts/fonts.h"
#include "platform/gdi/dc.h"
#include "platform/gdiplus/graphics.h"
#include "platform/text/text.h"
#include "support/fake_scroll_window.h"
#include "support/resolved_doc.h"
#include "tools/files/DocFileError.h"
#include "tools/files/JpDocFormat.h"
#include "tools/files/JpRtfFormat.h"
#include "tools/files/JpRtfReader.h"
#include "tools/files/JpRtfWriter.h"

namespace fuzzing {

[[noreturn]] inline void fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

inline JpDocItems readJpRtf(std::string_view bytes) {
    JpRtfReader reader(1.0, 96, plat::isFontInstalled);
    for (std::string_view line : jprtf::splitLines(bytes)) reader.readLine(line);
    return reader.finish();
}

// The document the .JpRtf reader accepts from the bytes, or nothing. Missing
// fonts are reported by message boxes, which the caller's script answers;
// more of them than answers also gives nothing.
inline std::optional<JpDocItems> acceptedJpRtf(const uint8_t* data, size_t size) {
    try {
        return readJpRtf(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const DocFileError&) {
        return std::nullopt;
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

inline JpDocItems jpRtfRoundTrip(const JpDocItems& doc) {
    try {
        return readJpRtf(JpRtfWriter(doc, 1.0, 96).write([](int32_t) {}));
    } catch (const DocFileError& e) {
        fault(std::string("a document that was read cannot be read back from .JpRtf: ") + e.what());
    }
}

// The items as .JpDoc stores them. Layout recomputes every word's size and
// box, and a file may hold any bits there, NaN among them, which would compare
// unequal to themselves. A font name is stored as GBK bytes: a character GBK
// cannot hold (read from bytes that were not GBK) is stored as "?", and names
// no installed face either way.
inline JpDocItems asStored(JpDocItems d) {
    for (aWordInfo& w : d.WordInfo) {
        w.WdSize = {};
        w.Left = w.Top = w.Right = w.Bottom = 0;
    }
    for (aFontTbl& font : d.FontTbl) font.FontName = plat::fromGbk(plat::toGbk(font.FontName));
    return d;
}

// .JpDoc holds every item: the document comes back whole. .JpRtf holds the
// words at its own precision: their codes come back, and the document read
// back stays the same through a second save.
inline void checkBothFormats(const JpDocItems& doc) {
    using namespace doc_compare;
    try {
        const JpDocItems back = readJpDoc(writeJpDoc(doc, 1.0), 1.0);
        if (!(resolveCounted(asStored(back)) == resolveCounted(asStored(doc))))
            fault("the document changed through .JpDoc");
    } catch (const DocFileError& e) {
        fault(std::string("a document that was read cannot be read back from .JpDoc: ") + e.what());
    }
    const JpDocItems back = jpRtfRoundTrip(doc);
    if (codesOf(back) != codesOf(doc)) fault("the words changed through .JpRtf");
    if (!(resolve(jpRtfRoundTrip(back)) == resolve(back)))
        fault("the document changed through a second .JpRtf");
}

// Lays the document out in full and draws the layers of its first page on a
// recording canvas, as the screen would.
inline void layOutAndDraw(const JpDocItems& items) {
    DocumentState d;
    FakeScrollWindow client;
    d.ScrollInfo.hwnd(true, &client);
    static_cast<JpDocItems&>(d) = items;
    d.WordInfo.resize(static_cast<size_t>(d.FileInfo.WordCount) + 1);  // the spare entry edits read
    d.WordInfo.back() = {};
    try {
        FormatAll(d);
        DrawEditWin view(d);
        plat::RecordingCanvas canvas(QSize(800, 1200));
        plat::gdi::Dc dc(canvas);
        plat::gdiplus::Graphics graphics(canvas);
        view.ScalePageWords(0, d.PageInfo.nScale);
        view.DrawMainLayer(dc, 0);
        view.DrawExtralLayer(dc, graphics, 0);
        view.RestorePageWords(0);
        view.DrawHwWordLayer(dc, 0);
    } catch (const std::exception& e) {
        fault(std::string("a document that was read cannot be laid out or drawn: ") + e.what());
    }
    d.ScrollInfo.hwnd(true, nullptr);
}

}  // namespace fuzzing
