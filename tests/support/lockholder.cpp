#include "lockholder.h"

#include "childpipes.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long the parent waits for the holder to say it has the lock.
const int kLockedReplyMs = 30000;

// The child: only calls that are safe after a fork of a process with
// threads (the Qt tests have them). Says 1 once it holds the lock, 0 when
// it cannot have it; then holds it until its command pipe closes or holdMs
// have passed.
[[noreturn]] void Hold(const char* path, int holdMs, int command, int reply) {
    const int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    const char locked = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 1 : 0;
    WriteAll(reply, &locked, sizeof locked);
    if (!locked) std::_Exit(1);
    char end;
    ReadAll(command, &end, sizeof end, holdMs);
    std::_Exit(0);
}

} // namespace

LockHolder::LockHolder(const std::string& path, int holdMs) {
    const char* file = path.c_str();
    pid_ = ForkServer([&](int command, int reply) { Hold(file, holdMs, command, reply); },
                      command_, reply_);
    char locked = 0;
    if (!ReadAll(reply_, &locked, sizeof locked, kLockedReplyMs) || !locked) {
        End();
        throw std::runtime_error("the holder did not get the lock of " + path);
    }
}

LockHolder::~LockHolder() { End(); }

void LockHolder::End() {
    close(command_);
    close(reply_);
    waitpid(pid_, nullptr, 0);
}
