// The child is forked, not executed, so it keeps the pipes; they are closed
// on exec all the same, so that a program the test starts later (a client)
// holds no end of them and the child sees the end of its commands.
#include "childpipes.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

pid_t ForkServer(const std::function<void(int command, int reply)>& serve, int& command,
                 int& reply) {
    int commands[2], replies[2];
    if (pipe2(commands, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (pipe2(replies, O_CLOEXEC) != 0) {
        close(commands[0]);
        close(commands[1]);
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(commands[1]);
        close(replies[0]);
        serve(commands[0], replies[1]);
        std::_Exit(0); // serve should not return; never run the parent's code on
    }
    close(commands[0]);
    close(replies[1]);
    command = commands[1];
    reply = replies[0];
    return pid;
}

bool ReadAll(int fd, void* data, size_t size, int timeoutMs) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) != 1) return false;
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
