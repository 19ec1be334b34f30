// Arbitrary bytes as the drum template file "DrumMod.dat": read as the drum
// editor reads it, handed through the pattern stores as the editor hands its
// lists, read field by field, and saved; the saved file holds exactly the
// whole records of the input, byte for byte.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "document_checks.h"
#include "editor/music/drums/DrumTemplates.h"
#include "tools/midi/DrumPatterns.h"
#include "qt_application.h"

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fuzzing::fault("a saved template file cannot be read");
    return f.readAll();
}

// Every field of every record, as the lists and the editor read them.
void readAll(const 分析鼓点& s) {
    std::u16string text;
    for (int i = 0; i < s.DrumCount(); ++i) {
        if (s.DrumName(i).empty()) fuzzing::fault("a template has no name to list");
        s.DrumTime(i, &text);
        for (int ch = 0; ch < 8; ++ch) {
            (void)s.DrumChannel(i, ch);
            (void)s.DrumSounds(i, ch);
            for (int x = 0; x < 32; ++x) (void)s.DrumRhythms(i, x, ch);
        }
        (void)s.BeginSelStart(i);
        (void)s.XJLong(i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString in = QDir(dir.path()).filePath("DrumMod.dat");
    const QString out = QDir(dir.path()).filePath("saved.dat");
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const std::vector<XjDrumData> records = LoadModFile(in.toStdU16String());
    const size_t whole = size / sizeof(XjDrumData) * sizeof(XjDrumData);
    if (records.size() * sizeof(XjDrumData) != whole) fuzzing::fault("not every whole record was read");
    if (whole > 0 && std::memcmp(records.data(), data, whole) != 0)
        fuzzing::fault("a record was read wrongly");

    // The template list's store, a copy of it as the bar list would hold, and back.
    分析鼓点 templates;
    templates.DrumArrData(records);
    readAll(templates);
    分析鼓点 copy;
    copy.DrumArrData(templates.DrumAddress());
    copy.AddLastNullDrumData();
    copy.DelLastDrumData();
    copy.SaveDrum(out.toStdU16String());
    const QByteArray saved = fileBytes(out);
    if (saved != QByteArray(reinterpret_cast<const char*>(data), qsizetype(whole)))
        fuzzing::fault("the saved templates differ from those read");
    return 0;
}
