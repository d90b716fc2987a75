// A top-level window placed by its outer corner, frame included, as the
// legacy toolkit's Left and Top are. Qt on X11 asks a window manager to put
// the client area, not the frame, at the corner asked (static gravity); the
// managers of Xfce and GNOME then push the frame down to keep its title bar
// on the screen. So a window shown before it has a frame asks for its
// frame's corner instead (north-west gravity) just before it is mapped,
// once its own show has settled its size and place, and is watched from its
// first framing: a manager that took the corner for the client area's has
// it put again by its frame, and a window centred before its frame was
// known is centred again by its outer size. A window that nobody placed (a
// message box, the help viewer) is centred by its frame over its owner, or
// on the part of the primary screen that panels leave free, and kept there
// (shrunk to fit, once its frame is known, where it can be resized).
// A window centred by its size that is larger than the screen stays at the
// screen's edge in that direction, frame included. With no window manager
// (no frame) the window stays where it was put, and no watch runs.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace compat {

// What the frame adds to the window's size: nothing until it is framed.
QSize FrameSize(const QWidget& window);
// The frame's corner on the screen: while the window is still being put in
// its place, the place it is being put at; else where the window system has
// it (which Qt's own copy may not know).
QPoint FrameCorner(const QWidget& window);
// Whether FrameCorner is where the window is or will be: not while the
// window, centred by its size alone, waits for the frame that centres it
// by its outer size, and never under a platform that reports no places.
bool PlaceKnown(const QWidget& window);

// Keeps the window's place as its frame's corner from its next show on.
void PlaceByFrame(QWidget& window);
// Gives the window a new size at once, its frame's corner kept (where it
// is being put while it is put in its place): Qt, resizing, puts the client
// area back at its own copy of the place, which a change of screen rounds.
void ResizeInPlace(QWidget& window, const QSize& size);
// The window, kept by PlaceByFrame, was just centred by its size without the
// frame: once the frame is known, it moves by half the frame's size to stay
// centred, or to the primary screen's edge in a direction where its frame
// is larger than the screen. A window whose frame is known, or that no
// window manager frames, is centred by its outer size already and stays.
void CentreByFrame(QWidget& window);

}  // namespace compat
