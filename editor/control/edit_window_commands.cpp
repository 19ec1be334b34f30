// The window procedure's host commands: marks and spans on the selection,
// the selection's font face, bar numbers, tempo texts, grace groups and
// braces, and the page, paragraph and spacing records the host reads and
// sets by address. A record given by address is copied before use; a record
// handed out stays valid until the next message of the same kind. A string
// parameter is the address of the host's std::u16string, of which the
// control takes a copy.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "editor/control/VOVudi.h"
#include "editor/control/edit_window_proc.h"
#include "editor/document/UndoRedo.h"
#include "editor/layout/layout.h"
#include "platform/text/text.h"

namespace {

std::u16string hostString(plat::LParam at) {
    return at ? *reinterpret_cast<const std::u16string*>(at) : std::u16string();
}

template <class Record>
Record hostRecord(plat::LParam at) {
    return at ? *reinterpret_cast<const Record*>(at) : Record{};
}

// The decimal digits of a value, as the tempo text.
std::u16string digits(plat::LParam value) { return plat::utf16(std::to_string(static_cast<int32_t>(value))); }

int32_t values(plat::WParam w) { return static_cast<int32_t>(w); }

// How a mark command is refused.
enum class Refusal { None, OnParagraphMark, UnderTwoWords };

using TextMark = void (UndoRedo::*)(int32_t start, int32_t length, const std::u16string& text, int32_t values);
using Run = void (*)(UndoRedo& log, const DocumentState& d, plat::WParam w, plat::LParam l);

// The commands that differ only in the log member they run, when they are
// refused and the layers they redraw. A text mark takes the selection, a
// text from lParam and the mark values in wParam.
struct MarkCommand {
    uint32_t msg;
    Refusal refusal;
    std::optional<RefreshType> redraw;
    Run run = nullptr;
    TextMark textMark = nullptr;
    std::u16string (*textOf)(plat::LParam) = hostString;
};

constexpr int16_t ClosedVolta = 89;
constexpr int16_t OpenVolta = 91;
constexpr int32_t BracePoint = 120;  // client point of a brace from the host

const MarkCommand MarkCommands[] = {
    {EM_FormatSortInfo, Refusal::OnParagraphMark, ExtralRefresh,
     [](UndoRedo& log, const DocumentState&, plat::WParam w, plat::LParam l) {
         log.FormatWord(static_cast<int32_t>(l), values(w));
     }},
    {EM_FormatTFZ, Refusal::None, ExtralRefresh,
     [](UndoRedo& log, const DocumentState&, plat::WParam w, plat::LParam l) {
         log.FormatTFZ(hostString(l), values(w), ClosedVolta);
     }},
    {EM_FormatKFTFZ, Refusal::None, ExtralRefresh,
     [](UndoRedo& log, const DocumentState&, plat::WParam w, plat::LParam l) {
         log.FormatKFTFZ(hostString(l), values(w), OpenVolta);
     }},
    {EM_FormatLinYing, Refusal::None, ExtralRefresh,
     [](UndoRedo& log, const DocumentState&, plat::WParam w, plat::LParam l) {
         log.FormatLinYing(hostString(l), values(w));
     }},
    {EM_CustomWord, Refusal::OnParagraphMark, ExtralRefresh, nullptr, &UndoRedo::FormatCustomWord},
    {EM_Test, Refusal::None, std::nullopt, nullptr, &UndoRedo::FormatTestWord},
    {EM_XiaoJieXuHao, Refusal::None, ExtralRefresh, nullptr, &UndoRedo::FormatXiaoJieXuHao},
    {EM_Custom_ChangSpeed, Refusal::OnParagraphMark, ExtralRefresh, nullptr, &UndoRedo::Format_Custom_ChangSpeed,
     digits},
    {EM_InstrHwStr, Refusal::None, std::nullopt,
     [](UndoRedo& log, const DocumentState&, plat::WParam, plat::LParam l) {
         log.InsterHwWord(BracePoint, BracePoint, static_cast<int16_t>(l + 1), true);
     }},
    {EM_FormatZhuYing, Refusal::OnParagraphMark, ExtralRefresh,
     [](UndoRedo& log, const DocumentState&, plat::WParam w, plat::LParam) { log.FormatZhuYingWord(values(w)); }},
    {EM_FormatBigHuaYing, Refusal::UnderTwoWords, ExtralRefresh,
     [](UndoRedo& log, const DocumentState&, plat::WParam, plat::LParam) { log.FormatBigHuaYing(); }},
    {EM_FormatCombiningChar, Refusal::OnParagraphMark, ExtralRefresh,
     [](UndoRedo& log, const DocumentState&, plat::WParam w, plat::LParam l) {
         log.FormatCombiningChar(static_cast<int32_t>(l), values(w));
     }},
    {EM_ChangSpeed, Refusal::OnParagraphMark, ExtralRefresh,
     [](UndoRedo& log, const DocumentState& d, plat::WParam w, plat::LParam l) {
         log.Format_ChangSpeed(d.m_selstart, d.m_sellength, static_cast<int32_t>(l), values(w));
     }},
    {EM_DelExtralStr, Refusal::None, ExtralRefresh,
     [](UndoRedo& log, const DocumentState& d, plat::WParam w, plat::LParam) {
         log.DelExtralType(d.m_selstart, d.m_sellength, static_cast<int16_t>(w));
     }},
};

bool isParagraphMark(const DocumentState& d, int32_t word) {
    return word >= 0 && word < d.FileInfo.WordCount &&
           d.WordInfo.at(static_cast<size_t>(word)).IsJpGcCtl == KindPartEnd;
}

bool refused(const DocumentState& d, Refusal refusal) {
    switch (refusal) {
        case Refusal::OnParagraphMark:
            return isParagraphMark(d, d.m_selstart);
        case Refusal::UnderTwoWords:
            return d.m_sellength < 2;
        case Refusal::None:
            break;
    }
    return false;
}

}  // namespace

