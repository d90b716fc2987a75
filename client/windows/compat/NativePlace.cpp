// The client area's place asked of the X server.
#include "NativePlace.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace compat {

namespace {
// An xcb reply, freed with free() as xcb wants.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}
}  // namespace

std::optional<QPoint> ClientCornerOnScreen(const QWidget& window) {
    // Only on the xcb platform: the offscreen one may answer for X11 too,
    // with no connection behind it.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = window.windowHandle();
    if (!x11 || !x11->connection() || !handle || !handle->handle()) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(handle->winId());
    const auto geometry =
        Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry) return std::nullopt;
    const auto onRoot = Own(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!onRoot) return std::nullopt;
    return QPoint(onRoot->dst_x, onRoot->dst_y);
}

}  // namespace compat
