// Whether RandR lists a monitor on the display's X screen, asked before Qt
// starts, and the switch that starts Qt without RandR where it lists none.
#include "QtScreenStart.h"

#include "DisplayCheck.h"
#include "DisplayScreen.h"
#include "XcbOwners.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/randr.h>
#include <xcb/xcb.h>


namespace {

// Qt's xcb platform starts without RandR while this is set.
constexpr char kNoRandR[] = "QT_XCB_NO_XRANDR";

// Whether the display's X screen is one that Qt 6.4 gives no size: its
// RandR (1.5, which lists monitors) lists no monitor with an area.
bool ScreenWithoutMonitors() {
    const XcbConnection connection = ConnectX(nullptr);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) return false;
    const xcb_screen_t* screen = DisplayScreen(c);
    if (!screen) return false;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (!randr || !randr->present) return false;
    const auto version =
        OwnReply(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    if (!version || version->major_version < 1 ||
        (version->major_version == 1 && version->minor_version < 5))
        return false;
    const auto monitors =
        OwnReply(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, screen->root, 1), nullptr));
    if (!monitors) return false;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
         xcb_randr_monitor_info_next(&it))
        if (it.data->width > 0 && it.data->height > 0) return false;
    return true;
}

}  // namespace

QtScreenStart::QtScreenStart(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kNoRandR) || !QtStartsOnX(argc, argv) || !ScreenWithoutMonitors())
        return;
    switchSet_ = qputenv(kNoRandR, "1");
}

void QtScreenStart::qtStarted() {
    if (switchSet_) qunsetenv(kNoRandR);
    switchSet_ = false;
}
