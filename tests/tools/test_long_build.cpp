// Large synthetic builds, run as a user runs them: interrupted or killed
// while the temporary file is being written, side by side with other
// builds of the same output, and watched on a terminal or sent to a pipe. A
// build of this size takes a few seconds, past the two after which the
// progress line appears.
#include "syscalldelay.h"
#include "tempdir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kBads[] = "300000";
// A build that takes a moment only.
const char kFewBads[] = "100";

// Runs the builder on a synthetic database of bads BADs with both output
// streams on fd (-1: the builder's own terminal through forkpty, whose
// master *pty gets). A build started stopped waits for SIGCONT before it
// runs the builder, so that strace can be attached before its first step.
pid_t StartBuild(const std::string& output, int fd, int* pty = nullptr,
                 const char* bads = kBads, bool stopped = false) {
    pid_t pid = pty ? forkpty(pty, nullptr, nullptr, nullptr) : fork();
    if (pid == 0) {
        if (!pty) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
        if (stopped) raise(SIGSTOP);
        execl(ORVEN_DBBUILD, "orven-dbbuild", "--synthetic", bads, output.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid > 0 && stopped) waitpid(pid, nullptr, WUNTRACED);
    return pid;
}

// A synthetic build with its output on /dev/null.
pid_t StartQuietBuild(const std::string& output, const char* bads, bool stopped = false) {
    const int null = open("/dev/null", O_WRONLY);
    const pid_t pid = StartBuild(output, null, nullptr, bads, stopped);
    close(null);
    return pid;
}

// The exit status of a build that ends normally, -1 otherwise.
int ExitStatus(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The number of BADs in a database, -1 when it cannot be read.
long long BadCount(const std::string& db) {
    sqlite3* h = nullptr;
    long long count = -1;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h, "select count(*) from BAD", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        count = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(h);
    return count;
}

std::string ReadAll(int fd) {
    std::string out;
    char buf[4096];
    ssize_t n;
    // A pty's master reads EIO once the child has closed its side.
    while ((n = read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
}

// The names in folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Waits until the build pid has written into a temporary file of folder (a
// file with data named by none of known) and gives its name; "" (and a
// failure) when the build ended first or none came within three minutes.
std::string WaitForWriting(const std::string& folder, pid_t pid,
                           const std::vector<std::string>& known) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            std::error_code ec;
            const std::string name = e.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end() &&
                e.file_size(ec) > 0 && !ec)
                return name;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ADD_FAILURE() << "the build ended before its temporary file was seen, status "
                          << status;
            return "";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "no temporary file appeared";
    return "";
}

struct Interrupt {
    const char* name;
    int signal;
};

void PrintTo(const Interrupt& i, std::ostream* os) { *os << i.name; }

class InterruptTest : public ::testing::TestWithParam<Interrupt> {};

TEST_P(InterruptTest, RemovesTheTemporaryFileAndKeepsThePreviousDatabase) {
    ScopedTempCwd dir;
    const std::string folder = dir.file("out"), output = folder + "/big.mdb";
    std::filesystem::create_directory(folder);
    WriteFile(output, "previous database");
    const pid_t pid = StartQuietBuild(output, kBads);
    ASSERT_GT(pid, 0);
    const bool writing = !WaitForWriting(folder, pid, {"big.mdb"}).empty();
    if (!writing) kill(pid, SIGKILL);
    ASSERT_TRUE(writing);

    kill(pid, GetParam().signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal)
        << "status " << status;
    EXPECT_EQ(Names(folder), std::vector<std::string>{"big.mdb"});
    EXPECT_EQ(ReadFile(output), "previous database");
}

const Interrupt kInterrupts[] = {
    {"Sigint", SIGINT}, {"Sigterm", SIGTERM}, {"Sighup", SIGHUP}};

INSTANTIATE_TEST_SUITE_P(Builder, InterruptTest, ::testing::ValuesIn(kInterrupts),
                         [](const auto& info) { return std::string(info.param.name); });

// How long strace holds a build at a step: far longer than the test takes
// to end that hold itself.
const int kHoldMs = 300000;
// Far more than any build here takes to reach a step, even under the
// sanitizers.
const int kBuildLimitMs = 180000;

// A build started stopped, then let run with strace attached, which holds
// it at the entry of (or after) syscall; waits until it is held there.
// Gives the holder, which lets the build go on once destroyed.
std::unique_ptr<SyscallDelay> StartHeldBuild(const std::string& output, const char* bads,
                                             const char* syscall, long number, pid_t* pid,
                                             SyscallDelay::At at = SyscallDelay::At::Entry) {
    *pid = StartQuietBuild(output, bads, true);
    if (*pid <= 0) return nullptr;
    auto held = std::make_unique<SyscallDelay>(*pid, syscall, kHoldMs, at);
    kill(*pid, SIGCONT);
    EXPECT_TRUE(WaitInSyscall(*pid, {number}, kBuildLimitMs)) << "never held at " << syscall;
    return held;
}

// A build killed in the middle of its writes (SIGKILL, which it cannot
// catch, while strace holds it after one) leaves its temporary file; the
// next build of the output removes it, but not the file of a build still
// running beside them (held as it syncs its finished file), and both that
// build and the next one finish.
TEST(DeadBuildTest, TheNextBuildRemovesAKilledBuildsFileNotARunningOnes) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    ScopedTempCwd dir;
    const std::string folder = dir.file("out"), output = folder + "/big.mdb";
    std::filesystem::create_directory(folder);
    pid_t running = -1, killed = -1;
    auto heldRunning = StartHeldBuild(output, "200", "fsync", SYS_fsync, &running);
    ASSERT_TRUE(heldRunning);
    const std::vector<std::string> runningFile = Names(folder);
    ASSERT_EQ(runningFile.size(), 1u);
    {
        const auto heldKilled = StartHeldBuild(output, "200", "pwrite64", SYS_pwrite64, &killed,
                                               SyscallDelay::At::Exit);
        ASSERT_TRUE(heldKilled);
        kill(killed, SIGKILL);
    }
    waitpid(killed, nullptr, 0);
    ASSERT_EQ(Names(folder).size(), 2u) << "the killed build left no file";

    EXPECT_EQ(ExitStatus(StartQuietBuild(output, kFewBads)), 0);
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"big.mdb", runningFile[0]}));
    EXPECT_EQ(BadCount(output), 100);

    heldRunning.reset();
    EXPECT_EQ(ExitStatus(running), 0);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"big.mdb"});
    EXPECT_EQ(BadCount(output), 200);
}

