// Lost and got focus as the legacy toolkit raises them: when a box loses the
// focus to another control of the same window, or gets it from one. Moves
// into and out of the window (another window or a message box becomes
// active) raise nothing, and a handler that moves the focus back into its
// box does not raise itself again.
#pragma once

#include "Click.h"

class QWidget;

namespace compat {

// Runs the handler when the focus leaves widget (or a child of it, such as
// an editable combo's line edit) for another control of the same window.
void OnLostFocus(QWidget* widget, Handler handler);
// Runs the handler when widget (or a child of it) gets the focus from
// another control of the same window.
void OnGotFocus(QWidget* widget, Handler handler);

}  // namespace compat
