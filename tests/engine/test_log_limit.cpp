// The logs at the process's file-size limit: a line or an entry that
// cannot be written whole leaves no part, the process is never ended by
// the limit's signal, and the cut-back of a part written never takes
// another process's entry with it. A part that stays (its writer killed
// before the cut-back, or writing without the lock that another program
// keeps) is never run on by the next line.
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pthread.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "childpipes.h"
#include "lockholder.h"
#include "qorlib.h"
#include "syscalldelay.h"
#include "tempdir.h"
#include "test_search_process.h"
#include "testdb.h"
#include "util_log.h"

using search_test::InFreshProcess;

namespace {

const std::string kRule(80, '=');

// The process may write files up to bytes long (soft limit only, so that
// it can be lifted again); the signal that a write at the limit raises is
// ignored, as a program may choose, or left at its default, which ends the
// process.
void LimitFileSize(rlim_t bytes, void (*onSignal)(int) = SIG_IGN) {
    std::signal(SIGXFSZ, onSignal);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void LiftFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

int32_t Search(const char* text) {
    SearchResultRecord rows[10];
    int32_t found = 0, total = 0;
    return QOR_SearchBAD(text, "", "", 0, 0, 0, 10, 1, &found, &total, rows);
}

std::set<std::string> LineSet(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    return lines;
}

// Where the middle of text's longest line lies in text.
size_t MiddleOfLongestLine(const std::string& text) {
    size_t middle = 0, longest = 0;
    for (size_t begin = 0, end; begin < text.size(); begin = end + 1) {
        end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        if (end - begin > longest) longest = end - begin, middle = begin + longest / 2;
    }
    return middle;
}

// True when SIGXFSZ is blocked on this thread, and when it is pending.
bool SignalBlocked() {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return sigismember(&mask, SIGXFSZ) == 1;
}

bool SignalPending() {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGXFSZ) == 1;
}

} // namespace

// An entry that the disk cannot take whole (here: past a child process's
// file-size limit) leaves no part of itself, so the next entry starts a
// line of its own.
TEST(ErrorLog, AnEntryThatCannotBeWrittenWholeLeavesNoPart) {
    ScopedTempCwd dir;
    // The header and the rule would fit under the limit, the message not.
    const rlim_t limit = 200;
    const std::string message(300, 'M');
    InFreshProcess([&] {
        LimitFileSize(limit);
        Util_LogError("srch.cpp", 1, message);
        LiftFileSizeLimit();
        Util_LogError("srch.cpp", 2, "after");
    });
    std::regex log("srch\\.cpp \\(2\\), [0-9: -]{19}\nafter\n" + kRule + "\n");
    EXPECT_TRUE(std::regex_match(ReadFile("server.log"), log)) << ReadFile("server.log");
}

// Traced searches past a child process's file-size limit, then one more
// once it is lifted: every line of trace.log is one that the search traces,
// whole, and the last search's lines follow on lines of their own.
TEST(Trace, ALineThatCannotBeWrittenWholeLeavesNoPart) {
    ScopedTempCwd dir;
    WriteIni(dir.path(), BuildTestDatabase(dir.path()), "1");
    const char word[] = "compact"; // found: a search traces lines of many lengths
    const int searchesPastLimit = 4;
    InFreshProcess([&] {
        ASSERT_EQ(QOR_Connect(), 1);
        Search(word); // the first also loads the caches and the parameters
        const size_t start = ReadFile("trace.log").size();
        Search(word);
        const std::string search = ReadFile("trace.log").substr(start);
        ASSERT_FALSE(search.empty());

        // The limit falls inside a line of the second search from here.
        LimitFileSize(start + 2 * search.size() + MiddleOfLongestLine(search));
        for (int i = 0; i < searchesPastLimit; ++i) Search(word);
        LiftFileSizeLimit();
        Search(word);

        const std::string trace = ReadFile("trace.log");
        ASSERT_GT(trace.size(), start + search.size());
        EXPECT_LT(trace.size(), start + (2 + searchesPastLimit) * search.size()) << "no limit";
        const std::set<std::string> whole = LineSet(search);
        for (const std::string& line : LineSet(trace.substr(start)))
            EXPECT_TRUE(whole.count(line)) << line;
        EXPECT_EQ(trace.substr(trace.size() - search.size()), search);
        EXPECT_EQ(trace[trace.size() - search.size() - 1], '\n');
    });
}


