/*
 * Turns a document's items into the text of a .JpRtf file. The constructor checks the track count
 * and reserves a number for span ends without a start; write then appends font, colour, paper,
 * body, brace, drum and play lines to one string. The body is written as differences: the header
 * states the first word's format, and writeWord compares each word with prev_, emitting control
 * words only for what changed. Font and colour indexes go through tables_, so the numbers in the
 * body match the tables written at the top. Span numbers are given out as the marks are met, so
 * words must be written in order.
 */
#include "tools/files/JpRtfWriter.h"

#include <cmath>

#include "platform/fonts/point_height.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/files/JpRtfFormat.h"
#include "tools/records/MarkText.h"
#include "tools/records/MarkTypes.h"

namespace {

using jprtf::kLineEnd;

template <class T>
std::string n(T value) {
    // A uint8_t is promoted to int here, so 65 is written as the digits 65 and not as the letter
    // A.
    return std::to_string(value);
}

// Only positions 1 and -1 open a stack in the output; writeWord emits nothing for other non-zero
// positions.
bool isStackBase(int16_t position) { return position == 1 || position == -1; }

// A drum name as its quoted field: zero bytes left out, line breaks and other
// control bytes made spaces so the line stays whole, spaces trimmed, quotes doubled.
std::string quotedDrumName(const XjDrumData& d) {
    std::string name;
    for (uint8_t b : d.DrumName)
        if (b != 0) name += static_cast<char>(b < 0x20 ? ' ' : b);
    const size_t first = name.find_first_not_of(' ');
    // A name of nothing but spaces becomes empty and is written as a pair of quotes, so the field
    // keeps its place in the line.
    name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

JpRtfWriter::JpRtfWriter(const JpDocItems& doc, double zoomFactor, int32_t dpi)
    : doc_(doc), zoomFactor_(zoomFactor), dpi_(dpi), tables_(doc) {
    // writePlayLines indexes Track up to TotalTrack without a check of its own, so a larger count
    // has to be refused here.
    if (doc.PlayInfo.TotalTrack > doc.PlayInfo.Track.size())
        throw DocFileError("无法保存文档：音轨数与音轨数据不符。");
    int32_t starts = 0;
    for (int32_t d = 0; d < doc.FileInfo.WordCount; ++d)
        for (const aExtralWordInfo& m : doc.WordInfo[static_cast<size_t>(d)].ExtralWordInfo)
            starts += isSpanStart(m.IndexType) ? 1 : 0;
    // Starts are numbered from 1 in writing, so with 3 starts they take 1 to 3 and an end without
    // a start gets 4, which no start can match.
    orphanEnd_ = starts + 1;
}

// Clears the text and the span numbering, so each call numbers spans from 1 again. onWord is told
// the index of each word before it is written. A document without words still gets a body header,
// made from a default word.
std::string JpRtfWriter::write(const WordProgress& onWord) {
    out_.clear();
    spanNumbers_.clear();
    spanStarts_ = 0;
    writeFontLine();
    writeColorLine();
    writePaperLine();
    const int32_t count = doc_.FileInfo.WordCount;
    const aWordInfo first = count > 0 ? doc_.WordInfo[0] : aWordInfo{};
    writeBodyHeader(first);
    // The header carries neither raise nor stacking; a reader starts them at 0.
    prev_ = first;
    prev_.UpSpace = 0;
    prev_.ShuPai.Number = 0;
    prevFs_ = fsOf(prev_);
    // The header ends in the value of \expndtw, so a plain first character needs a space before
    // it.
    afterControlWord_ = true;
    for (int32_t d = 0; d < count; ++d) {
        onWord(d);
        writeWord(doc_.WordInfo[static_cast<size_t>(d)]);
    }
    out_ += kLineEnd;
    writeBraceLines();
    if (!doc_.XjDrum.empty()) writeDrumLines();
    writePlayLines();
    return std::move(out_);
}

std::string JpRtfWriter::twips(float pixels) const {
    // One pixel is 15 twips at zoom 1, so 10 pixels give 150 at zoom 1 and 75 at zoom 2. Rounding
    // to 4 decimals keeps the noise of the division out of the file.
    return jprtf::formatSingle(static_cast<float>(plat::roundTo(pixels * 1440.0 / 96.0 / zoomFactor_, 4)));
}

// The size as "\fs" carries it. A height that follows from the point size,
// as the reader sets it or as the layout then draws the size read, is written
// as that size, so sizes such as 16.2 or 10.5 points survive a save; other
// heights (grace notes) are written from the height.
int64_t JpRtfWriter::fsOf(const aWordInfo& w) {
    // Words mostly share the size of the word before them.
    if (lastFs_ && w.SelSize == lastFs_->size && w.nLogFont.lfHeight == lastFs_->height) return lastFs_->fs;
    // \fs counts thousandths of a point: 16.2 becomes 16200, and the rounding absorbs the small
    // error of a binary fraction.
    const double exact = plat::roundEven(w.SelSize * 1000.0);
    const int32_t height = w.nLogFont.lfHeight;
    // The bounds come first so that a zero, negative, huge or NaN size never reaches the
    // conversions and is written from the height instead.
    const bool fromSize = exact > 0 && exact < 1e9 &&
                          (jprtf::heightOfFs(exact, dpi_) == height ||
                           plat::pointsToLogHeight(static_cast<float>(exact / 1000), dpi_) == height);
    const int64_t fs = fromSize ? static_cast<int64_t>(exact) : jprtf::fsOfHeight(w.nLogFont.lfHeight, dpi_);
    // The result depends only on size, height and the fixed dpi, so the memo stays valid between
    // calls of write and needs no clearing.
    lastFs_ = SizeMemo{w.SelSize, w.nLogFont.lfHeight, fs};
    return fs;
}

std::string JpRtfWriter::escaped(std::u16string_view text) const {
    bool any = false;
    return text_.Str2RtfStr(text, any);
}

void JpRtfWriter::word(const std::string& controlWord) {
    out_ += controlWord;
    // writeWord reads this flag to decide whether the next character needs a space. Control words
    // that can stand right before a character must therefore go through here, not straight into
    // out_.
    afterControlWord_ = true;
}

void JpRtfWriter::writeFontLine() {
    const AboutFileInfo& file = doc_.FileInfo;
    out_ += "\\jprtfver" + n(file.JpRtfVer) + "\\deff" + n(tables_.font(file.deffFont)) + "\\basejpf" +
            n(tables_.font(file.BaseFontTblIndex)) + "{\\fonttbl";
    for (size_t i = 0; i < tables_.FontTbl().size(); ++i) {
        const aFontTbl& f = tables_.FontTbl()[i];
        // The position i in the table being written is the number that \f, \deff and \basejpf
        // refer to, so the fonts must come out in this order.
        out_ += "{\\f" + n(i) + "\\fnil\\fcharset" + n(f.fcharset) + "\\hyg" + jprtf::formatSingle(f.hYg) +
                "\\hyc" + jprtf::formatSingle(f.hYc) + " " + escaped(f.FontName) + ";}";
    }
    out_ += "}";
    out_ += kLineEnd;
}

void JpRtfWriter::writeColorLine() {
    out_ += "\\jpcolor\\pcb" + n(tables_.color(doc_.FileInfo.m_cb)) + "{\\colortbl";
    // Alpha is the top byte and red the lowest: 0x00112233 gives alpha 0, red 51, green 34, blue
    // 17.
    for (JpColor c : tables_.ColorTbl())
        out_ += "\\alpha" + n(c >> 24) + "\\red" + n(c & 0xFF) + "\\green" + n(c >> 8 & 0xFF) + "\\blue" +
                n(c >> 16 & 0xFF) + ";";
    out_ += "}";
    out_ += kLineEnd;
}

void JpRtfWriter::writePaperLine() {
    const AboutPageInfo& page = doc_.PageInfo;
    // Margins and page size are written as stored; unlike word spacing and brace positions they do
    // not pass through twips.
    out_ += "\\jppaper\\margltw" + n(page.PageMarginRect.Left) + "\\margttw" + n(page.PageMarginRect.Top) +
            "\\margrtw" + n(page.PageMarginRect.Right) + "\\margbtw" + n(page.PageMarginRect.Bottom) +
            "\\papertype" + n(page.PaperType) + "\\pagecx" + n(page.PageSize.cx) + "\\pagecy" +
            n(page.PageSize.cy) + "\\cmscale" + n(doc_.FileInfo.CMScale) + "\\backgroundtype" +
            n(page.BackGroundType) + "\\pagepostype" + n(page.PagePosIndexType) + "\\pagenumbersize" +
            n(page.PageNumberSize) + "\\scale" + jprtf::formatSingle(page.nScale);
    out_ += kLineEnd;
}

void JpRtfWriter::writeBodyHeader(const aWordInfo& first) {
    const mLogFont& f = first.nLogFont;
    // Whatever is written here must agree with the prev_ that write sets up afterwards, or a later
    // change would be missed. Weights from 700 up count as bold.
    out_ += "\\part\\cf" + n(tables_.color(first.cf)) + "\\cb" + n(tables_.color(first.cb)) + "\\f" +
            n(tables_.font(f.FontTblIndex)) + "\\i" + n(f.lfItalic) + "\\strike" + n(f.lfStrikeOut) + "\\ul" +
            n(f.lfUnderline) + (f.lfWeight > 699 ? "\\b" : "\\b0") + "\\att" + n(first.IsJpGcCtl) + "\\fs" +
            n(fsOf(first)) + "\\expndtw" + twips(first.WdSpace);
}

// Writes the control words for what differs from prev_, updating prev_ with each, then the
// character itself. A difference written without that update would be repeated at every following
// word.
void JpRtfWriter::writeWord(const aWordInfo& c) {
    aWordInfo& p = prev_;
    // Compares colour values, not indexes, so two table entries of the same colour cause no
    // control word.
    auto color = [&](int16_t index) { return doc_.ColorTbl[static_cast<size_t>(index)]; };
    const bool partEnd = c.IsJpGcCtl == KindPartEnd;
    if (color(p.cf) != color(c.cf)) {
        word("\\cf" + n(tables_.color(c.cf)));
        p.cf = c.cf;
    }
    // A paragraph end writes neither background nor size. prev_ and prevFs_ then keep the last
    // values written, and the next character is compared with those.
    if (color(p.cb) != color(c.cb) && !partEnd) {
        word("\\cb" + n(tables_.color(c.cb)));
        p.cb = c.cb;
    }
    if (p.IsJpGcCtl != c.IsJpGcCtl) {
        word("\\att" + n(c.IsJpGcCtl));
        p.IsJpGcCtl = c.IsJpGcCtl;
    }
    if (p.UpSpace != c.UpSpace) {
        word("\\ups" + twips(c.UpSpace));
        p.UpSpace = c.UpSpace;
    }
    mLogFont& pf = p.nLogFont;
    const mLogFont& cf = c.nLogFont;
    if (pf.FontTblIndex != cf.FontTblIndex) {
        word("\\f" + n(tables_.font(cf.FontTblIndex)));
        pf.FontTblIndex = cf.FontTblIndex;
    }
    const int16_t N = c.ShuPai.Number, M = p.ShuPai.Number;
    // M is only ever 0, 1 or -1, because it starts at 0 and changes only here. Position 1 after 0
    // writes \spn1 with \sps; 1 after 1 writes \spn0\spn1, closing one stack before opening the
    // next; 0 after 1 writes \spn0. Position 2 writes nothing and leaves the stack open.
    if (isStackBase(N) || (N == 0 && isStackBase(M))) {
        if (M == 0)
            word("\\spn" + n(N) + "\\sps" + twips(c.ShuPai.Space));
        else
            word(N == 0 ? "\\spn0" : "\\spn0\\spn" + n(N));
        p.ShuPai.Number = N;
    }
    const std::pair<uint8_t mLogFont::*, const char*> flags[] = {
        {&mLogFont::lfItalic, "\\i"}, {&mLogFont::lfUnderline, "\\ul"}, {&mLogFont::lfStrikeOut, "\\strike"}};
    for (const auto& [field, name] : flags)
        if (pf.*field != cf.*field) {
            word(name + n(cf.*field));
            pf.*field = cf.*field;
        }
    // Only bold or not bold reaches the file: a change from 400 to 500 writes \b0 again.
    if (pf.lfWeight != cf.lfWeight) {
        word(cf.lfWeight > 699 ? "\\b" : "\\b0");
        pf.lfWeight = cf.lfWeight;
    }
    // Yc, YG and the marks belong to this one word, not to the running format, so they are written
    // whenever present and never compared with prev_.
    if (c.Yc != 0) word("\\yc" + n(c.Yc));
    if (c.YG != 0) word("\\yg" + n(c.YG));
    writeMarks(c);
    if (!partEnd) {
        // Compares the values as written, so words whose sizes differ but give the same \fs add
        // nothing.
        if (const int64_t fs = fsOf(c); fs != prevFs_) {
            word("\\fs" + n(fs));
            prevFs_ = fs;
        }
    }
    if (p.WdSpace != c.WdSpace) {
        word("\\expndtw" + twips(c.WdSpace));
        p.WdSpace = c.WdSpace;
    }
    // A paragraph end has no character of its own: \par closes the line and \part opens the next.
    // prev_ is kept, so the format runs on across paragraphs.
    if (partEnd) {
        out_ += "\\par";
        out_ += kLineEnd;
        word("\\part");
        return;
    }
    bool needsEscape = false;
    // Every code keeps its bytes: glyph codes that GBK does not know, and text
    // codes that no character stands for, come back as they were.
    const std::string text = text_.CodeToRtfStr(c.WdAsc, needsEscape);
    // Without the space a plain digit would join the number before it, 5 after \fs16200 reading as
    // \fs162005. An escaped character needs no separator.
    if (afterControlWord_ && !needsEscape) out_ += ' ';
    out_ += text;
    afterControlWord_ = false;
}

int32_t JpRtfWriter::spanNumber(int32_t oldNumber) const {
    const auto it = spanNumbers_.find(oldNumber);
    // The map holds only starts already written, so an end that comes before its start also gets
    // the orphan number.
    return it == spanNumbers_.end() ? orphanEnd_ : it->second;
}

void JpRtfWriter::writeMarks(const aWordInfo& c) {
    for (const aExtralWordInfo& m : c.ExtralWordInfo) {
        const int32_t T = m.IndexType;
        if (T == 0) continue;
        const std::u16string text = markText(m);
        std::string unit = "\\ex " + n(T) + "," + n(m.ExtralWordVal1) + ",";
        bool withText = false;
        if (isSpanStart(T)) {
            // Old span numbers are replaced by a running count: if the first start carries 7, it
            // is written as 1, and a later end carrying 7 as 1 too. When two starts share an old
            // number, emplace keeps the first, and ends go to that one.
            spanNumbers_.emplace(m.ExtralWordVal2, ++spanStarts_);
            unit += n(spanStarts_);
            // Tuplet and both volta starts write their text field even when it is empty; other
            // starts add it only when there is text.
            withText =
                T == TupletStartMark || T == VoltaStartMark || T == OpenVoltaStartMark || !text.empty();
        } else if (isSpanEnd(T)) {
            unit += n(spanNumber(m.ExtralWordVal2));
        } else {
            unit += n(m.ExtralWordVal2);
            withText = T == TempoChangeMark ||
                       ((T == CustomMark || T == TestMark || T == BarNumberMark) && !text.empty());
        }
        if (withText) unit += "," + escaped(text);
        word(unit + "\\eex");
    }
}

void JpRtfWriter::writeBraceLines() {
    // The header is written even when no brace lines follow it.
    out_ += jprtf::kBraceHeader;
    out_ += kLineEnd;
    for (int32_t i = 0; i < doc_.FileInfo.HwWordCount; ++i) {
        const aHwWordInfo& hw = doc_.HwWordInfo[static_cast<size_t>(i)];
        out_ += "\\hwdata," + n(hw.HwWordtype) + "," + n(hw.iPage) + "," + twips(hw.X) + "," + twips(hw.Y) +
                "," + twips(hw.Width) + "," + twips(hw.Height) + "," + n(tables_.color(hw.cf));
        out_ += kLineEnd;
    }
}

void JpRtfWriter::writeDrumLines() {
    out_ += jprtf::drumHeader();
    out_ += kLineEnd;
    for (size_t i = 0; i < doc_.XjDrum.size(); ++i) {
        const XjDrumData& d = doc_.XjDrum[i];
        std::string line =
            "\\drumdata," + n(i) + "," + n(d.DrumVer) + "," + quotedDrumName(d) + "," + n(d.DrumChannel);
        // Puts the comma before each value, so groups can follow one another without a separator
        // between them. The fields have no names in the line; their order alone tells them apart.
        auto bytes = [&](const auto& values) {
            for (uint8_t v : values) {
                line += ',';
                line += n(v);
            }
        };
        bytes(d.DrumVolume);
        bytes(d.DrumSounds);
        bytes(std::array{d.DrumTrack, d.DrumTimeSignature, d.DrumSpeed});
        bytes(d.DrumRhythms);
        bytes(d.DrumSoundImage);
        bytes(std::array{d.BarsOfSong, d.HaveDrum});
        out_ += line;
        out_ += kLineEnd;
    }
}

void JpRtfWriter::writePlayLines() {
    const aPlayInfo& play = doc_.PlayInfo;
    out_ += "\\playinfo,MAIN:" + n(play.TotalTrack) + "|" + n(play.MainTrack) + "|" + n(play.Bpm) + "|" +
            n(play.IsPlayDrum) + "|" + n(play.DrumVolume) + "|" + n(play.JiePai) + "|" + n(play.XjDrumCount);
    out_ += kLineEnd;
    // Each track's TRACK line is followed directly by its PLAYORDER line, both numbered from 0
    // after the MAIN line that announces the count. Entries of Track beyond TotalTrack are not
    // written.
    for (size_t t = 0; t < play.TotalTrack; ++t) {
        const aTrackInfo& tr = play.Track[t];
        out_ += "\\playinfo,TRACK:" + n(t) + "|" + n(tr.Volume) + "|" + n(tr.ComSounds) + "|" +
                n(tr.SoundImage) + "|" + n(tr.Yd) + "|" + n(tr.IsUser) + "|" + n(tr.DelayTimer) + "|" +
                n(tr.XjCount);
        out_ += kLineEnd;
        out_ += "\\playinfo,PLAYORDER:" + n(t);
        for (const aPlayBlock& b : tr.tPlayOrder) {
            out_ += '|';
            out_ += n(b.BlockIndex);
            out_ += ',';
            out_ += n(b.IsPlay);
        }
        out_ += kLineEnd;
    }
}
