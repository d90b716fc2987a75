// Lost focus as the legacy toolkit raises it: when a box loses the focus to
// another control of the same window. Moves out of the window (another
// window or a message box becomes active) raise nothing, and a handler that
// moves the focus back into its box does not raise itself again.
#pragma once

#include "Click.h"

class QWidget;

namespace compat {

// Runs the handler when the focus leaves widget (or a child of it, such as
// an editable combo's line edit) for another control of the same window.
void OnLostFocus(QWidget* widget, Handler handler);

}  // namespace compat
