// Opening the files of the working folder that the engine reads and writes
// (orven.ini, server.log, trace.log): only regular files, never blocking,
// and for the logs never through a symbolic link; appends of whole lines
// that never end the process; and the lock under which engines in one
// folder share their logs.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/types.h>

enum class Links { Follow, Refuse };

// open(2) with flags, O_NONBLOCK and O_CLOEXEC (and O_NOFOLLOW when links
// are refused; mode 0666 when the file is created), then fstat: the stream
// (fdopen with mode) when it is a regular file, else null with nothing left
// open. A FIFO, a device, a folder or a link (when refused) count as a file
// that cannot be opened.
FILE* Util_OpenRegular(const char* path, int flags, const char* mode, Links links);

// A stream closed when it goes out of scope.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FileOwner = std::unique_ptr<FILE, FileCloser>;

// True when path itself (not a link's target) is the file open at fd: the
// same device and inode.
bool Util_NamesFile(const char* path, int fd);

// Appends data at fd (opened for appending) in one write, so that it lands
// whole beside the appends of other processes; gives the offset at which it
// landed, -1 when it did not land whole. When the write takes only part of it
// (the disk or the file-size limit is full), the part is cut off again, so
// that no torn line stays for the next one to run on; only when the caller
// holds the file's lock (locked), which every writer of the file takes, and
// only while the file still ends with the part: a cut-back never takes
// another process's bytes with it. A part that stays (not locked) has its
// end offset given in *partEnd when asked for. A write past the process's
// file-size limit never ends the process (below).
long long Util_AppendWhole(int fd, const std::string& data, bool locked,
                           long long* partEnd = nullptr);

// True when the file open at fd (for reading too) ends in the middle of a
// line: it is not empty and its last byte is no line feed, as a writer
// killed in its write or cut short by a full disk leaves it. False when
// that cannot be read.
bool Util_EndsMidLine(int fd);

// write(2) of what fits, as one call. The kernel answers a write at the
// file-size limit (RLIMIT_FSIZE) with SIGXFSZ, whose default ends the
// process: the engine is a library and leaves its caller's handling of the
// signal as it is, so the signal is blocked on this thread for the call
// and one that the call raised is taken before the mask is restored; one
// that was pending before stays pending. The write then fails (EFBIG).
ssize_t Util_WriteOnce(int fd, const char* data, size_t size);

// An exclusive advisory lock (flock) on an open file for the scope: every
// engine takes it on its open trace.log before it writes, cuts or deletes
// it, and on server.log before it appends to it. It is waited for until a deadline: a program that keeps it (a stuck
// engine, flock(1), an editor) must not freeze the caller. Past the
// deadline, and where the file system has no such locks, the scope goes on
// unlocked.
class FileLock {
public:
    using Clock = std::chrono::steady_clock;
    FileLock(int fd, Clock::time_point deadline);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // True when another holder still held the lock at the deadline.
    bool Busy() const { return busy_; }
    // True when the scope holds the lock.
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1; // -1 when not locked
    bool busy_ = false;
};
