#include "tools/files/JpRtfReader.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "platform/dialogs/dialogs.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"
#include "platform/window/window.h"
#include "tools/files/DocFileError.h"
#include "tools/files/DocItemsCheck.h"
#include "tools/files/JpRtfFields.h"
#include "tools/files/JpRtfFormat.h"
#include "tools/files/JpRtfTemplate.h"
#include "tools/records/BarWords.h"
#include "tools/records/MarkTypes.h"

namespace {

using namespace jprtf;

template <size_t N>
size_t readDrumBytes(std::array<uint8_t, N>& out, const std::vector<std::string>& fields, size_t at) {
    for (size_t k = 0; k < N; ++k) out[k] = at + k < fields.size() ? drumByte(fields[at + k]) : 0;
    return at + N;
}

void requireIndex(int index, size_t count, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= count) fail(what + std::string("超出范围。"));
}

int16_t firstTransparent(const std::vector<JpColor>& colors) {
    for (size_t i = 0; i < colors.size(); ++i)
        if (colors[i] == 0) return static_cast<int16_t>(i);
    return 0;
}

// The leading number of a field of a mark's text, read from its bytes.
double fieldNumber(std::span<const int16_t> field) {
    auto isAscii = [](int16_t c) { return c >= 0 && c < 0x80; };
    char ascii[24];
    if (field.size() > sizeof ascii || !std::all_of(field.begin(), field.end(), isAscii))
        return plat::vbVal(bytesOf(GbkCodes(field.begin(), field.end())));
    std::transform(field.begin(), field.end(), ascii, [](int16_t c) { return static_cast<char>(c); });
    return leadingNumber(std::string_view(ascii, field.size()));
}

std::u16string lowerName(const GbkCodes& codes) {
    std::u16string name;
    for (int16_t c : codes) name += plat::charOfGbkCode(c);
    return QString::fromStdU16String(name).toLower().toStdU16String();
}

// The entries, numbered from 1 and in order, as "第 1、3、5–48 项".
std::string entryNumbers(const std::vector<size_t>& entries) {
    std::string text;
    for (size_t i = 0; i < entries.size();) {
        size_t j = i;
        while (j + 1 < entries.size() && entries[j + 1] == entries[j] + 1) ++j;
        text += (text.empty() ? "" : "、") + std::to_string(entries[i]);
        if (j > i) text += (j == i + 1 ? "、" : "–") + std::to_string(entries[j]);
        i = j + 1;
    }
    return "第 " + text + " 项";
}

// What was found in a play value, or in a part of a play-order entry.
enum class Value { Read, NoNumber, OutOfRange, Unsaid };

// A play value, rounded (halves to even), that fits lo to hi.
Value readValue(std::string_view text, double lo, double hi, double& value) {
    const std::optional<double> v = playNumber(text);
    if (!v) return Value::NoNumber;
    const double r = plat::roundEven(*v);
    if (!(r >= lo && r <= hi)) return Value::OutOfRange;
    value = *v;
    return Value::Read;
}

// A value given that could not be read, as the warning names it.
std::string unreadable(std::string_view text, Value found) {
    return quoted(text) + (found == Value::NoNumber ? "不是数字" : "超出范围");
}

// Reads a play-order entry, "block,sounds". Unsaid when it names a block
// without saying whether it sounds, which then sounds as a block the user
// names does; the entry stays as it was when a part cannot be read.
Value readOrderEntry(std::string_view text, aPlayBlock& entry) {
    const size_t comma = text.find(',');
    const std::string_view block = text.substr(0, comma);
    const std::string_view rest =
        comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const std::string_view sounds = rest.substr(0, rest.find(','));
    double b = 0;
    double s = 0;
    if (!block.empty())
        if (const Value found = readValue(block, 0, 255, b); found != Value::Read) return found;
    if (!sounds.empty())
        if (const Value found = readValue(sounds, -HUGE_VAL, HUGE_VAL, s); found != Value::Read) return found;
    entry.BlockIndex = fieldValue<uint8_t>(b, "播放段落");
    entry.IsPlay = vbBool(sounds.empty() ? b : s);
    return sounds.empty() && b != 0 ? Value::Unsaid : Value::Read;
}

}  // namespace

