// The display check before the toolkit starts (see DisplayCheck.h). The
// lines are English: no text table is loaded yet.
#include "DisplayCheck.h"

#include "WaylandSocket.h"
#include "XDisplayAnswer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// What keeps Qt from one display, as the line says it: "the X display :5:
// the X server refuses this user; ...".
std::string XFailure(const char* display, XAnswer answer) {
    std::string why = std::string("the X display ") + display + ": ";
    switch (answer) {
    case XAnswer::Refuses:
        return why + "the X server refuses this user; check that XAUTHORITY names that "
                     "display's authority file, or that the server lets this user in (xhost)";
    case XAnswer::Silent:
        return why + "the X server does not answer (no reply within " +
               std::to_string(kXAnswerMs / 1000) +
               " s): it may be stopped or hung, or the link to it lost";
    case XAnswer::NoDisplay:
    case XAnswer::Answers: break;
    }
    return why + "there is no such X display; check DISPLAY";
}

std::string WaylandFailure(const char* name, const std::optional<std::string>& socket) {
    std::string why = std::string("the Wayland display ") + (name ? name : kDefaultWaylandDisplay) + ": ";
    if (!socket) return why + "XDG_RUNTIME_DIR, where its socket would be, is not set to an absolute path";
    return why + "there is no such Wayland display (nothing listens at " + *socket + ")";
}

}  // namespace

std::vector<std::string> QtPlatformsTried(int argc, char** argv) {
    const char* named = OptionValue(argc, argv, "-platform");
    if (!IsSet(named)) named = std::getenv("QT_QPA_PLATFORM");
    if (IsSet(named)) {
        // "name:options"; a list "a;b" has a fallback after a failed first.
        std::vector<std::string> platforms;
        std::string_view list = named;
        while (!list.empty()) {
            const std::string_view entry = list.substr(0, list.find(';'));
            list.remove_prefix(std::min(list.size(), entry.size() + 1));
            const std::string_view plugin = entry.substr(0, entry.find(':'));
            if (!plugin.empty()) platforms.emplace_back(plugin);
        }
        if (!platforms.empty()) return platforms;
    }
    // Qt 6 (as Debian 12 ships it) tries Wayland first wherever
    // WAYLAND_DISPLAY is set, even empty, or the session is a Wayland one.
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (std::getenv("WAYLAND_DISPLAY") != nullptr ||
        (session != nullptr && std::string_view(session) == "wayland"))
        return {"wayland", "xcb"};
    return {"xcb"};
}

bool QtStartsOnX(int argc, char** argv) {
    return QtPlatformsTried(argc, argv) == std::vector<std::string>{"xcb"};
}

bool DisplayAnswers(int argc, char** argv) {
    // Each display that was not there, as the line names it.
    std::vector<std::string> failures;
    bool noX = false;  // X11 was tried, and DISPLAY is not set
    for (const std::string& platform : QtPlatformsTried(argc, argv)) {
        if (platform == "xcb") {
            const char* display = OptionValue(argc, argv, "-display");
            if (!IsSet(display)) display = std::getenv("DISPLAY");
            if (!IsSet(display)) {
                noX = true;
                continue;
            }
            const XAnswer answer = AskXDisplay(display, kXAnswerMs);
            if (answer == XAnswer::Answers) return true;
            failures.push_back(XFailure(display, answer));
            // Qt would wait for it for good, whatever comes after it.
            if (answer == XAnswer::Silent) break;
        } else if (platform.starts_with("wayland")) {
            // A compositor's socket handed down to the program.
            if (std::getenv("WAYLAND_SOCKET") != nullptr) return true;
            const char* name = std::getenv("WAYLAND_DISPLAY");
            const auto socket = WaylandSocketPath(name, std::getenv("XDG_RUNTIME_DIR"));
            if (socket && WaylandListens(*socket)) return true;
            failures.push_back(WaylandFailure(name, socket));
        } else {
            return true;  // a platform this check does not know (offscreen, ...): Qt's to tell
        }
    }
    const std::string program = ProgramName(argc, argv);
    if (failures.empty()) {  // X11 alone was tried, and DISPLAY is not set
        std::fprintf(stderr, std::getenv("WAYLAND_DISPLAY") == nullptr
                                 ? "%s: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"
                                 : "%s: no X display (DISPLAY is not set)\n",
                     program.c_str());
        return false;
    }
    std::string line = program + ": cannot connect to " + failures[0];
    for (size_t i = 1; i < failures.size(); ++i) line += "; nor to " + failures[i];
    if (noX) line += "; and DISPLAY is not set";
    std::fprintf(stderr, "%s\n", line.c_str());
    return false;
}
