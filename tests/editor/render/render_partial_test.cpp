// A refresh draws only what changed: after random edits of every kind (typing,
// paragraph marks, backspace, delete, formatting, marks and pairs, grace groups,
// paragraph and page settings, braces), undo, redo, selections, scrolling and
// zooming, the control's image and the visible pages' layers equal, byte for
// byte, those of a view that draws everything afresh. Marks draw more ink
// beyond the line boxes that depends on other words.
#include <QString>
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "editor/document/open_file.h"
#include "editor/document/word_lookup.h"
#include "editor/render/gdip_primitives.h"
#include "editor/support/random_edits.h"
#include "editor/support/render_fixture.h"
#include "support/same_pixels.h"

namespace {

// Besides the marks' own drawing, each mark draws its number above its word,
// over the line before, and a slur under its line from its start to the
// start's partner, or to the line's end when that stands on a later line.
class MarkingView : public DrawEditWin {
  public:
    using DrawEditWin::DrawEditWin;

    void DrawExtralWord(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word) override {
        DrawEditWin::DrawExtralWord(dc, graphics, word);
        const aWordInfo& w = wordAt(word);
        const aLineInfo& line = d.LineList.at(static_cast<size_t>(LineOfWord(d, word)));
        for (size_t s = 0; s < w.ExtralWordInfo.size(); ++s) {
            const aExtralWordInfo& e = w.ExtralWordInfo[s];
            if (e.IndexType == 0) continue;
            SelectWordFont(dc, w.nLogFont);
            dc.setTextColor(0x2040C0);
            dc.textOut(plat::toInt32(w.Left), plat::toInt32(w.Top) - 12 * static_cast<int32_t>(s + 1),
                       u"^" + std::u16string(1, static_cast<char16_t>(u'0' + e.IndexType % 10)));
            int32_t to = line.Start + line.Length - 1;
            for (int32_t k = word + 1; k < to; ++k) {
                const auto& marks = wordAt(k).ExtralWordInfo;
                if (std::any_of(marks.begin(), marks.end(), [&](const aExtralWordInfo& o) {
                        return o.IndexType == e.IndexType + 1 && o.ExtralWordVal2 == e.ExtralWordVal2;
                    }))
                    to = k;
            }
            GdipArc(graphics, w.Left, w.Bottom, wordAt(to).Right - w.Left, 14, 0, 180, 0xFF008000u, 1.5f,
                    plat::gdiplus::UnitPixel);
        }
    }

  private:
    const aWordInfo& wordAt(int32_t k) const { return d.WordInfo.at(static_cast<size_t>(k)); }
};

class PartialRefresh : public undo_test::RandomEditDoc {
  protected:
    render_test::FakeClient client;
    MarkingView view{d};

    void openSong(const std::string& name) {
        d.ScrollInfo.hwnd(true, &client);
        d.Host = &view;
        OpenJpFile(d, 0, QString::fromStdString(SORVELA_FIXTURES "/display/" + name).toStdU16String());
        log.ZeroUnDoReDoVal();
    }

    // Paragraphs of notes and text on pages a few lines high.
    void makeDocument() {
        std::string text;
        for (int p = pick(3, 8); p > 0; --p) {
            for (int i = pick(1, 25); i > 0; --i) text += static_cast<char>(chance(80) ? '1' + pick(0, 6) : 'a');
            text += '|';
        }
        load(text);
        // A new document has no braces: the seed before's belong to another
        // document and name colours of its table.
        d.HwWordInfo.clear();
        d.FileInfo.HwWordCount = 0;
        giveParagraphsTheirSlots();
        d.PageHeightPx = 130;
        SetPageMargin(d);
        relayoutAll();
        d.ScrollInfo.hwnd(true, &client);
        d.Host = &view;
    }

    void zoom(float scale) {
        d.PageInfo.nScale = scale;
        d.ScrollInfo.InitPageScrollInfo(plat::toInt32(scale * d.PageWidthPx),
                                        plat::toInt32(scale * d.PageHeightPx), 1, d.PageCount);
        view.MakeBackBuffer();
        view.CreatePageDCs();
        view.RefreshEdit(d.m_selstart, d.m_sellength, AllRefresh);
    }

