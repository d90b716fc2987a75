// One trace.log shared by the engines of several processes in one working
// folder (the launcher starts both clients in one): the cut at connect by
// one and the delete at disconnect by another lose none of the lines the
// others write afterwards. Each engine runs in a process of its own and
// makes its calls when told, so that the order of the calls is fixed.
#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "childpipes.h"
#include "qorlib.h"
#include "sqlprocess.h"
#include "syscalldelay.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

// Far more than any call here takes.
const int kReplyLimitMs = 30000;
// How long a slow cut or delete is held up in its middle: well past the
// second for which the writers wait for the lock, and long enough for
// their searches to be done meanwhile.
const int kSlowStepMs = 3000;
// Searches each writer makes once the others have cut or deleted the file.
const uint32_t kSearches = 40;
// Past the 65,536 bytes at which a connect cuts trace.log.
const size_t kOverCutSize = 70000;
// A status no call gives: the process did not answer.
const int32_t kNoAnswer = -1000;

enum class Op : char { Connect, Disconnect, Search };

// An engine in a child process started in the current folder. Send tells
// it one call (a search is made count times), Reply waits for its status
// (that of the last search); Call does both.
class EngineProcess {
public:
    EngineProcess() { pid_ = ForkServer(Serve, command_, reply_); }
    // Ended outright: the processes forked after it hold copies of its
    // pipes, so it would not see the end of its commands. Tests disconnect
    // it first.
    ~EngineProcess() {
        close(command_);
        close(reply_);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    void Send(Op op, const std::string& text = "", uint32_t count = 1) {
        const uint32_t length = static_cast<uint32_t>(text.size());
        WriteAll(command_, &op, sizeof op);
        WriteAll(command_, &count, sizeof count);
        WriteAll(command_, &length, sizeof length);
        WriteAll(command_, text.data(), length);
    }
    int32_t Reply() {
        int32_t status = kNoAnswer;
        return ReadAll(reply_, &status, sizeof status, kReplyLimitMs) ? status : kNoAnswer;
    }
    int32_t Call(Op op, const std::string& text = "", uint32_t count = 1) {
        Send(op, text, count);
        return Reply();
    }
    pid_t pid() const { return pid_; }

private:
    [[noreturn]] static void Serve(int command, int reply) {
        Op op{};
        uint32_t count = 0, length = 0;
        while (ReadAll(command, &op, sizeof op) && ReadAll(command, &count, sizeof count) &&
               ReadAll(command, &length, sizeof length)) {
            std::string text(length, '\0');
            if (!ReadAll(command, text.data(), length)) break;
            int32_t status = kNoAnswer;
            if (op == Op::Connect) status = QOR_Connect();
            if (op == Op::Disconnect) status = QOR_Disconnect();
            for (uint32_t i = 0; op == Op::Search && i < count; ++i) {
                SearchResultRecord rows[10];
                int32_t found = 0, total = 0;
                status = QOR_SearchBAD(text.c_str(), "", "", 0, 0, 0, 10, 1, &found, &total, rows);
            }
            if (!WriteAll(reply, &status, sizeof status)) break;
        }
        std::_Exit(0);
    }

    pid_t pid_ = -1;
    int command_ = -1;
    int reply_ = -1;
};

// Lines of trace.log (on disk, by its name) that hold text.
size_t LinesHolding(const std::string& text) {
    const std::string trace = ReadFile("trace.log");
    size_t lines = 0, begin = 0;
    while (begin < trace.size()) {
        size_t end = trace.find('\n', begin);
        if (end == std::string::npos) end = trace.size();
        if (trace.substr(begin, end - begin).find(text) != std::string::npos) ++lines;
        begin = end + 1;
    }
    return lines;
}

void AppendToTrace(const std::string& text) {
    const int fd = open("trace.log", O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, text.data(), text.size()));
    close(fd);
}

// Marker words, one per writer: never found, each search writes its word
// into the lines it traces. None is part of another.
const char* const kMarkers[] = {"MARKERQA", "MARKERQB"};
const char kReferenceMarker[] = "MARKERQZ";

enum class Way { CutAtConnect, DeleteAtDisconnect };

struct Case {
    const char* name;
    Way way;
    int writers; // beside the engine that cuts or deletes
};

const Case kCases[] = {
    {"cut, one writer", Way::CutAtConnect, 1},
    {"cut, two writers", Way::CutAtConnect, 2},
    {"delete, one writer", Way::DeleteAtDisconnect, 1},
    {"delete, two writers", Way::DeleteAtDisconnect, 2},
};

// Engines in processes of their own, each connected.
std::vector<std::unique_ptr<EngineProcess>> ConnectedWriters(int count) {
    std::vector<std::unique_ptr<EngineProcess>> writers;
    for (int i = 0; i < count; ++i) {
        writers.push_back(std::make_unique<EngineProcess>());
        EXPECT_EQ(writers.back()->Call(Op::Connect), 1);
    }
    return writers;
}

// The engine that cut or deleted searches for a marker of its own last, as
// the writers did: the number of lines one search traces, which each
// writer's searches must have left in trace.log.
void ExpectEveryLineOfTheWriters(EngineProcess& third, int writers, int32_t searchStatus) {
    EXPECT_EQ(third.Call(Op::Search, kReferenceMarker), searchStatus);
    const size_t perSearch = LinesHolding(kReferenceMarker);
    ASSERT_GT(perSearch, 0u) << ReadFile("trace.log");
    for (int i = 0; i < writers; ++i)
        EXPECT_EQ(LinesHolding(kMarkers[i]), kSearches * perSearch) << kMarkers[i];
}