// A build that another build of the output starts beside in the moment
// between the creation of its temporary file and its lock (strace holds it
// there) loses that file to the other, which takes it for a dead build's;
// it makes another and finishes as well.
TEST(DeadBuildTest, ABuildWhoseFileWentBeforeItsLockMakesAnother) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    ScopedTempCwd dir;
    const std::string output = dir.file("small.mdb");
    pid_t first = -1;
    auto held = StartHeldBuild(output, "200", "flock", SYS_flock, &first);
    ASSERT_TRUE(held);
    ASSERT_EQ(Names(dir.path()).size(), 1u) << "no temporary file before the lock";

    EXPECT_EQ(ExitStatus(StartQuietBuild(output, kFewBads)), 0);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"small.mdb"});

    held.reset();
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"small.mdb"});
    EXPECT_EQ(BadCount(output), 200);
}

TEST(ProgressTest, ATerminalSeesOneUpdatingLineThatIsErasedAtTheEnd) {
    ScopedTempCwd dir;
    int master = -1;
    pid_t pid = StartBuild(dir.file("big.mdb"), -1, &master);
    ASSERT_GT(pid, 0);
    std::string out = ReadAll(master);
    close(master);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    // Each redraw returns to the start of the line and clears what stood.
    EXPECT_NE(out.find("\rorven-dbbuild: writing BADs: "), std::string::npos) << out;
    EXPECT_NE(out.find(" of 300,000\033[K"), std::string::npos) << out;
    // No line feed until the progress is erased and the result follows.
    const size_t erased = out.rfind("\r\033[K");
    ASSERT_NE(erased, std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    EXPECT_EQ(out.substr(erased + 4).rfind(dir.file("big.mdb") + ": 300000 BADs, ", 0), 0u)
        << out.substr(erased);
}

TEST(ProgressTest, APipeGetsTheResultLineOnly) {
    ScopedTempCwd dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = StartBuild(dir.file("big.mdb"), pipeFds[1]);
    close(pipeFds[1]);
    ASSERT_GT(pid, 0);
    std::string out = ReadAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_EQ(out.rfind(dir.file("big.mdb") + ": 300000 BADs, ", 0), 0u) << out;
    EXPECT_EQ(out.find_first_of("\r\033"), std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
}

} // namespace
