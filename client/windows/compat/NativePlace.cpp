// The client area's place and the window manager asked of the X server.
#include "NativePlace.h"

#include "DeviceUnits.h"
#include "DisplayScreen.h"
#include "XcbOwners.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>

namespace compat {

namespace {
std::optional<bool> gWindowManagerForTests;

// The X connection, only on the xcb platform: the offscreen one may answer
// for X11 too, with no connection behind it.
xcb_connection_t* X11Connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto reply = OwnReply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window named by a window's _NET_SUPPORTING_WM_CHECK, or none.
xcb_window_t CheckWindow(xcb_connection_t* connection, xcb_window_t of, xcb_atom_t check) {
    const auto reply = OwnReply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, of, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The window's screen, the one whose ratio its size and frame are scaled by.
ScaledScreen ScreenOf(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? ScaledScreen{screen->geometry(), screen->devicePixelRatio()} : ScaledScreen{};
}

// The client area's corner and the frame as the X server has them, in
// device pixels.
std::optional<QPoint> DeviceClientCorner(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const QWindow* handle = window.windowHandle();
    if (!connection || !handle || !handle->handle()) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    const auto geometry =
        OwnReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry) return std::nullopt;
    const auto onRoot = OwnReply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!onRoot) return std::nullopt;
    return QPoint(onRoot->dst_x, onRoot->dst_y);
}

std::optional<QMargins> DeviceFrameExtents(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const QWindow* handle = window.windowHandle();
    if (!connection || !handle || !handle->handle()) return std::nullopt;
    // A manager that ended leaves its property on the window it framed:
    // with none running, the window has no frame whatever the property says.
    if (!WindowManagerRuns()) return QMargins();
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE) return std::nullopt;
    const auto reply = OwnReply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(handle->winId()), extents,
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 16)
        return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}
}  // namespace

std::optional<QPoint> ClientCornerOnScreen(const QWidget& window) {
    const std::optional<QPoint> device = DeviceClientCorner(window);
    if (!device) return std::nullopt;
    return FromDevicePoint(*device, CurrentScreens(), ScreenOf(window));
}

std::optional<QMargins> FrameExtents(const QWidget& window) {
    const std::optional<QMargins> device = DeviceFrameExtents(window);
    if (!device) return std::nullopt;
    return FromDeviceMargins(*device, ScreenOf(window).ratio);
}

std::optional<QPoint> FrameCornerOnScreen(const QWidget& window) {
    const std::optional<QMargins> frame = DeviceFrameExtents(window);
    if (!frame) return std::nullopt;
    const std::optional<QPoint> client = DeviceClientCorner(window);
    if (!client) return std::nullopt;
    return FromDevicePoint(*client - QPoint(frame->left(), frame->top()), CurrentScreens(),
                           ScreenOf(window));
}

bool WindowManagerRuns() {
    if (gWindowManagerForTests) return *gWindowManagerForTests;
    xcb_connection_t* connection = X11Connection();
    if (!connection) return false;
    // The manager of the X screen the client is on: each screen of a server
    // has its own root window, and a manager of its own or none.
    const xcb_screen_t* screen = DisplayScreen(connection);
    if (!screen) return false;
    // The manager names a window of its own on the root, and that window
    // names itself: a stale property left by a manager gone names a window
    // that no longer says so.
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return false;
    const xcb_window_t own = CheckWindow(connection, screen->root, check);
    return own != XCB_WINDOW_NONE && CheckWindow(connection, own, check) == own;
}

void SetWindowManagerRunsForTests(std::optional<bool> runs) { gWindowManagerForTests = runs; }

bool PlatformReportsPlaces() {
    return !qGuiApp || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace compat
