// Start of the client program: look, windows, Main and the event loop.
#include "ClientApp.h"

#include "ClientWindows.h"
#include "EndOnSignal.h"
#include "TalvekMain.h"

#include <QApplication>

int RunClient(QApplication& app) {
    ClientWindows windows;
    SetWindowHost(&windows);
    // From here on the ending signals end the program as File > Exit does.
    EndOnSignal endBySignal(windows);
    endBySignal.hold();
    Main();
    // When the program ended before the loop (connection refused, load
    // failed), there is no loop to leave.
    int rc = 0;
    if (!ProgramEnding()) {
        endBySignal.goOnInMainLoop();
        rc = app.exec();
    }
    SetWindowHost(nullptr);
    return rc;
}
