// Entry point of the launcher Orven32: the banner, then the event loop until
// the launcher's time is up or its window is closed.
#include "frmBanner.h"

#include "ApplicationLook.h"
#include "ClientError.h"
#include "DisplayCheck.h"
#include "QtScreenStart.h"
#include "TopLevels.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // The ending signals keep what the launcher was started with (their
    // default, unless its parent ignores one): it has nothing to save or
    // release, so each ends it at once, in its display check as later.
    if (!DisplayAnswers(argc, argv)) return 1;
    QtScreenStart screens(argc, argv);
    QApplication app(argc, argv);  // the launcher reads no command line
    screens.qtStarted();
    PrepareApplication(app);
    compat::EquipTopLevels(app);
    frmBanner banner;
    try {
        banner.load();
    } catch (const ClientError& e) {
        std::fprintf(stderr, "Orven32: %s\n", e.what());
        return 1;
    }
    banner.show();
    return app.exec();
}
