// Arbitrary bytes as the panel settings file: reading, stacking and placing
// must not crash, and every side panel must hold exactly one slot.
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "program/layout/face_layout.h"

namespace {

// With every order in range and none repeated, a list of exactly kSidePanels records must fill
// each slot once. The range test comes first because the order indexes seen.
void check(const FaceLayout& f) {
    int seen[kSidePanels] = {};
    for (const PanelRecord& record : f.PanelInfo) {
        if (record.Order < 0 || record.Order >= kSidePanels || seen[record.Order]++) std::abort();
    }
    if (f.PanelInfo.size() != size_t(kSidePanels)) std::abort();
    if (f.VOVudi1.Width < 0 || f.VOVudi1.Height < 0 || f.TopFaceFrame.Width < 0) std::abort();
    if (f.SidePanelPos < ColumnLeft || f.SidePanelPos > ColumnNone) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/UserSetInfo.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    // Closing flushes the buffered bytes, so the layout code finds the whole input on disk.
    file.close();
    FaceLayout f;
    f.settingsFile = path.toStdU16String();
    // The first input byte also picks the first argument, 0 to 25500 in steps of 100; empty input
    // uses 15360.
    f.InitMainFace(size > 0 ? data[0] * 100 : 15360, 10000, 300);
    check(f);
    f.DraggedPanel = 1;
    // The second byte sets the drop position, 0 to 10200 in steps of 40.
    f.DropOnForm(size > 1 ? float(data[1]) * 40 : 0);
    f.ToggleExpanded(0);
    f.CmdAboutModifie();
    f.ReShowForm();
    check(f);
    return 0;
}
