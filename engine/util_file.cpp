// Opens only regular files: a FIFO planted as orven.ini or trace.log would
// block a reader for ever, and a symbolic link planted as a log would get
// the engine's lines written through it into another file.
#include "util_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

FILE* Util_OpenRegular(const char* path, int flags, const char* mode, Links links) {
    if (!path) return nullptr;
    flags |= O_NONBLOCK | O_CLOEXEC;
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    const int fd = ::open(path, flags, 0666);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    // Reads and writes of a regular file never block; the flag only
    // mattered for the open itself.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* stream = ::fdopen(fd, mode);
    if (!stream) ::close(fd);
    return stream;
}

bool Util_NamesFile(const char* path, int fd) {
    struct stat named {}, open {};
    return ::lstat(path, &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

namespace {

// SIGXFSZ blocked on this thread for a scope; one raised within it is taken
// before the caller's mask is restored, unless it was pending already.
class FileSizeSignalBlock {
public:
    FileSizeSignalBlock() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        blocked_ = pthread_sigmask(SIG_BLOCK, &signal_, &saved_) == 0;
        wasPending_ = blocked_ && Pending();
    }
    ~FileSizeSignalBlock() {
        if (!blocked_) return;
        const int error = errno;
        const timespec now{};
        if (!wasPending_)
            while (Pending() && sigtimedwait(&signal_, nullptr, &now) < 0 && errno == EINTR) {}
        pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
        errno = error;
    }
    FileSizeSignalBlock(const FileSizeSignalBlock&) = delete;
    FileSizeSignalBlock& operator=(const FileSizeSignalBlock&) = delete;

private:
    static bool Pending() {
        sigset_t pending;
        return sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
    }

    sigset_t signal_{};
    sigset_t saved_{};
    bool blocked_ = false;
    bool wasPending_ = false;
};

} // namespace

ssize_t Util_WriteOnce(int fd, const char* data, size_t size) {
    const FileSizeSignalBlock block;
    ssize_t n;
    do n = ::write(fd, data, size);
    while (n < 0 && errno == EINTR);
    return n;
}

long long Util_AppendWhole(int fd, const std::string& data, bool locked, long long* partEnd) {
    if (data.empty()) return -1;
    const ssize_t n = Util_WriteOnce(fd, data.data(), data.size());
    if (n <= 0) return -1;
    // An append leaves the offset at the end of what it wrote.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end < n) return -1;
    if (n == static_cast<ssize_t>(data.size())) return end - n;
    // The file still ending there means nobody wrote after the part; under
    // the lock nobody can until it is cut off. Without the lock another
    // process may append between the look and the cut, and would lose its
    // line: the part stays.
    struct stat info {};
    if (!locked) {
        if (partEnd) *partEnd = end;
    } else if (::fstat(fd, &info) == 0 && info.st_size == end) {
        while (::ftruncate(fd, end - n) != 0 && errno == EINTR) {}
    }
    return -1;
}

bool Util_EndsMidLine(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size <= 0) return false;
    char last = '\n';
    ssize_t n;
    do n = ::pread(fd, &last, 1, info.st_size - 1);
    while (n < 0 && errno == EINTR);
    return n == 1 && last != '\n';
}

namespace {
// flock has no timeout: a busy lock is tried again this often. Holders
// keep it for one write or one cut (microseconds to milliseconds), so a
// short pause gets it soon after it is released.
constexpr auto kLockPoll = std::chrono::milliseconds(2);
} // namespace

FileLock::FileLock(int fd, Clock::time_point deadline) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return; // no locks here: go on unlocked
        const auto now = Clock::now();
        if (now >= deadline) {
            busy_ = true;
            return;
        }
        // sleep_for resumes after a signal by itself.
        std::this_thread::sleep_for(std::min<Clock::duration>(kLockPoll, deadline - now));
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}
