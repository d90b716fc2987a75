// server.log entries, trace writes, the cut of trace.log and the ODBC
// statement helpers.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "childpipes.h"
#include "dbsql.h"
#include "ini.h"
#include "lockholder.h"
#include "qorlib.h"
#include "syscalldelay.h"
#include "tempdir.h"
#include "testdb.h"
#include "util_log.h"

namespace {

const std::string kRule(80, '=');

// Opens trace.log the way QOR_Connect does, and closes it on every path.
struct OpenTrace {
    OpenTrace() { gTraceFile = std::fopen("trace.log", "a+"); }
    ~OpenTrace() { Close(); }
    void Close() {
        if (gTraceFile) std::fclose(gTraceFile);
        gTraceFile = nullptr;
    }
};

// Lines of n bytes each (line feed included), numbered so every one differs.
std::string Lines(size_t count, size_t n) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(n - 1, 'x');
        out += line + "\n";
    }
    return out;
}

// The reference schema (a database without it is refused) and a table T.
void MakeDatabase(const std::string& path) {
    WriteFile(path + ".sql", "create table T (A integer); insert into T values (7);");
    BuildDatabase(path, {path + ".sql"});
}

// Connects through QOR_Connect to a small database in the current folder.
struct Connected {
    explicit Connected(const std::string& debug = "0") {
        Lib_SetIniFallbackDir("/nonexistent-orven-test");
        MakeDatabase("log.db");
        WriteFile("orven.ini", "[Server]\nDebug=" + debug + "\nMDBFile=log.db\n");
        rc = QOR_Connect();
    }
    ~Connected() {
        QOR_Disconnect();
        Lib_SetIniFallbackDir(nullptr);
    }
    int rc;
};

} // namespace

TEST(ErrorLog, EntryIsHeaderMessageAndRule) {
    ScopedTempCwd dir;
    Util_LogError("/some/folder/srch.cpp", 412, "select X from T where Y like '%A%' and Z = '%s'");
    Util_LogFailure("cache.cpp", 7);
    Util_LogNoMemory("alst.cpp", 9);

    std::regex entry(
        "srch\\.cpp \\(412\\), \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\n"
        "select X from T where Y like '%A%' and Z = '%s'\n" + kRule + "\n"
        "cache\\.cpp \\(7\\), [0-9: -]{19}\nA subroutine failed\n" + kRule + "\n"
        "alst\\.cpp \\(9\\), [0-9: -]{19}\nOut of memory!\n" + kRule + "\n");
    EXPECT_TRUE(std::regex_match(ReadFile("server.log"), entry)) << ReadFile("server.log");
}

TEST(ErrorLog, EntriesAreAppendedAndLongMessagesKeptWhole) {
    ScopedTempCwd dir;
    WriteFile("server.log", "earlier\n");
    std::string sql = "select " + std::string(1 << 20, 'A');
    Util_LogError("util.cpp", 1, sql);
    std::string log = ReadFile("server.log");
    ASSERT_EQ(log.rfind("earlier\n", 0), 0u);
    EXPECT_NE(log.find("\n" + sql + "\n" + kRule + "\n"), std::string::npos);
}

TEST(ErrorLog, UnwritableLogBecomesThreeTraceLines) {
    ScopedTempCwd dir;
    std::filesystem::create_directory("server.log");
    OpenTrace trace;
    Util_LogError("srch.cpp", 3, "message");
    trace.Close();
    EXPECT_EQ(ReadFile("trace.log"),
              "Cannot open log file.\nCannot open log file.\nCannot open log file.\n");
}

TEST(ErrorLog, TraceWritesWithoutAnOpenTraceAreDropped) {
    ScopedTempCwd dir;
    ASSERT_EQ(gTraceFile, nullptr);
    std::filesystem::create_directory("server.log");
    Util_LogError("srch.cpp", 3, "message"); // must not touch a null stream
    Util_Trace("x\n");
    DbSql_PrintReturnCode();
    DbSql_LogErrors(SQL_NULL_HENV, SQL_NULL_HDBC, SQL_NULL_HSTMT);
    EXPECT_FALSE(FileExists("trace.log"));
}