void EditWindowProc::markCommand(uint32_t msg, plat::WParam wParam, plat::LParam lParam) {
    const auto c = std::find_if(std::begin(MarkCommands), std::end(MarkCommands),
                                [msg](const MarkCommand& m) { return m.msg == msg; });
    if (c == std::end(MarkCommands)) return;
    DocumentState& d = control_.document();
    if (refused(d, c->refusal)) {
        plat::beep();
        return;
    }
    if (c->textMark)
        (control_.undoRedo().*c->textMark)(d.m_selstart, d.m_sellength, c->textOf(lParam), values(wParam));
    else
        c->run(control_.undoRedo(), d, wParam, lParam);
    if (c->redraw) control_.Refresh(*c->redraw);
    // A brace put down is framed as picked, with the brace layer redrawn.
    if (msg == EM_InstrHwStr) control_.ShowAddedBrace();
}

std::optional<plat::LResult> EditWindowProc::hostCommand(uint32_t msg, plat::WParam wParam,
                                                         plat::LParam lParam) {
    DocumentState& d = control_.document();
    UndoRedo& log = control_.undoRedo();
    switch (msg) {
        case EM_SendMsg:
            // The font comes by value with the record: nothing is shared.
            if (lParam) d.SendMsgInfo = hostRecord<aSendMsg>(lParam);
            break;
        case EM_FormatFontName:
            log.SetSelFontName(d.m_selstart, d.m_sellength, hostString(lParam));
            break;
        case EM_SetWriteRect:
            log.SetPageWordRect(hostRecord<RECT>(lParam));
            SetReformatRange(d, 0, d.FileInfo.WordCount - 1, d.FileInfo.WordCount - 1);
            SetPageMargin(d);
            showAll();
            control_.SendPlaceStatus();
            break;
        case EM_GetWriteRect:
            return reinterpret_cast<plat::LResult>(&d.PageInfo.PageMarginRect);
        case EM_DelAreaExtralStr: {
            const bool removed = log.DelAreaInfo(d.m_selstart, d.m_sellength, values(wParam));
            control_.Refresh(ExtralRefresh);
            return removed ? 1 : 0;
        }
        case EM_FormatHuXian:
            formatSpan(wParam, lParam);
            break;
        case EM_FormatYYInfo:
            log.FormatYYInfo(static_cast<int32_t>(lParam), values(wParam));
            FormatInput(d, d.InputDat);
            control_.view().EnsureWordVisible(d.m_selstart);
            control_.Refresh(MainExtralRefresh);
            break;
        case EM_GetFontExInfo:
            fontExOut_ = log.FontExInfo();
            return reinterpret_cast<plat::LResult>(&fontExOut_);
        case EM_SetFontExInfo:
            log.SetFontExInfo(hostRecord<FontExInfo>(lParam));
            showAll();
            control_.SendPlaceStatus();
            break;
        case EM_GetPageSeting:
            return reinterpret_cast<plat::LResult>(&d.PageInfo);
        case EM_SetPageSeting:
            log.SetPageSeting(hostRecord<AboutPageInfo>(lParam));
            if (d.Host) d.Host->AfterFormatRefresh();
            break;
        case EM_GetPartInfo:
            partOut_ = log.PartAtt(d.m_selstart, d.m_sellength);
            return reinterpret_cast<plat::LResult>(&partOut_);
        case EM_SetPartInfo:
            log.SetPartAtt(d.m_selstart, d.m_sellength, hostRecord<aPartInfo>(lParam));
            FormatFromLine(d, d.InputDat);
            control_.Refresh(AllRefresh);
            control_.view().CheckAlignSources();
            // The selection was dropped and the caret's line may have moved.
            control_.SendPlaceStatus();
            break;
        default:
            markCommand(msg, wParam, lParam);
            break;
    }
    return std::nullopt;
}

// A span needs both its ends on words that take marks: the first and the
// last selected word, whichever way the selection runs; an empty selection
// has no span.
void EditWindowProc::formatSpan(plat::WParam wParam, plat::LParam lParam) {
    DocumentState& d = control_.document();
    const int32_t first = d.m_sellength < 0 ? d.m_selstart + d.m_sellength : d.m_selstart;
    const int32_t last = first + (d.m_sellength < 0 ? -d.m_sellength : d.m_sellength) - 1;
    if (d.m_sellength == 0 || isParagraphMark(d, first) || isParagraphMark(d, last)) {
        plat::beep();
        return;
    }
    control_.undoRedo().FormatHuXian(d.m_selstart, d.m_sellength, static_cast<int32_t>(lParam), values(wParam));
    FormatInput(d, d.InputDat);
    control_.Refresh(AllRefresh);
}
