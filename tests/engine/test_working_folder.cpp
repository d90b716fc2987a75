// The engine against a hostile working folder and damaged databases: links
// planted as its logs or as the temporary file of the trace cut, FIFOs as
// orven.ini or trace.log, a database locked by another process, files that
// are no reference database, an empty MDBFile. Every case runs QOR_Connect
// in a child process with a time limit, so that a call that blocks fails
// the test instead of hanging it.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ini.h"
#include "qorlib.h"
#include "sqlprocess.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

const char kFailed[] = "Failure. Could not connect to production database.";
const std::string kVictimText = "a file the engine must never write\n";
// The busy timeout is 2 s and the driver waits at most twice; the margin
// covers a loaded machine.
const double kLockedLimit = 8.0;

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct ChildResult {
    bool ended = false; // false: killed when the limit passed
    int status = 0;     // the body's result, as an int8
    double seconds = 0;
};

// Runs body in a child process and gives its result; a child still running
// after limit seconds is killed.
ChildResult InChild(const std::function<int()>& body, double limit) {
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int status = body();
        std::fflush(nullptr);
        std::_Exit(static_cast<uint8_t>(status));
    }
    ChildResult result;
    int wstatus = 0;
    while (waitpid(pid, &wstatus, WNOHANG) == 0) {
        if (Now() - start > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            result.seconds = Now() - start;
            return result;
        }
        usleep(10000);
    }
    result.seconds = Now() - start;
    result.ended = WIFEXITED(wstatus);
    result.status = static_cast<int8_t>(WEXITSTATUS(wstatus));
    return result;
}

// QOR_Connect then QOR_Disconnect in a child process; the result of the
// connect.
ChildResult ConnectInChild(double limit = 20) {
    return InChild(
        [] {
            const int status = QOR_Connect();
            QOR_Disconnect();
            return status;
        },
        limit);
}

// Each test runs in a fresh folder whose fallback orven.ini folder is empty
// unless the test writes one.
class WorkingFolder : public testing::Test {
protected:
    void SetUp() override {
        fallback_ = cwd_.file("etc");
        std::filesystem::create_directory(fallback_);
        Lib_SetIniFallbackDir(fallback_.c_str());
        victim_ = cwd_.file("victim.txt");
        WriteFile(victim_, kVictimText);
    }
    void TearDown() override {
        QOR_Disconnect();
        Lib_SetIniFallbackDir(nullptr);
    }
    // The shared engine test database in the folder, named in orven.ini.
    std::string MakeDatabase(const std::string& iniDir = ".") {
        const std::string db = BuildTestDatabase(cwd_.path());
        WriteIni(iniDir, db);
        return db;
    }
    ScopedTempCwd cwd_;
    std::string fallback_;
    std::string victim_;
};

bool IsLink(const std::string& path) { return std::filesystem::is_symlink(path); }

// ---------------------------------------------------------------------------
// Links and FIFOs

TEST_F(WorkingFolder, NoCallWritesThroughAPlantedLink) {
    struct Case {
        const char* name;
        const char* link; // planted as a link to the victim
        bool bigTrace;    // trace.log over 64 KiB, so the cut runs
        bool database;    // a good database (else a missing one)
        int status;       // of QOR_Connect
    } cases[] = {
        {"temporary name of the cut", "asde321@.zxc", true, true, 1},
        {"trace.log", "trace.log", false, true, -2},
        {"server.log", "server.log", false, false, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempCwd own;
        const std::string victim = own.file("victim.txt");
        WriteFile(victim, kVictimText);
        const std::string big(70000, 'x');
        if (c.bigTrace) WriteFile("trace.log", big + "\nkept line\n");
        if (c.database)
            WriteIni(".", BuildTestDatabase(own.path()));
        else
            WriteIni(".", own.file("missing.mdb"));
        ASSERT_EQ(symlink(victim.c_str(), c.link), 0);

        ChildResult r = ConnectInChild();
        ASSERT_TRUE(r.ended);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(ReadFile(victim), kVictimText);
        if (c.bigTrace) {
            // Cut through a new file of its own: the link went, the victim stayed.
            EXPECT_FALSE(FileExists("asde321@.zxc"));
            EXPECT_FALSE(IsLink("trace.log"));
            EXPECT_EQ(ReadFile("trace.log"), "kept line\n");
        }
        if (std::string(c.link) == "trace.log") {
            // An unopenable trace: -2 at once, nothing logged, the link left.
            EXPECT_TRUE(IsLink("trace.log"));
            EXPECT_FALSE(FileExists("server.log"));
        }
        if (std::string(c.link) == "server.log") {
            // Each line that could not go to server.log went to trace.log.
            const std::string trace = ReadFile("trace.log");
            EXPECT_NE(trace.find("Cannot open log file.\n"), std::string::npos) << trace;
            EXPECT_NE(trace.find(kFailed), std::string::npos) << trace;
        }
    }
}

TEST_F(WorkingFolder, FifoAsIniCountsAsNoIniAndNeverBlocks) {
    // The fallback folder's orven.ini then applies.
    MakeDatabase(fallback_);
    ASSERT_EQ(mkfifo("orven.ini", 0644), 0);
    ChildResult r = ConnectInChild();
    ASSERT_TRUE(r.ended) << "QOR_Connect blocked on a FIFO orven.ini";
    EXPECT_EQ(r.status, 1);
}

TEST_F(WorkingFolder, FifoAsTraceLogIsAnUnopenableTrace) {
    MakeDatabase();
    ASSERT_EQ(mkfifo("trace.log", 0644), 0);
    ChildResult r = ConnectInChild();
    ASSERT_TRUE(r.ended) << "QOR_Connect blocked on a FIFO trace.log";
    EXPECT_EQ(r.status, -2);
    EXPECT_FALSE(FileExists("server.log"));
}

// ---------------------------------------------------------------------------
// A database locked by another process

TEST_F(WorkingFolder, LockedDatabaseFailsConnectWithinTheTimeout) {
    const std::string db = MakeDatabase();
    SqlProcess holder(db);
    ASSERT_EQ(holder.Run("BEGIN EXCLUSIVE"), SQLITE_OK);
    ChildResult r = ConnectInChild(kLockedLimit + 10);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.status, -2);
    EXPECT_LT(r.seconds, kLockedLimit);
    const std::string log = ReadFile("server.log");
    EXPECT_NE(log.find("database is locked"), std::string::npos) << log;
    EXPECT_NE(log.find(kFailed), std::string::npos) << log;
}