TEST(Trace, DebugOnlyWritesFollowTheSwitch) {
    ScopedTempCwd dir;
    OpenTrace trace;
    DebugPrint = 0;
    DbSql_TraceSql("select 1");
    Util_Debug("hidden\n");
    Util_Trace("always 100%\n");
    DebugPrint = 1;
    DbSql_TraceSql("select * from T where A like '%s%'");
    Util_Debug("Min=%ld Count=%ld\n");
    DebugPrint = 0;
    trace.Close();
    EXPECT_EQ(ReadFile("trace.log"),
              "always 100%\nselect * from T where A like '%s%'\nMin=%ld Count=%ld\n");
}

// Each trace write reaches the file at once: a crash right after it loses
// nothing.
TEST(Trace, EveryWriteIsOnDiskAtOnce) {
    ScopedTempCwd dir;
    OpenTrace trace;
    Util_Trace("first\n");
    EXPECT_EQ(ReadFile("trace.log"), "first\n");
    DebugPrint = 1;
    DbSql_TraceSql("select 1");
    DebugPrint = 0;
    EXPECT_EQ(ReadFile("trace.log"), "first\nselect 1\n");
}

// A log that ends in the middle of a line (cut short by hand here, as a
// writer killed in its write leaves it) gets that line ended before the
// next one: the connect's first trace line and a server.log line each
// start a line of their own. A file of whole lines, or none, gets no empty
// line.
TEST(Logs, ALineLeftUnendedIsEndedBeforeTheNext) {
    struct Log {
        const char* name;
        std::function<void()> write;
        std::string firstLine;
    } logs[] = {
        {"trace.log", [] { Connected connected("1"); }, "DebugPrint = <1>\n"},
        {"server.log", [] { Util_LogLine("next"); }, "next\n"},
    };
    struct Start {
        std::string content;
        bool unended;
    } starts[] = {{"", false}, {"whole\n", false}, {"whole\n,428001,430095,430992,43", true}};
    for (const Log& log : logs) {
        for (const Start& start : starts) {
            SCOPED_TRACE(std::string(log.name) + " holding \"" + start.content + "\"");
            ScopedTempCwd dir;
            if (!start.content.empty()) WriteFile(log.name, start.content);
            log.write();
            const std::string expected = start.content + (start.unended ? "\n" : "") + log.firstLine;
            EXPECT_EQ(ReadFile(log.name).rfind(expected, 0), 0u) << ReadFile(log.name);
        }
    }
}

// Another engine in the folder may cut trace.log (a new file under the name)
// or delete it while this one holds it open: the next line goes to the file
// the name names then, made afresh when there is none. A link put there is
// never written through: the line stays in the file held.
TEST(Trace, EachWriteGoesToTheFileTheNameNames) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string onDisk; // trace.log read by its name afterwards
        std::string held;   // the file the engine holds afterwards
    } cases[] = {
        {"deleted", [] { std::filesystem::remove("trace.log"); }, "second\n", "second\n"},
        {"replaced by a cut",
         [] {
             WriteFile("cut.log", "kept\n");
             std::filesystem::rename("cut.log", "trace.log");
         },
         "kept\nsecond\n", "kept\nsecond\n"},
        {"a link put in its place",
         [] {
             std::filesystem::remove("trace.log");
             std::filesystem::create_symlink("victim.txt", "trace.log");
         },
         "victim\n", "first\nsecond\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempCwd dir;
        WriteFile("victim.txt", "victim\n");
        OpenTrace trace;
        Util_Trace("first\n");
        c.change();
        Util_Trace("second\n");
        EXPECT_EQ(ReadFile("trace.log"), c.onDisk);
        EXPECT_EQ(ReadFile("victim.txt"), "victim\n");
        char held[64] = {};
        EXPECT_EQ(pread(fileno(gTraceFile), held, sizeof held - 1, 0),
                  static_cast<ssize_t>(c.held.size()));
        EXPECT_EQ(held, c.held);
    }
}

TEST(Trace, ReturnCodeNames) {
    ScopedTempCwd dir;
    OpenTrace trace;
    for (int rc : {0, 1, 100, -2, -1, 99, -7}) {
        gLastReturnCode = rc;
        DbSql_PrintReturnCode();
    }
    gLastReturnCode = 0;
    trace.Close();
    EXPECT_EQ(ReadFile("trace.log"),
              "SQL_SUCCESS\nSQL_SUCCESS_WITH_INFO\nSQL_NO_DATA_FOUND\nSQL_INVALID_HANDLE\n"
              "SQL_ERROR\nUnknown return code 99\nUnknown return code -7\n");
}

