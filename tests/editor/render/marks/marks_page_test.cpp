// The fixture page that carries every mark the mark layer draws, and the one
// with each spanning figure within a line and across lines, laid out and
// drawn as the control shows them at zoom 1 and 2: every mark puts ink on the
// page. With SORVELA_PAGE_PICTURES naming a folder, the composed pages are
// saved there as marks-zoom1.png, spans-zoom1.png and so on, to be looked at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <set>

#include "editor/document/document_state.h"
#include "editor/document/open_file.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/mark_table.h"
#include "support/fake_scroll_window.h"

namespace {

QImage composedPage(DrawEditWin& view) {
    QImage page = view.PageLayerDC().layer(0, Layer::Main).image().copy();
    QPainter painter(&page);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(0, 0, view.PageLayerDC().layer(0, Layer::Mark).image());
    return page;
}

int inkIn(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) ink += qGray(row[x]) < 160;
    }
    return ink;
}

bool drawsInk(int32_t type) {
    const MarkAction action = MarkRowOf(type).action;
    return action == MarkAction::Glyph || action == MarkAction::GlyphXY || action == MarkAction::Drawer;
}

// A fixture document opened on a client window as the control shows it.
struct FixturePage {
    DocumentState d;
    FakeScrollWindow client;
    DrawEditWin view{d};

    explicit FixturePage(const QString& name) {
        client.width = 1000;
        client.height = 1400;
        d.ScrollInfo.hwnd(true, &client);
        d.Host = &view;
        OpenJpFile(d, 0, (QStringLiteral(SORVELA_FIXTURES "/display/") + name + ".JpRtf").toStdU16String());
    }

    // Draws the page at the zoom and saves the picture when asked to.
    void draw(float zoom, const QString& name) {
        d.PageInfo.nScale = zoom;
        view.MakeBackBuffer();
        view.CreatePageDCs();
        view.RefreshEdit(0, 0, AllRefresh);
        if (const QByteArray folder = qgetenv("SORVELA_PAGE_PICTURES"); !folder.isEmpty()) {
            composedPage(view).save(QDir(QString::fromLocal8Bit(folder))
                                        .filePath(QStringLiteral("%1-zoom%2.png").arg(name).arg(int(zoom))));
        }
    }
};

}  // namespace

TEST(MarksPage, EveryMarkOfTheFixturePagePutsInkOnThePageAtZoomOneAndTwo) {
    FixturePage page(QStringLiteral("marks"));
    DocumentState& d = page.d;
    DrawEditWin& view = page.view;
    ASSERT_EQ(d.PageCount, 1);

    std::set<int32_t> types;
    for (float zoom : {1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        page.draw(zoom, QStringLiteral("marks"));

        // Each word's marks alone on a blank page.
        MemDC blank(view.PageLayerDC().pageSize());
        view.ScalePageWords(0, zoom);
        for (int32_t w = 0; w < d.FileInfo.WordCount; ++w) {
            std::string marks;
            for (const aExtralWordInfo& m : d.WordInfo[static_cast<size_t>(w)].ExtralWordInfo) {
                if (drawsInk(m.IndexType)) {
                    marks += " " + std::to_string(m.IndexType);
                    types.insert(m.IndexType);
                }
            }
            if (marks.empty()) continue;
            blank.image().fill(Qt::white);
            view.DrawExtralWord(blank.dc, blank.graphics, w);
            EXPECT_GT(inkIn(blank.image()), 3 * zoom) << "word " << w << ", marks" << marks;
        }
        view.RestorePageWords(0);
    }
    // Every type that draws, but the volta, slur and other spanning marks.
    int drawing = 0;
    for (int32_t t = 1; t <= 180; ++t) drawing += drawsInk(t);
    EXPECT_EQ(int(types.size()), drawing);
}

TEST(MarksPage, EverySpanningFigureOfItsFixturePagePutsInkOnThePage) {
    FixturePage page(QStringLiteral("spans"));
    DocumentState& d = page.d;
    DrawEditWin& view = page.view;
    ASSERT_EQ(d.PageCount, 1);
    for (float zoom : {1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        page.draw(zoom, QStringLiteral("spans"));
        MemDC blank(view.PageLayerDC().pageSize());
        view.ScalePageWords(0, zoom);
        int figures = 0;
        for (int32_t w = 0; w < d.FileInfo.WordCount; ++w) {
            int32_t type = 0;
            for (const aExtralWordInfo& m : d.WordInfo[static_cast<size_t>(w)].ExtralWordInfo)
                if (MarkRowOf(m.IndexType).action == MarkAction::Span) type = m.IndexType;
            if (type == 0) continue;
            blank.image().fill(Qt::white);
            view.DrawExtralWord(blank.dc, blank.graphics, w);
            const int ink = inkIn(blank.image());
            // Ends whose start is on their line draw nothing; every start draws.
            const bool start = type != 73 && type != 75 && type != 90 && type != 92 && type != 122 &&
                               type != 147 && type != 149 && type != 151 && type != 153;
            if (start) {
                EXPECT_GT(ink, 3 * zoom) << "word " << w << ", mark " << type;
            }
            figures += start;
        }
        EXPECT_GE(figures, 20);
        view.RestorePageWords(0);
    }
}
