// Runs strace with -p and its syscall fault injection (delay_enter and
// delay_exit, signal), and reads a process's state from /proc.
#include "syscalldelay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// How long strace may take to attach, and how often its state is looked at.
constexpr auto kAttachLimit = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(2);

// The first number on the line of /proc/<pid>/<file> that starts with key
// (the whole first line when key is empty); -1 when there is none.
long ProcNumber(pid_t pid, const char* file, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        std::istringstream fields(line.substr(key.size()));
        long value = -1;
        fields >> value;
        return fields ? value : -1;
    }
    return -1;
}

// Starts strace on pid with the injection (":delay_enter=..." ...) into the
// syscalls and gives its id once it is attached.
pid_t AttachStrace(pid_t pid, const std::string& syscalls, const std::string& injection) {
    std::vector<std::string> args = {"strace", "-qq", "-o", "/dev/null", "-e", "trace=" + syscalls,
                                     "-e", "inject=" + syscalls + injection, "-p", std::to_string(pid)};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t strace = -1;
    if (posix_spawnp(&strace, "strace", nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("strace cannot be started");
    const auto limit = std::chrono::steady_clock::now() + kAttachLimit;
    while (ProcNumber(pid, "status", "TracerPid:") != strace) {
        if (waitpid(strace, nullptr, WNOHANG) == strace || std::chrono::steady_clock::now() > limit) {
            kill(strace, SIGKILL);
            waitpid(strace, nullptr, 0);
            throw std::runtime_error("strace did not attach to " + std::to_string(pid));
        }
        std::this_thread::sleep_for(kPoll);
    }
    return strace;
}

void EndStrace(pid_t strace) {
    kill(strace, SIGTERM);
    while (waitpid(strace, nullptr, 0) < 0 && errno == EINTR) {}
}

} // namespace

bool SyscallDelay::Available() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/strace").c_str(), X_OK) == 0) return true;
    return false;
}

SyscallDelay::SyscallDelay(pid_t pid, const std::string& syscalls, int delayMs, At at)
    : strace_(AttachStrace(pid, syscalls,
                           (at == At::Entry ? ":delay_enter=" : ":delay_exit=") +
                               std::to_string(static_cast<long long>(delayMs) * 1000))) {}

SyscallDelay::~SyscallDelay() { EndStrace(strace_); }

SyscallKill::SyscallKill(pid_t pid, const std::string& syscall, int nth)
    : strace_(AttachStrace(pid, syscall, ":signal=KILL:when=" + std::to_string(nth))) {}

SyscallKill::~SyscallKill() { EndStrace(strace_); }

bool WaitInSyscall(pid_t pid, std::initializer_list<long> numbers, int timeoutMs) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const long current = ProcNumber(pid, "syscall", "");
        for (long number : numbers)
            if (current == number) return true;
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(kPoll);
    }
}
