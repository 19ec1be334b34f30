// A document for the settings suites: the song's items in a control's
// document state, and a settings edit on it that counts the meter rewrites.
#pragma once

#include <memory>
#include <string_view>

#include "../song_fixture.h"
#include "editor/document/document_state.h"
#include "editor/music/settings/PlayInfoEdit.h"

namespace settings_test {

// Bars: block 1 twice, then block 2 three times.
constexpr std::string_view TwoBlocks = "[1|2!3|4|5|";

struct Doc : DocumentState {
    explicit Doc(std::string_view notes = TwoBlocks, int tracks = 2) {
        static_cast<JpDocItems&>(*this) = music_test::Song(notes, tracks);
    }
};

struct Opened {
    explicit Opened(std::string_view notes = TwoBlocks, int tracks = 2) : doc(notes, tracks) {}
    // Opens the window's model on the document as it is now.
    PlayInfoEdit& load() {
        edit = std::make_unique<PlayInfoEdit>(doc, [this] { ++meterRewrites; });
        edit->Form_Load();
        return *edit;
    }
    Doc doc;
    std::unique_ptr<PlayInfoEdit> edit;
    int meterRewrites = 0;
};

}  // namespace settings_test
