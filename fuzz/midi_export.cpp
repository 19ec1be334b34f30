// Arbitrary bytes as a .JpRtf document exported as a MIDI file into memory:
// the bars, every track's events and the drums either refuse the song with a
// message or give a file whose chunks, lengths and events all hold, with one
// chunk for the song, each used track and the drums.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "document_checks.h"
#include "editor/music/MusicNoteGet.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/smf_reader.h"
#include "tools/midi/MakeMid.h"
#include "qt_application.h"

namespace {

void exportChecked(JpDocItems& doc) {
    MusicState music;
    MakeMid writer;
    try {
        MusicNoteGet(doc, music).BuildMidFile(writer);
    } catch (const MusicError&) {
        return;
    } catch (const MidiExportError&) {
        return;
    }
    size_t chunks = 1 + (doc.PlayInfo.IsPlayDrum != 0 ? 1 : 0);
    for (size_t t = 0; t < doc.PlayInfo.TotalTrack; ++t) chunks += doc.PlayInfo.Track[t].IsUser != 0 ? 1 : 0;
    try {
        if (smf::read(writer.bytes()).tracks.size() != chunks) fuzzing::fault("a used track has no chunk");
    } catch (const std::runtime_error& e) {
        fuzzing::fault(std::string("the exported file does not hold: ") + e.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::DialogScript answers;
    for (int i = 0; i < 64; ++i) answers.then(plat::IdOk);
    std::optional<JpDocItems> read = fuzzing::acceptedJpRtf(data, size);
    if (!read) return 0;
    JpDocItems& doc = *read;
    exportChecked(doc);
    // Once more with every track and the drums playing.
    doc.PlayInfo.IsPlayDrum = VbTrue;
    for (aTrackInfo& t : doc.PlayInfo.Track) t.IsUser = VbTrue;
    exportChecked(doc);
    return 0;
}
