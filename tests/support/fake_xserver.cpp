// The fake X server of fake_xserver.h: a listener on a free display number,
// served in a thread of its own for the replies that answer.
#include "fake_xserver.h"

#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// X's TCP ports: display N at 6000 + N. Numbers far above a desktop's own.
constexpr int kFirstPort = 6000;
constexpr int kLowestDisplay = 200;
constexpr int kDisplays = 700;

// The connection setup's "Failed" reply: status 0, the reason's length,
// protocol 11.0, the length of what follows in 4-byte units, the reason
// padded to them.
std::vector<unsigned char> Refusal(const char* reason) {
    const size_t length = std::strlen(reason);
    const size_t padded = (length + 3) / 4 * 4;
    std::vector<unsigned char> reply(8 + padded, 0);
    // In the client's byte order, which is this machine's.
    reply[1] = static_cast<unsigned char>(length);
    const uint16_t major = 11;
    std::memcpy(&reply[2], &major, sizeof major);
    const uint16_t units = static_cast<uint16_t>(padded / 4);
    std::memcpy(&reply[6], &units, sizeof units);
    std::memcpy(&reply[8], reason, length);
    return reply;
}

// How long a served client has to send its request, and to close after
// the reply.
constexpr int kClientMs = 5000;

// Reads what the client sent until nothing more comes within kClientMs, or
// its end.
void Drain(int client) {
    char bytes[512];
    pollfd ready = {client, POLLIN, 0};
    while (poll(&ready, 1, kClientMs) == 1 && read(client, bytes, sizeof bytes) > 0) {}
}

}  // namespace

FakeXServer::FakeXServer(Reply reply) : reply_(reply) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("no socket for the fake X server");
    const int start = static_cast<int>(getpid() % kDisplays);
    for (int i = 0; i < kDisplays && display_.empty(); ++i) {
        const int number = kLowestDisplay + (start + i) % kDisplays;
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(kFirstPort + number));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            display_ = "127.0.0.1:" + std::to_string(number);
    }
    if (display_.empty() || listen(listener_, 16) != 0 || pipe2(stop_, O_CLOEXEC) != 0) {
        close(listener_);
        throw std::runtime_error("no free display number for the fake X server");
    }
    if (reply_ != Reply::Never) server_ = std::thread([this] { serve(); });
}

FakeXServer::~FakeXServer() {
    if (server_.joinable()) {
        close(stop_[1]);
        stop_[1] = -1;
        server_.join();
    }
    for (const int fd : {listener_, stop_[0], stop_[1]})
        if (fd >= 0) close(fd);
}

bool FakeXServer::clientWaiting(int withinMs) const {
    pollfd pending = {listener_, POLLIN, 0};
    return poll(&pending, 1, withinMs) == 1;
}

void FakeXServer::serve() {
    const std::vector<unsigned char> refusal = Refusal(kReason);
    for (;;) {
        pollfd ready[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (poll(ready, 2, -1) < 0) continue;
        if (ready[1].revents) return;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        if (reply_ == Reply::Refuse) {
            // After the client's request, which a close with it unread would
            // answer by a reset that drops the reply.
            char request[12];
            pollfd sent = {client, POLLIN, 0};
            if (poll(&sent, 1, kClientMs) == 1 && read(client, request, sizeof request) > 0) {
                [[maybe_unused]] const ssize_t n =
                    send(client, refusal.data(), refusal.size(), MSG_NOSIGNAL);
                shutdown(client, SHUT_WR);
                Drain(client);
            }
        }
        close(client);
    }
}
