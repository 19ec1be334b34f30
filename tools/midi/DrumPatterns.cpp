/*
 * Reads and changes fixed-layout drum-pattern records field by field, unpacking step bits,
 * little-endian numbers and GBK names. Reads go through view_ and writes through edit_, which
 * cover either a lender's records or own_. The store operations work on own_ alone and finish with
 * useOwn, which points both spans at it. NeverSet tells a placeholder bar from a real pattern, and
 * StepsInSong and SpeedShown build on its answer to fall back to the song's meter and tempo.
 */
#include "tools/midi/DrumPatterns.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/text/text.h"
#include "tools/files/DocFileIo.h"

namespace {

struct Meter {
    const char16_t* text;
    uint8_t steps;
};

// The position is the stored meter index, so the order must not change. Up to 12/8 the steps are
// numerator × 16 / denominator: 7/8 gives 14. Index 10 has a single step.
constexpr std::array<Meter, 11> kMeters{{{u"1/4", 4},
                                         {u"2/4", 8},
                                         {u"3/4", 12},
                                         {u"4/4", 16},
                                         {u"5/4", 20},
                                         {u"3/8", 6},
                                         {u"6/8", 12},
                                         {u"7/8", 14},
                                         {u"9/8", 18},
                                         {u"12/8", 24},
                                         {u"自定义", 1}}};
constexpr Meter kOtherMeter{u"2/4", 10};

constexpr int32_t kChannels = 8;
constexpr int32_t kSteps = 32;

[[noreturn]] void outside(const char* what) { throw std::out_of_range(std::string(what) + " outside the drum patterns"); }

// Bit n counted from the most significant bit.
constexpr uint8_t bitFromTop(int32_t n) { return static_cast<uint8_t>(0x80u >> n); }

void setBit(uint8_t& byte, uint8_t bit, bool on) { byte = on ? (byte | bit) : (byte & ~bit); }

// The byte of the steps that holds step X of channel ch, after checking both.
size_t stepByte(int32_t X, int32_t ch) {
    if (ch < 0 || ch >= kChannels) outside("pattern channel");
    if (X < 0 || X >= kSteps) outside("pattern step");
    // Step 13 of channel 2 lies in byte 4·2 + 13/8 = 9, under the mask bitFromTop(5) = 0x04.
    return static_cast<size_t>(4 * ch + X / 8);
}

}  // namespace

uint8_t drumStepsOf(uint8_t timeSignature, std::u16string* text) {
    const Meter& m = timeSignature < kMeters.size() ? kMeters[timeSignature] : kOtherMeter;
    if (text) *text = m.text;
    return m.steps;
}

const XjDrumData& 分析鼓点::at(int32_t index) const {
    if (index < 0 || index >= DrumCount()) outside("pattern index");
    return view_[static_cast<size_t>(index)];
}

XjDrumData& 分析鼓点::edit(int32_t index) {
    // Checked first, so a bad index gives out_of_range even on a read-only span.
    at(index);
    // A read-only span leaves edit_ empty, so its size differs from that of view_ whenever a
    // record exists.
    if (edit_.size() != view_.size()) throw std::logic_error("drum patterns lent read-only");
    return edit_[static_cast<size_t>(index)];
}

size_t 分析鼓点::channel(int32_t ch) {
    if (ch < 0 || ch >= kChannels) outside("pattern channel");
    return static_cast<size_t>(ch);
}

// Has to follow every change of own_: growing the vector can move its buffer and any change of
// length outdates the spans' size.
void 分析鼓点::useOwn() {
    view_ = own_;
    edit_ = own_;
}

std::u16string 分析鼓点::DrumName(int32_t index) const {
    const auto& bytes = at(index).DrumName;
    std::u16string name = plat::fromGbk(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Drops NULs anywhere in the name, not only the padding at its end.
    std::erase(name, u'\0');
    const size_t first = name.find_first_not_of(u' ');
    if (first == std::u16string::npos) return u"未命名";
    return name.substr(first, name.find_last_not_of(u' ') - first + 1);
}

void 分析鼓点::DrumName(int32_t index, const std::u16string& value) {
    auto& bytes = edit(index).DrumName;
    const std::string gbk = plat::gbkCut(plat::toGbk(value), bytes.size());
    // Cleared first, or a shorter name would keep the tail of the old one.
    bytes.fill(0);
    std::memcpy(bytes.data(), gbk.data(), gbk.size());
}

bool 分析鼓点::DrumChannel(int32_t index, int32_t ch) const {
    return (at(index).DrumChannel & bitFromTop(static_cast<int32_t>(channel(ch)))) != 0;
}

void 分析鼓点::DrumChannel(int32_t index, int32_t ch, bool on) {
    setBit(edit(index).DrumChannel, bitFromTop(static_cast<int32_t>(channel(ch))), on);
}

bool 分析鼓点::DrumRhythms(int32_t index, int32_t X, int32_t ch) const {
    return (at(index).DrumRhythms[stepByte(X, ch)] & bitFromTop(X % 8)) != 0;
}

void 分析鼓点::DrumRhythms(int32_t index, int32_t X, int32_t ch, bool on) {
    // Found before the write, so a bad step or channel throws with the record untouched.
    const size_t byte = stepByte(X, ch);
    setBit(edit(index).DrumRhythms[byte], bitFromTop(X % 8), on);
}

int32_t 分析鼓点::XJLong(int32_t index) const {
    const auto& b = at(index).XJLong;
    // Lowest byte first: 10 27 00 00 reads as 10000. Each byte is widened to unsigned before its
    // shift, so a high top byte cannot overflow a signed int.
    return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
}

void 分析鼓点::XJLong(int32_t index, int32_t value) {
    auto& b = edit(index).XJLong;
    for (size_t k = 0; k < b.size(); ++k) b[k] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * k));
}

