// When the programs check the X display before Qt starts: only where Qt
// would start on X11 alone, so that another platform (the offscreen tests,
// Wayland) is never refused for a display it does not use.
#include "DisplayCheck.h"

#include "process_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DisplayCheck, OnlyWhereQtStartsOnXAlone) {
    struct Case {
        const char* platform;  // QT_QPA_PLATFORM
        const char* wayland;   // WAYLAND_DISPLAY
        const char* session;   // XDG_SESSION_TYPE
        std::vector<const char*> arguments;
        bool onX;
    } cases[] = {
        {nullptr, nullptr, nullptr, {}, true},
        {"", nullptr, "x11", {}, true},
        {"xcb", "wayland-0", "wayland", {}, true},
        {"xcb:nograb", nullptr, nullptr, {}, true},
        {"offscreen", nullptr, nullptr, {}, false},
        {"wayland", nullptr, nullptr, {}, false},
        {"xcb;offscreen", nullptr, nullptr, {}, false},
        {"wayland;xcb", nullptr, nullptr, {}, false},
        // Wayland first, X after it.
        {nullptr, "wayland-0", nullptr, {}, false},
        {nullptr, "", "x11", {}, false},
        {nullptr, nullptr, "wayland", {}, false},
        // The command line's platform before the environment's.
        {"xcb", nullptr, nullptr, {"-platform", "offscreen"}, false},
        {"offscreen", nullptr, nullptr, {"--platform", "xcb"}, true},
        {nullptr, nullptr, nullptr, {"-c", "-platform"}, true},
    };
    for (const Case& c : cases) {
        ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        ScopedEnv session("XDG_SESSION_TYPE", c.session);
        std::vector<char*> argv{const_cast<char*>("Orven32e")};
        for (const char* a : c.arguments) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        EXPECT_EQ(QtStartsOnX(static_cast<int>(argv.size()) - 1, argv.data()), c.onX)
            << (c.platform ? c.platform : "(unset)") << " / " << (c.wayland ? c.wayland : "(unset)")
            << " / " << (c.session ? c.session : "(unset)") << " / " << c.arguments.size()
            << " arguments";
    }
}

}  // namespace
