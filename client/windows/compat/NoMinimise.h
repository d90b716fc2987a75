// A window without a minimise box stays up when a window manager that draws
// the box all the same (openbox does, for dialogs) is asked to minimise it:
// a minimised modal dialog would leave its owner blocked with nothing shown.
#pragma once

class QWidget;

namespace compat {

// True when the window's flags give it a minimise box.
bool HasMinimiseBox(const QWidget& window);
// Puts the window back each time it is minimised, unless it has the box.
void RefuseMinimise(QWidget& window);

}  // namespace compat
