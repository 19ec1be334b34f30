// Page pictures: each page drawn at zoom 1 into page slot 0, its three layers
// composed as on screen, and encoded in the format the file name asks for.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/document_state.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/gdip_startup.h"
#include "editor/render/output/jprtf_print.h"
#include "editor/render/page_surfaces.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/checked_write.h"
#include "platform/gdiplus/image.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"

namespace {

using Encoder = int32_t (*)(const plat::gdiplus::Image&, const std::u16string&);

struct PictureFormat {
    std::u16string_view ending;  // the path's last four characters, in capitals
    Encoder save;
};

const PictureFormat Formats[] = {
    {u".JPG",
     [](const plat::gdiplus::Image& i, const std::u16string& n) { return SaveImageJpeg(i, n, 100); }},
    {u".PNG", SaveImagePng},
    {u".BMP", SaveImageBmp},
    {u".GIF", SaveImageGif},
};

constexpr size_t EndingLength = 4;
constexpr int16_t Blank = 32;

// The last four characters in capitals, and what comes before them; a path
// shorter than that has no ending.
std::u16string endingOf(const std::u16string& path) {
    if (path.size() < EndingLength) return {};
    return QString::fromStdU16String(path.substr(path.size() - EndingLength)).toUpper().toStdU16String();
}

std::u16string baseOf(const std::u16string& path) {
    return path.size() < EndingLength ? path : path.substr(0, path.size() - EndingLength);
}

std::optional<PictureFormat> formatOf(const std::u16string& path) {
    const std::u16string ending = endingOf(path);
    for (const PictureFormat& format : Formats)
        if (format.ending == ending) return format;
    return std::nullopt;
}

// Paragraph marks drawn as blanks, as on paper, until the pictures are made.
class BlankParagraphMarks {
  public:
    explicit BlankParagraphMarks(DocumentState& d) : d_(d) {
        for (int32_t k = 0; k < d.FileInfo.WordCount; ++k)
            if (d.WordInfo[static_cast<size_t>(k)].IsJpGcCtl == KindPartEnd) marks_.push_back(k);
        kept_.reserve(marks_.size());
        for (int32_t k : marks_)
            kept_.push_back(std::exchange(d.WordInfo[static_cast<size_t>(k)].WdAsc, Blank));
    }
    ~BlankParagraphMarks() {
        for (size_t i = 0; i < kept_.size(); ++i)
            d_.WordInfo[static_cast<size_t>(marks_[i])].WdAsc = kept_[i];
    }
    BlankParagraphMarks(const BlankParagraphMarks&) = delete;
    BlankParagraphMarks& operator=(const BlankParagraphMarks&) = delete;

  private:
    DocumentState& d_;
    std::vector<int32_t> marks_;
    std::vector<int16_t> kept_;
};

// Zoom 1, page surfaces of a page's size and the surface a picture is
// composed in while the pictures are made; the display zoom and its surfaces
// come back however the export ends. At a display zoom of 1 the page
// surfaces already have the size and are drawn into as they are.
class PictureSurfaces {
  public:
    PictureSurfaces(DocumentState& d, DrawEditWin& view, std::unique_ptr<MemDC>& picture)
        : d_(d),
          view_(view),
          picture_(picture),
          kept_(d.PageInfo.nScale),
          resized_(view.PageLayerDC().pageSize() != QSize(d.PageWidthPx, d.PageHeightPx)) {
        d.PageInfo.nScale = 1;
        if (resized_) view.CreatePageDCs();
        picture = CreateMemDC(view.PageLayerDC().pageSize());
    }
    ~PictureSurfaces() {
        picture_.reset();
        d_.PageInfo.nScale = kept_;
        if (resized_) view_.CreatePageDCs();
    }
    PictureSurfaces(const PictureSurfaces&) = delete;
    PictureSurfaces& operator=(const PictureSurfaces&) = delete;

  private:
    DocumentState& d_;
    DrawEditWin& view_;
    std::unique_ptr<MemDC>& picture_;
    float kept_;
    bool resized_;
};

}  // namespace

void JpRtfPrint::SavePagePics(const std::u16string& path) {
    if (!formatOf(path)) {
        plat::msgBox(u"不能保存为这种图片：“" + path + u"”。图片文件名须以 .JPG、.PNG、.BMP 或 .GIF 结尾。",
                     plat::MbIconExclamation);
        return;
    }
    if (!AskOverwritePics(path)) return;
    {
        PictureSurfaces surfaces(d, view, SavePicDC);
        BlankParagraphMarks blanks(d);
        for (int32_t page = 0; page < d.PageCount; ++page) {
            composePage(page);
            if (!SavePagePic(path, page)) break;
        }
    }
    view.RefreshEdit(d.m_selstart, d.m_sellength, AllRefresh);
}

void JpRtfPrint::composePage(int32_t page) {
    view.DrawPages(page, page);
    PageLayers& layers = view.PageLayerDC();
    const QSize size = layers.pageSize();
    plat::gdi::Dc& target = SavePicDC->dc;
    target.bitBlt(0, 0, size.width(), size.height(), layers.layer(0, Layer::Main).dc, 0, 0,
                  plat::RasterOp::SrcCopy);
    target.bitBlt(0, 0, size.width(), size.height(), layers.layer(0, Layer::Mark).dc, 0, 0,
                  plat::RasterOp::SrcAnd);
    target.bitBlt(0, 0, size.width(), size.height(), layers.layer(0, Layer::Brace).dc, 0, 0,
                  plat::RasterOp::SrcAnd);
}

bool JpRtfPrint::AskOverwritePics(const std::u16string& path) {
    const std::u16string base = baseOf(path);
    const std::u16string ending = endingOf(path);
    bool overwrite = true;
    for (int32_t page = 0; page < d.PageCount; ++page) {
        const std::u16string name = PagePicName(base, ending, page);
        if (!plat::fileExists(name)) continue;
        if (plat::msgBox(u"文件“" + name + u"”已经存在，覆盖保存？",
                         plat::MbOkCancel | plat::MbIconInformation) != plat::IdOk)
            overwrite = false;
    }
    return overwrite;
}

bool JpRtfPrint::SavePagePic(const std::u16string& path, int32_t page) {
    const std::optional<PictureFormat> format = formatOf(path);
    const std::u16string name = PagePicName(baseOf(path), endingOf(path), page);
    const int32_t status =
        format ? format->save(plat::gdiplus::Image(SavePicDC->image()), name) : plat::gdiplus::InvalidParameter;
    if (status == plat::gdiplus::Ok) return true;
    // A file that could not be written says why: a full disk, for one.
    const std::u16string why =
        status == plat::gdiplus::AccessDenied ? u"：" + plat::utf16(plat::lastWriteFailure()) : u"。";
    plat::msgBox(u"无法保存图片“" + name + u"”" + why, plat::MbIconExclamation);
    return false;
}

std::u16string JpRtfPrint::PagePicName(const std::u16string& base, const std::u16string& extension,
                                       int32_t page) {
    const std::u16string number = plat::utf16(std::to_string(page));
    std::u16string name = base + (page == 0 ? u"" : u"_" + number) + extension;
    // From the third page on a taken name is never overwritten.
    for (int i = 0; page > 1 && plat::fileExists(name); ++i)
        name = base + plat::utf16(std::to_string(i)) + u"_" + number + extension;
    return name;
}
