// The signals by which a desktop or a terminal ends a program (SIGTERM at
// log-out, SIGINT for Ctrl+C, SIGHUP when the terminal closes), turned
// into a call on the user-interface thread, where the program can end as
// its own Exit does.
#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

class EndSignals {
public:
    // From now until destruction, each of the three signals calls onSignal
    // (with the signal's number) from the event loop. Only one at a time.
    explicit EndSignals(std::function<void(int)> onSignal);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signals handled.
    static const int kSignals[3];

private:
    void readPending();

    int pipe_[2] = {-1, -1};  // the handler writes the signal's number, the loop reads it
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(int)> onSignal_;
};