TEST(FileSize, SizeOrZero) {
    ScopedTempCwd dir;
    EXPECT_EQ(Util_FileSize("absent"), 0);
    WriteFile("five", "12345");
    EXPECT_EQ(Util_FileSize("five"), 5);
}

TEST(RotateTrace, KeepsUpTo65536BytesAndCutsPastThem) {
    // 64 lines of 1024 bytes make exactly 65,536.
    const std::string limit = Lines(64, 1024);
    ASSERT_EQ(limit.size(), 65536u);
    // 1,310 lines of 50 bytes and one of 37 make 65,537.
    const std::string over = Lines(1310, 50) + std::string(36, 'y') + "\n";
    ASSERT_EQ(over.size(), 65537u);
    // Of the last 600 bytes, the first (partial) line goes.
    const std::string last600 = over.substr(over.size() - 600);
    struct Case {
        std::string content;
        std::string expected;
    } cases[] = {
        {limit, limit},
        {over, last600.substr(last600.find('\n') + 1)},
        // A last line without its line feed goes as well.
        {limit + "z", ""},
    };
    for (const Case& c : cases) {
        ScopedTempCwd dir;
        WriteFile("trace.log", c.content);
        Util_RotateTrace();
        EXPECT_EQ(ReadFile("trace.log"), c.expected) << c.content.size();
        EXPECT_FALSE(FileExists("asde321@.zxc"));
    }
}

TEST(RotateTrace, CutKeepsTheCompleteLinesOfTheLast600Bytes) {
    ScopedTempCwd dir;
    // Lines of 50 bytes; the tail holds a LIKE pattern and a line of 120.
    std::string head = Lines(1400, 50);
    std::string tail = "select * from BAD where TEXT like '%WOOD%' and '%d%s'\n" +
                       std::string(119, 'L') + "\n" + Lines(5, 50);
    std::string content = head + tail;
    ASSERT_GT(content.size(), 65537u);
    WriteFile("trace.log", content);
    Util_RotateTrace();

    std::string last600 = content.substr(content.size() - 600);
    std::string expected = last600.substr(last600.find('\n') + 1);
    std::string result = ReadFile("trace.log");
    EXPECT_EQ(result, expected);
    EXPECT_LT(result.size(), 600u);
    EXPECT_NE(result.find(tail), std::string::npos);
    EXPECT_FALSE(FileExists("asde321@.zxc"));
}

TEST(RotateTrace, OldTraceSurvivesWhenTheCutFails) {
    const std::string content = Lines(1400, 50);
    // The temporary file cannot be made (a folder holds its name), or it
    // cannot be written (the process may write no more than 10 bytes into
    // a file; a child process, so that the limit ends with it).
    for (bool writeFails : {false, true}) {
        ScopedTempCwd dir;
        WriteFile("trace.log", content);
        if (writeFails) {
            EXPECT_EXIT(
                {
                    std::signal(SIGXFSZ, SIG_IGN);
                    rlimit limit{};
                    limit.rlim_cur = limit.rlim_max = 10;
                    setrlimit(RLIMIT_FSIZE, &limit);
                    Util_RotateTrace();
                    std::_Exit(FileExists("asde321@.zxc") ? 1 : 0);
                },
                testing::ExitedWithCode(0), "");
        } else {
            std::filesystem::create_directory("asde321@.zxc");
            Util_RotateTrace();
        }
        ASSERT_FALSE(std::filesystem::is_symlink("trace.log"));
        EXPECT_EQ(ReadFile("trace.log"), content) << writeFails;
    }
}

