/*
 * Converts a document's items to and from the bytes of a .JpDoc file. Each record's fields are
 * listed once in a template, and the reader or writer passed in decides the direction. Reading
 * runs front to back, because counts in the file information and playback settings size the
 * records that follow, and ends with checkDocItems over the whole result. Writing compacts the
 * font and colour tables first, then emits the same sequence from copies whose indexes are
 * remapped. Spacing is multiplied by the factor on reading and divided by it on writing, so both
 * directions must change together.
 */
#include "tools/files/JpDocFormat.h"

#include <cmath>
#include <limits>

#include "platform/numeric/numeric.h"
#include "platform/text/text.h"
#include "tools/files/ByteStream.h"
#include "tools/files/DocItemsCheck.h"
#include "tools/files/TableCompaction.h"

namespace {

// Bytes of each record on disk; a font entry is 11 bytes and its name.
constexpr int64_t kFontBytes = 11, kColorBytes = 4, kWordBytes = 304, kBraceBytes = 24, kDrumBytes = 103,
                  kTrackBytes = 154;

// The paragraph attribute "spacing after", the one attribute stored unscaled.
constexpr int32_t kSpacingAfterMark = 159;

[[noreturn]] void fail(const std::string& what) { throw DocFileError(what); }

// The fields of each record in file order; the same list reads and writes.
template <class Io, class... F>
void fieldsOf(Io& io, F&... f) {
    (io.field(f), ...);
}

// The reader's field() fills its argument and the writer's takes a value, so these templates need
// non-const references. That is why the writer hands them copies of the document's records.
template <class Io>
void record(Io& io, AboutFileInfo& f) {
    fieldsOf(io, f.JpRtfVer, f.deffFont, f.CMScale, f.BaseFontTblIndex, f.m_cb, f.FontTblCount,
             f.ColorTblCount, f.WordCount, f.HwWordCount, f.QiLuoBianHao, f.XjCount);
}

template <class Io>
void record(Io& io, AboutPageInfo& p) {
    auto& m = p.PageMarginRect;
    fieldsOf(io, p.BackGroundType, p.PagePosIndexType, p.PageNumberSize, p.nScale, m.Left, m.Top, m.Right,
             m.Bottom, p.PaperType, p.PageSize.cx, p.PageSize.cy, p.PageFX);
}

template <class Io>
void record(Io& io, aTrackInfo& t) {
    fieldsOf(io, t.Volume, t.ComSounds, t.SoundImage, t.Yd, t.IsUser);
    for (aPlayBlock& b : t.tPlayOrder) fieldsOf(io, b.BlockIndex, b.IsPlay);
    fieldsOf(io, t.DelayTimer, t.XjCount);
}

// Kept apart from the track array, which stands before these fields in the file. TotalTrack and
// XjDrumCount read here size the last two groups of records.
template <class Io>
void playSettings(Io& io, aPlayInfo& p) {
    fieldsOf(io, p.TotalTrack, p.MainTrack, p.Bpm, p.IsPlayDrum, p.DrumVolume, p.JiePai, p.XjDrumCount);
}

template <class Io>
void record(Io& io, aWordInfo& w) {
    fieldsOf(io, w.WdAsc, w.WdSize.cx, w.WdSize.cy, w.SelSize, w.WdSpace, w.UpSpace, w.ShuPai.Space,
             w.ShuPai.Number, w.Yc, w.YG, w.Left, w.Top, w.Right, w.Bottom);
    for (aExtralWordInfo& x : w.ExtralWordInfo)
        fieldsOf(io, x.IndexType, x.ExtralWordVal1, x.ExtralWordVal2, x.ExtralWordVal3);
    auto& f = w.nLogFont;
    fieldsOf(io, w.cf, w.cb, f.FontTblIndex, f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation,
             f.lfWeight, f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfOutPrecision, f.lfClipPrecision,
             f.lfQuality, f.lfPitchAndFamily, w.IsJpGcCtl);
}

template <class Io>
void record(Io& io, aHwWordInfo& h) {
    fieldsOf(io, h.iPage, h.HwWordtype, h.cf, h.X, h.Y, h.Height, h.Width);
}

template <class Io>
void record(Io& io, XjDrumData& d) {
    fieldsOf(io, d.DrumVer, d.DrumName, d.DrumChannel, d.DrumVolume, d.DrumSounds, d.DrumTrack,
             d.DrumTimeSignature, d.DrumSpeed, d.DrumRhythms, d.DrumSoundImage, d.BarsOfSong, d.HaveDrum,
             d.XJLong, d.BeginSelStart, d.sTimetmp2);
}

// A spacing value as the single it is kept in; one that a single cannot hold
// makes the document unusable.
float toSingle(double v) {
    // Tested before the cast, since converting a double beyond float's range is undefined. An
    // infinite result is refused here too.
    if (std::fabs(v) > std::numeric_limits<float>::max()) throw DocFileError("字符间距超出范围。");
    return static_cast<float>(v);
}

// Spacing between a screen of the given factor and the file: op multiplies
// when reading and divides when writing.
template <class Op>
void scaleSpacing(aWordInfo& w, Op op) {
    // With a factor of 1.5, a stored spacing of 4 becomes 6 when read, and 6 / 1.5 gives 4 again
    // when written.
    w.WdSpace = toSingle(op(w.WdSpace));
    w.UpSpace = toSingle(op(w.UpSpace));
    w.ShuPai.Space = toSingle(op(w.ShuPai.Space));
    // Spacing after belongs to a paragraph mark, so other characters are finished here.
    if (w.IsJpGcCtl != KindPartEnd) return;
    for (aExtralWordInfo& x : w.ExtralWordInfo)
        if (x.IndexType == kSpacingAfterMark) {
            // The attribute is an integer, so it is rounded: 5 at a factor of 1.25 gives 6.25,
            // kept as 6, and 6 / 1.25 = 4.8 is written as 5. The range test works on the double
            // because the cast below is undefined outside int32_t.
            double scaled = plat::roundEven(op(x.ExtralWordVal1));
            if (scaled < std::numeric_limits<int32_t>::min() || scaled > std::numeric_limits<int32_t>::max())
                throw DocFileError("段后间距超出范围。");
            x.ExtralWordVal1 = static_cast<int32_t>(scaled);
            return;
        }
}

// A count of records that must lie between min and max and fit the bytes left.
int32_t checkedCount(int64_t count, int64_t min, int64_t max, int64_t recordBytes, const ByteReader& in,
                     const char* what) {
    // Stops a damaged count before anything is allocated for it. With 1000 bytes left, three words
    // of 304 bytes pass (912) and four do not (1216). The product is formed in 64 bits, so a count
    // near INT32_MAX cannot overflow it.
    if (count < min || count > max || count * recordBytes > static_cast<int64_t>(in.left()))
        fail(std::string(what) + "不正确。");
    return static_cast<int32_t>(count);
}

// Allocates the full count at once, so callers pass it through checkedCount first.
template <class Rec>
std::vector<Rec> readRecords(ByteReader& in, int32_t count) {
    std::vector<Rec> out(static_cast<std::size_t>(count));
    for (Rec& r : out) record(in, r);
    return out;
}

// The track array of the playback record: a one-dimensional array descriptor
// and its elements. A descriptor of no dimensions is an array never created.
std::vector<aTrackInfo> readTrackArray(ByteReader& in) {
    int16_t dims = 0;
    in.field(dims);
    // Such a descriptor has no count or lower bound after it; reading them anyway would shift
    // every later field.
    if (dims == 0) return {};
    if (dims != 1) fail("播放设置不正确。");
    int32_t count = 0, lowerBound = 0;
    in.field(count);
    // Read only to move past it; the elements are stored from index 0 whatever it says.
    in.field(lowerBound);
    // The array may be longer than the tracks in use; only the bytes bound it.
    return readRecords<aTrackInfo>(in, checkedCount(count, 0, INT32_MAX, kTrackBytes, in, "音轨数目"));
}

aFontTbl readFont(ByteReader& in) {
    aFontTbl font;
    int16_t length = 0;
    in.field(length);
    if (length < 0) fail("字体名称不正确。");
    // The length counts GBK bytes, not characters. checkedCount allowed for the fixed 11 bytes of
    // each entry alone, so take() is what catches a name running past the end.
    font.FontName = plat::fromGbk(in.take(static_cast<std::size_t>(length)));
    fieldsOf(in, font.fcharset, font.hYg, font.hYc);
    return font;
}

// Reads the records in file order; an error names the record it stopped in.
class JpDocReader {
  public:
    // Keeps a view of the bytes and a reference to the callback, so both must outlive the reader.
    JpDocReader(std::string_view bytes, double factor, const JpDocProgress& progress)
        : in_(bytes), factor_(factor), progress_(progress) {}

