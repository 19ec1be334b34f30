// Random documents whose words carry marks of every type with values from
// small to the extremes a file can hold, or full of spanning pairs, grace
// groups and voltas: drawing each page's marks, zoomed and for print, changes
// no byte of any word or brace, and never throws.
#include <climits>
#include <cstring>
#include <random>

#include "editor/support/render_fixture.h"

namespace {

class MarkProperty : public render_test::RecordingTest {
  protected:
    std::mt19937 rng;
    bool spanning = false;  // marks mostly of the spanning kinds, in pairs

    int32_t pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    int32_t value() {
        static constexpr int32_t extremes[] = {INT32_MIN, INT32_MAX, 65535, -65536, 32768, 120, 121};
        return chance(85) ? pick(-40, 40) : extremes[pick(0, 6)];
    }

    void randomMarks(aWordInfo& w, int firstSlot) {
        for (int s = firstSlot; s < ExtralSlotCount; ++s) {
            if (!chance(40)) continue;
            aExtralWordInfo& m = w.ExtralWordInfo[static_cast<size_t>(s)];
            m = {pick(-3, 185), value(), value(), {}};
            if (spanning && chance(90)) {
                static constexpr int32_t kinds[] = {38,  72,  73,  74,  75,  89,  90,  91,  92,  121, 122,
                                                    144, 145, 146, 147, 148, 149, 150, 151, 152, 153};
                // Few pair numbers, so that starts meet their ends; the same
                // number 65 536 apart; grace kinds and first-of-group flags.
                static constexpr int32_t pairs[] = {1, 2, 3, 1 + 65536, 0, -1};
                m.IndexType = kinds[pick(0, 20)];
                m.ExtralWordVal2 = chance(80) ? pairs[pick(0, 5)] : value();
                if (m.IndexType == 38 && chance(80)) m.ExtralWordVal1 = pick(-1, 7);
            }
            // Letters, a Chinese character, a byte that starts no character, or nothing.
            static constexpr uint8_t bytes[] = {'1', '2', 'a', 'X', '=', 0xD6, 0xD0, 0x80, 0xFF, 0};
            for (uint8_t& b : m.ExtralWordVal3) b = bytes[pick(0, 9)];
        }
    }

    void makeDocument() {
        layout_test::initDoc(d, 10, 100, 200);
        d.HwWordInfo.clear();
        for (int p = pick(1, 5); p > 0; --p) {
            for (int k = pick(0, 40); k > 0; --k) {
                static constexpr int16_t symbols[] = {32, 45, 91, 96, int16_t(0xE009)};
                layout_test::add(d, {.cx = float(pick(2, 30)),
                                     .lfHeight = pick(-60, 0),
                                     .code = chance(70) ? int16_t(pick('0', '9')) : symbols[pick(0, 4)]});
                aWordInfo& w = d.WordInfo.back();
                w.UpSpace = float(pick(0, 6));
                w.WdSize.cy = float(pick(0, 40));
                w.cf = int16_t(pick(0, 4));  // 3 and 4 lie outside the colour table
                randomMarks(w, 0);
            }
            layout_test::addMark(d);
            randomMarks(d.WordInfo.back(), 7);
        }
        d.WordInfo.push_back({});
        d.FileInfo.CMScale = int16_t(pick(-5, 300));
        d.PlayInfo.Track.resize(1);
        d.PlayInfo.TotalTrack = 1;
        d.PlayInfo.MainTrack = uint8_t(pick(0, 2));
        for (int b = pick(0, 3); b > 0; --b)
            d.HwWordInfo.push_back(
                {0, int16_t(pick(0, 6)), 1, float(pick(0, 100)), float(pick(0, 200)), 40, 10});
        d.FileInfo.HwWordCount = int32_t(d.HwWordInfo.size());
        layout_test::layoutWithoutMeasuring(d);
        relayoutView();
    }

    // The first word whose bytes differ, or -1.
    int32_t firstDifference(const std::vector<aWordInfo>& before) {
        if (before.size() != d.WordInfo.size()) return INT32_MAX;
        for (size_t k = 0; k < before.size(); ++k)
            if (std::memcmp(&before[k], &d.WordInfo[k], sizeof(aWordInfo)) != 0) return int32_t(k);
        return -1;
    }
    std::vector<aWordInfo> words() const { return {d.WordInfo.begin(), d.WordInfo.end()}; }
    void checkDrawingChangesNothing();
};

}  // namespace

TEST_F(MarkProperty, DrawingMarksChangesNoWordOrBrace) { checkDrawingChangesNothing(); }

TEST_F(MarkProperty, DrawingSpanningMarksChangesNoWordOrBrace) {
    spanning = true;
    view.drawSpans = true;
    checkDrawingChangesNothing();
}

void MarkProperty::checkDrawingChangesNothing() {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        rng.seed(seed);
        makeDocument();
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<aWordInfo> stored = words();
        const std::vector<aHwWordInfo> braces = d.HwWordInfo;
        for (float zoom : {1.0f, 0.55f, 2.4f, 6.25f}) {
            d.PageInfo.nScale = zoom;
            view.IsPrinting = zoom > 3;
            for (int32_t page = 0; page < d.PageCount; ++page) {
                view.ScalePageWords(page, zoom);
                const std::vector<aWordInfo> zoomed = words();
                canvas.clear();
                ASSERT_NO_THROW(view.DrawExtralLayer(dc, graphics, page));
                ASSERT_EQ(firstDifference(zoomed), -1) << "page " << page << " at " << zoom;
                view.RestorePageWords(page);
            }
        }
        d.PageInfo.nScale = 1;
        view.IsPrinting = false;
        view.RefreshEdit(0, 0, AllRefresh);
        ASSERT_EQ(firstDifference(stored), -1);
        ASSERT_EQ(d.HwWordInfo, braces);
    }
}
