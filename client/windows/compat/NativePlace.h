// Where the window system has put a top-level window. Qt keeps its own copy
// of the place from the window manager's notices, and a window manager may
// leave that copy wrong (icewm reports a dialog's client area 5 px off where
// it put it), so whoever needs the true place asks the X server.
#pragma once

#include <QPoint>

#include <optional>

class QWidget;

namespace compat {

// The client area's corner on the screen as the X server has it; none
// without an X11 display (the offscreen platform) or before the window
// exists in the window system.
std::optional<QPoint> ClientCornerOnScreen(const QWidget& window);

}  // namespace compat
