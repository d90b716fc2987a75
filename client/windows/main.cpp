// Entry point of the client programs (Orven32e, Orven32f): one code base,
// linked with the build's language, text table and help file name.
#include "ClientApp.h"
#include "DisplayCheck.h"
#include "EndSignals.h"
#include "QtScreenStart.h"
#include "TopLevels.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv) {
    // From the very start: until the windows exist an ending signal ends
    // the program at once (the display check and Qt's start may wait for
    // good on an X server that does not answer), then as File > Exit does.
    CatchEndSignals();
    // A write past the file-size limit (ulimit -f) fails as on a full disk
    // instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!DisplayAnswers(argc, argv)) return 1;
    QtScreenStart screens(argc, argv);
    QApplication app(argc, argv);
    screens.qtStarted();
    PrepareApplication(app);
    compat::EquipTopLevels(app);
    return RunClient(app);
}
