// QOR_Connect / QOR_Disconnect over the SQLite3 ODBC driver, and orven.ini.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "dbsql.h"
#include "ini.h"
#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"
#include "util_log.h"

namespace {

// This rule closes each server.log entry, so the tests use it to find where a message ends. Its 80
// characters must match what the engine writes, or the searches for it fail.
const std::string kRule(80, '=');
const char kFailed[] = "Failure. Could not connect to production database.";

// The reference schema (a database without it is refused) and a table T.
void MakeDatabase(const std::string& path) {
    WriteFile(path + ".sql", "create table T (A integer);");
    BuildDatabase(path, {path + ".sql"});
}

// The header is fixed here, so body holds only key lines. Tests that loop call this again in the
// same folder and rely on the new text replacing the old.
void WriteIniIn(const std::string& dir, const std::string& body) {
    WriteFile(dir + "/orven.ini", "[Server]\n" + body);
}

// Each test runs in a fresh folder with an empty fallback folder of its own
// and ends disconnected.
class Connect : public ::testing::Test {
protected:
    // The empty fallback folder keeps an orven.ini elsewhere on the machine from steering a test.
    // The path is a member rather than a local, so its characters stay alive until TearDown resets
    // the setting.
    void SetUp() override {
        fallback_ = cwd_.file("etc");
        std::filesystem::create_directory(fallback_);
        Lib_SetIniFallbackDir(fallback_.c_str());
    }
    // This runs before the members are destroyed, so the connection and the trace file are closed
    // while the temporary folder still exists. The null puts the default fallback folder back for
    // the tests that follow.
    void TearDown() override {
        QOR_Disconnect();
        Lib_SetIniFallbackDir(nullptr);
    }
    ScopedTempCwd cwd_;
    std::string fallback_;
};

// The size check has to come first: the sizes are unsigned, so for a text of 2 and a tail of 3
// characters the subtraction would wrap to a huge position and compare would throw.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST_F(Connect, ConnectsAndLeavesNoTraceWhenNothingWasTraced) {
    MakeDatabase("ref.db");
    WriteIniIn(".", "MDBFile=ref.db\n");
    ASSERT_EQ(QOR_Connect(), 1);
    EXPECT_NE(gHENV, nullptr);
    EXPECT_NE(gHDBC, nullptr);
    // The trace file is opened on connect even with Debug off. Nothing is written to it here, and
    // the checks after the disconnect show that the empty file is then removed.
    EXPECT_NE(gTraceFile, nullptr);
    EXPECT_STREQ(gMDBFile, "ref.db");
    EXPECT_EQ(DebugPrint, 0);

    // The disconnect is called here, not left to TearDown, so that the cleared globals and the
    // missing logs can be checked. The second call from TearDown does no harm.
    EXPECT_EQ(QOR_Disconnect(), 1);
    EXPECT_EQ(gHENV, nullptr);
    EXPECT_EQ(gHDBC, nullptr);
    EXPECT_EQ(gTraceFile, nullptr);
    EXPECT_FALSE(FileExists("trace.log"));
    EXPECT_FALSE(FileExists("server.log"));
}

TEST_F(Connect, DisconnectWithoutConnectionReturns1) {
    EXPECT_EQ(QOR_Disconnect(), 1);
    EXPECT_EQ(QOR_Disconnect(), 1);
    EXPECT_FALSE(FileExists("trace.log"));
}

