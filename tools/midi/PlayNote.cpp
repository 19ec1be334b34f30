/*
 * Plays a song's tracks and drums through one MIDI output held in shared_, which every Playing
 * uses. SetInfoForPlay has to come first, because SetNoteCode takes tempo and track settings from
 * it while building one player per track. BeginPlay then starts the players and CloseMusic stops
 * them and silences their channels. The drum player is made once and also serves list playback and
 * single notes.
 */
#include "tools/midi/PlayNote.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "platform/dialogs/dialogs.h"
#include "platform/numeric/numeric.h"
#include "tools/midi/MidiChannels.h"

namespace {

constexpr uint32_t ControllerStatus = 0xB0;
constexpr uint32_t AllNotesOff = 123;

}  // namespace

PlayNote::PlayNote() : drums_(std::make_unique<Playing>(shared_)) { open(); }

PlayNote::~PlayNote() = default;

void PlayNote::open() {
    shared_.out = plat::midiOutOpen();
    deviceOpen_ = shared_.out != nullptr;
}

bool PlayNote::openForSound() {
    // True is returned only when this very call opened the output; an output already open gives
    // false, so BeginPlay repeats the set-up just once.
    if (deviceOpen_ || told_) return false;
    open();
    // Said once in the object's life: once a playback, once a drum editor.
    if (!deviceOpen_) {
        told_ = true;
        plat::msgBox(u"无法打开MIDI设备", plat::MbOk | plat::MbIconExclamation);
    }
    return deviceOpen_;
}

void PlayNote::SetInfoForPlay(plat::Hwnd Ctrlhwnd, const aPlayInfo& PlayInfo1) {
    if (PlayInfo1.Bpm <= 0) throw PlaybackError("播放速度必须大于 0，请在演唱参数中设置速度。");
    shared_.hwnd = Ctrlhwnd;
    shared_.info = PlayInfo1;
}

void PlayNote::SetNoteCode(std::span<const aCodeEvent> events, int16_t iTrack) {
    const aPlayInfo& info = shared_.info;
    if (info.Bpm <= 0) throw PlaybackError("播放速度必须大于 0，请在演唱参数中设置速度。");
    if (iTrack < 1 || static_cast<size_t>(iTrack) > info.Track.size()) throw PlaybackError("没有这个音轨。");
    std::vector<aCodeEvent> ms(events.begin(), events.end());
    // Beats become milliseconds: 0.5 at 120 beats per minute gives 250.
    for (aCodeEvent& e : ms) e.DelayTimer = e.DelayTimer * 60000.0f / static_cast<float>(info.Bpm);
    const aTrackInfo& track = info.Track[static_cast<size_t>(iTrack - 1)];
    auto player = std::make_unique<Playing>(shared_);
    player->通道(channelOfTrack(iTrack));
    player->主音轨(iTrack == info.MainTrack);
    player->通道音量(track.Volume);
    player->乐器改变(track.ComSounds);
    // The track's delay goes from beats to units of 8 ms: one beat at 120 is 500 ms, or 62.5
    // units, rounded half to even to 62.
    player->延迟时间(static_cast<int32_t>(plat::roundEven(track.DelayTimer * 60000.0 / info.Bpm / 8)));
    player->演奏类型(0);
    player->声像(track.SoundImage);
    player->SetTrackPlayNote(ms);
    // Remembered for CloseMusic, which silences these channels.
    channels_.push_back(player->通道());
    players_.push_back(std::move(player));
}

void PlayNote::SetDrumCodes(std::span<const XjDrumData> patterns, int16_t DrumCount) {
    drums_->SetDrumCodes(patterns, DrumCount);
}

void PlayNote::BeginPlay() {
    paused_ = false;
    // The set-up sent before went nowhere: an output opened now hears it.
    if (openForSound()) {
        for (auto& p : players_) {
            p->通道音量(p->通道音量());
            p->乐器改变(p->乐器改变());
            p->声像(p->声像());
        }
        if (shared_.info.IsPlayDrum != 0) drums_->通道音量(drums_->通道音量());
    }
    for (auto& p : players_) p->开始演奏();
    if (shared_.info.IsPlayDrum != 0) drums_->开始演奏();
}

void PlayNote::CloseMusic() {
    for (size_t k = 0; k < players_.size(); ++k) players_[k]->关闭演奏();
    // A copy, so that adding the drum channel leaves channels_ alone.
    std::vector<uint8_t> used = channels_;
    if (shared_.info.IsPlayDrum != 0) {
        drums_->关闭演奏();
        used.push_back(DrumChannelNo);
    }
    std::sort(used.begin(), used.end());
    // Tracks 1 and 16 share channel 0; without this it would be sent the message twice. unique
    // needs the sorted order.
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // Status is the low byte and the controller the next: channel 9 gives 0x7BB9.
    if (shared_.out)
        for (uint8_t ch : used) shared_.out->shortMsg(ControllerStatus | ch | AllNotesOff << 8);
    channels_.clear();
}

void PlayNote::PlayingListDrum(std::span<const XjDrumData> patterns, int16_t StartIndex, int16_t EndIndex) {
    openForSound();
    drums_->PlayingListDrum(patterns, StartIndex, EndIndex);
    paused_ = false;
}

void PlayNote::CloseListDrum() { drums_->关闭演奏(); }

void PlayNote::暂停(bool value) {
    paused_ = value;
    for (auto& p : players_) p->暂停(value);
    if (shared_.info.IsPlayDrum != 0) drums_->暂停(value);
}

void PlayNote::PlayaOneDrumNote(int16_t DrumSounds, uint8_t DrumVolume) {
    openForSound();
    drums_->PlayOneDrum(DrumSounds, DrumVolume);
}

bool PlayNote::busy() const {
    return drums_->ticking() || std::any_of(players_.begin(), players_.end(), [](const auto& p) { return p->ticking(); });
}

// Takes ownership. An idle player is destroyed on return; one still ticking is handed through a
// zero timer to the event loop and tried again each round, so it is not destroyed while it ticks.
void PlayNote::release(std::unique_ptr<PlayNote> player) {
    if (!player || !player->busy()) return;
    PlayNote* later = player.release();
    QTimer::singleShot(0, QCoreApplication::instance(), [later] { release(std::unique_ptr<PlayNote>(later)); });
}
