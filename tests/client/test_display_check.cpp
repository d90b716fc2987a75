// The display check before Qt starts: which platforms Qt will try (only
// where it would start on X11 alone is the RandR switch asked for, so that
// another platform is never given a display it does not use), where the
// Wayland library looks for its compositor, what an X server's answer is
// within the time limit, and the one line of a display the program cannot
// start on.
#include "DisplayCheck.h"
#include "WaylandSocket.h"
#include "XDisplayAnswer.h"

#include "fake_xserver.h"
#include "process_env.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// What Qt would be started with: the program's name and arguments.
struct Arguments {
    explicit Arguments(const std::vector<const char*>& arguments) {
        argv.push_back(const_cast<char*>("Orven32e"));
        for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(argv.size()) - 1; }
    std::vector<char*> argv;
};

TEST(DisplayCheck, ThePlatformsQtTriesInItsOrder) {
    struct Case {
        const char* platform;  // QT_QPA_PLATFORM
        const char* wayland;   // WAYLAND_DISPLAY
        const char* session;   // XDG_SESSION_TYPE
        std::vector<const char*> arguments;
        std::vector<std::string> tried;
        bool onX;
    } cases[] = {
        {nullptr, nullptr, nullptr, {}, {"xcb"}, true},
        {"", nullptr, "x11", {}, {"xcb"}, true},
        {"xcb", "wayland-0", "wayland", {}, {"xcb"}, true},
        {"xcb:nograb", nullptr, nullptr, {}, {"xcb"}, true},
        {"offscreen", nullptr, nullptr, {}, {"offscreen"}, false},
        {"wayland", nullptr, nullptr, {}, {"wayland"}, false},
        {"xcb;offscreen", nullptr, nullptr, {}, {"xcb", "offscreen"}, false},
        {"wayland-egl:x=1;xcb:nograb", nullptr, nullptr, {}, {"wayland-egl", "xcb"}, false},
        // Nothing named in it: Qt's own choice.
        {";", nullptr, nullptr, {}, {"xcb"}, true},
        // Wayland first, X after it.
        {nullptr, "wayland-0", nullptr, {}, {"wayland", "xcb"}, false},
        {nullptr, "", "x11", {}, {"wayland", "xcb"}, false},
        {nullptr, nullptr, "wayland", {}, {"wayland", "xcb"}, false},
        // The command line's platform before the environment's.
        {"xcb", nullptr, nullptr, {"-platform", "offscreen"}, {"offscreen"}, false},
        {"offscreen", nullptr, nullptr, {"--platform", "xcb"}, {"xcb"}, true},
        {nullptr, nullptr, nullptr, {"-c", "-platform"}, {"xcb"}, true},
    };
    for (const Case& c : cases) {
        ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        ScopedEnv session("XDG_SESSION_TYPE", c.session);
        Arguments arguments(c.arguments);
        SCOPED_TRACE(std::string(c.platform ? c.platform : "(unset)") + " / " +
                     (c.wayland ? c.wayland : "(unset)") + " / " +
                     (c.session ? c.session : "(unset)") + " / " +
                     std::to_string(c.arguments.size()) + " arguments");
        EXPECT_EQ(QtPlatformsTried(arguments.argc(), arguments.argv.data()), c.tried);
        EXPECT_EQ(QtStartsOnX(arguments.argc(), arguments.argv.data()), c.onX);
    }
}

TEST(DisplayCheck, TheWaylandSocketWhereTheWaylandLibraryLooks) {
    const struct {
        const char* name;        // WAYLAND_DISPLAY
        const char* runtimeDir;  // XDG_RUNTIME_DIR
        std::optional<std::string> socket;
    } cases[] = {
        {nullptr, "/run/user/1000", "/run/user/1000/wayland-0"},
        {"wayland-9", "/run/user/1000", "/run/user/1000/wayland-9"},
        {"", "/run/user/1000", "/run/user/1000/"},
        // An absolute name is the socket itself, with or without the folder.
        {"/tmp/compositor/socket", nullptr, "/tmp/compositor/socket"},
        {"/tmp/compositor/socket", "/run/user/1000", "/tmp/compositor/socket"},
        // A relative name needs an absolute folder.
        {"wayland-9", nullptr, std::nullopt},
        {"wayland-9", "", std::nullopt},
        {"wayland-9", "run/user/1000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name ? c.name : "(unset)") + " in " +
                     (c.runtimeDir ? c.runtimeDir : "(unset)"));
        EXPECT_EQ(WaylandSocketPath(c.name, c.runtimeDir), c.socket);
    }
}

