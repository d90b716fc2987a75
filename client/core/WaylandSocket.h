// Where the Wayland client library looks for the compositor that Qt's
// Wayland platform would connect to, and whether one listens there, asked
// before Qt starts: a name left from another session makes Qt's Wayland
// platform fail, and Qt aborts when no platform after it starts.
#pragma once

#include <optional>
#include <string>

// The display libwayland-client connects to where WAYLAND_DISPLAY is unset.
inline constexpr char kDefaultWaylandDisplay[] = "wayland-0";

// The socket that libwayland-client connects to for a display name
// (WAYLAND_DISPLAY's value, kDefaultWaylandDisplay where nullptr): an
// absolute name is the path itself, any other a name in runtimeDir
// (XDG_RUNTIME_DIR), which must then be an absolute path. None where it is
// not.
std::optional<std::string> WaylandSocketPath(const char* name, const char* runtimeDir);

// Whether a compositor takes connections at path. Never waits: a compositor
// that is busy counts as listening.
bool WaylandListens(const std::string& path);
