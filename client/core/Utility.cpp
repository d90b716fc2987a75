// Window positions in the settings store, under the application name.
#include "Utility.h"

#include "ClientError.h"
#include "Globals.h"
#include "PlatformServices.h"

void RestoreFormPosition(PositionedWindow& window) {
    const QSize screen = Platform().screenSizeTwips();
    const int screenHeight = screen.height();
    const int screenWidth = screen.width();
    const int height = window.heightTwips();
    const int width = window.widthTwips();
    const QString app = goGlobals().ApplicationName();
    const int32_t top = ToLong(Platform().getSetting(app, window.windowName(),
                                                     QStringLiteral("top"), QStringLiteral("100")));
    const int32_t left = ToLong(Platform().getSetting(app, window.windowName(),
                                                      QStringLiteral("left"), QStringLiteral("100")));
    if (top >= 100 && top <= screenHeight - height) {
        window.setTopTwips(top);
        if (left >= 100 && left <= screenWidth - width) {
            window.setLeftTwips(left);
            return;
        }
    }
    window.setLeftTwips((screenWidth - width) / 2);
    window.setTopTwips((screenHeight - height) / 2);
}

void SaveFormPosition(PositionedWindow& window) {
    const QString app = goGlobals().ApplicationName();
    Platform().saveSetting(app, window.windowName(), QStringLiteral("top"),
                           QString::number(window.topTwips()));
    Platform().saveSetting(app, window.windowName(), QStringLiteral("left"),
                           QString::number(window.leftTwips()));
}