JpRtfReader::JpRtfReader(double zoomFactor, int32_t dpi, FontCheck fontInstalled)
    : zoomFactor_(zoomFactor), dpi_(dpi), fontInstalled_(std::move(fontInstalled)) {
    AboutFileInfo& file = doc_.FileInfo;
    file.JpRtfVer = 1;
    file.deffFont = 1;
    file.CMScale = 1;
    AboutPageInfo& page = doc_.PageInfo;
    page.PageSize = {210, 297};
    page.PageMarginRect = {120, 85, 120, 85};
    page.nScale = 1;
    aPlayInfo& play = doc_.PlayInfo;
    // A song without play settings plays at a new song's tempo and metre.
    play.Bpm = 120;
    play.DrumVolume = 127;
    play.IsPlayDrum = VbTrue;
    play.JiePai = 3;
}

float JpRtfReader::twipsToPixels(float twips) const {
    return static_cast<float>(twips * 96.0 / 1440.0 * zoomFactor_);
}

template <class Act>
void JpRtfReader::forEachUnit(std::string_view line, Act act) {
    for (int32_t p = 1; static_cast<size_t>(p) <= line.size(); ++p) {
        text_.nCtlUnit(line, p, unit_);
        act(std::as_const(unit_));
    }
}

bool JpRtfReader::playSettingsRead() const {
    const size_t tracks = doc_.PlayInfo.Track.size();
    return mainPlayLine_ && trackPlayLines_ >= tracks && orderPlayLines_ >= tracks;
}

void JpRtfReader::readLine(std::string_view line, bool cut) {
    ++lines_;
    // The play settings and the body's close end every song. Another song's
    // header or body after both, or text from inside one of its lines (the
    // broken-off first line of an older, longer song a save in place was
    // writing over), is no part of this one: from there on nothing is read.
    // Blank lines and lines no reader knows are passed over wherever they
    // stand, and lines of a kind known by their beginning are read, a second
    // MAIN line replacing the tracks as it always has.
    const auto starts = [&](std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; };
    const auto beginsAnotherSong = [&] {
        return std::ranges::any_of(
                   std::initializer_list<std::string_view>{jprtf::kFontLine, jprtf::kColorLine,
                                                           jprtf::kPaperLine, jprtf::kBodyLine},
                   starts) ||
               (!jprtf::isBlankLine(line) && !jprtf::beginsWithControlWord(line));
    };
    if (runsOn_ || (bodyClosed_ && playSettingsRead() && beginsAnotherSong())) {
        runsOn_ = true;
        return;
    }
    // The lines after the body close it once its last paragraph has ended.
    const bool afterBody = std::ranges::any_of(
        std::initializer_list<std::string_view>{jprtf::kBraceHeaderPrefix, jprtf::kBraceLine,
                                                jprtf::kDrumHeaderPrefix, jprtf::kDrumLine, jprtf::kPlayLine},
        starts);
    if (starts(jprtf::kBodyLine))
        bodyClosed_ = false;
    else if (afterBody)
        bodyClosed_ = !doc_.WordInfo.empty() && doc_.WordInfo.back().IsJpGcCtl == KindPartEnd;
    lineCut_ = cut;
    // Positions in a line are 32-bit.
    if (line.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) fail("行太长。");
    try {
        if (starts(jprtf::kFontLine))
            readFontLine(line);
        else if (starts(jprtf::kColorLine))
            readColorLine(line);
        else if (starts(jprtf::kPaperLine))
            readPaperLine(line);
        else if (starts(jprtf::kBraceHeaderPrefix))
            return;
        else if (starts(jprtf::kBraceLine))
            readBraceLine(line);
        else if (starts(jprtf::kBodyLine))
            readBodyLine(line);
        else if (starts(jprtf::kDrumHeaderPrefix))
            return;
        else if (starts(jprtf::kDrumLine))
            readDrumLine(line);
        else if (starts(jprtf::kPlayLine))
            readPlayLine(line);
        else
            plat::beep();
    } catch (const plat::OverflowError&) {
        fail("数值超出范围。");
    }
}

