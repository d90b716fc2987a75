// The client program around Main: the application's style and font, the
// windows, and the event loop that the program leaves through.
#pragma once

class QApplication;

// Fusion style and a small sans font with narrow, Arial-like metrics, so
// that controls sized for the legacy toolkit hold their captions.
void PrepareApplication(QApplication& app);
// Runs the client: Main, then the event loop unless the program already
// ended. Returns the exit code.
int RunClient(QApplication& app);