namespace {

const char kHeldUpLine[] = "held up at its write\n";
// How long the write is held up: the cut or the delete is done meanwhile.
const int kHeldUpMs = 1000;
// Far more than any step here takes.
const int kStepLimitMs = 30000;

// Opens trace.log as an engine at connect; when told, traces one line and
// says so.
[[noreturn]] void TraceOneLine(int command, int reply) {
    gTraceFile = Util_OpenTrace();
    char go = 0;
    if (!gTraceFile || !ReadAll(command, &go, sizeof go)) std::_Exit(1);
    Util_Trace(kHeldUpLine);
    WriteAll(reply, &go, sizeof go);
    std::_Exit(0);
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// An engine writes a line without the lock (another process keeps it) and
// is held up at that write (strace) while this one cuts or deletes
// trace.log: the line lands in the old file before the cut reads it, or
// after the cut or the delete is done. Either way trace.log holds it once.
TEST(Trace, ALineWrittenWithoutTheLockDuringACutOrADeleteIsThereOnce) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    struct Case {
        const char* name;
        bool cut; // else a delete
        SyscallDelay::At at;
    } cases[] = {
        {"cut, written before it read the tail", true, SyscallDelay::At::Exit},
        {"cut, written after it", true, SyscallDelay::At::Entry},
        {"delete, written after it", false, SyscallDelay::At::Entry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempCwd dir;
        WriteFile("trace.log", c.cut ? Lines(1400, 50) : "");
        int command = -1, reply = -1;
        const pid_t writer = ForkServer(TraceOneLine, command, reply);
        {
            auto holder = std::make_unique<LockHolder>(dir.file("trace.log"), kStepLimitMs);
            const SyscallDelay slow(writer, "write", kHeldUpMs, c.at);
            const char go = 1;
            ASSERT_TRUE(WriteAll(command, &go, sizeof go));
            EXPECT_TRUE(WaitInSyscall(writer, {SYS_write}, kStepLimitMs));
            holder.reset();
            if (c.cut) {
                Util_RotateTrace();
                EXPECT_LT(ReadFile("trace.log").size(), 600u) << "no cut";
            } else {
                Util_RemoveEmptyTrace();
                EXPECT_FALSE(FileExists("trace.log")) << "no delete";
            }
            char done = 0;
            EXPECT_TRUE(ReadAll(reply, &done, sizeof done, kStepLimitMs));
        }
        close(command);
        close(reply);
        waitpid(writer, nullptr, 0);
        EXPECT_EQ(Occurrences(ReadFile("trace.log"), kHeldUpLine), 1u) << ReadFile("trace.log");
    }
}

TEST(RemoveEmptyTrace, OnlyAnExistingEmptyFileGoes) {
    ScopedTempCwd dir;
    WriteFile("trace.log", "");
    Util_RemoveEmptyTrace();
    EXPECT_FALSE(FileExists("trace.log"));

    Util_RemoveEmptyTrace(); // nothing there: nothing happens

    WriteFile("trace.log", "x\n");
    Util_RemoveEmptyTrace();
    EXPECT_EQ(ReadFile("trace.log"), "x\n");

    std::filesystem::remove("trace.log");
    std::filesystem::create_directory("trace.log"); // cannot be opened as a file
    Util_RemoveEmptyTrace();
    EXPECT_TRUE(std::filesystem::is_directory("trace.log"));
}

TEST(DbStmt, FailingExecLogsCallSqlAndDiagnostics) {
    ScopedTempCwd dir;
    Connected db;
    ASSERT_EQ(db.rc, 1);
    // Only the failure goes to the trace: Debug is off.
    const std::string sql = "select NOPE from T where A like '%x%'";
    {
        DbStmt st;
        ASSERT_TRUE(st.Alloc("lookups.cpp", 10));
        EXPECT_FALSE(st.Exec(sql, "lookups.cpp", 11));
        EXPECT_FALSE(st);
    }
    std::fflush(gTraceFile);
    std::string trace = ReadFile("trace.log");
    EXPECT_EQ(trace.rfind(sql + "\nSQLSTATE = S1000\n", 0), 0u) << trace;
    EXPECT_NE(trace.find("no such column: NOPE"), std::string::npos) << trace;

    std::regex log("lookups\\.cpp \\(11\\), [0-9: -]{19}\n"
                   "SQLExecDirect \\(HStmt, QueryDef, SQL_NTS\\): \n" + kRule + "\n"
                   "lookups\\.cpp \\(11\\), [0-9: -]{19}\n" +
                   "select NOPE from T where A like '%x%'\n" + kRule + "\n"
                   "dbsql\\.cpp \\(\\d+\\), [0-9: -]{19}\n"
                   "SQLSTATE = S1000\n[^\n]*no such column: NOPE[^\n]*\n" + kRule + "\n");
    EXPECT_TRUE(std::regex_match(ReadFile("server.log"), log)) << ReadFile("server.log");
}

TEST(DbStmt, CheckStoresTheResultAndFailsOnlyOnErrors) {
    ScopedTempCwd dir;
    Connected db;
    ASSERT_EQ(db.rc, 1);
    DbStmt st;
    ASSERT_TRUE(st.Alloc(__FILE__, __LINE__));
    ASSERT_TRUE(st.Exec("select A from T", __FILE__, __LINE__));
    uint32_t value = 0;
    SQLLEN length = 0;
    EXPECT_TRUE(st.Check(SQLBindCol(st.get(), 1, SQL_C_ULONG, &value, 0, &length),
                         "SQLBindCol (HStmt, 1, SQL_C_ULONG, &A, 0, &ALength): ", nullptr,
                         __FILE__, __LINE__));
    EXPECT_TRUE(st.Check(SQLFetch(st.get()), "SQLFetch (HStmt): ", nullptr, __FILE__, __LINE__));
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(st.Check(SQLFetch(st.get()), "SQLFetch (HStmt): ", nullptr, __FILE__, __LINE__));
    EXPECT_EQ(gLastReturnCode, SQL_NO_DATA);
    EXPECT_TRUE(st);

    const std::string sql = "select A from T";
    EXPECT_FALSE(st.Check(SQL_ERROR, "SQLFetch (HStmt): ", &sql, "srch.cpp", 5));
    EXPECT_FALSE(st);
    std::string log = ReadFile("server.log");
    EXPECT_NE(log.find("\nSQLFetch (HStmt): \n"), std::string::npos) << log;
    EXPECT_NE(log.find("\nselect A from T\n"), std::string::npos) << log;
    EXPECT_TRUE(st.Drop(__FILE__, __LINE__)); // nothing left to drop
}

TEST(DbStmt, StatementIsDroppedOnEveryPath) {
    ScopedTempCwd dir;
    Connected db;
    ASSERT_EQ(db.rc, 1);
    SQLHSTMT kept = SQL_NULL_HSTMT, dropped = SQL_NULL_HSTMT;
    {
        DbStmt st;
        ASSERT_TRUE(st.Alloc(__FILE__, __LINE__));
        kept = st.get();
        // Still live inside the scope.
        EXPECT_EQ(SQLFreeStmt(kept, SQL_CLOSE), SQL_SUCCESS);
    }
    // The driver manager knows freed handles and refuses them.
    EXPECT_EQ(SQLFreeStmt(kept, SQL_CLOSE), SQL_INVALID_HANDLE);
    {
        DbStmt st;
        ASSERT_TRUE(st.Alloc(__FILE__, __LINE__));
        dropped = st.get();
        EXPECT_TRUE(st.Drop(__FILE__, __LINE__));
        EXPECT_FALSE(st);
    }
    EXPECT_EQ(SQLFreeStmt(dropped, SQL_CLOSE), SQL_INVALID_HANDLE);
    EXPECT_FALSE(FileExists("server.log"));
}

TEST(DbStmt, AllocWithoutConnectionFails) {
    ScopedTempCwd dir;
    ASSERT_EQ(gHDBC, nullptr);
    DbStmt st;
    EXPECT_FALSE(st.Alloc("cache.cpp", 42));
    EXPECT_FALSE(st);
    EXPECT_EQ(gLastReturnCode, SQL_INVALID_HANDLE);
    std::string log = ReadFile("server.log");
    EXPECT_EQ(log.rfind("cache.cpp (42), ", 0), 0u) << log;
    EXPECT_NE(log.find("\nSQLAllocStmt (gHDBC, &HStmt): \n" + kRule + "\n"), std::string::npos);
}

TEST(DbStmt, NoDiagnosticsWriteNothing) {
    ScopedTempCwd dir;
    Connected db;
    ASSERT_EQ(db.rc, 1);
    DbStmt st;
    ASSERT_TRUE(st.Alloc(__FILE__, __LINE__));
    DbSql_LogErrors(gHENV, gHDBC, st.get());
    std::fflush(gTraceFile);
    EXPECT_FALSE(FileExists("server.log"));
    EXPECT_EQ(ReadFile("trace.log"), "");
}