aFontTbl& JpRtfReader::lastFont() {
    if (doc_.FontTbl.empty()) fail("字体表的条目缺少“\\f”。");
    return doc_.FontTbl.back();
}

void JpRtfReader::readFontLine(std::string_view line) {
    AboutFileInfo& file = doc_.FileInfo;
    forEachUnit(line, [&](const aCtlUnit& u) {
        const std::string& w = u.CtlWord;
        if (w == "\\jprtfver") {
            file.JpRtfVer = fieldValue<uint8_t>(u.CtlVal, "格式版本");
        } else if (w == "\\deff") {
            file.deffFont = fieldValue<int16_t>(u.CtlVal, "默认字体");
        } else if (w == "\\basejpf") {
            file.BaseFontTblIndex = fieldValue<int16_t>(u.CtlVal, "简谱字体索引");
        } else if (w == "\\f") {
            if (doc_.FontTbl.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max()))
                fail("字体表的条目太多。");
            doc_.FontTbl.emplace_back();
        } else if (w == "\\fcharset") {
            lastFont().fcharset = fieldValue<uint8_t>(u.CtlVal, "字符集");
        } else if (w == "\\hyg") {
            lastFont().hYg = u.CtlVal;
        } else if (w == "\\hyc") {
            aFontTbl& font = lastFont();
            font.hYc = u.CtlVal;
            const GbkCodes end = {';', '}'};
            auto at = std::search(u.CtlObj.begin(), u.CtlObj.end(), end.begin(), end.end());
            if (at == u.CtlObj.end()) fail("字体名称后缺少“;}”。");
            font.FontName = lowerName(GbkCodes(u.CtlObj.begin(), at));
        }
    });
    requireIndex(file.BaseFontTblIndex, doc_.FontTbl.size(), "简谱字体的索引");
    if (fontInstalled_) checkFonts();
}

void JpRtfReader::checkFonts() const {
    const std::u16string& base = doc_.FontTbl[static_cast<size_t>(doc_.FileInfo.BaseFontTblIndex)].FontName;
    const int style = plat::MbOk | plat::MbIconInformation;
    if (!fontInstalled_(base))
        plat::msgBox(u"软件简谱字体 “" + base + u"” 缺失，建议重新安装。", style, u"Sorvekit");
    for (const aFontTbl& font : doc_.FontTbl)
        if (!fontInstalled_(font.FontName))
            plat::msgBox(u"文档字体 “" + font.FontName + u"” 系统中没有找，显示可能不正确。", style,
                         u"Sorvekit");
}

void JpRtfReader::readColorLine(std::string_view line) {
    uint32_t argb[4] = {};  // alpha, red, green, blue
    const char* names[4] = {"\\alpha", "\\red", "\\green", "\\blue"};
    forEachUnit(line, [&](const aCtlUnit& u) {
        if (u.CtlWord == "\\pcb") {
            doc_.FileInfo.m_cb = fieldValue<int16_t>(u.CtlVal, "页面颜色索引");
            return;
        }
        for (int k = 0; k < 4; ++k)
            if (u.CtlWord == names[k]) argb[k] = fieldValue<uint8_t>(u.CtlVal, "颜色分量");
        if (u.CtlWord != "\\blue") return;
        if (doc_.ColorTbl.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max()))
            fail("颜色表的条目太多。");
        doc_.ColorTbl.push_back(argb[0] << 24 | argb[3] << 16 | argb[2] << 8 | argb[1]);
        std::fill(std::begin(argb), std::end(argb), 0u);
    });
}

