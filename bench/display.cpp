// The page display: redrawing both visible pages, unchanged and after a jump
// onto other pages, recomposing after a scroll within a page, select-all in a 200-page book, and one character typed in
// its middle (input, re-layout and the one-page refresh), and that refresh
// alone; the character is taken back untimed after each keystroke.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/songbook.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/open_file.h"
#include "editor/layout/layout.h"
#include "editor/render/draw_edit_win.h"
#include "editor/undo/DoArray.h"
#include "platform/numeric/numeric.h"
#include "tests/support/fake_scroll_window.h"

namespace {

// The fixture song's body repeated until the book has the pages asked for.
struct Book {
    DocumentState d;
    FakeScrollWindow client;
    DrawEditWin view{d};
    DoArray arrays{d};
    std::unique_ptr<UndoRedo> undo;

    explicit Book(int pages) {
        client.width = 1200;
        client.height = 900;
        d.ScrollInfo.hwnd(true, &client);
        d.Host = &view;
        OpenJpFile(d, 0, FixtureSong());
        RepeatSongToPages(d, pages);
        view.AfterFormatRefresh();
        undo = std::make_unique<UndoRedo>(d, arrays, nullptr, UndoStore::Backing::Memory);
    }
};

void BM_AllRefreshOfTwoPages(benchmark::State& state) {
    Book book(2);
    for (auto _ : state) book.view.RefreshEdit(0, 0, AllRefresh);
}
BENCHMARK(BM_AllRefreshOfTwoPages)->Unit(benchmark::kMillisecond);

// Every pixel of both pages changes: the view jumps two pages on and back.
void BM_ScrollTwoPagesOn(benchmark::State& state) {
    Book book(4);
    const int32_t twoPages =
        2 * (book.d.ScrollInfo.PageSpaceY() + plat::toInt32(book.d.PageInfo.nScale * book.d.PageHeightPx));
    int step = 0;
    for (auto _ : state) {
        book.d.ScrollInfo.FristPageScrollY(plat::Currency(++step % 2 * twoPages));
        book.view.RefreshEdit(0, 0, AutoRefresh);
    }
}
BENCHMARK(BM_ScrollTwoPagesOn)->Unit(benchmark::kMillisecond);

void BM_SelColorAfterScrollWithinAPage(benchmark::State& state) {
    Book book(2);
    int step = 0;
    for (auto _ : state) {
        book.d.ScrollInfo.FristPageScrollY(plat::Currency(10 + 10 * (++step % 2)));
        book.view.RefreshEdit(5, 20, SelColorRefresh);
    }
}
BENCHMARK(BM_SelColorAfterScrollWithinAPage)->Unit(benchmark::kMillisecond);

void BM_SelectAllIn200Pages(benchmark::State& state) {
    Book book(200);
    for (auto _ : state) book.view.RefreshEdit(0, book.d.FileInfo.WordCount, SelColorRefresh);
    state.counters["pages"] = book.d.PageCount;
}
BENCHMARK(BM_SelectAllIn200Pages)->Unit(benchmark::kMillisecond);

// A book with the caret in the middle, shown, and a character ready to type there.
struct TypingInTheMiddle : Book {
    aWordInfo typed;

    TypingInTheMiddle() : Book(200) {
        const int32_t middle = d.PageList[static_cast<size_t>(d.PageCount / 2)].StartWord + 3;
        typed = d.WordInfo[static_cast<size_t>(middle)];
        d.m_selstart = middle;
        view.EnsureWordVisible(middle);
        view.RefreshEdit(middle, 0, AllRefresh);
    }

    void typeAndLayOut() {
        d.InputWords.assign(1, typed);
        undo->InputWord();
        FormatInput(d, d.InputDat);
    }
    void refreshPage() { view.RefreshEdit(d.m_selstart, 0, OnePageRefresh); }
    // Backspace over the typed character, shown: every keystroke timed meets
    // the same document, not a paragraph that grows with the run's length.
    void takeBack(benchmark::State& state) {
        state.PauseTiming();
        undo->BackSpaceWord();
        FormatInput(d, d.InputDat);
        refreshPage();
        state.ResumeTiming();
    }
};

void BM_TypeOneCharacterInTheMiddleOf200Pages(benchmark::State& state) {
    TypingInTheMiddle book;
    for (auto _ : state) {
        book.typeAndLayOut();
        book.refreshPage();
        book.takeBack(state);
    }
    state.counters["pages"] = book.d.PageCount;
}
BENCHMARK(BM_TypeOneCharacterInTheMiddleOf200Pages)->Unit(benchmark::kMillisecond);

// The page refresh of the same keystroke alone.
void BM_PageRefreshOfOneTypedCharacterIn200Pages(benchmark::State& state) {
    TypingInTheMiddle book;
    for (auto _ : state) {
        state.PauseTiming();
        book.typeAndLayOut();
        state.ResumeTiming();
        book.refreshPage();
        book.takeBack(state);
    }
}
BENCHMARK(BM_PageRefreshOfOneTypedCharacterIn200Pages)->Unit(benchmark::kMillisecond);

}  // namespace
