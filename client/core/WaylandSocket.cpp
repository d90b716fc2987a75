// The Wayland compositor's socket, found as libwayland-client finds it (see
// WaylandSocket.h) and tried with a connection that does not wait.
#include "WaylandSocket.h"

#include "FdOwner.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

std::optional<std::string> WaylandSocketPath(const char* name, const char* runtimeDir) {
    if (name == nullptr) name = kDefaultWaylandDisplay;
    if (name[0] == '/') return std::string(name);
    if (runtimeDir == nullptr || runtimeDir[0] != '/') return std::nullopt;
    return std::string(runtimeDir) + '/' + name;
}

bool WaylandListens(const std::string& path) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The library refuses a path that does not fit with its terminating NUL.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const FdOwner fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) return true;  // cannot tell: Qt will
    return connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
           errno == EAGAIN || errno == EINPROGRESS;
}
