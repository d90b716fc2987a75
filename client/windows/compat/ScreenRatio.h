// A window of a fixed size (every form, dialog and message box of the
// programs is one: the legacy windows have fixed borders and controls laid
// out at fixed places) keeps that size in device-independent pixels when it
// moves onto a screen of another scaling ratio, so that it is drawn whole
// there. Qt on X11 keeps the device pixels of the window instead, which
// leaves a fixed window on a screen of twice the ratio showing a quarter of
// its content.
#pragma once

class QWidget;

namespace compat {

// From now on the window, when its size is fixed, gets it back on each
// change of screen.
void KeepFixedSizeOnScreens(QWidget& window);

}  // namespace compat
