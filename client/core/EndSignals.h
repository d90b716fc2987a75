// The signals by which a desktop or a terminal ends a program (SIGTERM at
// log-out, SIGINT for Ctrl+C, SIGHUP when the terminal closes), turned
// into a call on the user-interface thread, where the program can end as
// its own Exit does.
//
// They are taken over at the start of main and stay taken over until the
// process is gone: a signal never ends the program abruptly, neither one
// that comes before the windows exist nor a second one while the program is
// already ending (a desktop's log-out may send more than one).
#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

// Takes the signals over for the rest of the process; from now on each one
// is noted until it is taken up. Safe to call again.
void CatchEndSignals();
// Takes up the signals noted and not yet taken up: true when there was one.
bool TakeEndSignal();

class EndSignals {
public:
    // From now until destruction, the signals noted are taken up from the
    // event loop: each time, onSignal is called with the last one's number.
    // After destruction they are only noted again.
    explicit EndSignals(std::function<void(int)> onSignal);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signals handled.
    static const int kSignals[3];

private:
    void readPending();

    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(int)> onSignal_;
};