// Both logs filled to the file-size limit, the limit's signal at its
// default (which ends the process): a connect that traces, a search and a
// refused connect that writes both logs all return as they would without
// the limit, leave both files as they were, and leave the signal neither
// blocked nor pending. So too in a caller with another thread, which does
// not block the signal: the kernel may hand it to any thread.
TEST(FileSizeLimit, NeverEndsTheProcess) {
    // trace.log of this size is not cut at connect.
    const size_t full = 65536;
    for (const bool otherThread : {false, true}) {
        SCOPED_TRACE(otherThread ? "another thread" : "one thread");
        ScopedTempCwd dir;
        const std::string db = BuildTestDatabase(dir.path());
        WriteIni(dir.path(), db, "1");
        const std::string trace(full - 1, 't'), log(full - 1, 's');
        WriteFile("trace.log", trace + "\n");
        WriteFile("server.log", log + "\n");
        InFreshProcess([&] {
            LimitFileSize(full, SIG_DFL);
            int end[2];
            ASSERT_EQ(pipe(end), 0);
            std::thread other;
            if (otherThread) other = std::thread([&] {
                char byte;
                [[maybe_unused]] const ssize_t n = read(end[0], &byte, 1);
            });
            EXPECT_EQ(QOR_Connect(), 1);
            SearchResultRecord rows[10];
            int32_t found = 0, total = 0;
            EXPECT_EQ(QOR_SearchBAD("MARKERQL", "", "", 0, 0, 0, 10, 1, &found, &total, rows),
                      QOR_STATUS_NOT_FOUND);
            WriteIni(dir.path(), dir.file("absent.db"), "1");
            EXPECT_EQ(QOR_Connect(), QOR_STATUS_FAILURE);
            EXPECT_EQ(QOR_Disconnect(), 1);
            close(end[1]);
            if (other.joinable()) other.join();
            close(end[0]);
            EXPECT_FALSE(SignalBlocked());
            EXPECT_FALSE(SignalPending());
        });
        EXPECT_EQ(ReadFile("trace.log"), trace + "\n");
        EXPECT_EQ(ReadFile("server.log"), log + "\n");
    }
}

// A caller that blocks the signal itself keeps it blocked, and pending
// only when it was pending before the engine wrote: the one that the
// engine's write at the limit raised is the engine's own.
TEST(FileSizeLimit, TheCallersSignalStaysAsItWas) {
    for (const bool pendingBefore : {false, true}) {
        SCOPED_TRACE(pendingBefore ? "pending before" : "not pending before");
        ScopedTempCwd dir;
        // Far larger than what the test itself writes (its report).
        const std::string full = std::string(65535, 'f') + "\n";
        WriteFile("server.log", full);
        InFreshProcess([&] {
            LimitFileSize(full.size(), SIG_DFL);
            sigset_t signal;
            sigemptyset(&signal);
            sigaddset(&signal, SIGXFSZ);
            pthread_sigmask(SIG_BLOCK, &signal, nullptr);
            if (pendingBefore) raise(SIGXFSZ);
            Util_LogError("srch.cpp", 1, "left out");
            EXPECT_TRUE(SignalBlocked());
            EXPECT_EQ(SignalPending(), pendingBefore);
        });
        EXPECT_EQ(ReadFile("server.log"), full);
    }
}

