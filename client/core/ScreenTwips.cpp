// The logical DPI that the twips of the client and the launcher are turned
// into pixels at.
#include "ScreenTwips.h"

#include "TestHooks.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {
int taken = 0;  // 0: not read yet
}  // namespace

void SetScreenDpiForTests(int dpi) { taken = dpi; }

int ScreenDpi() {
    if (taken) return taken;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kDesignDpi;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return kDesignDpi;
    // The DPI that Qt's fonts take by default, rounded as they round it.
    taken = LogicalDpiOrDesign(screen->logicalDotsPerInchY());
    return taken;
}
