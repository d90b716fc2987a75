// The owner of a file descriptor of the program's own (a pipe's end, a
// socket asked before Qt starts): closed when it goes out of scope.
#pragma once

#include <unistd.h>

class FdOwner {
public:
    explicit FdOwner(int fd = -1) : fd_(fd) {}
    ~FdOwner() { reset(); }
    FdOwner(const FdOwner&) = delete;
    FdOwner& operator=(const FdOwner&) = delete;

    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};
