// The start of another program for the Qt platform services: posix_spawn,
// so that a program that cannot be started reports the system's own error
// number, and a thread that reaps the child, so that a client that ends
// before the launcher leaves no zombie behind. The child gets a session of
// its own: it lives on when the launcher's terminal hangs up or is
// interrupted, as a program started apart from its starter does.
#include "PlatformServices.h"

#include <QFile>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {
// The file actions of one spawn, released on every path.
class SpawnActions {
public:
    SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnActions() {
        if (ok_) posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    bool ok() const { return ok_; }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
    bool ok_ = false;
};

// The attributes of one spawn: a new session. Released on every path.
class SpawnAttributes {
public:
    SpawnAttributes() {
        initialised_ = posix_spawnattr_init(&attributes_) == 0;
        ok_ = initialised_ && posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID) == 0;
    }
    ~SpawnAttributes() {
        if (initialised_) posix_spawnattr_destroy(&attributes_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    bool ok() const { return ok_; }
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
    bool initialised_ = false;
    bool ok_ = false;
};

ProcessStart Failed(int error) {
    return {error, QString::fromLocal8Bit(std::strerror(error)), 0};
}
}  // namespace

ProcessStart QtPlatformServices::startProcess(const QString& program,
                                              const QString& workingDirectory) {
    const QByteArray path = QFile::encodeName(program);
    const QByteArray directory = QFile::encodeName(workingDirectory);
    SpawnActions actions;
    SpawnAttributes attributes;
    if (!actions.ok() || !attributes.ok()) return Failed(ENOMEM);
    if (!directory.isEmpty()) {
        const int rc = posix_spawn_file_actions_addchdir_np(actions.get(), directory.constData());
        if (rc != 0) return Failed(rc);
    }
    char* const argv[] = {const_cast<char*>(path.constData()), nullptr};  // no arguments
    pid_t pid = 0;
    if (const int rc = posix_spawn(&pid, path.constData(), actions.get(), attributes.get(), argv,
                                    environ))
        return Failed(rc);  // also a missing folder or a program that cannot run
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {0, QString(), static_cast<int64_t>(pid)};
}