    JpDocItems read() {
        try {
            readAll();
        } catch (const DocFileError& e) {
            // The word number wins over the section name while words are read: a failure in the
            // third word is reported as “第 3 个字符”.
            const std::string where =
                word_ > 0 ? "第 " + std::to_string(word_) + " 个字符" : where_;  // named only on failure
            throw DocFileError(where + "：" + e.what());
        }
        // Moves the document out, so a reader serves for one call.
        return std::move(doc_);
    }

  private:
    void step(int32_t percent) const {
        if (progress_) progress_(percent);
    }

    void readAll() {
        AboutFileInfo& f = doc_.FileInfo;
        where_ = "文件信息";
        record(in_, f);
        step(5);
        where_ = "页面设置";
        record(in_, doc_.PageInfo);
        step(8);
        where_ = "播放设置";
        doc_.PlayInfo.Track = readTrackArray(in_);
        playSettings(in_, doc_.PlayInfo);
        step(10);

        where_ = "字体表";
        doc_.FontTbl.resize(static_cast<std::size_t>(
            checkedCount(f.FontTblCount, 1, INT16_MAX, kFontBytes, in_, "字体数目")));
        for (aFontTbl& font : doc_.FontTbl) font = readFont(in_);
        step(20);
        where_ = "颜色表";
        doc_.ColorTbl.resize(static_cast<std::size_t>(
            checkedCount(f.ColorTblCount, 1, INT16_MAX, kColorBytes, in_, "颜色数目")));
        for (JpColor& c : doc_.ColorTbl) in_.field(c);
        step(30);

        where_ = "字符";
        const auto words =
            static_cast<std::size_t>(checkedCount(f.WordCount, 1, INT32_MAX, kWordBytes, in_, "字符数目"));
        doc_.WordInfo.reserve(words + 1);  // room for the spare entry edits read after the last word
        for (std::size_t k = 0; k < words; ++k) {
            word_ = k + 1;
            // Each word is written once, in its place.
            doc_.WordInfo.push_back({});
            aWordInfo& w = doc_.WordInfo.back();
            record(in_, w);
            // Scaled while word_ still points at this word, so a spacing out of range is reported
            // with its number.
            scaleSpacing(w, [this](double v) { return v * factor_; });
        }
        // Without this reset, an error in the braces or later would be blamed on the last word.
        word_ = 0;
        step(60);
        where_ = "括线";
        doc_.HwWordInfo = readRecords<aHwWordInfo>(
            in_, checkedCount(f.HwWordCount, 0, INT32_MAX, kBraceBytes, in_, "括线数目"));
        step(70);
        aPlayInfo& play = doc_.PlayInfo;
        where_ = "鼓点";
        doc_.XjDrum = readRecords<XjDrumData>(
            in_, checkedCount(play.XjDrumCount, 0, INT16_MAX, kDrumBytes, in_, "鼓点数目"));
        step(80);
        where_ = "音轨";
        // These records replace the array read with the playback settings. A count of zero leaves
        // that array in place, but checkDocItems below then rejects the document.
        if (play.TotalTrack > 0)
            play.Track = readRecords<aTrackInfo>(
                in_, checkedCount(play.TotalTrack, 0, MaxTrackCount, kTrackBytes, in_, "音轨数目"));
        where_ = "文档内容";
        // Runs last because it compares indexes and counts across tables that are complete only
        // now.
        checkDocItems(doc_);
        step(99);
    }

