// Device pixels into device-independent pixels, as Qt itself turns them.
#include "DeviceUnits.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace compat {

namespace {
// Qt rounds each scaled value to the nearest whole pixel, halves away from
// zero.
int Scaled(int device, double ratio) { return int(std::lround(device / ratio)); }

QRect DeviceRect(const ScaledScreen& screen) {
    const QRect& g = screen.geometry;
    return QRect(g.topLeft(), QSize(int(std::lround(g.width() * screen.ratio)),
                                    int(std::lround(g.height() * screen.ratio))));
}
}  // namespace

QList<ScaledScreen> CurrentScreens() {
    QList<ScaledScreen> screens;
    if (!qGuiApp) return screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append({screen->geometry(), screen->devicePixelRatio()});
    return screens;
}

QPoint FromDevicePoint(const QPoint& device, const QList<ScaledScreen>& screens,
                       const ScaledScreen& fallback) {
    const ScaledScreen* on = &fallback;
    // Iterates by reference because the address of the match is kept after the loop; a copy would
    // leave it dangling. The first match wins, and an empty list leaves the fallback.
    for (const ScaledScreen& screen : screens)
        if (DeviceRect(screen).contains(device)) {
            on = &screen;
            break;
        }
    // Only the offset from the corner is scaled: on that screen (2220,150) lies (300,150) in,
    // which becomes (200,100) and gives (2120,100).
    const QPoint origin = on->geometry.topLeft();
    const QPoint in = device - origin;
    return origin + QPoint(Scaled(in.x(), on->ratio), Scaled(in.y(), on->ratio));
}

// Each side is rounded by itself, so sums can drift: 1 and 1 at ratio 2 become 1 and 1.
QMargins FromDeviceMargins(const QMargins& device, double ratio) {
    return QMargins(Scaled(device.left(), ratio), Scaled(device.top(), ratio),
                    Scaled(device.right(), ratio), Scaled(device.bottom(), ratio));
}

}  // namespace compat