// How long the cut-back of a short write is held up, under the limit of
// the lock wait of the other writer, which must wait it out.
const int kSlowCutBackMs = 400;
// Far more than any step here takes.
const int kReplyLimitMs = 30000;
// How often the other writer writes an entry.
const int kEntryPauseMs = 1;

// Writes, when told, one entry that server.log's file-size limit (just
// past the file's size then) cuts short; says when done.
[[noreturn]] void WriteShortEntry(int command, int reply) {
    char go = 0;
    if (!ReadAll(command, &go, sizeof go)) std::_Exit(1);
    LimitFileSize(ReadFile("server.log").size() + 50, SIG_DFL);
    Util_LogError("short.cpp", 1, std::string(300, 'S'));
    LiftFileSizeLimit();
    WriteAll(reply, &go, sizeof go);
    std::_Exit(0);
}

// Writes, when told, entries numbered from 0 until told to stop; says how
// many.
[[noreturn]] void WriteEntries(int command, int reply) {
    char go = 0;
    if (!ReadAll(command, &go, sizeof go)) std::_Exit(1);
    int count = 0;
    for (pollfd stop{command, POLLIN, 0}; poll(&stop, 1, kEntryPauseMs) == 0; ++count)
        Util_LogError("other.cpp", 2, "entry " + std::to_string(count));
    WriteAll(reply, &count, sizeof count);
    std::_Exit(0);
}

// A process whose entry is cut short (past its file-size limit) while
// another process appends entries: the part is cut off again, and none of
// the other's entries with it, however slow the cut-back (strace holds it
// up).
TEST(ErrorLog, ACutBackTakesNoEntryOfAnotherProcess) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    ScopedTempCwd dir;
    WriteFile("server.log", "earlier\n");
    int shortCommand = -1, shortReply = -1, otherCommand = -1, otherReply = -1;
    const pid_t shortWriter = ForkServer(WriteShortEntry, shortCommand, shortReply);
    const pid_t other = ForkServer(WriteEntries, otherCommand, otherReply);
    const char go = 1;
    int count = -1;
    {
        const SyscallDelay slow(shortWriter, "ftruncate", kSlowCutBackMs);
        ASSERT_TRUE(WriteAll(shortCommand, &go, sizeof go));
        EXPECT_TRUE(WaitInSyscall(shortWriter, {SYS_ftruncate}, kReplyLimitMs)) << "no cut-back";
        ASSERT_TRUE(WriteAll(otherCommand, &go, sizeof go));
        char done = 0;
        EXPECT_TRUE(ReadAll(shortReply, &done, sizeof done, kReplyLimitMs));
        // A few more once the cut-back is over.
        ASSERT_TRUE(WriteAll(otherCommand, &go, sizeof go));
        EXPECT_TRUE(ReadAll(otherReply, &count, sizeof count, kReplyLimitMs));
    }
    for (int fd : {shortCommand, shortReply, otherCommand, otherReply}) close(fd);
    waitpid(shortWriter, nullptr, 0);
    waitpid(other, nullptr, 0);

    const std::string text = ReadFile("server.log");
    std::string expected = "earlier\n";
    std::istringstream in(text.substr(std::min(text.size(), expected.size())));
    EXPECT_EQ(text.rfind(expected, 0), 0u);
    const std::regex header("other\\.cpp \\(2\\), [0-9: -]{19}");
    int entries = 0;
    for (std::string line; std::getline(in, line);) {
        ASSERT_TRUE(std::regex_match(line, header)) << line;
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, "entry " + std::to_string(entries));
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, kRule);
        ++entries;
    }
    EXPECT_GT(count, 0);
    EXPECT_EQ(entries, count);
}