    ByteReader in_;
    double factor_;
    const JpDocProgress& progress_;
    JpDocItems doc_;
    std::string where_;
    std::size_t word_ = 0;  // the word being read, counted from 1; 0 outside the words
};

}  // namespace

JpDocItems readJpDoc(std::string_view bytes, double factor, const JpDocProgress& progress) {
    return JpDocReader(bytes, factor, progress).read();
}

std::string writeJpDoc(const JpDocItems& doc, double factor, const JpDocProgress& progress) {
    auto step = [&](int32_t percent) {
        if (progress) progress(percent);
    };
    // Built before any output: it throws when an index lies outside its table or the word count
    // exceeds the words held, which the word loop below relies on.
    CompactedTables tables(doc);
    const aPlayInfo& play = doc.PlayInfo;
    // The last loop indexes Track up to TotalTrack.
    if (play.TotalTrack > play.Track.size()) throw DocFileError("无法保存文档：音轨数目与数据不符。");

    // The counts and indexes must describe the compacted tables, not the document's own. If one of
    // five fonts is dropped, the count becomes 4 and a default font at old index 3 may become 2.
    AboutFileInfo header = doc.FileInfo;
    header.FontTblCount = plat::narrow16(static_cast<int64_t>(tables.FontTbl().size()));
    header.ColorTblCount = plat::narrow16(static_cast<int64_t>(tables.ColorTbl().size()));
    header.m_cb = tables.color(header.m_cb);
    header.BaseFontTblIndex = tables.font(header.BaseFontTblIndex);
    header.deffFont = tables.font(header.deffFont);
    AboutPageInfo page = doc.PageInfo;

    ByteWriter out;
    step(10);
    record(out, header);
    step(12);
    record(out, page);
    step(15);
    // The array descriptor readTrackArray expects: one dimension, the element count, then a lower
    // bound of 0. An empty array is written with a count of 0.
    out.field(int16_t{1});
    out.field(static_cast<int32_t>(play.Track.size()));
    out.field(int32_t{0});
    for (aTrackInfo t : play.Track) record(out, t);
    aPlayInfo settings = play;
    playSettings(out, settings);
    for (const aFontTbl& font : tables.FontTbl()) {
        // Converted first, because the length written before the name is that of its GBK bytes.
        std::string name = plat::toGbk(font.FontName);
        out.field(plat::narrow16(static_cast<int64_t>(name.size())));
        out.append(name);
        out.field(font.fcharset);
        out.field(static_cast<float>(plat::roundTo(font.hYg, 1)));
        out.field(static_cast<float>(plat::roundTo(font.hYc, 1)));
    }
    step(20);
    for (JpColor c : tables.ColorTbl()) out.field(c);
    step(25);
    for (int32_t i = 0; i < header.WordCount; ++i) {
        // A copy, so remapping and unscaling leave the open document with its own indexes and
        // screen spacing.
        aWordInfo w = doc.WordInfo[static_cast<std::size_t>(i)];
        w.cf = tables.color(w.cf);
        w.cb = tables.color(w.cb);
        w.nLogFont.FontTblIndex = tables.font(w.nLogFont.FontTblIndex);
        scaleSpacing(w, [factor](double v) { return v / factor; });
        record(out, w);
    }
    step(60);
    for (int32_t i = 0; i < header.HwWordCount; ++i) {
        aHwWordInfo h = doc.HwWordInfo[static_cast<std::size_t>(i)];
        h.cf = tables.color(h.cf);
        record(out, h);
    }
    step(65);
    // Patterns the array does not hold are written zero-filled.
    for (int32_t i = 0; i < play.XjDrumCount; ++i) {
        XjDrumData d = static_cast<std::size_t>(i) < doc.XjDrum.size()
                           ? doc.XjDrum[static_cast<std::size_t>(i)]
                           : XjDrumData{};
        record(out, d);
    }
    step(85);
    // The tracks in use are written a second time, after the full array above: with 16 held and 3
    // in use, 16 records go there and 3 here. The reader keeps these.
    for (int32_t i = 0; i < play.TotalTrack; ++i) {
        aTrackInfo t = play.Track[static_cast<std::size_t>(i)];
        record(out, t);
    }
    return out.bytes();
}