int16_t 分析鼓点::BeginSelStart(int32_t index) const {
    const auto& b = at(index).BeginSelStart;
    // The cast restores the sign: bytes FE FF give −2.
    return static_cast<int16_t>(b[0] | b[1] << 8);
}

void 分析鼓点::BeginSelStart(int32_t index, int16_t value) {
    auto& b = edit(index).BeginSelStart;
    b[0] = static_cast<uint8_t>(value);
    b[1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}

uint8_t 分析鼓点::sTimetmp(int32_t index, int32_t i) const {
    const auto& b = at(index).sTimetmp2;
    if (i < 0 || static_cast<size_t>(i) >= b.size()) outside("pattern byte");
    return b[static_cast<size_t>(i)];
}

void 分析鼓点::sTimetmp(int32_t index, int32_t i, uint8_t value) {
    auto& b = edit(index).sTimetmp2;
    if (i < 0 || static_cast<size_t>(i) >= b.size()) outside("pattern byte");
    b[static_cast<size_t>(i)] = value;
}

uint8_t 分析鼓点::DrumTime(int32_t index, std::u16string* S1) const {
    return drumStepsOf(at(index).DrumTimeSignature, S1);
}

bool 分析鼓点::NeverSet(int32_t index) const {
    const XjDrumData& r = at(index);
    bool rhythm = false;
    // Steps count only in a row whose channel is on, and all 32 are looked at, even those past the
    // meter's length.
    for (int32_t ch = 0; ch < 8 && !rhythm; ++ch)
        for (int32_t b = 0; b < 4 && !rhythm; ++b)
            rhythm = DrumChannel(index, ch) && r.DrumRhythms[static_cast<size_t>(4 * ch + b)] != 0;
    if (rhythm || r.DrumTimeSignature != 0) return false;
    if (r.DrumSpeed == 0) return true;
    // Earlier builds wrote a speed into a record they only showed. A pattern
    // the user saved holds more than that: its version, a name and the rows.
    XjDrumData chosen = r;
    // The comparison below must not see the speed: a record holding only speed 120 then equals a
    // blank one and counts as never set.
    chosen.DrumSpeed = 0;
    // Where the bar starts, filled in by the program, not chosen.
    chosen.BeginSelStart = {};
    chosen.XJLong = {};
    chosen.sTimetmp2 = {};
    // Anything left over, such as a name, a volume or steps in a switched-off row, makes it a
    // pattern of its own.
    return chosen == XjDrumData{};
}

uint8_t 分析鼓点::StepsInSong(int32_t index, uint8_t songMeter) const {
    // In a 3/4 song (index 2) a record never set lasts 12 steps, where its own meter index 0 would
    // give 4.
    return NeverSet(index) ? drumStepsOf(songMeter) : DrumTime(index);
}

int 分析鼓点::SpeedShown(int32_t index, int songTempo) const {
    // NeverSet is asked as well because a record may hold a speed and nothing else; that speed is
    // passed over for the song's.
    return at(index).DrumSpeed == 0 || NeverSet(index) ? songTempo : at(index).DrumSpeed;
}

void 分析鼓点::DefDrumData(int32_t index) {
    XjDrumData& r = edit(index);
    r.DrumVer = 0;
    DrumName(index, u"默认值");
    r.DrumChannel = 0xFF;
    r.DrumVolume.fill(100);
    r.DrumSounds.fill(22);
    r.DrumRhythms.fill(0);
    // Needs the rows cleared above, since it only adds bits: bytes 0 and 1 both become 0x88.
    for (int32_t X : {0, 4, 8, 12}) DrumRhythms(index, X, 0, true);
    r.DrumSoundImage.fill(64);
    r.DrumTimeSignature = 3;
    r.DrumSpeed = 120;
    r.HaveDrum = 1;
}

// Lent records are not copied over: on an object made over a span of five, with its own store
// still empty, DrumCount is 1 afterwards.
void 分析鼓点::AddLastNullDrumData() {
    own_.emplace_back();
    useOwn();
}

void 分析鼓点::DelLastDrumData() {
    // pop_back on an empty vector is undefined, hence the check.
    if (own_.empty()) outside("pattern index");
    own_.pop_back();
    useOwn();
}

void 分析鼓点::CoverDrumData(int32_t index, const XjDrumData& record) {
    // The bound is own_, not view_, so an object still working on a lent span with an empty store
    // refuses every index.
    if (index < 0 || static_cast<size_t>(index) >= own_.size()) outside("pattern index");
    own_[static_cast<size_t>(index)] = record;
    useOwn();
}

void 分析鼓点::AddDrumData(int32_t index, const XjDrumData& record) {
    if (index < 0) outside("pattern index");
    const XjDrumData copy = record;  // the record may lie in the store itself
    // With three records, index 10 is cut to 3 and the copy goes to the end.
    own_.insert(own_.begin() + std::min(static_cast<size_t>(index), own_.size()), copy);
    useOwn();
}

void 分析鼓点::DelDrumData(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= own_.size()) outside("pattern index");
    // Later records move down by one, so indexes held by a caller past this one shift too.
    own_.erase(own_.begin() + index);
    useOwn();
}

void 分析鼓点::DrumArrData(std::span<const XjDrumData> records) {
    std::vector<XjDrumData> copy(records.begin(), records.end());  // the records may be the store's own
    own_ = std::move(copy);
    useOwn();
}

void 分析鼓点::SaveDrum(const std::u16string& path) const {
    // The records go out as they lie in memory, so the struct's layout is the file format. Only
    // own_ is written, not lent records.
    saveDocFileBytes(path, std::string_view(reinterpret_cast<const char*>(own_.data()), own_.size() * sizeof(XjDrumData)));
}
