// A child process that a test drives over two pipes (commands in, replies
// out), and whole reads and writes on them.
#pragma once

#include <cstddef>
#include <functional>
#include <sys/types.h>

// Forks a child that runs serve with its ends of the two pipes (serve must
// not return: it ends the child with _Exit); gives the child's id and, in
// command and reply, the parent's ends. Throws std::runtime_error when the
// pipes or the fork cannot be had.
pid_t ForkServer(const std::function<void(int command, int reply)>& serve, int& command,
                 int& reply);

// Reads exactly size bytes; false at the end of the pipe, on an error, or
// when nothing came for timeoutMs (-1: no limit).
bool ReadAll(int fd, void* data, size_t size, int timeoutMs = -1);
// Writes all of size bytes; false on an error.
bool WriteAll(int fd, const void* data, size_t size);
