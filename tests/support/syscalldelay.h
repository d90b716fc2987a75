// strace attached to a running process to hold up the entry of some of its
// system calls: the tests of what other processes do while one of them is
// slow in the middle of a step (descheduled, stopped), which no wait of
// theirs may count on; or to kill it at one of them, the tests of what a
// process killed at that moment of a step leaves.
#pragma once

#include <initializer_list>
#include <string>
#include <sys/types.h>

class SyscallDelay {
public:
    // Before the call is made, or after it was made and before it returns.
    enum class At { Entry, Exit };
    // True when strace can be run (it is on the PATH).
    static bool Available();
    // Attaches strace to pid, which then waits delayMs at each entry into
    // (or exit from) one of syscalls (strace's names, comma-separated);
    // returns once attached. Throws std::runtime_error when strace cannot
    // attach.
    SyscallDelay(pid_t pid, const std::string& syscalls, int delayMs, At at = At::Entry);
    ~SyscallDelay(); // strace detaches and ends
    SyscallDelay(const SyscallDelay&) = delete;
    SyscallDelay& operator=(const SyscallDelay&) = delete;

private:
    pid_t strace_ = -1;
};

class SyscallKill {
public:
    // Attaches strace to pid, which is then killed (SIGKILL) on entering its
    // nth call (from 1, counted from now) of syscall, before the call is
    // made; returns once attached. Throws std::runtime_error when strace
    // cannot attach.
    SyscallKill(pid_t pid, const std::string& syscall, int nth);
    ~SyscallKill(); // strace detaches (or has ended with pid) and ends
    SyscallKill(const SyscallKill&) = delete;
    SyscallKill& operator=(const SyscallKill&) = delete;

private:
    pid_t strace_ = -1;
};

// True once pid is in one of the system calls numbered (as a delay holds it
// at its entry or exit), waiting at most timeoutMs.
bool WaitInSyscall(pid_t pid, std::initializer_list<long> numbers, int timeoutMs);