TEST_F(Connect, RefusedDatabaseFailsWithDiagnosticsInBothLogs) {
    struct Case {
        const char* file;
        const char* content; // null: the file does not exist
    } cases[] = {
        {"missing.db", nullptr},
        {"notdb.mdb", "This is a text file, not a database.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Both logs go before each round, because a trace.log that holds text outlives the
        // disconnect and later text is appended to it. The starts-with check below would otherwise
        // match the previous case.
        std::filesystem::remove("server.log");
        std::filesystem::remove("trace.log");
        if (c.content) WriteFile(c.file, c.content);
        WriteIniIn(".", std::string("MDBFile=") + c.file + "\n");

        EXPECT_EQ(QOR_Connect(), -2);
        EXPECT_EQ(gHENV, nullptr);
        EXPECT_EQ(gHDBC, nullptr);
        EXPECT_NE(gTraceFile, nullptr); // stays open until the disconnect
        // Pushes out buffered text before the file is read by name. If the expectation above
        // failed, the null argument would merely flush every open output stream.
        std::fflush(gTraceFile);

        std::string trace = ReadFile("trace.log");
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test.
        EXPECT_EQ(trace.rfind("SQLSTATE = S1000;\n", 0), 0u) << trace;
        EXPECT_TRUE(EndsWith(trace, std::string("\n") + kFailed + "\n")) << trace;

        // Entry of the first record ("SQLSTATE = %s;\n%s\n"), then the
        // failure line.
        std::string log = ReadFile("server.log");
        // The leading line feed places the match after the entry's header line, and record is the
        // index of that line feed.
        size_t record = log.find("\nSQLSTATE = S1000;\n");
        ASSERT_NE(record, std::string::npos) << log;
        // Takes the text between the header line and the rule. With record at 40 and the rule at
        // 100, it starts at 41 and is 59 characters long, so it ends at 99.
        std::string message = log.substr(record + 1, log.find(kRule, record) - record - 1);
        // One line feed ends the diagnostic record itself, the other is added by the log entry.
        EXPECT_TRUE(EndsWith(message, "\n\n")) << message;
        EXPECT_TRUE(EndsWith(log, std::string("\n") + kFailed + "\n" + kRule + "\n")) << log;
        // The trace holds the same text, without the log's own line end.
        EXPECT_EQ(trace.substr(0, message.size() - 1), message.substr(0, message.size() - 1));

        EXPECT_EQ(QOR_Disconnect(), 1);
        EXPECT_EQ(gTraceFile, nullptr);
        EXPECT_TRUE(FileExists("trace.log"));
        // A refused file keeps its content byte for byte, and a missing one must not come into
        // being through the attempt to open it.
        if (c.content)
            EXPECT_EQ(ReadFile(c.file), c.content);
        else
            EXPECT_FALSE(FileExists(c.file));
    }
}

// A connection that the driver refused names, in trace.log, the file it
// tried as the engine resolved it, just before the failure line; server.log
// keeps its entries as they are, and a name refused before the driver was
// asked names no file.
TEST_F(Connect, RefusedConnectionNamesTheFileItTriedInTheTrace) {
    // Read after the fixture has entered its temporary folder, since the expected paths are
    // absolute.
    const std::string cwd = std::filesystem::current_path().string();
    // This database is usable, so the last case is refused for the semicolon in its name and not
    // for a missing file.
    MakeDatabase("good.db");
    WriteFile("notdb.mdb", "This is a text file, not a database.\n");
    // The second case goes through a folder "sub" that does not exist, yet the expected path has
    // both "sub" and ".." folded away.
    struct Case {
        const char* mdbFile;
        std::string tried; // empty: no file named
    } cases[] = {
        {"missing.db", cwd + "/missing.db"},
        {"./sub/../missing.db", cwd + "/missing.db"},
        {"notdb.mdb", cwd + "/notdb.mdb"},
        {"/nonexistent-orven-folder/ref.db", "/nonexistent-orven-folder/ref.db"},
        {"good.db;NoCreat=0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mdbFile);
        std::filesystem::remove("server.log");
        std::filesystem::remove("trace.log");
        WriteIniIn(".", std::string("MDBFile=") + c.mdbFile + "\n");
        EXPECT_EQ(QOR_Connect(), -2);
        // Disconnecting closes the trace, so the file is complete when it is read and needs no
        // flush.
        EXPECT_EQ(QOR_Disconnect(), 1);
        const std::string trace = ReadFile("trace.log");
        const std::string log = ReadFile("server.log");
        if (c.tried.empty()) {
            EXPECT_EQ(trace.find("Database file tried: "), std::string::npos) << trace;
        } else {
            EXPECT_TRUE(EndsWith(trace, "\nDatabase file tried: " + c.tried + "\n" + kFailed + "\n"))
                << trace;
            // First and last occurrence coincide, so the line is there once.
            EXPECT_EQ(trace.find("Database file tried: "), trace.rfind("Database file tried: "));
        }
        EXPECT_EQ(log.find("Database file tried"), std::string::npos) << log;
        EXPECT_TRUE(EndsWith(log, std::string("\n") + kFailed + "\n" + kRule + "\n")) << log;
    }
}

TEST_F(Connect, FileNameHoldingASemicolonIsRefused) {
    MakeDatabase("ref.db");
    // Each would reach the driver as further attributes.
    const char* values[] = {"new.db;NoCreat=0", "ref.db;LoadExt=./evil.so",
                            "ref.db;TraceFile=sql.trace"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        std::filesystem::remove("server.log");
        std::filesystem::remove("trace.log");
        WriteIniIn(".", std::string("MDBFile=") + value + "\n");
        EXPECT_EQ(QOR_Connect(), -2);
        EXPECT_EQ(gHDBC, nullptr);
        EXPECT_EQ(gHENV, nullptr);
        std::fflush(gTraceFile);
        // The failure line is the whole trace: no SQLSTATE record precedes it, unlike a refusal
        // that comes from the driver.
        EXPECT_EQ(ReadFile("trace.log"), std::string(kFailed) + "\n");
        EXPECT_TRUE(EndsWith(ReadFile("server.log"), std::string("\n") + kFailed + "\n" + kRule + "\n"));
        EXPECT_EQ(QOR_Disconnect(), 1);
    }
    EXPECT_FALSE(FileExists("new.db"));
    EXPECT_FALSE(FileExists("sql.trace"));
}

// A database name of exactly length characters (relative, in folders of
// the current directory), made when make is true.
std::string NameOfLength(size_t length, bool make) {
    // Folders of 100 characters keep each path component short enough for the file system while
    // the whole name grows. For 255, two folders with their slashes make 202, then 50 letters and
    // ".db" fill the rest. The loop leaves at least 7 characters for the file name; a length below
    // 3 would wrap the subtraction.
    const std::string folder(100, 'f');
    std::string name;
    while (name.size() + folder.size() + 1 + 6 < length) name += folder + "/";
    const std::string dirs = name;
    name += std::string(length - name.size() - 3, 'd') + ".db";
    if (make) {
        std::filesystem::create_directories(dirs);
        MakeDatabase(name);
    }
    return name;
}

// A name longer than the engine keeps is refused as such: tried cut, it
// would read as a missing file.
TEST_F(Connect, FileNameLongerThan255CharactersIsRefusedAsTooLong) {
    struct Case {
        size_t length;
        bool connects;
    } cases[] = {{255, true}, {256, false}, {400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::filesystem::remove("server.log");
        std::filesystem::remove("trace.log");
        // The database is made even for the names that are too long, so a refusal can come only
        // from the length.
        const std::string name = NameOfLength(c.length, true);
        ASSERT_EQ(name.size(), c.length);
        WriteIniIn(".", "MDBFile=" + name + "\n");
        EXPECT_EQ(QOR_Connect(), c.connects ? 1 : -2);
        EXPECT_EQ(QOR_Disconnect(), 1);
        const std::string log = ReadFile("server.log");
        if (c.connects) {
            EXPECT_EQ(log, "");
            continue;
        }
        // The message gives the full length but only the first 255 characters of the name. For
        // 256, the quoted name therefore ends in ".d".
        const std::string line = "MDBFile is too long: " + std::to_string(c.length) +
                                 " characters, at most 255: " + name.substr(0, 255);
        EXPECT_NE(log.find("\n" + line + "\n" + kRule + "\n"), std::string::npos) << log;
        // The driver's messages carry this tag, so its absence shows that the driver was not
        // asked.
        EXPECT_EQ(log.find("[SQLite]"), std::string::npos) << log;
        EXPECT_TRUE(EndsWith(log, std::string("\n") + kFailed + "\n" + kRule + "\n")) << log;
        EXPECT_EQ(ReadFile("trace.log"), std::string(kFailed) + "\n");
    }
}

TEST_F(Connect, NoIniAnywhereConnectsToTheDefaultFileWithTraceOff) {
    MakeDatabase("talvek.mdb");
    ASSERT_EQ(QOR_Connect(), 1);
    EXPECT_STREQ(gMDBFile, "talvek.mdb");
    EXPECT_EQ(DebugPrint, 0);
    EXPECT_EQ(QOR_Disconnect(), 1);
    EXPECT_FALSE(FileExists("trace.log"));
}

TEST_F(Connect, DebugSwitch) {
    MakeDatabase("ref.db");
    // The switch is on when the leading number of the value is 1: "1abc" and " +1 " count, "2"
    // does not. The value of twenty nines exceeds 64 bits and must read as off rather than wrap to
    // something else.
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"1", true}, {"1abc", true}, {" +1 ", true}, {"2", false},
                 {"", false}, {"yes", false}, {"0", false},  {"99999999999999999999", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Debug=") + c.value);
        std::filesystem::remove("trace.log");
        WriteIniIn(".", std::string("Debug=") + c.value + "\nMDBFile=ref.db\n");
        ASSERT_EQ(QOR_Connect(), 1);
        EXPECT_EQ(DebugPrint, c.on ? 1 : 0);
        EXPECT_EQ(QOR_Disconnect(), 1);
        if (c.on) {
            // Blanks around the value are not part of it.
            std::string value = c.value;
            // Turns " +1 " into "+1". The empty value never gets here, as it is an off case; for
            // it the search would find nothing and substr would throw.
            value = value.substr(value.find_first_not_of(' '));
            value = value.substr(0, value.find_last_not_of(' ') + 1);
            // The whole trace is compared, so the order of the teardown counts: statements in the
            // cache first, then the connection, its handle and the environment. The trace file
            // closes last, since it records the steps before it.
            EXPECT_EQ(ReadFile("trace.log"),
                      "DebugPrint = <" + value + ">\ngMDBFile = <ref.db>\n"
                      "exec : Cache_Free\nexec : SQLDisconnect\nexec : SQLFreeConnect\n"
                      "exec : SQLFreeEnv\nexec : fclose (gTraceFile)\n");
        } else {
            EXPECT_FALSE(FileExists("trace.log"));
        }
    }
}

TEST_F(Connect, IniOfTheCurrentDirectoryWinsOverTheFallback) {
    MakeDatabase("local.db");
    MakeDatabase("fallback.db");
    // Debug is set only in the fallback file. DebugPrint staying 0 with the local file present
    // shows that one file is used alone and missing keys are not taken from the other.
    WriteIniIn(fallback_, "Debug=1\nMDBFile=fallback.db\n");
    WriteIniIn(".", "MDBFile=local.db\n");
    ASSERT_EQ(QOR_Connect(), 1);
    EXPECT_STREQ(gMDBFile, "local.db");
    EXPECT_EQ(DebugPrint, 0);
    QOR_Disconnect();

    // With the local file gone, the next connect picks the fallback, so the path is looked up
    // afresh each time.
    std::filesystem::remove("orven.ini");
    ASSERT_EQ(QOR_Connect(), 1);
    EXPECT_STREQ(gMDBFile, "fallback.db");
    EXPECT_EQ(DebugPrint, 1);
}

TEST_F(Connect, LongTraceIsCutBeforeItIsOpened) {
    MakeDatabase("ref.db");
    WriteIniIn(".", "MDBFile=ref.db\n");
    // Lines of 42 bytes are added until the limit is passed: 1,561 of them make 65,562 bytes. The
    // last 600 bytes hold 14 whole lines, 588 bytes, hence the bound below.
    std::string content;
    while (content.size() <= 65536) content += "SQL line of the trace that repeats itself\n";
    WriteFile("trace.log", content);
    ASSERT_EQ(QOR_Connect(), 1);
    EXPECT_LT(std::filesystem::file_size("trace.log"), 600u);
    EXPECT_FALSE(FileExists("asde321@.zxc"));
}

TEST_F(Connect, RetryAfterAFailureConnects) {
    WriteIniIn(".", "MDBFile=ref.db\n");
    // No disconnect follows this failure, so the next connect has to cope with a trace file that
    // is still open.
    ASSERT_EQ(QOR_Connect(), -2);
    MakeDatabase("ref.db");
    ASSERT_EQ(QOR_Connect(), 1);
    EXPECT_NE(gHDBC, nullptr);
    // A second connect while connected replaces the connection.
    ASSERT_EQ(QOR_Connect(), 1);
    // One disconnect is enough after two successful connects.
    EXPECT_EQ(QOR_Disconnect(), 1);
    EXPECT_EQ(gHDBC, nullptr);
    // The first attempt's diagnostics stay in trace.log.
    EXPECT_NE(ReadFile("trace.log").find(kFailed), std::string::npos);
}

TEST_F(Connect, TraceThatCannotBeOpenedFailsSilently) {
    MakeDatabase("ref.db");
    WriteIniIn(".", "MDBFile=ref.db\n");
    // A folder under this name makes opening the trace fail although the database is good. The
    // disconnect must then leave the folder in place.
    std::filesystem::create_directory("trace.log");
    EXPECT_EQ(QOR_Connect(), -2);
    EXPECT_EQ(gHDBC, nullptr);
    EXPECT_EQ(gTraceFile, nullptr);
    EXPECT_FALSE(FileExists("server.log"));
    EXPECT_EQ(QOR_Disconnect(), 1);
    EXPECT_TRUE(std::filesystem::is_directory("trace.log"));
}

TEST(Ini, ReadsAsTheProfileFunctionDoes) {
    ScopedTempCwd dir;
    // The same keys appear in several sections, so a reader that ignores section borders would
    // return "wrong.db" or mix up the two Debug values. Blanks and letter case in names vary on
    // purpose.
    const std::string body =
        "; engine settings\n"
        "[Other]\n"
        "MDBFile=wrong.db\n"
        "[ server ]\n"
        "  mdbfile  =   C:\\data\\my base.mdb  \n"
        "DEBUG=1\n"
        "Empty=\n"
        "NoEquals\n"
        "[Last]\n"
        "Debug=7\n";
    std::string crlf;
    for (char ch : body) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    WriteFile("lf.ini", body);
    WriteFile("crlf.ini", crlf);

    // The size counts the terminating null: size 5 leaves room for the 4 characters of "C:\d", and
    // a default is cut the same way, "talvek.mdb" with size 4 becoming "tal".
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        size_t size;
        const char* expected;
    } cases[] = {
        {"Server", "MDBFile", "d", 256, "C:\\data\\my base.mdb"},
        {"SERVER", "debug", "0", 256, "1"},
        {"Server", "Empty", "d", 256, ""},
        {"Server", "Missing", "talvek.mdb", 256, "talvek.mdb"},
        {"Server", "NoEquals", "d", 256, "d"},
        {"Absent", "Debug", "0", 256, "0"},
        {"Last", "Debug", "0", 256, "7"},
        {"Server", "MDBFile", "d", 5, "C:\\d"},
        {"Server", "Missing", "talvek.mdb", 4, "tal"},
    };
    for (const char* file : {"lf.ini", "crlf.ini", "absent.ini"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + " " + c.section + "/" + c.key);
            // One byte more than the largest size used, so out[c.size] is a valid guard byte even
            // for 256.
            char out[257];
            std::memset(out, 'X', sizeof out);
            size_t n = Ini_GetString(c.section, c.key, c.def, out, c.size, file);
            std::string expected = std::string(file) == "absent.ini"
                                       ? std::string(c.def).substr(0, c.size - 1)
                                       : c.expected;
            EXPECT_EQ(std::string(out), expected);
            // The result is the length after the cut, without the null: 4 for the case of size 5.
            EXPECT_EQ(n, expected.size());
            EXPECT_EQ(out[c.size], 'X') << "wrote past the buffer";
        }
    }
}

