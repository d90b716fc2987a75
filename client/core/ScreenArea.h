// The screens that window places go by, as Qt reports the monitors, and the
// whole X screen where the X server lists no monitor at all; and how a
// window is centred on one.
#pragma once

#include <QRect>

#include <optional>

// The primary monitor, in Qt's pixels. On an X display whose RandR lists no
// monitor (some remote and VNC sessions), Qt with RandR reports a screen of
// no size (the programs start it without, QtScreenStart.h): the whole X
// screen (the root window) stands for it then. None without a screen.
std::optional<QRect> PrimaryScreenArea();
// The primary monitor less what the desktop's panels take of it (the
// window manager's work area), in Qt's pixels; the whole monitor where no
// work area is told. None without a screen.
std::optional<QRect> PrimaryAvailableArea();

// Where an extent centred on a span (from, length) begins: the span's own
// start where the extent does not fit, so that centring never puts a
// window's title bar or its left edge off the screen.
constexpr int CentredEdge(int from, int length, int extent) {
    return extent > length ? from : from + (length - extent) / 2;
}
