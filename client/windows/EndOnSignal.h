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

private:
    // One step of the end: closes what is open over the main window, or,
    // once nothing is, ends the program.
    void step();

    ClientWindows& windows_;
    bool ending_ = false;
    EndSignals signals_;
};