void JpRtfReader::readPaperLine(std::string_view line) {
    AboutPageInfo& page = doc_.PageInfo;
    forEachUnit(line, [&](const aCtlUnit& u) {
        const std::string& w = u.CtlWord;
        const double v = u.CtlVal;
        if (w == "\\margltw")
            page.PageMarginRect.Left = fieldValue<int32_t>(v, "页边距");
        else if (w == "\\margttw")
            page.PageMarginRect.Top = fieldValue<int32_t>(v, "页边距");
        else if (w == "\\margrtw")
            page.PageMarginRect.Right = fieldValue<int32_t>(v, "页边距");
        else if (w == "\\margbtw")
            page.PageMarginRect.Bottom = fieldValue<int32_t>(v, "页边距");
        else if (w == "\\papertype")
            page.PaperType = fieldValue<uint8_t>(v, "纸张类型");
        else if (w == "\\pagecx")
            page.PageSize.cx = fieldValue<int32_t>(v, "纸张宽度");
        else if (w == "\\pagecy")
            page.PageSize.cy = fieldValue<int32_t>(v, "纸张高度");
        else if (w == "\\cmscale")
            doc_.FileInfo.CMScale = fieldValue<int16_t>(v, "唱名大小");
        else if (w == "\\backgroundtype")
            page.BackGroundType = fieldValue<uint8_t>(v, "背景类型");
        else if (w == "\\pagepostype")
            page.PagePosIndexType = fieldValue<uint8_t>(v, "页码位置");
        else if (w == "\\pagenumbersize")
            page.PageNumberSize = fieldValue<int16_t>(v, "页码大小");
        else if (w == "\\scale")
            page.nScale = u.CtlVal;
    });
}

void JpRtfReader::readBodyLine(std::string_view line) {
    using namespace std::string_view_literals;
    forEachUnit(line, [&](const aCtlUnit& u) {
        const std::string_view w = u.CtlWord;
        const double v = u.CtlVal;
        if (w == "\\par"sv)
            appendWord(PartEndCode);
        else if (w == "\\cf"sv)
            cur_.cf = fieldValue<int16_t>(v, "文字颜色索引");
        else if (w == "\\cb"sv)
            cur_.cb = fieldValue<int16_t>(v, "背景颜色索引");
        else if (w == "\\att"sv)
            cur_.kind = fieldValue<uint8_t>(v, "字符类型", 0, KindPartEnd);
        else if (w == "\\i"sv)
            cur_.font.lfItalic = fieldValue<uint8_t>(v, "斜体");
        else if (w == "\\strike"sv)
            cur_.font.lfStrikeOut = fieldValue<uint8_t>(v, "删除线");
        else if (w == "\\ul"sv)
            cur_.font.lfUnderline = fieldValue<uint8_t>(v, "下划线");
        else if (w == "\\f"sv)
            cur_.font.FontTblIndex = fieldValue<int16_t>(v, "字体索引");
        else if (w == "\\b"sv)
            cur_.font.lfWeight = u.CtlVal == -1 ? 700 : 400;
        else if (w == "\\fs"sv) {
            cur_.size = static_cast<float>(v / 1000);
            cur_.font.lfHeight = jprtf::heightOfFs(v, dpi_);
        } else if (w == "\\expndtw"sv)
            cur_.wordSpace = twipsToPixels(u.CtlVal);
        else if (w == "\\ups"sv)
            cur_.raise = twipsToPixels(u.CtlVal);
        else if (w == "\\sps"sv)
            cur_.stackGap = twipsToPixels(u.CtlVal);
        else if (w == "\\spn"sv)
            cur_.stackPos = fieldValue<int16_t>(v, "叠排位置");
        else if (w == "\\yc"sv)
            nextWord().Yc = fieldValue<uint8_t>(v, "时值", 0, 3);
        else if (w == "\\yg"sv)
            nextWord().YG = fieldValue<uint8_t>(v, "音高", 0, 6);
        else if (w == "\\ex"sv) {
            collecting_ = true;
            markText_.clear();
        } else if (w == "\\eex"sv) {
            collecting_ = false;
            placeMark(markText_);
            markText_.clear();
        }
        if (collecting_)
            markText_.insert(markText_.end(), u.CtlObj.begin(), u.CtlObj.end());
        else
            for (int16_t code : u.CtlObj) appendWord(code);
    });
}

