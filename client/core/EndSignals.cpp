// The self-pipe of the ending signals: the handler only writes one byte (the
// one thing that is safe in it); whoever takes the signals up reads it.
// Before anyone does, the handler ends the process by the signal itself.
#include "EndSignals.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

const int EndSignals::kSignals[3] = {SIGTERM, SIGINT, SIGHUP};

namespace {
// The pipe lives as long as the process: the handler may run at any moment
// up to its very end.
int gPipe[2] = {-1, -1};

// Set once for good by the first EndSignals: the handler may run in any
// thread, and reads it there.
std::atomic<bool> gTakenUp{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

// The signal's default action, taken now: the process ends as if the signal
// had never been caught, so that its parent sees what ended it. Only calls
// that are safe in a signal handler.
[[noreturn]] void EndAtOnce(int signal) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t self;
    sigemptyset(&self);
    sigaddset(&self, signal);
    pthread_sigmask(SIG_UNBLOCK, &self, nullptr);  // blocked while its handler runs
    raise(signal);
    _exit(128 + signal);  // not reached: the default action of each of them ends the process
}

extern "C" void OnEndSignal(int signal) {
    if (!gTakenUp.load()) EndAtOnce(signal);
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
    gTakenUp.store(true);
}

EndSignals::~EndSignals() = default;

void EndSignals::readPending() {
    const int last = ReadNoted();
    if (last && onSignal_) onSignal_(last);
}
