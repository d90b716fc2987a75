// The client's entry point and last stop: start-up, connection to the
// engine, shutdown and the command-line reader. (The message box and the
// error reporters are in ClientMessages.h.)
#pragma once

#include <QString>

// What start-up and shutdown need of the windows; the main-window code
// fills it in, tests install a double.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Shows the main search window without waiting (loading it first).
    virtual void showMainWindow() = 0;
    // Puts the text into the main window's description box.
    virtual void setMainWindowSearchText(const QString& text) = 0;
    // The main window's description search.
    virtual void mainWindowSearchBadFromDescription() = 0;
    // Unloads every loaded window (each one's unload runs once; a window
    // whose unload is under way is not unloaded again).
    virtual void unloadAllWindows() = 0;
};

// Installs the windows (not owned; nullptr removes them).
void SetWindowHost(WindowHost* host);

extern bool gbConnected;

void Main();
bool ConnectToServer();
// Unloads the windows, disconnects, releases goGlobals and ends the process
// through the platform. Returns to its caller only so that the caller can
// leave at once; every later call does nothing.
void EndProgram();
// True once EndProgram ran: callers stop what they were doing.
bool ProgramEnding();
void ParseCommandLine();

// The help file that start-up set (a bare file name).
QString ApplicationHelpFile();

