// Owners of what xcb hands the program: a reply, which xcb leaves to free(),
// and a connection of the program's own (asked before Qt starts; Qt's own
// connection is Qt's to close).
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

template <class Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The reply given, or nullptr (a request that failed), owned.
template <class Reply>
XcbReply<Reply> OwnReply(Reply* reply) {
    return XcbReply<Reply>(reply, &std::free);
}

struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// A connection to display (DISPLAY's where nullptr). xcb never gives none:
// one that failed answers xcb_connection_has_error.
inline XcbConnection ConnectX(const char* display) {
    return XcbConnection(xcb_connect(display, nullptr));
}
