// Placing the built database: temporary file, sync, rename, sync of the
// folder, and the removal of the temporary file on errors and interrupts,
// and of those that builds which died left.
#include "output.h"

#include "progress.h"
#include "text.h"
#include "util_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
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

// A temporary file is named after its target: the target's name, this
// infix, then mkstemp's six letters and digits. A name so plain that a
// user might give it to a file of his own (talvek.mdb.backup) is never
// taken for one.
const char kTemporaryInfix[] = ".dbbuild-";
const char kRandomPart[] = "XXXXXX";

// How often a build makes its temporary file anew because another build
// took it for a dead build's file (in the moment between its creation and
// its lock) and removed it.
const int kCreateAttempts = 8;

// True when name (a name in the target's folder) is one of the target's
// temporary files.
bool TemporaryOf(const std::string& name, const std::string& target) {
    const std::string prefix = target + kTemporaryInfix;
    const size_t randomLength = sizeof kRandomPart - 1;
    if (name.size() != prefix.size() + randomLength || name.rfind(prefix, 0) != 0) return false;
    return name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                  prefix.size()) == std::string::npos;
}

// Removes the temporary files of builds of path that died. Its builder
// keeps a temporary file locked until it is renamed or removed, so one
// whose lock can be had has none left; one locked, or that cannot be
// opened or locked (a file system without locks), stays. The lock is held
// over the removal, and the name checked to name the file locked: a build
// that had just created its file finds it gone once it has the lock, and
// makes another.
void RemoveFilesOfDeadBuilds(const std::string& path) {
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!TemporaryOf(it->path().filename().string(), target.filename().string())) continue;
        const std::string name = it->path().string();
        const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            Util_NamesFile(name.c_str(), fd))
            unlink(name.c_str());
        close(fd); // and the lock with it
    }
}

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
    RemoveFilesOfDeadBuilds(path);
    for (int attempt = 0; fd_ < 0; ++attempt) {
        if (attempt == kCreateAttempts)
            throw BuildError(path + ": cannot create a temporary file beside it: "
                             "other builds of it keep removing it");
        std::string pattern = path + kTemporaryInfix + kRandomPart;
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        int fd = -1;
        {
            InterruptsHeld held;
            fd = mkostemp(name.data(), O_CLOEXEC);
            if (fd < 0)
                throw BuildError(path + ": cannot create a temporary file beside it: " +
                                 Reason(errno));
            temporary_ = name.data();
            gPending.store(temporary_.c_str());
        }
        // Another build may take it for a dead build's file before it is
        // locked; where there are no locks it is kept without one. The wait
        // is only for such a build's removal.
        int locked;
        do locked = flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0 || Util_NamesFile(temporary_.c_str(), fd)) {
            fd_ = fd;
            break;
        }
        InterruptsHeld held;
        gPending.store(nullptr); // the name is gone, or another build's now
        close(fd);
    }
    // mkstemp makes the file private; the database is an ordinary file.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
}

OutputFile::~OutputFile() {
    if (!committed_) {
        InterruptsHeld held;
        unlink(temporary_.c_str());
        gPending.store(nullptr);
    }
    close(fd_); // the lock goes once the file is gone or renamed
}

void OutputFile::Commit() {
    if (fsync(fd_) != 0)
        throw BuildError(temporary_ + ": cannot be written to disk: " + Reason(errno));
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
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || (fsync(fd) != 0 && errno != EINVAL)) {
        int error = errno;
        if (fd >= 0) close(fd);
        throw BuildError(path_ + ": written, but its folder " + folder +
                         " cannot be synced, so a power loss could still lose it: " +
                         Reason(error));
    }
    close(fd);
}
