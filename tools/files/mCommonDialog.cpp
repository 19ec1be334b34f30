/*
 * Runs the file, colour, print, page setup and font dialogs for callers that pass plain values by
 * reference. Each dialog method packs its arguments into a request, hands it to the platform layer
 * and, when there is an answer, copies that back over the same arguments. What a cancel does
 * differs: the file dialogs clear their outputs, the colour dialog gives -1, and the print and
 * page setup dialogs leave the arguments alone. The object itself carries only the last result and
 * the custom colours, which are filled at first use and replaced after each chosen colour.
 */
#include "tools/files/mCommonDialog.h"

#include <QApplication>
#include <QPalette>

#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/numeric/numeric.h"
#include "platform/paths/paths.h"
#include "tools/records/DialogEnums.h"

namespace {

// Owner -1 is no owner.
plat::Hwnd ownerOf(plat::Hwnd owner) { return owner == -1 ? 0 : owner; }

// "Songs|*.JpRtf|All|*.*" or with ":" separators: description, pattern pairs.
std::vector<plat::FileFilter> parseFilter(const std::u16string& filter) {
    // Starts with one empty part so that the first character has somewhere to go; each separator
    // then opens another.
    std::vector<std::u16string> parts(1);
    for (char16_t c : filter) {
        if (c == u'|' || c == u':')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    std::vector<plat::FileFilter> pairs;
    // A last description without a pattern is dropped: "A|*.a|B" gives one pair, and an empty
    // filter gives none.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) pairs.push_back({parts[i], parts[i + 1]});
    return pairs;
}

// A path without a separator comes back whole, and one that ends in a separator gives an empty
// name. Both kinds of slash count.
std::u16string lastPathPart(const std::u16string& path) {
    std::size_t sep = path.find_last_of(u"/\\");
    return sep == std::u16string::npos ? path : path.substr(sep + 1);
}

// The outputs shared by the open and save dialogs; true when a file was chosen.
bool finishFileDialog(const std::optional<plat::FileDialogAnswer>& answer,
                      const std::vector<plat::FileFilter>& filters, int32_t cancelIndex, int32_t flags,
                      std::u16string& Filename, std::u16string& FileTitle, std::u16string& Filter,
                      int32_t& FilterIndex, int32_t& Flags) {
    if (!answer) {
        Filename.clear();
        FileTitle.clear();
        Filter.clear();
        Flags = 0;
        // The caller chooses this value because the open and save dialogs report a cancel with
        // different indexes.
        FilterIndex = cancelIndex;
        return false;
    }
    Filename = answer->fileName;
    FileTitle = lastPathPart(answer->fileName);
    // The answer alone decides the read-only bit; whatever the incoming flags held there is
    // overwritten.
    Flags = answer->readOnly ? (flags | OFN_READONLY) : (flags & ~OFN_READONLY);
    FilterIndex = answer->filterIndex;
    Filter.clear();
    // The index counts from 1, so 1 names filters[0]. An index outside the list leaves Filter
    // empty while the file still counts as chosen.
    if (answer->filterIndex >= 1 && static_cast<std::size_t>(answer->filterIndex) <= filters.size()) {
        const plat::FileFilter& chosen = filters[static_cast<std::size_t>(answer->filterIndex - 1)];
        // The NUL is added as a single character; as a string literal it would end at once and add
        // nothing, joining the two parts.
        Filter = chosen.description + u'\0' + chosen.patterns;
    }
    return true;
}

// The song folder one click away, and songs kept where earlier versions
// kept them beside it, named apart from it.
std::vector<plat::Place> songPlaces() {
    std::vector<plat::Place> places{{plat::songDir(), u""}};
    // An empty path means there is no second folder to offer, so the list then holds the song
    // folder alone.
    if (const std::u16string earlier = plat::earlierSongDir(); !earlier.empty())
        places.push_back({earlier, u"歌曲（旧位置）"});
    return places;
}

// Red sits in the lowest byte, the reverse of the usual RGB order: red 255, green 128, blue 0
// gives 0x0080FF.
uint32_t oleColour(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

// The desktop's colours in the order of the system colour indexes 0 to 15
// (scroll bar, desktop, captions, menu, window, frame, texts, borders,
// workspace, highlight, button face).
plat::CustomColours systemColours() {
    const QPalette p = QApplication::palette();
    // The position in this list is the colour index, so entries must not be reordered, and roles
    // repeat where the palette has no separate one. The list must be as long as the custom colour
    // array that the loop below fills.
    const QPalette::ColorRole roles[16] = {
        QPalette::Button,
        QPalette::Dark,
        QPalette::Highlight,
        QPalette::Mid,
        QPalette::Window,
        QPalette::Base,
        QPalette::Shadow,
        QPalette::WindowText,
        QPalette::Text,
        QPalette::HighlightedText,
        QPalette::Window,
        QPalette::Window,
        QPalette::Dark,
        QPalette::Highlight,
        QPalette::HighlightedText,
        QPalette::Button,
    };
    plat::CustomColours out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = oleColour(p.color(roles[i]));
    return out;
}

}  // namespace

// Filename, Filter, FilterIndex and Flags carry the starting values in and the result out, so the
// request must be complete before finishFileDialog overwrites them.
bool mCommonDialog::VBGetOpenFileName(std::u16string& Filename, std::u16string& FileTitle, bool FileMustExist,
                                      bool MultiSelect, bool& ReadOnly, bool HideReadOnly,
                                      std::u16string& Filter, int32_t& FilterIndex,
                                      const std::u16string& InitDir, const std::u16string& DlgTitle,
                                      const std::u16string& DefaultExt, plat::Hwnd Owner, int32_t& Flags) {
    APIReturn_ = ExtendedError_ = 0;
    // Hook and template bits are removed, and the caller's other bits are kept and handed back in
    // Flags. A false argument does not clear a bit already set there; the request below takes its
    // choices from the arguments, not from these bits.
    int32_t flags = (Flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) |
                    (FileMustExist ? OFN_FILEMUSTEXIST : 0) | (MultiSelect ? OFN_ALLOWMULTISELECT : 0) |
                    (ReadOnly ? OFN_READONLY : 0) | (HideReadOnly ? OFN_HIDEREADONLY : 0);
    plat::FileDialogRequest request;
    request.owner = ownerOf(Owner);
    request.title = DlgTitle;
    request.folder = plat::songDir();
    request.places = songPlaces();
    request.fileName = Filename;
    request.filters = parseFilter(Filter);
    request.filterIndex = FilterIndex;
    request.defaultExt = DefaultExt;
    request.mustExist = FileMustExist;
    request.multiSelect = MultiSelect;
    auto answer = plat::fileDialog(request);
    APIReturn_ = answer ? 1 : 0;
    bool chosen =
        finishFileDialog(answer, request.filters, -1, flags, Filename, FileTitle, Filter, FilterIndex, Flags);
    // After a cancel Flags is 0, so reading the bit then would turn ReadOnly off; the caller's
    // value is kept instead.
    if (chosen) ReadOnly = (Flags & OFN_READONLY) != 0;
    return chosen;
}

// Follows the same path as the open dialog, but starts in the folder given and asks for the
// overwrite prompt through the request. The hide-read-only bit is always set in the flags handed
// back.
bool mCommonDialog::VBGetSaveFileName(std::u16string& Filename, std::u16string& FileTitle,
                                      bool OverWritePrompt, std::u16string& Filter, int32_t& FilterIndex,
                                      const std::u16string& InitDir, const std::u16string& DlgTitle,
                                      const std::u16string& DefaultExt, plat::Hwnd Owner, int32_t& Flags) {
    APIReturn_ = ExtendedError_ = 0;
    int32_t flags = (Flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) | OFN_HIDEREADONLY |
                    (OverWritePrompt ? OFN_OVERWRITEPROMPT : 0);
    plat::FileDialogRequest request;
    request.save = true;
    request.owner = ownerOf(Owner);
    request.title = DlgTitle;
    request.folder = plat::normalizePath(InitDir);
    request.places = songPlaces();
    request.fileName = Filename;
    request.filters = parseFilter(Filter);
    request.filterIndex = FilterIndex;
    request.defaultExt = DefaultExt;
    request.overwritePrompt = OverWritePrompt;
    auto answer = plat::fileDialog(request);
    APIReturn_ = answer ? 1 : 0;
    return finishFileDialog(answer, request.filters, 0, flags, Filename, FileTitle, Filter, FilterIndex,
                            Flags);
}

std::u16string mCommonDialog::VBGetFileTitle(const std::u16string& sFile) const {
    return lastPathPart(sFile);
}

// Fills the colours from the desktop palette at the first call and not in the constructor, so an
// object may be created before the palette can be read. Later palette changes are not followed.
// Callers get a reference, so what they write stays in the object.
plat::CustomColours& mCommonDialog::customColours() {
    if (!customReady_) {
        custom_ = systemColours();
        customReady_ = true;
    }
    return custom_;
}

bool mCommonDialog::VBChooseColor(int32_t& color, bool AnyColor, bool FullOpen, bool DisableFullOpen,
                                  plat::Hwnd Owner, int32_t Flags) {
    plat::ColourDialogRequest request;
    request.owner = ownerOf(Owner);
    // Only the three colour bytes go in. The -1 left by an earlier cancel therefore starts the
    // dialog at 0xFFFFFF, white.
    request.initial = static_cast<uint32_t>(color) & 0xFFFFFF;
    request.custom = customColours();
    request.fullOpen = FullOpen;
    request.preventFullOpen = DisableFullOpen;
    auto answer = plat::colourDialog(request);
    APIReturn_ = answer ? 1 : 0;
    if (!answer) {
        color = -1;
        return false;
    }
    // Custom colours edited in the dialog are kept only when a colour is chosen; a cancel returns
    // before this and drops them.
    custom_ = answer->custom;
    color = static_cast<int32_t>(answer->colour);
    return true;
}

// Goes through customColours(), so asking before any dialog was shown gives the palette's colours
// and not zeros.
int32_t mCommonDialog::CustomColor(int16_t i) {
    plat::CustomColours& custom = customColours();
    if (i < 0 || i >= static_cast<int16_t>(custom.size())) return -1;
    return static_cast<int32_t>(custom[static_cast<std::size_t>(i)]);
}

void mCommonDialog::CustomColor(int16_t i, int32_t value) {
    // The palette must be loaded before the value is stored; otherwise the first later use would
    // fill the array and overwrite it.
    plat::CustomColours& custom = customColours();
    if (i >= 0 && i < static_cast<int16_t>(custom.size()))
        custom[static_cast<std::size_t>(i)] = static_cast<uint32_t>(value);
}

// Range, pages, print-to-file and collate go in and come back; Copies is only an output, as the
// request has no place for it. On a cancel only the stored result changes.
bool mCommonDialog::VBPrintDlg(std::shared_ptr<QPrinter>& hdc, int32_t& PrintRange, bool DisablePageNumbers,
                               int32_t& FromPage, int32_t& ToPage, bool DisableSelection, int16_t& Copies,
                               bool ShowPrintToFile, bool DisablePrintToFile, bool& PrintToFile,
                               bool& Collate, bool PreventWarning, plat::Hwnd Owner,
                               plat::PrinterSettings* Printer, int32_t Flags) {
    APIReturn_ = ExtendedError_ = 0;
    plat::PrintDialogRequest request;
    request.owner = Owner;
    request.range = PrintRange;
    request.fromPage = FromPage;
    request.toPage = ToPage;
    request.disablePageNumbers = DisablePageNumbers;
    request.disableSelection = DisableSelection;
    request.printToFile = PrintToFile;
    request.disablePrintToFile = DisablePrintToFile;
    // The request states this the other way round from the argument, hence the negation.
    request.hidePrintToFile = !ShowPrintToFile;
    request.collate = Collate;
    auto answer = plat::printDialog(request);
    APIReturn_ = answer ? 1 : 0;
    if (!answer) return false;
    hdc = answer->printer;
    PrintRange = answer->range;
    FromPage = answer->fromPage;
    ToPage = answer->toPage;
    PrintToFile = answer->printToFile;
    Copies = answer->settings.copies;
    Collate = answer->settings.collate;
    if (Printer) *Printer = answer->settings;
    return true;
}

// The four margins go in and come back. The minimum margins are only limits passed to the dialog
// and are not written back, while paper size, orientation and quality are only outputs.
bool mCommonDialog::VBPageSetupDlg(plat::Hwnd Owner, bool DisableMargins, bool DisableOrientation,
                                   bool DisablePaper, bool DisablePrinter, int32_t& LeftMargin,
                                   int32_t& MinLeftMargin, int32_t& RightMargin, int32_t& MinRightMargin,
                                   int32_t& TopMargin, int32_t& MinTopMargin, int32_t& BottomMargin,
                                   int32_t& MinBottomMargin, int32_t& PaperSize, int32_t& Orientation,
                                   int32_t& PrintQuality, int32_t Units, plat::PrinterSettings* Printer,
                                   int32_t Flags) {
    APIReturn_ = ExtendedError_ = 0;
    // The dialog counts in hundredths of a millimetre or thousandths of an inch: 25 mm goes in as
    // 2500 and 1 inch as 1000.
    const int32_t factor = Units == epsuMillimeters ? 100 : 1000;
    plat::PageSetupRequest request;
    request.owner = Owner;
    request.millimetres = Units == epsuMillimeters;
    // The order here is left, top, right, bottom, unlike the parameters, which put right before
    // top.
    request.margins = {LeftMargin * factor, TopMargin * factor, RightMargin * factor, BottomMargin * factor};
    request.minMargins = {MinLeftMargin * factor, MinTopMargin * factor, MinRightMargin * factor,
                          MinBottomMargin * factor};
    request.disableMargins = DisableMargins;
    request.disableOrientation = DisableOrientation;
    request.disablePaper = DisablePaper;
    request.disablePrinter = DisablePrinter;
    auto answer = plat::pageSetupDialog(request);
    if (!answer) return false;
    // Back to whole units, so a fraction chosen in the dialog is lost: 2540 in millimetre mode
    // becomes 25.
    auto whole = [factor](int32_t v) { return static_cast<int32_t>(plat::roundEven(double(v) / factor)); };
    LeftMargin = whole(answer->margins.left);
    TopMargin = whole(answer->margins.top);
    RightMargin = whole(answer->margins.right);
    BottomMargin = whole(answer->margins.bottom);
    PaperSize = answer->settings.paperSize;
    Orientation = answer->settings.orientation;
    PrintQuality = answer->settings.printQuality;
    if (Printer) *Printer = answer->settings;
    return true;
}

// Builds the flags first, because the request takes its effects and printer-font choices from
// them. After a cancel the font, colour and Flags are as they were, but a PrinterDC of -1 has
// already become 0.
bool mCommonDialog::VBChooseFont(StdFont& CurFont, intptr_t& PrinterDC, plat::Hwnd Owner, int32_t& color,
                                 int32_t MinSize, int32_t MaxSize, int32_t& Flags) {
    APIReturn_ = ExtendedError_ = 0;
    int32_t flags = Flags;
    if (PrinterDC == -1)
        PrinterDC = 0;
    else if (PrinterDC != 0)
        flags |= CF_PrinterFonts;
    // Screen fonts are asked for only when neither PrinterDC nor the caller's flags ask for
    // printer fonts.
    if (!(flags & CF_PrinterFonts)) flags |= CF_ScreenFonts;
    // Black is 0 and so does not turn the effects on; a caller that starts from black must set
    // CF_EFFECTS itself.
    if (color != 0) flags |= CF_EFFECTS;
    if (MinSize != 0 || MaxSize != 0) flags |= CF_LimitSize;
    flags = (flags & ~(CF_EnableHook | CF_EnableTemplate | CF_Apply)) | CF_InitToLogFontStruct;

    plat::FontDialogRequest request;
    request.owner = ownerOf(Owner);
    request.font = {CurFont.Name,
                    static_cast<int32_t>(plat::roundEven(CurFont.Size * 10)),
                    CurFont.Weight,
                    CurFont.Italic,
                    CurFont.Underline,
                    CurFont.Strikethrough,
                    static_cast<uint32_t>(color)};
    request.minSize = MinSize;
    request.maxSize = MaxSize;
    request.effects = (flags & CF_EFFECTS) != 0;
    request.printerFonts = (flags & CF_PrinterFonts) != 0;
    auto answer = plat::fontDialog(request);
    APIReturn_ = answer ? 1 : 0;
    if (!answer) return false;
    Flags = flags;
    color = static_cast<int32_t>(answer->colour);
    CurFont.Name = answer->face;
    CurFont.Size = static_cast<float>(answer->pointSizeTenths / 10.0);
    CurFont.Weight = static_cast<int16_t>(answer->weight);
    // Bold follows from the weight, with 700 as the lowest bold one. On the way in only Weight is
    // read, so a caller that sets Bold alone does not get a bold starting font.
    CurFont.Bold = answer->weight >= 700;
    CurFont.Italic = answer->italic;
    CurFont.Underline = answer->underline;
    CurFont.Strikethrough = answer->strikeOut;
    return true;
}
