// A refresh draws only what changed: after random typing, deleting,
// formatting, paragraph marks, undo, redo, selections and scrolling, the
// control's image and the visible pages' layers equal, byte for byte, those of
// a view that draws everything afresh.
#include <QString>
#include <cstring>
#include <optional>
#include <random>
#include <sstream>

#include "editor/document/open_file.h"
#include "render_fixture.h"
#include "undo_fixture.h"

namespace {

// Size and format are compared first because the row length of the first image is then used to
// read the second one too. Two null images count as equal.
bool sameBytes(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(a.bytesPerLine())) != 0)
            return false;
    return true;
}

// A run opens or generates a document, zooms it, and then alternates one random step on the
// long-lived view with a comparison against a new view of the same document. The generator is
// seeded before each run, so a failing run can be repeated from its name and trace.
class PartialRefresh : public undo_test::UndoDoc {
  protected:
    render_test::FakeClient client;
    DrawEditWin view{d};
    std::mt19937 rng;

    // Both ends are included, and lo must not be greater than hi.
    int32_t pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    void openSong() {
        // The client and the host are set before the file is opened, so that they are already in
        // place while it loads.
        d.ScrollInfo.hwnd(true, &client);
        d.Host = &view;
        OpenJpFile(d, 0, QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String());
        log.ZeroUnDoReDoVal();
    }

    // Paragraphs of notes on pages a few lines high.
    void makeDocument() {
        std::string text;
        // Each paragraph is 1 to 25 notes and a '|', for example "555|".
        for (int p = pick(3, 8); p > 0; --p) text += std::string(static_cast<size_t>(pick(1, 25)), '5') + '|';
        load(text);
        // The low page makes edits cross page boundaries often. It has to be set before the
        // margins and the layout, which work from it.
        d.PageHeightPx = 130;
        SetPageMargin(d);
        relayoutAll();
        d.ScrollInfo.hwnd(true, &client);
        d.Host = &view;
    }

    void zoom(float scale) {
        // The scale comes first, since the sizes below are worked out from it: a page 130 high
        // becomes 195 at 1.5. The full refresh comes last because the later partial ones build on
        // complete layers.
        d.PageInfo.nScale = scale;
        d.ScrollInfo.InitPageScrollInfo(plat::toInt32(scale * d.PageWidthPx),
                                        plat::toInt32(scale * d.PageHeightPx), 1, d.PageCount);
        view.MakeBackBuffer();
        view.CreatePageDCs();
        view.RefreshEdit(d.m_selstart, d.m_sellength, AllRefresh);
    }

    void randomSelection() {
        const int32_t start = pick(0, d.FileInfo.WordCount - 1);
        // The selection ends before the last word at the latest: with 10 words and start 7 the
        // length is 0 to 2, so word 9 is never included. About half of the calls set only a caret.
        select(start, chance(50) ? 0 : pick(0, d.FileInfo.WordCount - 1 - start));
    }