void JpRtfReader::appendWord(int16_t code) {
    requireIndex(cur_.font.FontTblIndex, doc_.FontTbl.size(), "字符的字体索引");
    requireIndex(cur_.cf, doc_.ColorTbl.size(), "字符的颜色索引");
    requireIndex(cur_.cb, doc_.ColorTbl.size(), "字符的背景颜色索引");
    // The word is made in its place in the array, from what came before it.
    doc_.WordInfo.push_back(next_);
    if (nextTouched_) {
        next_ = aWordInfo{};
        nextTouched_ = false;
    }
    aWordInfo& w = doc_.WordInfo.back();
    w.WdAsc = code;
    w.nLogFont = cur_.font;
    w.cf = cur_.cf;
    w.cb = cur_.kind == KindPartEnd ? firstTransparent(doc_.ColorTbl) : cur_.cb;
    w.IsJpGcCtl = cur_.kind;
    w.SelSize = cur_.size;
    w.WdSpace = cur_.wordSpace;
    w.UpSpace = cur_.raise;
    // A stack counts on from its base: 1, 2, 3 … or -1, -2, -3 …
    w.ShuPai.Number = cur_.stackPos;
    w.ShuPai.Space = cur_.stackPos == 0 ? 0 : cur_.stackGap;
    if (cur_.stackPos != 0) cur_.stackPos = plat::narrow16(cur_.stackPos + (cur_.stackPos > 0 ? 1 : -1));
}

aWordInfo& JpRtfReader::nextWord() {
    nextTouched_ = true;
    return next_;
}

void JpRtfReader::placeMark(const GbkCodes& text) {
    // Three numbers, then the text: everything after the third comma.
    double numbers[3] = {};
    const std::span<const int16_t> codes(text);
    size_t at = 0;
    for (double& number : numbers) {
        if (at > codes.size()) fail("附加符号少于三个字段。");
        const auto rest = codes.subspan(at);
        const auto n = static_cast<size_t>(std::find(rest.begin(), rest.end(), int16_t{','}) - rest.begin());
        number = fieldNumber(rest.first(n));
        at += n + 1;
    }
    aExtralWordInfo mark;
    mark.IndexType = fieldValue<int32_t>(numbers[0], "附加符号类型", 1, MaxMarkType);
    mark.ExtralWordVal1 = fieldValue<int32_t>(numbers[1], "附加符号的值");
    mark.ExtralWordVal2 = fieldValue<int32_t>(numbers[2], "附加符号的值");
    // The text is cut to 16 bytes on a character boundary.
    size_t used = 0;
    for (; at < text.size(); ++at) {
        const std::string bytes = plat::gbkCodeBytes(text[at]);
        if (used + bytes.size() > mark.ExtralWordVal3.size()) break;
        for (char b : bytes) mark.ExtralWordVal3[used++] = static_cast<uint8_t>(b);
    }
    auto& marks = nextWord().ExtralWordInfo;
    size_t slot = 0;
    while (slot < marks.size() && marks[slot].IndexType != 0) ++slot;
    marks[slot < marks.size() ? slot : 0] = mark;
    if (isSpanStart(mark.IndexType)) ++doc_.FileInfo.QiLuoBianHao;
}

void JpRtfReader::readBraceLine(std::string_view line) {
    const auto fields = split(line, ',');
    if (fields.size() < 8) fail("括线行少于八个字段。");
    auto number = [&](size_t k) { return leadingNumber(fields[k]); };
    aHwWordInfo hw;
    hw.HwWordtype = fieldValue<int16_t>(number(1), "括线类型");
    hw.iPage = fieldValue<int32_t>(number(2), "括线页码", 0);
    hw.X = twipsToPixels(static_cast<float>(number(3)));
    hw.Y = twipsToPixels(static_cast<float>(number(4)));
    hw.Width = twipsToPixels(static_cast<float>(number(5)));
    hw.Height = twipsToPixels(static_cast<float>(number(6)));
    hw.cf = fieldValue<int16_t>(number(7), "括线颜色索引");
    doc_.HwWordInfo.push_back(hw);
}

