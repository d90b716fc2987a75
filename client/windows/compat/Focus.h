// Lost focus as the legacy toolkit raises it: when a box loses the focus to
// another control of the same window, after the event that moved the focus
// is over (a move made by code inside a handler, or by a page change of a
// tab control, is raised once that handler or change has finished). Moves
// out of the window (another window or a message box becomes active) raise
// nothing, a focus that has come back into the box before the event runs
// raises nothing, and a handler that moves the focus back into its box does
// not raise itself again.
#pragma once

#include "Click.h"

class QWidget;

namespace compat {

// Runs the handler when the focus has left widget (or a child of it, such
// as an editable combo's line edit) for another control of the same window.
void OnLostFocus(QWidget* widget, Handler handler);

}  // namespace compat