    // One edit as the control runs it, then the refreshes it asks for.
    void randomStep(std::ostringstream& trace) {
        // Only the refreshes recorded during this step may be replayed below.
        host.refreshes.clear();
        std::optional<RefreshType> kind = OnePageRefresh;
        // Typing has two of the eleven numbers, 0 and 1, and so has scrolling, where 9 and 10
        // reach the default case.
        const int op = pick(0, 10);
        // Written before the edit, so the trace of a failure shows the caret and selection each
        // step started from.
        trace << op << "@" << d.m_selstart << "," << d.m_sellength << " ";
        switch (op) {
            case 0:
            case 1:
                if (chance(30)) randomSelection();
                d.InputWords =
                    undo_test::makeWords(chance(15) ? "|" : std::string(1, char('1' + pick(0, 6))));
                edit([&] { log.InputWord(); });
                break;
            case 2:
                if (d.m_selstart + std::max(d.m_sellength, 0) < d.FileInfo.WordCount) backspace();
                break;
            case 3:
                if (chance(50)) randomSelection();
                if (d.m_sellength != 0 || log.CanDel()) del();
                break;
            case 4:
            case 5: {  // spacing or raise of the selected words
                randomSelection();
                const int32_t s = d.m_selstart, n = d.m_sellength;
                edit([&] {
                    if (op == 4)
                        log.SetWordSpace(s, n, static_cast<int16_t>(pick(-1, 1)));
                    else
                        log.SetUpSpace(s, n, static_cast<float>(pick(-3, 3)));
                });
                // Spacing and raise redraw the main and extra layers but not the braces, so the
                // comparison of the Brace layer checks that this is enough.
                kind = MainExtralRefresh;
                break;
            }
            case 6:
                log.UserUndo();
                // Undo and redo get no refresh of the test's own; what host.refreshes recorded
                // must be enough.
                kind.reset();
                break;
            case 7:
                log.UserRedo();
                kind.reset();
                break;
            case 8:
                randomSelection();
                kind = SelColorRefresh;
                break;
            default: {  // scrolling
                const int32_t pageY =
                    d.ScrollInfo.PageSpaceY() + plat::toInt32(d.PageInfo.nScale * d.PageHeightPx);
                d.ScrollInfo.FristPageScrollY(plat::Currency(pick(0, pageY * d.PageCount)));
                d.ScrollInfo.FristPageScrollX(plat::Currency(pick(0, 40)));
                // This kind redraws the layers only if another page has become the first visible
                // one; otherwise the existing layers are just composed at the new position.
                kind = AutoRefresh;
                break;
            }
        }
        for (RefreshType asked : host.refreshes) view.RefreshEdit(d.m_selstart, d.m_sellength, asked);
        if (kind) view.RefreshEdit(d.m_selstart, d.m_sellength, *kind);
    }

    void expectSameAsFullRedraw(const std::string& trace) {
        // The new view has drawn nothing before, so it cannot share a stale layer with the view
        // under test.
        DrawEditWin full(d);
        full.MakeBackBuffer();
        full.CreatePageDCs();
        full.RefreshEdit(d.m_selstart, d.m_sellength, AllRefresh);
        ASSERT_TRUE(sameBytes(view.EditImage(), full.EditImage())) << trace;
        // Counts from the first to the second visible page, both included: pages 2 and 3 give two
        // slots. A slot that is not shown may hold an older page and is not compared.
        const int32_t shownSlots = d.ScrollInfo.SecondVisiblelPageY() - d.ScrollInfo.FristVisiblelPageY() + 1;
        for (int slot = 0; slot < shownSlots; ++slot)
            for (Layer layer : {Layer::Main, Layer::Mark, Layer::Brace})
                ASSERT_TRUE(sameBytes(view.PageLayerDC().layer(slot, layer).image(),
                                      full.PageLayerDC().layer(slot, layer).image()))
                    << "slot " << slot << " layer " << int(layer) << ": " << trace;
    }

    void runEdits(int steps, const std::string& name) {
        std::ostringstream trace;
        trace << name << ": ";
        // A comparison before the first step keeps a difference that comes from loading or zooming
        // from being blamed on an edit.
        expectSameAsFullRedraw(trace.str());
        // A failed ASSERT leaves only expectSameAsFullRedraw, so the loop has to ask for failures
        // itself.
        for (int i = 0; i < steps && !HasFailure(); ++i) {
            randomStep(trace);
            expectSameAsFullRedraw(trace.str());
        }
    }
};

TEST_F(PartialRefresh, TheFixtureSongAfterRandomEditsLooksAsRedrawnInFull) {
    openSong();
    for (float scale : {1.0f, 1.5f}) {
        // Gives the seeds 10 and 15. The song is opened once, so the second round starts from the
        // text as the first one edited it.
        rng.seed(static_cast<unsigned>(scale * 10));
        zoom(scale);
        runEdits(15, "song at zoom " + std::to_string(scale));
    }
}

TEST_F(PartialRefresh, GeneratedDocumentsAfterRandomEditsLookAsRedrawnInFull) {
    for (unsigned seed = 1; seed <= 8 && !HasFailure(); ++seed) {
        // Seeded before makeDocument, which draws random numbers as well; the document and its
        // edits then both follow from the seed.
        rng.seed(seed);
        makeDocument();
        zoom(seed % 2 ? 1.0f : 1.5f);
        runEdits(20, "seed " + std::to_string(seed));
    }
}

}  // namespace
