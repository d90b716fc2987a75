// Window positions in the settings store, under the application name.
#include "Utility.h"

#include "ClientError.h"
#include "Globals.h"
#include "PlatformServices.h"
#include "ScreenArea.h"
#include "ScreenTwips.h"

// The place a window has without a stored one: top and left 100 from the
// primary monitor's corner when it fits there, else centred (at the edge
// in a direction that it does not fit).
constexpr int32_t kDesignedEdgeTwips = 100;

// Whether an edge lies as the rules want it on a monitor's span (from,
// length): at least 100 twips in, and the window whole on it. An edge on a
// pixel (as every saved place is) may also meet them to the pixel: at a DPI
// where 100 twips are no whole pixel (120: 8 px, saved as 96 twips) or
// twips no whole number to a pixel, the place saved comes back a few twips
// past a bound that the window met, and must not be centred for that.
static bool EdgeFits(int32_t edge, int32_t extent, int from, int length) {
    const int64_t in = int64_t(edge) - from;
    if (in >= kDesignedEdgeTwips && in <= int64_t(length) - extent) return true;
    const int pixel = TwipsToPixels(edge);
    if (PixelsToTwips(pixel) != edge) return false;
    const int inPixels = pixel - TwipsToPixels(from);
    return inPixels >= TwipsToPixels(kDesignedEdgeTwips) &&
           inPixels <= TwipsToPixels(length) - TwipsToPixels(extent);
}

static void PlaceWindow(PositionedWindow& window, int32_t top, int32_t left) {
    const QList<QRect> screens = Platform().screensTwips();
    const QRect& primary = screens.front();
    const int height = window.heightTwips();
    const int width = window.widthTwips();
    if (EdgeFits(top, height, primary.top(), primary.height())) {
        window.setTopTwips(top);
        if (EdgeFits(left, width, primary.left(), primary.width())) {
            window.setLeftTwips(left);
            return;
        }
    }
    // A place that another monitor holds as the rules say stays there.
    for (const QRect& other : screens.mid(1)) {
        if (EdgeFits(top, height, other.top(), other.height()) &&
            EdgeFits(left, width, other.left(), other.width())) {
            window.setTopTwips(top);
            window.setLeftTwips(left);
            return;
        }
    }
    // Centred; a window larger than the screen starts at its edge, its
    // title bar and menus on the screen, its bottom or right beyond it.
    window.setLeftTwips(CentredEdge(primary.left(), primary.width(), width));
    window.setTopTwips(CentredEdge(primary.top(), primary.height(), height));
    window.centred();
}

void RestoreFormPosition(PositionedWindow& window) {
    const QString app = goGlobals().ApplicationName();
    const QRect primary = Platform().screensTwips().front();
    const int32_t designedTop = primary.top() + kDesignedEdgeTwips;
    const int32_t designedLeft = primary.left() + kDesignedEdgeTwips;
    int32_t top = 0;
    int32_t left = 0;
    try {
        top = ToLong(Platform().getSetting(app, window.windowName(), QStringLiteral("top"),
                                           QString::number(designedTop)));
        left = ToLong(Platform().getSetting(app, window.windowName(), QStringLiteral("left"),
                                            QString::number(designedLeft)));
    } catch (...) {
        // A stored place that cannot be read fails the caller, and the
        // window shows at its designed place.
        PlaceWindow(window, designedTop, designedLeft);
        throw;
    }
    PlaceWindow(window, top, left);
}

void SaveFormPosition(PositionedWindow& window) {
    // A place the window system cannot tell is not invented: the stored
    // one stays.
    if (!window.placeKnown()) return;
    // Both edges in one write: a client ended in the middle of it keeps the
    // old place or the new one, never the new top with the old left.
    Platform().saveSettings(goGlobals().ApplicationName(), window.windowName(),
                            {{QStringLiteral("top"), QString::number(window.topTwips())},
                             {QStringLiteral("left"), QString::number(window.leftTwips())}});
}