// Cut: the writers trace every statement (Debug=1) and trace.log has grown
// past the limit; a further engine connects and so cuts it; the writers
// then search. Delete: the writers trace failures only (Debug=0); one
// engine disconnects from the empty trace.log, which deletes it; another
// program then renames the word index under the writers, whose searches
// then fail and trace their statement and its diagnostics. The engine that
// cut or deleted searches for a marker of its own last, in the same way:
// the number of lines one search traces.
TEST(SharedTrace, NoLineIsLostToACutOrADeleteByAnotherEngine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScopedTempCwd dir;
        const std::string db = BuildTestDatabase(dir.path());
        const bool cut = c.way == Way::CutAtConnect;
        WriteIni(dir.path(), db, cut ? "1" : "0");
        SqlProcess otherProgram(db);

        auto writers = ConnectedWriters(c.writers);
        EngineProcess third;
        if (cut) {
            AppendToTrace(std::string(kOverCutSize - 1, 'x') + "\n");
            ASSERT_EQ(third.Call(Op::Connect), 1);
            ASSERT_LT(ReadFile("trace.log").size(), kOverCutSize) << "no cut";
        } else {
            ASSERT_EQ(third.Call(Op::Connect), 1);
            ASSERT_EQ(third.Call(Op::Disconnect), 1);
            ASSERT_FALSE(FileExists("trace.log")) << "no delete";
            ASSERT_EQ(otherProgram.Run("alter table ENGLISH_BAD_WORD rename to MOVED_AWAY"),
                      SQLITE_OK);
            ASSERT_EQ(third.Call(Op::Connect), 1);
        }
        const int32_t searchStatus = cut ? QOR_STATUS_NOT_FOUND : QOR_STATUS_FAILURE;

        // The writers side by side.
        for (int i = 0; i < c.writers; ++i) writers[i]->Send(Op::Search, kMarkers[i], kSearches);
        for (int i = 0; i < c.writers; ++i) EXPECT_EQ(writers[i]->Reply(), searchStatus);
        ExpectEveryLineOfTheWriters(third, c.writers, searchStatus);
        if (!cut) {
            EXPECT_GT(LinesHolding("no such table"), 0u) << ReadFile("trace.log");
        }

        for (auto& writer : writers) EXPECT_EQ(writer->Call(Op::Disconnect), 1);
        EXPECT_EQ(third.Call(Op::Disconnect), 1);
    }
}

// True when another process holds the lock of trace.log.
bool TraceLockBusy() {
    const int fd = open("trace.log", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool busy = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return busy;
}

// The cut or the delete of the case above held up in its middle, after it
// has read the old file (its size or its tail) and before it takes it off
// the name, for longer than the writers wait for the lock (as a
// descheduled or stopped engine would be): the writers then write without
// the lock into the file being taken off the name, and every line of theirs
// still reaches trace.log.
TEST(SharedTrace, NoLineIsLostToACutOrADeleteThatIsSlow) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    struct Slow {
        const char* name;
        Way way;
        const char* syscalls; // the step that takes the file off the name
        std::initializer_list<long> numbers;
    };
    const Slow cases[] = {
        {"cut, its rename held up", Way::CutAtConnect, "rename,renameat,renameat2",
         {SYS_rename, SYS_renameat, SYS_renameat2}},
        {"delete, its removal held up", Way::DeleteAtDisconnect, "unlink,unlinkat",
         {SYS_unlink, SYS_unlinkat}},
    };
    const int writerCount = 2;
    for (const Slow& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempCwd dir;
        const std::string db = BuildTestDatabase(dir.path());
        const bool cut = c.way == Way::CutAtConnect;
        WriteIni(dir.path(), db, cut ? "1" : "0");
        SqlProcess otherProgram(db);

        auto writers = ConnectedWriters(writerCount);
        EngineProcess third;
        if (cut) {
            AppendToTrace(std::string(kOverCutSize - 1, 'x') + "\n");
        } else {
            ASSERT_EQ(third.Call(Op::Connect), 1);
            ASSERT_EQ(otherProgram.Run("alter table ENGLISH_BAD_WORD rename to MOVED_AWAY"),
                      SQLITE_OK);
        }
        const int32_t searchStatus = cut ? QOR_STATUS_NOT_FOUND : QOR_STATUS_FAILURE;
        {
            const SyscallDelay slow(third.pid(), c.syscalls, kSlowStepMs);
            third.Send(cut ? Op::Connect : Op::Disconnect);
            ASSERT_TRUE(WaitInSyscall(third.pid(), c.numbers, kReplyLimitMs));
            ASSERT_TRUE(TraceLockBusy()) << "held up outside the cut or the delete";
            for (int i = 0; i < writerCount; ++i)
                writers[i]->Send(Op::Search, kMarkers[i], kSearches);
            for (int i = 0; i < writerCount; ++i) EXPECT_EQ(writers[i]->Reply(), searchStatus);
            ASSERT_EQ(third.Reply(), 1);
        }
        if (!cut) {
            ASSERT_EQ(third.Call(Op::Connect), 1);
        }
        ExpectEveryLineOfTheWriters(third, writerCount, searchStatus);

        for (auto& writer : writers) EXPECT_EQ(writer->Call(Op::Disconnect), 1);
        EXPECT_EQ(third.Call(Op::Disconnect), 1);
    }
}

} // namespace
