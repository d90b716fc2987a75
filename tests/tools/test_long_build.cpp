// Large synthetic builds, run as a user runs them: interrupted while the
// temporary file is being written, and watched on a terminal or sent to a
// pipe. A build of this size takes a few seconds, past the two after which
// the progress line appears.
#include "tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kBads[] = "300000";

// Runs the builder on a synthetic database with both output streams on fd
// (-1: the builder's own terminal through forkpty, whose master *pty gets).
pid_t StartBuild(const std::string& output, int fd, int* pty = nullptr) {
    pid_t pid = pty ? forkpty(pty, nullptr, nullptr, nullptr) : fork();
    if (pid == 0) {
        if (!pty) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
        execl(ORVEN_DBBUILD, "orven-dbbuild", "--synthetic", kBads, output.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

std::string ReadAll(int fd) {
    std::string out;
    char buf[4096];
    ssize_t n;
    // A pty's master reads EIO once the child has closed its side.
    while ((n = read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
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
    int null = open("/dev/null", O_WRONLY);
    pid_t pid = StartBuild(output, null);
    close(null);
    ASSERT_GT(pid, 0);

    // Wait until SQLite has written into the temporary file.
    bool writing = false;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!writing && std::chrono::steady_clock::now() < deadline) {
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            std::error_code ec;
            writing = writing || (e.path().filename() != "big.mdb" && e.file_size(ec) > 0 && !ec);
        }
        if (waitpid(pid, &status, WNOHANG) == pid)
            FAIL() << "the build ended before its temporary file was seen, status " << status;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!writing) kill(pid, SIGKILL);
    ASSERT_TRUE(writing) << "no temporary file appeared";

    kill(pid, GetParam().signal);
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
