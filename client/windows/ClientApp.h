// The client program around Main: the application's style and font, the
// windows, and the event loop that the program leaves through.
#pragma once

#include "ApplicationLook.h"  // PrepareApplication

class QApplication;

// Runs the client: Main, then the event loop unless the program already
// ended. Returns the exit code.
int RunClient(QApplication& app);
