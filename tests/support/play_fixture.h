// Live playback on a fake clock into a recording MIDI output, with a window
// that keeps every message the players send it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/midi/midi.h"
#include "platform/window/window.h"

namespace play_test {

struct Report {
    int64_t ms;
    uint32_t msg;
    intptr_t wParam;
    bool operator==(const Report&) const = default;
};

struct PlayFixture {
    plat::FakeClock clock;
    std::shared_ptr<plat::RecordingMidiOut> out = std::make_shared<plat::RecordingMidiOut>();
    bool deviceFails = false;
    plat::ScopedMidiBackend backend{[this]() -> std::shared_ptr<plat::MidiOut> {
        if (deviceFails) return nullptr;
        return out;
    }};
    plat::Hwnd hwnd = plat::createWindow();
    std::vector<Report> reports;
    std::function<void(uint32_t, intptr_t)> onReport;

    PlayFixture() {
        plat::setWindowProc(hwnd, [this](plat::Hwnd, uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
            reports.push_back({clock.nowMs(), m, w});
            if (onReport) onReport(m, w);
            return 0;
        });
    }
    ~PlayFixture() { plat::destroyWindow(hwnd); }

    std::vector<uint32_t> messages() const {
        std::vector<uint32_t> m;
        for (const auto& r : out->messages) m.push_back(r.message);
        return m;
    }
    // Clock times of the note-ons with a velocity on the channel.
    std::vector<int64_t> onsets(uint8_t channel) const {
        std::vector<int64_t> t;
        for (const auto& r : out->messages)
            if ((r.message & 0xFF) == (0x90u | channel) && (r.message >> 16) > 0) t.push_back(r.ms);
        return t;
    }
    // Every note-on with a velocity has its note-off later: none is left sounding.
    void expectAllSilenced() const {
        std::map<std::pair<uint32_t, uint32_t>, int> on;
        for (const auto& r : out->messages) {
            const uint32_t status = r.message & 0xF0, ch = r.message & 0x0F, note = (r.message >> 8) & 0x7F;
            if (status == 0x90 && (r.message >> 16) > 0) ++on[{ch, note}];
            if (status == 0x80 || (status == 0x90 && (r.message >> 16) == 0)) on[{ch, note}] = 0;
        }
        for (const auto& [key, count] : on) EXPECT_EQ(count, 0) << "channel " << key.first << " note " << key.second;
    }
    // The channels that got all-notes-off (controller 123).
    std::set<uint32_t> allNotesOff() const {
        std::set<uint32_t> ch;
        for (const auto& r : out->messages)
            if ((r.message & 0xF0) == 0xB0 && ((r.message >> 8) & 0xFF) == 123)
                ch.insert(r.message & 0x0F);
        return ch;
    }
};

}  // namespace play_test
