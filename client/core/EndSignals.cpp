// The self-pipe of the ending signals: the handler only writes one byte (the
// one thing that is safe in it); the event loop reads it and calls on.
#include "EndSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

const int EndSignals::kSignals[3] = {SIGTERM, SIGINT, SIGHUP};

namespace {
int gWriteEnd = -1;
struct sigaction gPrevious[3];

extern "C" void OnEndSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that ends the program.
    [[maybe_unused]] const ssize_t n = write(gWriteEnd, &byte, 1);
    errno = saved;
}
}  // namespace

EndSignals::EndSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;  // then the signals keep their default
    gWriteEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readPending(); });
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the engine's file and database calls go on
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
}

EndSignals::~EndSignals() {
    if (pipe_[0] < 0) return;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    gWriteEnd = -1;
    notifier_.reset();
    close(pipe_[0]);
    close(pipe_[1]);
}

void EndSignals::readPending() {
    unsigned char byte = 0;
    int last = 0;
    while (read(pipe_[0], &byte, 1) == 1) last = byte;
    if (last && onSignal_) onSignal_(last);
}
