// Where the window system has put a top-level window, and what it can tell,
// in Qt's device-independent pixels (the X server answers in device pixels).
// Qt keeps its own copy of the place from the window manager's notices, and
// a window manager may leave that copy wrong (icewm reports a dialog's
// client area 5 px off where it put it), so whoever needs the true place
// asks the X server. Under Wayland no program learns or sets its windows'
// places: the compositor keeps them.
#pragma once

#include <QMargins>
#include <QPoint>

#include <optional>

class QWidget;

namespace compat {

// The client area's corner on the screen as the X server has it; none
// without an X11 display (the offscreen platform) or before the window
// exists in the window system.
std::optional<QPoint> ClientCornerOnScreen(const QWidget& window);

// The frame a window manager has put around the window, as it announces it
// (_NET_FRAME_EXTENTS); none off X11 or before it is framed, and no frame
// at all while no window manager runs.
std::optional<QMargins> FrameExtents(const QWidget& window);
// The frame's corner on the screen, from the client area's corner and the
// frame in device pixels (so that each is rounded once); none off X11 or
// before the window is framed.
std::optional<QPoint> FrameCornerOnScreen(const QWidget& window);

// Whether a window manager runs on the client's X screen (one that
// announces itself as the desktop standard asks, as every common one
// does); false off X11.
bool WindowManagerRuns();
// Tests without an X display: true or false stands for the answer, none
// gives the real one back.
void SetWindowManagerRunsForTests(std::optional<bool> runs);

// Whether the platform reports where windows are: false under Wayland.
bool PlatformReportsPlaces();

}  // namespace compat