void JpRtfReader::readDrumLine(std::string_view line) {
    const auto fields = splitCsv(line);
    if (fields.size() < jprtf::kDrumFieldsRequired) fail("鼓点行的字段不足。");
    XjDrumData d;
    d.DrumVer = drumByte(fields[2]);
    if (fields[3].size() > d.DrumName.size()) fail("鼓点名称超过 32 字节。");
    std::copy(fields[3].begin(), fields[3].end(), d.DrumName.begin());
    d.DrumChannel = drumByte(fields[4]);
    size_t at = readDrumBytes(d.DrumVolume, fields, 5);
    at = readDrumBytes(d.DrumSounds, fields, at);
    d.DrumTrack = drumByte(fields[at++]);
    d.DrumTimeSignature = drumByte(fields[at++]);
    d.DrumSpeed = drumByte(fields[at++]);
    at = readDrumBytes(d.DrumRhythms, fields, at);
    at = readDrumBytes(d.DrumSoundImage, fields, at);
    d.BarsOfSong = drumByte(fields[at++]);
    d.HaveDrum = at < fields.size() ? drumByte(fields[at]) : 0;
    doc_.XjDrum.push_back(d);
}

void JpRtfReader::readPlayLine(std::string_view line) {
    const auto parts = split(line, ':');
    if (parts.size() < 2) return;
    const auto values = split(parts[1], '|');
    if (parts[0] == jprtf::kPlayMain)
        readMainLine(values);
    else if (parts[0] == jprtf::kPlayTrack)
        readTrackLine(values, false);
    else if (parts[0] == jprtf::kPlayOrder)
        readTrackLine(values, true);
}

void JpRtfReader::readMainLine(const std::vector<std::string_view>& values) {
    if (values.size() < 7) {
        // A line the file stops inside is left to the check of a file cut short.
        if (lineCut_) return;
        fail("播放设置的“MAIN”行少于 7 个值。");
    }
    auto value = [&](size_t k) { return strictNumber(values[k]); };
    aPlayInfo& play = doc_.PlayInfo;
    play.TotalTrack = fieldValue<uint8_t>(value(0), "音轨数", 1, MaxTrackCount);
    play.MainTrack = fieldValue<uint8_t>(value(1), "主音轨", 1, play.TotalTrack);
    play.Bpm = fieldValue<int16_t>(value(2), "速度");
    play.IsPlayDrum = vbBool(value(3));
    play.DrumVolume = fieldValue<uint8_t>(value(4), "鼓音量");
    play.JiePai = fieldValue<uint8_t>(value(5), "拍号", 0, 9);
    play.XjDrumCount = fieldValue<int16_t>(value(6), "鼓点数", 0);
    play.Track.assign(play.TotalTrack, aTrackInfo{});
    trackRead_.assign(play.TotalTrack, false);
    orderRead_.assign(play.TotalTrack, false);
    mainPlayLine_ = true;
    mainLine_ = lines_;
    trackPlayLines_ = orderPlayLines_ = 0;
}

void JpRtfReader::notRead(size_t line, const std::string& what) {
    ++playLinesNotRead_;
    lastPlayLineNotRead_ = "第 " + std::to_string(line) + " 行：" + what;
}

// A track's line that cannot be read whole is told of, naming what was not
// read; what it lacks is a new song's, so that the track still plays. A line
// the file stops inside is left to the check of a file cut short.
void JpRtfReader::readTrackLine(const std::vector<std::string_view>& values, bool order) {
    const size_t count = order ? PlayOrderCount + 1 : 8;
    const bool isShort = values.size() < count;
    if (isShort && lineCut_) return;
    aPlayInfo& play = doc_.PlayInfo;
    if (play.Track.empty()) fail("播放设置的音轨行出现在“MAIN”行之前。");
    ++(order ? orderPlayLines_ : trackPlayLines_);
    const std::string kind = std::string("播放设置的“") + (order ? "PLAYORDER" : "TRACK") + "”行";
    if (values[0].empty()) {
        notRead(lines_, kind + "没有音轨号，整行没有读入");
        return;
    }
    const std::optional<double> index = playNumber(values[0]);
    if (!index) {
        notRead(lines_, kind + "的音轨号" + quoted(values[0]) + "不是数字，整行没有读入");
        return;
    }
    const double t = plat::roundEven(*index);
    if (!(t >= 0 && t < static_cast<double>(play.Track.size()))) {
        char number[32];
        std::snprintf(number, sizeof number, "%.15g", t);
        notRead(lines_, kind + "的音轨号 " + (std::isfinite(t) ? std::string(number) : quoted(values[0])) +
                            " 不是已有的音轨（0 到 " + std::to_string(play.Track.size() - 1) +
                            "），整行没有读入");
        return;
    }
    const auto k = static_cast<size_t>(t);
    (order ? orderRead_ : trackRead_)[k] = true;
    const std::string lacks = order ? fillOrder(play.Track[k], values) : fillTrack(play.Track[k], values);
    if (lacks.empty()) return;
    notRead(lines_,
            kind + (isShort ? "少于 " + std::to_string(count) + " 个值" : "") + "：" + lacks + "没有读入");
}

