// The X server's device pixels turned into Qt's device-independent pixels,
// the one unit in which every place, frame, size and screen of the windows
// is reckoned (and the twips stored, 15 to a device-independent pixel).
// Under display scaling the two differ by each screen's ratio.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

namespace compat {

// A screen as Qt has it: its rectangle in device-independent pixels and its
// device pixels to one of them.
struct ScaledScreen {
    QRect geometry;
    double ratio = 1.0;
};

// The application's screens now (none without a graphical application).
QList<ScaledScreen> CurrentScreens();

// A point of the desktop in device pixels, as Qt reckons it: a screen's
// corner has the same numbers in both units, and the rest of the screen
// scales from there by its ratio. The screen is the one that holds the
// point in device pixels, else the one given (the window's own).
QPoint FromDevicePoint(const QPoint& device, const QList<ScaledScreen>& screens,
                       const ScaledScreen& fallback);
// Distances in device pixels (a frame's widths) at a ratio.
QMargins FromDeviceMargins(const QMargins& device, double ratio);

}  // namespace compat
