// The X display asked in a child process (see XDisplayAnswer.h): the child
// connects as Qt would (xcb, with the user's authority file), its stderr a
// pipe to the parent. The X library writes there exactly when the server
// refused with a reason; a failure without one is a display that no server
// answered at.
#include "XDisplayAnswer.h"

#include "FdOwner.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How often the parent looks whether the child has ended, once the child
// has closed its stderr.
constexpr auto kEndedPoll = std::chrono::milliseconds(5);

// The child's wait status once it has ended by the deadline, reaped;
// nullopt when it had not, and was killed.
std::optional<int> Reaped(pid_t child, Clock::time_point deadline) {
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return status;
        if (ended < 0 && errno != EINTR) return 0;  // no status to tell: counts as connected, Qt will tell
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(kEndedPoll);
    }
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    return std::nullopt;
}

// In the child: connects, and ends with xcb's error (0: connected).
[[noreturn]] void Connect(const char* display, pid_t parent, int reasons) {
    // Ended with the program, which may be ended at once by a signal while
    // it waits here.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    dup2(reasons, STDERR_FILENO);
    close(reasons);
    // Asked for the screen, xcb also checks that the server has it.
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display, &screen);
    _exit(xcb_connection_has_error(connection));  // the process's end closes the connection
}

// SIGCHLD at its default while the child is asked: ignored (as a parent
// process may leave it to the programs it starts), the child's end would
// leave no status to wait for.
class ChildEndsSeen {
public:
    ChildEndsSeen() {
        struct sigaction seen = {};
        seen.sa_handler = SIG_DFL;
        sigemptyset(&seen.sa_mask);
        sigaction(SIGCHLD, &seen, &previous_);
    }
    ~ChildEndsSeen() { sigaction(SIGCHLD, &previous_, nullptr); }
    ChildEndsSeen(const ChildEndsSeen&) = delete;
    ChildEndsSeen& operator=(const ChildEndsSeen&) = delete;

private:
    struct sigaction previous_ = {};
};

}  // namespace

XAnswer AskXDisplay(const char* display, int withinMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(withinMs);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return XAnswer::Answers;  // cannot ask: Qt will tell
    FdOwner reasons(ends[0]);
    FdOwner reasonsIn(ends[1]);
    const ChildEndsSeen seen;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) return XAnswer::Answers;
    if (child == 0) Connect(display, parent, reasonsIn.get());
    reasonsIn.reset();

    // What the child writes, until it closes its stderr as it ends.
    bool saidWhy = false;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd ready = {reasons.get(), POLLIN, 0};
        const int n = poll(&ready, 1, static_cast<int>(left.count()));
        if (n <= 0) continue;  // interrupted, or the deadline: looked at above
        char bytes[256];
        const ssize_t got = read(reasons.get(), bytes, sizeof bytes);
        if (got == 0) break;
        if (got > 0) saidWhy = true;
    }
    const std::optional<int> status = Reaped(child, deadline);
    if (!status) return XAnswer::Silent;
    if (!WIFEXITED(*status)) return XAnswer::NoDisplay;
    switch (WEXITSTATUS(*status)) {
    case 0: return XAnswer::Answers;
    case XCB_CONN_CLOSED_PARSE_ERR:
    case XCB_CONN_CLOSED_INVALID_SCREEN: return XAnswer::NoDisplay;
    default: return saidWhy ? XAnswer::Refuses : XAnswer::NoDisplay;
    }
}
