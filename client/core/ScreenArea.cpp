// The primary monitor, or the root window where RandR lists no monitor;
// its work area.
#include "ScreenArea.h"

#include "DisplayScreen.h"
#include "XcbOwners.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>


namespace {

bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

// The root window's size as the X server has it now (the connection's
// setup keeps the size it had at the connection), in device pixels; none
// off X11.
std::optional<QSize> RootSize() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_screen_t* screen = DisplayScreen(connection);
    if (!screen) return std::nullopt;
    const auto geometry = OwnReply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, screen->root), nullptr));
    if (!geometry) return std::nullopt;
    return QSize(geometry->width, geometry->height);
}

}  // namespace

std::optional<QRect> PrimaryScreenArea() {
    if (!HaveGui()) return std::nullopt;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    if (!screen->geometry().isEmpty()) return screen->geometry();
    const std::optional<QSize> root = RootSize();
    if (!root || root->isEmpty()) return screen->geometry();
    // Qt's pixels are the device's divided by the screen's ratio.
    const qreal ratio = screen->devicePixelRatio();
    return QRect(0, 0, qRound(root->width() / ratio), qRound(root->height() / ratio));
}

std::optional<QRect> PrimaryAvailableArea() {
    const std::optional<QRect> whole = PrimaryScreenArea();
    if (!whole) return std::nullopt;
    // A work area told for the whole desktop is cut to the monitor.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry().intersected(*whole);
    return available.isEmpty() ? whole : available;
}
