// What the control shows of the text an input method is composing: the text
// at the caret in the font it would go in with, at the view's zoom. It is no
// part of the document, its layout, the undo log or the status record.
#pragma once

#include <optional>

#include "editor/control/edit_area.h"

struct DocumentState;
struct aPosXy;
class AboutSendMsg;

// Nothing while no composition is open, and in brace input, which takes no text.
std::optional<EditArea::Composing> ComposingAtCaret(DocumentState& d, AboutSendMsg& status,
                                                    const aPosXy& caret);