// A compositor's socket of the test's own: listening until closed, its
// file left behind then, as a compositor that died leaves it.
class Compositor {
public:
    explicit Compositor(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        listening_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     listen(fd_, 4) == 0;
    }
    ~Compositor() { close(fd_); }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;
    bool listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

TEST(DisplayCheck, AWaylandDisplayIsThereWhileItsCompositorListens) {
    ScopedTempCwd temp;
    const std::string socket = temp.file("wayland-1");
    auto compositor = std::make_unique<Compositor>(socket);
    ASSERT_TRUE(compositor->listening());
    EXPECT_TRUE(WaylandListens(socket));
    compositor.reset();
    ASSERT_TRUE(FileExists(socket));
    EXPECT_FALSE(WaylandListens(socket));
    EXPECT_FALSE(WaylandListens(temp.file("wayland-2")));
    // Longer than a socket's address holds: the library does not try it.
    EXPECT_FALSE(WaylandListens("/" + std::string(120, 'w')));
}

TEST(DisplayCheck, AnXServersAnswerWithinTheTimeAndNothingPrinted) {
    constexpr int kWithinMs = 300;
    const struct {
        const char* name;
        std::optional<FakeXServer::Reply> reply;  // none: nobody listens
        XAnswer answer;
    } cases[] = {
        {"never answers", FakeXServer::Reply::Never, XAnswer::Silent},
        {"refuses", FakeXServer::Reply::Refuse, XAnswer::Refuses},
        {"closes at once", FakeXServer::Reply::Close, XAnswer::NoDisplay},
        {"nobody listens", std::nullopt, XAnswer::NoDisplay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string display;
        std::unique_ptr<FakeXServer> server;
        {
            FakeXServer free(FakeXServer::Reply::Close);  // its number, freed again
            display = free.display();
        }
        if (c.reply) {
            server = std::make_unique<FakeXServer>(*c.reply);
            display = server->display();
        }
        testing::internal::CaptureStderr();
        const XAnswer answer = AskXDisplay(display.c_str(), kWithinMs);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(answer, c.answer);
    }
    // A name that names no display.
    EXPECT_EQ(AskXDisplay("no display", kWithinMs), XAnswer::NoDisplay);
}

TEST(DisplayCheck, OneLineNamesEachDisplayTriedAndWhatHappenedThere) {
    ScopedTempCwd temp;
    const std::string runtime = temp.path();
    Compositor compositor(temp.file("wayland-1"));
    ASSERT_TRUE(compositor.listening());
    FakeXServer silent(FakeXServer::Reply::Never);
    FakeXServer refusing(FakeXServer::Reply::Refuse);
    FakeXServer closing(FakeXServer::Reply::Close);
    const std::string stale = "Orven32e: cannot connect to the Wayland display wayland-9: there is no such "
                              "Wayland display (nothing listens at " + runtime + "/wayland-9)";
    const std::string refused = "the X display " + refusing.display() +
                                ": the X server refuses this user; check that XAUTHORITY names that "
                                "display's authority file, or that the server lets this user in (xhost)";
    const struct {
        const char* name;
        const char* platform;  // QT_QPA_PLATFORM
        const char* wayland;   // WAYLAND_DISPLAY
        std::string display;   // DISPLAY ("": unset)
        bool answers;
        std::string line;      // on stderr, without its line end
    } cases[] = {
        {"a stale Wayland name alone", nullptr, "wayland-9", "", false,
         stale + "; and DISPLAY is not set"},
        {"a stale Wayland name, a refusing X server", nullptr, "wayland-9", refusing.display(), false,
         stale + "; nor to " + refused},
        {"a refusing X server", "xcb", nullptr, refusing.display(), false,
         "Orven32e: cannot connect to " + refused},
        {"X11 alone, DISPLAY unset beside WAYLAND_DISPLAY", "xcb", "wayland-1", "", false,
         "Orven32e: no X display (DISPLAY is not set)"},
        {"nothing set", nullptr, nullptr, "", false,
         "Orven32e: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        {"a listening Wayland compositor", nullptr, "wayland-1", refusing.display(), true, ""},
        // Qt goes on after a display that is not there, not after one that
        // never answers: its own connection would wait for good.
        {"X11 not there, then offscreen", "xcb;offscreen", nullptr, closing.display(), true, ""},
        {"a silent X server, then offscreen", "xcb;offscreen", nullptr, silent.display(), false,
         "Orven32e: cannot connect to the X display " + silent.display() +
             ": the X server does not answer (no reply within 5 s): it may be stopped or hung, "
             "or the link to it lost"},
    };
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.c_str());
    ScopedEnv session("XDG_SESSION_TYPE", nullptr);
    ScopedEnv socket("WAYLAND_SOCKET", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        ScopedEnv display("DISPLAY", c.display.empty() ? nullptr : c.display.c_str());
        Arguments arguments({});
        testing::internal::CaptureStderr();
        EXPECT_EQ(DisplayAnswers(arguments.argc(), arguments.argv.data()), c.answers);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line.empty() ? "" : c.line + "\n");
    }
}

}  // namespace
