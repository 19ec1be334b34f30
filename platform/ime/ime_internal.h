// What the event bridge asks of the input-method service; not for callers.
#pragma once

#include "platform/window/window.h"

class QInputMethodEvent;
class QInputMethodQueryEvent;
class QWidget;

namespace plat::detail {

// Answers the input method's query to the window's widget: the widget's own
// answers, with the cursor box the window set in place of the widget's.
// False, leaving the query to the widget, when the window set none.
bool answerInputMethodQuery(Hwnd hwnd, QWidget* widget, QInputMethodQueryEvent* query);

// Keeps the composition the event leaves in the window; true when it changed.
bool takeComposition(Hwnd hwnd, const QInputMethodEvent& event);

}  // namespace plat::detail
