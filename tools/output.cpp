// Placing the built database: temporary file, sync, rename, sync of the
// folder, and the removal of the temporary file on errors and interrupts.
#include "output.h"

#include "progress.h"
#include "text.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file that an interrupt must remove, or null. Read by the
// signal handler, so a lock-free atomic.
std::atomic<const char*> gPending{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

// Holds the interrupts back while the temporary file comes or goes with its
// registration, so that no interrupt finds a file it does not know of.
class InterruptsHeld {
public:
    InterruptsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kInterrupts) sigaddset(&set, s);
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~InterruptsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_;
};

extern "C" void OnInterrupt(int signal) {
    if (const char* pending = gPending.load()) unlink(pending);
    ProgressAbandonLine();
    // Die of the same signal, so the caller sees how the program ended; it
    // is held during the handler and strikes as soon as the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string Reason(int error) { return std::strerror(error); }

} // namespace

void RemoveOutputOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (int s : kInterrupts) sigaddset(&action.sa_mask, s);
    for (int s : kInterrupts) {
        struct sigaction previous {};
        if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    InterruptsHeld held;
    int fd = mkstemp(name.data());
    if (fd < 0)
        throw BuildError(path + ": cannot create a temporary file beside it: " + Reason(errno));
    temporary_ = name.data();
    gPending.store(temporary_.c_str());
    // mkstemp makes the file private; the database is an ordinary file.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
}

OutputFile::~OutputFile() {
    if (committed_) return;
    InterruptsHeld held;
    unlink(temporary_.c_str());
    gPending.store(nullptr);
}

void OutputFile::Commit() {
    int fd = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        int error = errno;
        if (fd >= 0) close(fd);
        throw BuildError(temporary_ + ": cannot be written to disk: " + Reason(error));
    }
    close(fd);
    {
        InterruptsHeld held;
        if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
            throw BuildError(path_ + ": cannot be written: " + Reason(errno));
        gPending.store(nullptr);
        committed_ = true;
    }
    // The new name is on disk only once its folder is. A file system that
    // cannot sync a folder (EINVAL) keeps its names safe by other means.
    std::string folder = std::filesystem::path(path_).parent_path().string();
    if (folder.empty()) folder = ".";
    fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || (fsync(fd) != 0 && errno != EINVAL)) {
        int error = errno;
        if (fd >= 0) close(fd);
        throw BuildError(path_ + ": written, but its folder " + folder +
                         " cannot be synced, so a power loss could still lose it: " +
                         Reason(error));
    }
    close(fd);
}
