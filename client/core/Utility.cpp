// Window positions in the settings store, under the application name.
#include "Utility.h"

#include "ClientError.h"
#include "Globals.h"
#include "PlatformServices.h"

// The place a window has without a stored one: top and left 100 when it
// fits there, else centred.
constexpr int32_t kDesignedEdgeTwips = 100;

static void PlaceWindow(PositionedWindow& window, int32_t top, int32_t left) {
    const QSize screen = Platform().screenSizeTwips();
    const int screenHeight = screen.height();
    const int screenWidth = screen.width();
    const int height = window.heightTwips();
    const int width = window.widthTwips();
    if (top >= kDesignedEdgeTwips && top <= screenHeight - height) {
        window.setTopTwips(top);
        if (left >= kDesignedEdgeTwips && left <= screenWidth - width) {
            window.setLeftTwips(left);
            return;
        }
    }
    window.setLeftTwips((screenWidth - width) / 2);
    window.setTopTwips((screenHeight - height) / 2);
    window.centred();
}

void RestoreFormPosition(PositionedWindow& window) {
    const QString app = goGlobals().ApplicationName();
    const QString designed = QString::number(kDesignedEdgeTwips);
    int32_t top = 0;
    int32_t left = 0;
    try {
        top = ToLong(Platform().getSetting(app, window.windowName(), QStringLiteral("top"), designed));
        left = ToLong(Platform().getSetting(app, window.windowName(), QStringLiteral("left"), designed));
    } catch (...) {
        // A stored place that cannot be read fails the caller, and the
        // window shows at its designed place.
        PlaceWindow(window, kDesignedEdgeTwips, kDesignedEdgeTwips);
        throw;
    }
    PlaceWindow(window, top, left);
}

void SaveFormPosition(PositionedWindow& window) {
    const QString app = goGlobals().ApplicationName();
    Platform().saveSetting(app, window.windowName(), QStringLiteral("top"),
                           QString::number(window.topTwips()));
    Platform().saveSetting(app, window.windowName(), QStringLiteral("left"),
                           QString::number(window.leftTwips()));
}
