// The display check before the toolkit starts (see DisplayCheck.h). The
// lines are English: no text table is loaded yet.
#include "DisplayCheck.h"

#include "XcbOwners.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The value after Qt's command-line option name ("-platform"; Qt takes
// "--platform" as well), or nullptr.
const char* OptionValue(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--")) argument.remove_prefix(1);
        if (argument == name) return argv[i + 1];
    }
    return nullptr;
}

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

std::string ProgramName(int argc, char** argv) {
    if (argc < 1 || !IsSet(argv[0])) return "Orven";
    const std::string_view path = argv[0];
    return std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace

bool QtStartsOnX(int argc, char** argv) {
    const char* named = OptionValue(argc, argv, "-platform");
    if (!IsSet(named)) named = std::getenv("QT_QPA_PLATFORM");
    if (IsSet(named)) {
        // "name:options"; a list "a;b" has a fallback after a failed first.
        const std::string_view platform = named;
        return platform.find(';') == std::string_view::npos &&
               platform.substr(0, platform.find(':')) == "xcb";
    }
    // Qt 6 (as Debian 12 ships it) tries Wayland first wherever
    // WAYLAND_DISPLAY is set, even empty, or the session is a Wayland one.
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return std::getenv("WAYLAND_DISPLAY") == nullptr &&
           !(session != nullptr && std::string_view(session) == "wayland");
}

bool DisplayAnswers(int argc, char** argv) {
    if (!QtStartsOnX(argc, argv)) return true;
    const char* display = OptionValue(argc, argv, "-display");
    if (!IsSet(display)) display = std::getenv("DISPLAY");
    const std::string program = ProgramName(argc, argv);
    if (!IsSet(display)) {
        std::fprintf(stderr, "%s: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                     program.c_str());
        return false;
    }
    const XcbConnection connection = ConnectX(display);
    if (xcb_connection_has_error(connection.get()) == 0) return true;
    std::fprintf(stderr,
                 "%s: cannot connect to the X display %s: the X server refuses this user or "
                 "does not answer; check that XAUTHORITY names that display's authority "
                 "file, or that the server lets this user in (xhost)\n",
                 program.c_str(), display);
    return false;
}
