// Opens only regular files: a FIFO planted as orven.ini or trace.log would
// block a reader for ever, and a symbolic link planted as a log would get
// the engine's lines written through it into another file.
#include "util_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

FileLock::FileLock(int fd) : fd_(-1) {
    int rc;
    do rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}
