// Page pictures: each page drawn at zoom 1 by the screen's drawers, its three
// layers composed as on screen, and encoded in the format the file name asks
// for; painting and encoding run on the machine's cores.
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/document/document_state.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/output/jprtf_print.h"
#include "editor/render/output/picture_workers.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/checked_write.h"
#include "platform/gdiplus/image.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"

namespace {

struct PictureFormat {
    std::u16string_view ending;  // the path's last four characters, in capitals
    plat::gdiplus::ImageFormat encoder;
    std::optional<int32_t> quality;
};

const PictureFormat Formats[] = {
    {u".JPG", plat::gdiplus::ImageFormat::Jpeg, 100},
    {u".PNG", plat::gdiplus::ImageFormat::Png, std::nullopt},
    {u".BMP", plat::gdiplus::ImageFormat::Bmp, std::nullopt},
    {u".GIF", plat::gdiplus::ImageFormat::Gif, std::nullopt},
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

// Zoom 1 while the pages are drawn; the display zoom comes back however the
// export ends. The screen's surfaces are neither used nor remade.
class ZoomOne {
  public:
    explicit ZoomOne(DocumentState& d) : d_(d), kept_(std::exchange(d.PageInfo.nScale, 1.0f)) {}
    ~ZoomOne() { d_.PageInfo.nScale = kept_; }
    ZoomOne(const ZoomOne&) = delete;
    ZoomOne& operator=(const ZoomOne&) = delete;

  private:
    DocumentState& d_;
    float kept_;
};

}  // namespace

void JpRtfPrint::SavePagePics(const std::u16string& path) {
    const std::optional<PictureFormat> format = formatOf(path);
    if (!format) {
        plat::msgBox(u"不能保存为这种图片：“" + path + u"”。图片文件名须以 .JPG、.PNG、.BMP 或 .GIF 结尾。",
                     plat::MbIconExclamation);
        return;
    }
    if (!AskOverwritePics(path)) return;
    // No picture's file can take another page's name, so the names are
    // found before any is written.
    std::vector<std::u16string> names;
    for (int32_t page = 0; page < d.PageCount; ++page)
        names.push_back(PagePicName(baseOf(path), endingOf(path), page));
    {
        ZoomOne zoom(d);
        BlankParagraphMarks blanks(d);
        PictureWorkers workers(PictureWorkers::threadsFor(d.PageCount),
                               [format](const QImage& pixels) -> std::optional<QByteArray> {
                                   QByteArray bytes;
                                   if (plat::gdiplus::encodeImage(plat::gdiplus::Image(pixels),
                                                                  plat::gdiplus::encoderClsid(format->encoder), format->quality,
                                                                  bytes) != plat::gdiplus::Ok)
                                       return std::nullopt;
                                   return bytes;
                               });
        int32_t written = 0;
        const auto writeNext = [&] { return SavePagePic(names[size_t(written++)], workers.next()); };
        bool going = true;
        for (int32_t page = 0; going && page < d.PageCount; ++page) {
            while (going && workers.full()) going = writeNext();
            if (going) workers.add(view.RecordPage(page));
        }
        while (going && written < d.PageCount) going = writeNext();
    }
    view.RefreshEdit(d.m_selstart, d.m_sellength, AllRefresh);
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

bool JpRtfPrint::SavePagePic(const std::u16string& name, const std::optional<QByteArray>& bytes) {
    const int32_t status = bytes ? plat::gdiplus::writeImageFile(*bytes, name) : plat::gdiplus::InvalidParameter;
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