// The profile function hands a value enclosed in a matching pair of single
// or double quotes back without them (a path with blanks is often written so).
TEST(Ini, MatchingQuotesAroundTheValueAreDropped) {
    ScopedTempCwd dir;
    WriteFile("q.ini",
              "[Server]\n"
              "Double = \"C:\\my data\\base.mdb\"\n"
              "Single='x.db'\n"
              "Mixed=\"x.db'\n"
              "Lone=\"\n"
              "Inner=a\"b\"c\n"
              "Pair=\"\"\n");
    // "Lone" is a single quote character, both first and last, and must not count as a pair.
    // "Pair" yields an empty text and not the default, because the key is present.
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Double", "C:\\my data\\base.mdb"}, {"Single", "x.db"}, {"Mixed", "\"x.db'"},
        {"Lone", "\""}, {"Inner", "a\"b\"c"}, {"Pair", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        char out[256];
        size_t n = Ini_GetString("Server", c.key, "d", out, sizeof out, "q.ini");
        EXPECT_EQ(std::string(out), c.expected);
        EXPECT_EQ(n, std::strlen(c.expected));
    }
}

TEST(Ini, PathPrefersTheCurrentDirectory) {
    ScopedTempCwd dir;
    // The folder need not exist: the path is put together without looking for the file there.
    Lib_SetIniFallbackDir("/opt/somewhere");
    EXPECT_EQ(Lib_IniPath(), "/opt/somewhere/orven.ini");
    // An empty file is enough, as only its presence decides.
    WriteFile("orven.ini", "");
    EXPECT_EQ(Lib_IniPath(), "./orven.ini");
    Lib_SetIniFallbackDir(nullptr);
    EXPECT_NE(Lib_IniFallbackDir(), "/opt/somewhere");
}