namespace {

// A log and how a line goes into it, as an engine writes it: server.log
// opened anew for each line, trace.log opened once at connect.
struct LogWriter {
    const char* name;
    void (*open)();
    void (*write)(const std::string& line); // line without its line feed
};

const LogWriter kLogWriters[] = {
    {"server.log", [] {}, [](const std::string& line) { Util_LogLine(line); }},
    {"trace.log", [] { gTraceFile = Util_OpenTrace(); },
     [](const std::string& line) { Util_Trace(line + "\n"); }},
};

// A line far longer than the room left under the limits set here.
const std::string kLongLine(300, 'S');
// How many bytes of it the file-size limit lets through.
const size_t kPartSize = 50;

// Sets the file-size limit kPartSize bytes past log's size.
void LimitPastSizeOf(const char* log) { LimitFileSize(ReadFile(log).size() + kPartSize); }

// Far more than any step here takes; also how long a holder keeps a lock.
const int kStepLimitMs = 30000;

// Writes, when told, kLongLine into the log past the file-size limit: the
// write lands in part, and the cut-back is where strace holds it and the
// test kills it.
[[noreturn]] void WriteCutShortLine(const LogWriter& log, int command, int reply) {
    log.open();
    char go = 0;
    if (!ReadAll(command, &go, sizeof go)) std::_Exit(1);
    LimitPastSizeOf(log.name);
    log.write(kLongLine);
    WriteAll(reply, &go, sizeof go);
    std::_Exit(0);
}

} // namespace

// A writer killed in the middle of its line (strace holds it at the cut-back
// of a write cut short, as a kill leaves a write on a slow disk): the part
// stays, and the next writer, another process, ends that line before its
// own.
TEST(Logs, AWriterKilledInItsLineLeavesALineTheNextOneEnds) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    for (const LogWriter& log : kLogWriters) {
        SCOPED_TRACE(log.name);
        ScopedTempCwd dir;
        WriteFile(log.name, "earlier\n");
        int command = -1, reply = -1;
        const pid_t writer = ForkServer(
            [&](int command, int reply) { WriteCutShortLine(log, command, reply); }, command, reply);
        {
            const SyscallDelay held(writer, "ftruncate", kStepLimitMs);
            const char go = 1;
            ASSERT_TRUE(WriteAll(command, &go, sizeof go));
            EXPECT_TRUE(WaitInSyscall(writer, {SYS_ftruncate}, kStepLimitMs)) << "no cut-back";
            kill(writer, SIGKILL);
        }
        // Reported once strace lets go.
        waitpid(writer, nullptr, 0);
        close(command);
        close(reply);
        const std::string cut = "earlier\n" + kLongLine.substr(0, kPartSize);
        ASSERT_EQ(ReadFile(log.name), cut);

        InFreshProcess([&] {
            log.open();
            log.write("next");
        });
        EXPECT_EQ(ReadFile(log.name), cut + "\nnext\n");
    }
}

// Another program keeps the log's lock, so the engine writes past its wait
// without it: a line cut short by the file-size limit leaves its part
// (without the lock it cannot be cut off safely), the engine's next line
// ends it all the same, and so does another engine's once the lock is free.
TEST(Logs, APartWrittenBesideAHeldLockIsEndedByTheNextLine) {
    for (const LogWriter& log : kLogWriters) {
        SCOPED_TRACE(log.name);
        ScopedTempCwd dir;
        WriteFile(log.name, "earlier\n");
        const std::string part = kLongLine.substr(0, kPartSize);
        {
            const LockHolder holder(dir.file(log.name), kStepLimitMs);
            InFreshProcess([&] {
                log.open();
                for (const char* next : {"next", static_cast<const char*>(nullptr)}) {
                    LimitPastSizeOf(log.name);
                    log.write(kLongLine);
                    LiftFileSizeLimit();
                    if (next) log.write(next);
                }
            });
        }
        EXPECT_EQ(ReadFile(log.name), "earlier\n" + part + "\nnext\n" + part);
        InFreshProcess([&] {
            log.open();
            log.write("once free");
        });
        EXPECT_EQ(ReadFile(log.name), "earlier\n" + part + "\nnext\n" + part + "\nonce free\n");
    }
}
