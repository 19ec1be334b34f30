// A small reader of the Standard MIDI Files the writer makes, for tests and
// fuzz targets: it walks the file chunk by chunk and event by event and throws
// std::runtime_error at anything out of place (a chunk length that does not
// match its events, a running status, a system message, a data byte above
// 127, a missing end of track).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace smf {

struct Event {
    uint64_t tick = 0;  // from the start of its track
    uint8_t status = 0;
    uint8_t d1 = 0, d2 = 0;
    uint8_t metaType = 0;  // for status 0xFF
    std::string data;      // a meta event's bytes
};

struct File {
    uint16_t format = 0, division = 0;
    uint16_t trackCount = 0;  // as the header says
    std::vector<std::vector<Event>> tracks;
};

inline File read(std::string_view bytes) {
    size_t at = 0;
    auto fail = [&](const std::string& what) -> void {
        throw std::runtime_error(what + " at byte " + std::to_string(at));
    };
    auto byte = [&]() -> uint8_t {
        if (at >= bytes.size()) fail("file ends early");
        return static_cast<uint8_t>(bytes[at++]);
    };
    auto number = [&](int n) {
        uint32_t v = 0;
        for (int k = 0; k < n; ++k) v = v << 8 | byte();
        return v;
    };
    auto vlq = [&](size_t end) {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            if (at >= end) fail("quantity runs past its chunk");
            const uint8_t b = byte();
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        fail("quantity longer than four bytes");
        return v;
    };
    auto tag = [&](std::string_view name) {
        if (bytes.substr(at, 4) != name) fail("no " + std::string(name));
        at += 4;
    };

    File f;
    tag("MThd");
    if (number(4) != 6) fail("header length");
    f.format = static_cast<uint16_t>(number(2));
    f.trackCount = static_cast<uint16_t>(number(2));
    f.division = static_cast<uint16_t>(number(2));
    while (at < bytes.size()) {
        tag("MTrk");
        const uint32_t length = number(4);
        const size_t end = at + length;
        if (end > bytes.size()) fail("chunk longer than the file");
        auto& track = f.tracks.emplace_back();
        uint64_t tick = 0;
        bool ended = false;
        while (at < end) {
            if (ended) fail("events after the end of track");
            Event e;
            tick += vlq(end);
            e.tick = tick;
            e.status = byte();
            auto data = [&] {
                const uint8_t d = byte();
                if (d > 127) fail("data byte above 127");
                return d;
            };
            if (e.status == 0xFF) {
                e.metaType = byte();
                const uint32_t n = vlq(end);
                if (at + n > end) fail("meta event past its chunk");
                e.data = std::string(bytes.substr(at, n));
                at += n;
                ended = e.metaType == 0x2F;
            } else if (e.status < 0x80) {
                fail("running status");
            } else if (e.status > 0xEF) {
                fail("system message");
            } else {
                e.d1 = data();
                if ((e.status & 0xF0) != 0xC0 && (e.status & 0xF0) != 0xD0) e.d2 = data();
            }
            track.push_back(e);
        }
        if (at != end) fail("chunk length does not match its events");
        if (!ended) fail("track without its end");
    }
    if (f.tracks.size() != f.trackCount) throw std::runtime_error("track count does not match the chunks");
    return f;
}

}  // namespace smf