std::string JpRtfReader::fillTrack(aTrackInfo& track, const std::vector<std::string_view>& values) {
    static const std::vector<std::string_view> newSong =
        split(kNewSongTrackLine.substr(kPlayTrack.size() + 1), '|');
    // What each value is called where the user sets it, and what it may hold.
    static constexpr struct {
        const char* name;
        double lo, hi;
    } fields[] = {{"音量", 0, 255},
                  {"乐器", 0, 255},
                  {"声像", 0, 255},
                  {"音调", 0, 14},
                  {"音轨有效", -HUGE_VAL, HUGE_VAL},
                  {"开始延迟", -32768, 32767},
                  {"小节数", -32768, 32767}};
    std::string notRead;
    // A value missing, empty or unreadable is a new song's.
    auto value = [&](size_t k) {
        const auto& field = fields[k - 1];
        double v = 0;
        const bool given = k < values.size() && !values[k].empty();
        const Value found = given ? readValue(values[k], field.lo, field.hi, v) : Value::Unsaid;
        if (found == Value::Read) return v;
        notRead += (notRead.empty() ? "" : "、") + std::string(field.name);
        if (given) notRead += "（" + unreadable(values[k], found) + "）";
        return strictNumber(newSong[k]);
    };
    track.Volume = fieldValue<uint8_t>(value(1), "音量");
    track.ComSounds = fieldValue<uint8_t>(value(2), "乐器");
    track.SoundImage = fieldValue<uint8_t>(value(3), "声像");
    track.Yd = fieldValue<uint8_t>(value(4), "调号", 0, 14);
    track.IsUser = vbBool(value(5));
    track.DelayTimer = fieldValue<int16_t>(value(6), "延迟");
    track.XjCount = fieldValue<int16_t>(value(7), "小节数");
    return notRead;
}

std::string JpRtfReader::fillOrder(aTrackInfo& track, const std::vector<std::string_view>& values) {
    static const auto newSong = [] {
        const std::string line = newSongPlayOrderLine();
        const auto entries = split(std::string_view(line).substr(kPlayOrder.size() + 1), '|');
        std::array<aPlayBlock, PlayOrderCount> order{};
        for (size_t k = 0; k < PlayOrderCount; ++k) readOrderEntry(entries[k + 1], order[k]);
        return order;
    }();
    // Entries the line does not reach, or that cannot be read, are a new
    // song's; entries naming a block without saying whether it sounds are told of.
    const size_t given = values.empty() ? 0 : std::min<size_t>(values.size() - 1, PlayOrderCount);
    std::vector<size_t> unsaid, unread;
    std::string firstUnread;
    for (size_t k = 0; k < given; ++k) {
        const Value found = readOrderEntry(values[k + 1], track.tPlayOrder[k]);
        if (found == Value::Unsaid) unsaid.push_back(k + 1);
        if (found != Value::NoNumber && found != Value::OutOfRange) continue;
        if (unread.empty()) firstUnread = unreadable(values[k + 1], found);
        unread.push_back(k + 1);
        track.tPlayOrder[k] = newSong[k];
    }
    std::copy(newSong.begin() + static_cast<ptrdiff_t>(given), newSong.end(),
              track.tPlayOrder.begin() + static_cast<ptrdiff_t>(given));
    std::vector<std::string> notRead;
    if (given < PlayOrderCount) {
        std::vector<size_t> missing(PlayOrderCount - given);
        std::iota(missing.begin(), missing.end(), given + 1);
        notRead.push_back("演唱顺序" + entryNumbers(missing));
    }
    if (!unread.empty()) notRead.push_back("演唱顺序" + entryNumbers(unread) + "（" + firstUnread + "）");
    if (!unsaid.empty()) notRead.push_back("演唱顺序" + entryNumbers(unsaid) + "是否发音");
    std::string told;
    for (const std::string& part : notRead) told += (told.empty() ? "" : "、") + part;
    return told;
}