    void scroll() {
        const int32_t pageY = d.ScrollInfo.PageSpaceY() + plat::toInt32(d.PageInfo.nScale * d.PageHeightPx);
        d.ScrollInfo.FristPageScrollY(plat::Currency(pick(0, pageY * d.PageCount)));
        d.ScrollInfo.FristPageScrollX(plat::Currency(pick(0, 40)));
    }

    // An edit, a selection, a scroll or a zoom as the control runs it, then
    // the refreshes it asks for.
    void randomStep() {
        host.refreshes.clear();
        const int repages = host.repages;
        undo_test::AfterEdit after;
        const int op = pick(0, 9);
        if (op < 7) {
            after = randomEdit();
        } else if (op == 7) {
            trace << "select ";
            randomSelection();
            after.refresh = SelColorRefresh;
        } else if (op == 8) {
            trace << "scroll ";
            scroll();
            after.refresh = AutoRefresh;
        } else {
            trace << "zoom ";
            zoom(d.PageInfo.nScale == 1.0f ? 1.5f : 1.0f);
        }
        for (RefreshType asked : host.refreshes) view.RefreshEdit(d.m_selstart, d.m_sellength, asked);
        if (after.repage || host.repages != repages) view.RePageAndRefresh();
        if (after.refresh) view.RefreshEdit(d.m_selstart, d.m_sellength, *after.refresh);
    }

    void expectSameAsFullRedraw() {
        MarkingView full(d);
        full.MakeBackBuffer();
        full.CreatePageDCs();
        full.RefreshEdit(d.m_selstart, d.m_sellength, AllRefresh);
        ASSERT_TRUE(samePixels(view.EditImage(), full.EditImage())) << trace.str();
        const int32_t shownSlots = d.ScrollInfo.SecondVisiblelPageY() - d.ScrollInfo.FristVisiblelPageY() + 1;
        for (int slot = 0; slot < shownSlots; ++slot)
            for (Layer layer : {Layer::Main, Layer::Mark, Layer::Brace})
                ASSERT_TRUE(samePixels(std::as_const(view.PageLayerDC().layer(slot, layer)).image(),
                                       full.PageLayerDC().layer(slot, layer).image()))
                    << "slot " << slot << " layer " << int(layer) << ": " << trace.str();
    }

    void runEdits(int steps, const std::string& name) {
        trace.str({});
        trace << name << ": ";
        expectSameAsFullRedraw();
        for (int i = 0; i < steps && !HasFailure(); ++i) {
            try {
                randomStep();
            } catch (const std::exception& e) {
                FAIL() << e.what() << " after " << trace.str();
            }
            expectSameAsFullRedraw();
        }
    }
};

// Each fixture song at each zoom, and each group of eight generated
// documents, runs as a test of its own.
class PartialRefreshOfTheSongs : public PartialRefresh,
                                 public testing::WithParamInterface<std::tuple<const char*, float>> {};

TEST_P(PartialRefreshOfTheSongs, AfterRandomEditsLooksAsRedrawnInFull) {
    const auto [name, scale] = GetParam();
    openSong(name);
    rng.seed(static_cast<unsigned>(scale * 10) + static_cast<unsigned>(std::string(name).size()));
    zoom(scale);
    runEdits(25, std::string(name) + " at zoom " + std::to_string(scale));
}
INSTANTIATE_TEST_SUITE_P(SongsAndZooms, PartialRefreshOfTheSongs,
                         testing::Combine(testing::Values("molihua.JpRtf", "marks.JpRtf", "spans.JpRtf"),
                                          testing::Values(1.0f, 1.5f)),
                         [](const auto& info) {
                             const std::string file = std::get<0>(info.param);
                             return file.substr(0, file.find('.')) + "_zoom" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param) * 10));
                         });

class PartialRefreshOfGeneratedDocuments : public PartialRefresh, public testing::WithParamInterface<unsigned> {};

TEST_P(PartialRefreshOfGeneratedDocuments, AfterRandomEditsLookAsRedrawnInFull) {
    for (unsigned seed = 8 * GetParam() + 1; seed <= 8 * GetParam() + 8 && !HasFailure(); ++seed) {
        rng.seed(seed);
        makeDocument();
        zoom(seed % 2 ? 1.0f : 1.5f);
        runEdits(30, "seed " + std::to_string(seed));
    }
}
INSTANTIATE_TEST_SUITE_P(SeedGroups, PartialRefreshOfGeneratedDocuments, testing::Range(0u, 5u));

}  // namespace
