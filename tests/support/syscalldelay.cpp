// Runs strace with -p and its syscall fault injection (delay_enter and
// delay_exit), and reads a process's state from /proc.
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

} // namespace

bool SyscallDelay::Available() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/strace").c_str(), X_OK) == 0) return true;
    return false;
}

SyscallDelay::SyscallDelay(pid_t pid, const std::string& syscalls, int delayMs, At at) {
    std::vector<std::string> args = {"strace",
                                     "-qq",
                                     "-o",
                                     "/dev/null",
                                     "-e",
                                     "trace=" + syscalls,
                                     "-e",
                                     "inject=" + syscalls +
                                         (at == At::Entry ? ":delay_enter=" : ":delay_exit=") +
                                         std::to_string(static_cast<long long>(delayMs) * 1000),
                                     "-p",
                                     std::to_string(pid)};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&strace_, "strace", nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("strace cannot be started");
    const auto limit = std::chrono::steady_clock::now() + kAttachLimit;
    while (ProcNumber(pid, "status", "TracerPid:") != strace_) {
        if (waitpid(strace_, nullptr, WNOHANG) == strace_ || std::chrono::steady_clock::now() > limit) {
            kill(strace_, SIGKILL);
            waitpid(strace_, nullptr, 0);
            throw std::runtime_error("strace did not attach to " + std::to_string(pid));
        }
        std::this_thread::sleep_for(kPoll);
    }
}

SyscallDelay::~SyscallDelay() {
    kill(strace_, SIGTERM);
    while (waitpid(strace_, nullptr, 0) < 0 && errno == EINTR) {}
}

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
