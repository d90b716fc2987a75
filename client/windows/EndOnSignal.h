// The client ended by a signal (a desktop's log-out, Ctrl+C, a closed
// terminal) as File > Exit ends it: no box waits for an answer, every open
// modal window is closed as by Esc, then the main window unloads (places
// saved, engine disconnected) and the program leaves its event loop.
#pragma once

#include "EndSignals.h"

class ClientWindows;

class EndOnSignal {
public:
    explicit EndOnSignal(ClientWindows& windows);

    // Until the main event loop runs, the end stops at closing what is open:
    // the start-up (the main window's load among it) is still under way on
    // the stack, and ending the program under it would pull its objects
    // away. RunClient holds the end before Main and lets it go on just
    // before its event loop, which then runs the rest first.
    void hold() { held_ = true; }
    void goOnInMainLoop();

private:
    // One step of the end: closes what is open over the main window, or,
    // once nothing is, ends the program.
    void step();

    ClientWindows& windows_;
    bool ending_ = false;
    bool held_ = false;
    EndSignals signals_;
};