TEST_F(WorkingFolder, LockedDatabaseFailsASearchWithinTheTimeout) {
    const std::string db = MakeDatabase();
    SqlProcess holder(db);
    // The child connects, then waits until the other process holds its lock.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const double start = Now();
    {
        const pid_t pid = fork();
        if (pid == 0) {
            char byte = QOR_Connect() == 1 ? 'C' : 'F';
            if (write(ready[1], &byte, 1) != 1 || read(gate[0], &byte, 1) != 1) std::_Exit(99);
            SearchResultRecord rows[10];
            int32_t count = -1, total = -1;
            const double before = Now();
            const int status = QOR_SearchBAD("hog", "", "", 0, 0, 0, 10, 1, &count, &total, rows);
            const double took = Now() - before;
            std::_Exit(status == -2 && took < kLockedLimit ? 0 : 1);
        }
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        ASSERT_EQ(byte, 'C');
        ASSERT_EQ(holder.Run("BEGIN EXCLUSIVE"), SQLITE_OK);
        ASSERT_EQ(write(gate[1], &byte, 1), 1);
        int wstatus = 0;
        while (waitpid(pid, &wstatus, WNOHANG) == 0) {
            if (Now() - start > kLockedLimit + 10) {
                kill(pid, SIGKILL);
                waitpid(pid, &wstatus, 0);
                FAIL() << "the search blocked on a locked database";
            }
            usleep(10000);
        }
        EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0)
            << "the search did not fail with -2 within " << kLockedLimit << " s";
    }
    close(gate[0]);
    close(gate[1]);
    close(ready[0]);
    close(ready[1]);
    const std::string log = ReadFile("server.log");
    EXPECT_NE(log.find("database is locked"), std::string::npos) << log;
    EXPECT_NE(log.find("A subroutine failed"), std::string::npos) << log;
}

// ---------------------------------------------------------------------------
// Files that are no reference database

TEST_F(WorkingFolder, FileWithoutTheReferenceTablesIsRefused) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& dir)> make; // gives the MDBFile value
        const char* line;                                        // the extra line, or null
    } cases[] = {
        {"0-byte file",
         [](const std::string& dir) {
             WriteFile(dir + "/empty.mdb", "");
             return dir + "/empty.mdb";
         },
         "Reference tables missing from the database: BAD, CLASSIFICATION, "
         "CLASSIFICATION_INFO, CONCORDANCE, LANGUAGE, MAJOR_ACTIVITY, PARAMETER, "
         "SYSTEM_COLUMN_NAME, SYSTEM_TABLE_NAME"},
        {"/dev/null", [](const std::string&) { return std::string("/dev/null"); },
         "Reference tables missing from the database: BAD, CLASSIFICATION, "
         "CLASSIFICATION_INFO, CONCORDANCE, LANGUAGE, MAJOR_ACTIVITY, PARAMETER, "
         "SYSTEM_COLUMN_NAME, SYSTEM_TABLE_NAME"},
        {"one table missing",
         [](const std::string& dir) {
             const std::string db = BuildTestDatabase(dir);
             sqlite3* handle = nullptr;
             sqlite3_open(db.c_str(), &handle);
             sqlite3_exec(handle, "drop table CLASSIFICATION_INFO", nullptr, nullptr, nullptr);
             sqlite3_close(handle);
             return db;
         },
         "Reference table missing from the database: CLASSIFICATION_INFO"},
        {"empty MDBFile", [](const std::string&) { return std::string(); }, "MDBFile is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempCwd own;
        const std::string file = c.make(own.path());
        WriteFile("orven.ini", "[Server]\nMDBFile=" + file + "\n");
        ChildResult r = ConnectInChild();
        ASSERT_TRUE(r.ended);
        EXPECT_EQ(r.status, -2);
        const std::string log = ReadFile("server.log");
        const std::string trace = ReadFile("trace.log");
        EXPECT_NE(log.find(std::string("\n") + c.line + "\n"), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("\n") + kFailed + "\n"), std::string::npos) << log;
        EXPECT_NE(trace.find(std::string(kFailed) + "\n"), std::string::npos) << trace;
        // The missing tables are named in the trace too, beside the failure.
        if (std::string(c.name) != "empty MDBFile") {
            EXPECT_NE(trace.find(std::string(c.line) + "\n"), std::string::npos) << trace;
        }
    }
}

} // namespace
