// Runs the drum-pattern editor window modally on the settings' working copies
// until the user closes it.
#pragma once

#include "editor/document/document_state.h"
#include "editor/music/settings/PlayInfoEdit.h"

class QWidget;

void RunDrumEditor(DocumentState& doc, PlayInfoEdit& settings, QWidget* owner);
