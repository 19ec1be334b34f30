// SaveMidFile: the song, its tracks and its drums as one MIDI file.
#include <algorithm>
#include <span>

#include "editor/music/MusicNoteGet.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/midi/MakeMid.h"

namespace {

// Exports the whole song as a MIDI file and tells the user how it went. MakeMidFile runs
// BuildMidFile, closes the writer and turns the exceptions it catches into a message and a false
// result. BuildMidFile hands the writer the head, then each used track through the shared
// MidEvents list, and the drums last.
constexpr char16_t Title[] = u"Sorvedit";

}  // namespace

void MusicNoteGet::BuildMidFile(MakeMid& writer) {
    // RequirePlayableNotes reads the bar list, so the list is rebuilt first.
    GetXjInfo();
    InitNoteTable();
    RequirePlayableNotes();
    writer.WriteMidHead(m_.MidTxtInfo, d_.PlayInfo);
    for (int32_t t = 1; t <= trackCount(); ++t) {
        if (d_.PlayInfo.Track[static_cast<size_t>(t - 1)].IsUser == 0) continue;
        // GetTrackMidEvents takes its track from this field, so it has to be set before the call.
        m_.MidTrackNo = static_cast<int16_t>(t);
        GetTrackMidEvents();
        if (!m_.MidEvents.empty()) writer.WriteTrackInfo(m_.MidEvents, t);
    }
    if (d_.PlayInfo.IsPlayDrum != 0) {
        const size_t count = std::min(d_.XjDrum.size(), static_cast<size_t>(std::max<int16_t>(d_.PlayInfo.XjDrumCount, 0)));
        writer.WriteMidDrumInfo(std::span<const XjDrumData>(d_.XjDrum).first(count));
    }
}

bool MusicNoteGet::MakeMidFile(const std::u16string& path) {
    m_.MidTxtInfo.歌曲文件名 = path;
    try {
        MakeMid writer;
        BuildMidFile(writer);
        writer.ColseFile();
    } catch (const DocFileError& e) {
        plat::msgBox(plat::utf16(e.what()), plat::MbOk | plat::MbIconExclamation, Title);
        return false;
    } catch (const std::runtime_error& e) {  // MusicError, MidiExportError
        plat::msgBox(u"无法导出 MIDI 文件“" + path + u"”：" + plat::utf16(e.what()), plat::MbOk | plat::MbIconExclamation,
                     Title);
        return false;
    }
    plat::msgBox(u"保存成功！", plat::MbOk | plat::MbIconInformation, Title);
    return true;
}