void JpRtfReader::reserveWords(size_t count) { doc_.WordInfo.reserve(count + 2); }

JpDocItems JpRtfReader::finish() {
    AboutFileInfo& file = doc_.FileInfo;
    checkDocTables(doc_);

    // Every paragraph, the last one included, ends with a paragraph mark; the
    // writer always closes the body with one. A file without play settings is
    // whole (another or an older writer's, read with the defaults); one whose
    // MAIN line announces more tracks than follow it stops short.
    const bool bodyClosed = !doc_.WordInfo.empty() && doc_.WordInfo.back().IsJpGcCtl == KindPartEnd;
    cutShort_ = !bodyClosed || (mainPlayLine_ && !playSettingsRead());
    if (!bodyClosed) {
        cur_.kind = KindPartEnd;
        cur_.font.FontTblIndex = file.BaseFontTblIndex;
        cur_.font.lfWeight = 400;
        cur_.wordSpace = cur_.raise = 0;
        cur_.stackPos = 0;
        if (cur_.cf < 0 || static_cast<size_t>(cur_.cf) >= doc_.ColorTbl.size()) cur_.cf = 0;
        if (!(cur_.size > 0)) {
            cur_.size = 16.2f;
            cur_.font.lfHeight = jprtf::heightOfFs(16200, dpi_);
        }
        next_ = aWordInfo{};
        appendWord(PartEndCode);
    }

    // Playback needs its main track: a file without play settings gets a new
    // song's. A track whose line was not read plays as a new song's does, its
    // values told of by the line that lost them.
    aPlayInfo& play = doc_.PlayInfo;
    if (play.Track.empty()) {
        play.TotalTrack = play.MainTrack = 1;
        play.Track.assign(1, aTrackInfo{});
        trackRead_.assign(1, false);
        orderRead_.assign(1, false);
    }
    std::string lacking;  // the tracks, from 1, that the MAIN line announces without lines of their own
    for (size_t t = 0; t < play.Track.size(); ++t) {
        if (!trackRead_[t]) fillTrack(play.Track[t], {});
        if (!orderRead_[t]) fillOrder(play.Track[t], {});
        if (!trackRead_[t] || !orderRead_[t])
            lacking += (lacking.empty() ? "" : "、") + std::to_string(t + 1);
    }
    // A file stopping short of its play lines is told of as cut.
    if (mainPlayLine_ && !cutShort_ && !lacking.empty())
        notRead(mainLine_, "播放设置的“MAIN”行有 " + std::to_string(play.Track.size()) + " 个音轨，音轨 " +
                               lacking + " 没有自己的“TRACK”行或“PLAYORDER”行，按新乐曲的设置读入");

    // The music code reads one pattern for each counted one.
    if (doc_.XjDrum.size() < static_cast<size_t>(doc_.PlayInfo.XjDrumCount))
        doc_.XjDrum.resize(static_cast<size_t>(doc_.PlayInfo.XjDrumCount));

    try {
        file.XjCount = plat::narrow16(barCountOf(doc_.WordInfo));
        file.FontTblCount = plat::narrow16(static_cast<int64_t>(doc_.FontTbl.size()));
        file.ColorTblCount = plat::narrow16(static_cast<int64_t>(doc_.ColorTbl.size()));
    } catch (const plat::OverflowError&) {
        fail("文档的小节太多。");
    }
    if (doc_.WordInfo.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
        doc_.HwWordInfo.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        fail("文档太大。");
    file.WordCount = static_cast<int32_t>(doc_.WordInfo.size());
    file.HwWordCount = static_cast<int32_t>(doc_.HwWordInfo.size());
    // The margins are the one setting of a turned page that the upright paper
    // may not hold; the song is read whole with them fitted.
    marginsFitted_ = fitMargins(doc_.PageInfo);
    checkDocItems(doc_);
    return std::move(doc_);
}
