// A control's song as a user gets it on paper: the page pictures 保存图片
// writes, and each page's words and marks drawn as the print job draws them
// on a sheet, the song scaled for the printer.
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <vector>

#include "editor/control/VOVudi.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/output/jprtf_print.h"
#include "editor/render/output/print_scale.h"
#include "editor/render/page_surfaces.h"

namespace drawn_pages {

// The pictures of the pages, saved into the folder, which they leave empty.
inline std::vector<QImage> pictures(VOVudi& control, const QString& folder) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const std::u16string base = QDir(folder).filePath("page").toStdU16String();
    // Named before they are written: a third page's name moves on from a file there.
    std::vector<QString> names;
    for (int32_t page = 0; page < control.document().PageCount; ++page)
        names.push_back(QString::fromStdU16String(JpRtfPrint::PagePicName(base, u".PNG", page)));
    control.SavePic(base + u".PNG");
    std::vector<QImage> images;
    for (const QString& name : names) images.emplace_back(name);
    QDir(folder).removeRecursively();
    return images;
}

// The page drawn as the print job draws it, the song scaled for the printer:
// its words on `notes` and its marks on `marks`, which may be one sheet.
inline void drawSheet(VOVudi& control, int32_t page, float scale, MemDC& notes, MemDC& marks) {
    DocumentState& d = control.document();
    DrawEditWin& view = control.view();
    const float kept = d.PageInfo.nScale;
    d.PageInfo.nScale = scale;
    ShiftWordsForPrint(d, 0, 0);
    view.IsPrinting = true;
    view.InitGdipGraphics(marks.graphics);
    view.CachedColourIndex = -1;
    view.CachedPrintPage = -1;
    const aPageInfo& p = d.PageList.at(static_cast<size_t>(page));
    for (int32_t line = p.StartLine; line < p.StartLine + p.LengthLine; ++line)
        view.DrawWordRange(notes.dc, line, page);
    for (int32_t w = p.StartWord; w < p.StartWord + p.LengthWord; ++w)
        view.DrawExtralWord(marks.dc, marks.graphics, w);
    view.IsPrinting = false;
    RestoreWordsAfterPrint(d);
    d.PageInfo.nScale = kept;
}

// The page on a white sheet at the printer's scale of the song's zoom-1
// pixels, down to `bottom` of them (the whole page when 0).
inline QImage sheet(VOVudi& control, int32_t page, float scale, float bottom = 0) {
    const DocumentState& d = control.document();
    const float height = bottom > 0 ? bottom : static_cast<float>(d.PageHeightPx);
    MemDC sheet(QSize(static_cast<int>(d.PageWidthPx * scale), static_cast<int>(height * scale)));
    sheet.image().fill(Qt::white);
    drawSheet(control, page, scale, sheet, sheet);
    return sheet.image().copy();
}

}  // namespace drawn_pages
