// Runs the playback settings window of a document until the user closes it,
// alternating with the drum-pattern editor each time 编辑>> is pressed.
#pragma once

#include <functional>

#include "editor/music/settings/PlayInfoEdit.h"

class QWidget;

// The drum-pattern editor, run modally on the working copies (it reads
// EditPlayInfo and edits EditXjDrum).
using DrumEditorRun = std::function<void(PlayInfoEdit&)>;

// applyMeter rewrites and redraws the time-signature mark after OK. With
// drumsFirst the drum editor runs first, prepared as 编辑>> prepares it, and
// nothing opens when the main track plays no bar. Returns whether the
// settings were committed.
bool RunPlaySettings(DocumentState& doc, QWidget* owner, std::function<void()> applyMeter,
                     const DrumEditorRun& drumEditor, bool drumsFirst = false);
