// The signals by which a desktop or a terminal ends a program (SIGTERM at
// log-out, SIGINT for Ctrl+C, SIGHUP when the terminal closes), turned
// into a call on the user-interface thread, where the program can end as
// its own Exit does.
//
// They are taken over at the start of main. Until the program takes them
// up (its first EndSignals, made once its windows exist and before its own
// work begins: the command line, the engine's connection), each one ends
// it at once by the signal's own default action: the display check, Qt's
// start and the making of the windows hold nothing to save or release, and
// any of them may wait for good on an X server that does not answer. From
// then on a signal never ends the program abruptly, nor does a second one
// while the program is already ending (a desktop's log-out may send more
// than one): each is noted until it is taken up.
#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

// Takes the signals over for the rest of the process: each one ends the
// process at once until the first EndSignals exists, and is noted until it
// is taken up from then on. Safe to call again.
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
