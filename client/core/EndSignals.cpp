// The self-pipe of the ending signals: the handler only writes one byte (the
// one thing that is safe in it); whoever takes the signals up reads it.
#include "EndSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

const int EndSignals::kSignals[3] = {SIGTERM, SIGINT, SIGHUP};

namespace {
// The pipe lives as long as the process: the handler may run at any moment
// up to its very end.
int gPipe[2] = {-1, -1};

extern "C" void OnEndSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that ends the program.
    [[maybe_unused]] const ssize_t n = write(gPipe[1], &byte, 1);
    errno = saved;
}

// The number of the last signal noted, 0 when none was.
int ReadNoted() {
    unsigned char byte = 0;
    int last = 0;
    while (gPipe[0] >= 0 && read(gPipe[0], &byte, 1) == 1) last = byte;
    return last;
}
}  // namespace

void CatchEndSignals() {
    if (gPipe[0] >= 0) return;
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {  // then the signals keep their default
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the engine's file and database calls go on
    for (const int signal : EndSignals::kSignals) sigaction(signal, &action, nullptr);
}

bool TakeEndSignal() { return ReadNoted() != 0; }

EndSignals::EndSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    CatchEndSignals();
    if (gPipe[0] < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readPending(); });
}

EndSignals::~EndSignals() = default;

void EndSignals::readPending() {
    const int last = ReadNoted();
    if (last && onSignal_) onSignal_(last);
}
