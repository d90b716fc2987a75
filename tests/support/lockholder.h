// Another process that holds the flock of a file, as a stuck engine or
// flock(1) would: the tests of what the engine does while it cannot have
// trace.log's lock.
#pragma once

#include <string>
#include <sys/types.h>

class LockHolder {
public:
    // Forks the holder, which opens path (creating it), takes its lock and
    // keeps it for holdMs or until the holder is destroyed. Throws
    // std::runtime_error when the lock is not held once this returns.
    LockHolder(const std::string& path, int holdMs);
    ~LockHolder(); // the lock goes, the process ends
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    void End();

    pid_t pid_ = -1;
    int command_ = -1;
    int reply_ = -1;
};
