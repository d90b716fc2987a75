// Tuning parameters. A value once read stays for the life of the process,
// so every case that reads the PARAMETER table runs in a child process of
// its own.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sqlite3.h>

#include "parm.h"
#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"
#include "test_search_process.h"

namespace {

using search_test::InFreshProcess;

// Runs one or more statements separated by semicolons over a connection of its own, beside the
// engine's. This is how a case changes rows or drops a table while the engine stays connected. A
// failed assertion here returns from this helper only, so the calling test goes on.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before sqlite3_free releases the text. On success error stays null, and a std::string
    // must not be built from a null pointer.
    std::string message = error ? error : "";
    sqlite3_free(error);
    // Closed before rc is checked, as the assertion returns at once and would leave the connection
    // open.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A database of the schema with the given PARAMETER rows (SQL), connected in
// the current directory.
std::string ConnectWith(const ScopedTempCwd& cwd, const std::string& sql,
                        const std::string& debug = "0") {
    // BuildDatabase takes its SQL as script files, so the rows go through one. An empty sql gives
    // an empty script, which adds no rows.
    WriteFile(cwd.file("parameters.sql"), sql);
    std::string path = cwd.file("test.mdb");
    BuildDatabase(path, {cwd.file("parameters.sql")});
    WriteIni(cwd.path(), path, debug);
    // EXPECT, not ASSERT: gtest's fatal assertions return without a value, which a function
    // returning a string cannot do. After a failed connect the path still comes back and the case
    // runs on.
    EXPECT_EQ(QOR_Connect(), 1);
    return path;
}

// Counts matches that may overlap, as each search starts one character past the last match: "aa"
// is found twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ParmToInt, ReadsAsAtoiAndClampsOverflow) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Covers leading blanks and tabs, signs, leading zeros, text after the digits and text without
    // any. The last rows go one past each limit and far past it: 2147483648 gives INT32_MAX,
    // -2147483649 gives INT32_MIN.
    const Case cases[] = {
        {"12", 12},           {" 12", 12},           {"12abc", 12},
        {"abc", 0},           {"", 0},               {"\t-7x", -7},
        {"+5", 5},            {"0012", 12},          {"1 2", 1},
        {"2147483647", INT32_MAX},                   {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},                   {"99999999999999999999", INT32_MAX},
        {"-2147483649", INT32_MIN},                  {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parm_ToInt(c.text), c.value);
        // atoi is undefined when the number does not fit an int, so it is compared only where the
        // expected value is not a limit. That also passes over the two rows that hit a limit
        // exactly.
        if (c.value != INT32_MAX && c.value != INT32_MIN) {
            EXPECT_EQ(Parm_ToInt(c.text), atoi(c.text));
        }
    }
}

// The same stored text is seen in two ways: the text getters hand it back with its blanks, the
// number getters convert it by the rules of Parm_ToInt. Debug is "1" because the case also reads
// trace.log.
TEST(Parm, ReadsEveryValueAsStored) {
    InFreshProcess([] {
        ScopedTempCwd cwd;
        ConnectWith(cwd,
                    "insert into PARAMETER values ('EmailProfileId', 'profile 7'), "
                    "('NoiseLevel', ' 12'), ('SearchBADTooManyHits', '12abc'), "
                    "('ServerEmailAddress', 'srv@example.org '), "
                    "('WeightNoiseWordMatch', 'abc'), ('WeightWordMatch', '99999999999');",
                    "1");
        char value[QOR_STRING_SIZE + 1];
        EXPECT_EQ(Parm_GetValue(PARM_NOISE_LEVEL, value), 1);
        EXPECT_STREQ(value, " 12"); // not trimmed
        int32_t n = -1;
        EXPECT_EQ(Parm_GetNoiseLevel(&n), 1);
        EXPECT_EQ(n, 12);
        EXPECT_EQ(Parm_GetSearchBADTooManyHits(&n), 1);
        EXPECT_EQ(n, 12);
        // Text without digits still counts as a value: 'abc' succeeds with 0, where an empty value
        // would fail as missing.
        EXPECT_EQ(Parm_GetWeightNoiseWordMatch(&n), 1);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(Parm_GetWeightWordMatch(&n), 1);
        EXPECT_EQ(n, INT32_MAX);
        EXPECT_EQ(Parm_GetEmailProfileId(value), 1);
        EXPECT_STREQ(value, "profile 7");
        EXPECT_EQ(Parm_GetServerEmailAddress(value), 1);
        EXPECT_STREQ(value, "srv@example.org ");
        QOR_Disconnect();
        std::string trace = ReadFile(cwd.file("trace.log"));
        // The blank after the equals sign belongs to the stored value ' 12'.
        EXPECT_NE(trace.find("select VALUE from PARAMETER where PARAMETER_NAME = 'NoiseLevel'\n"
                             "mParameterValue[Name]= 12\n"),
                  std::string::npos)
            << trace;
        // Each value was read from the database once.
        EXPECT_EQ(Occurrences(trace, "PARAMETER_NAME = 'NoiseLevel'"), 1u);
        // Neither the conversion of 'abc' to 0 nor the clamping of 99999999999 is logged.
        EXPECT_EQ(ReadFile(cwd.file("server.log")), "");
    });
}

TEST(Parm, ValueStaysForTheProcess) {
    InFreshProcess([] {
        ScopedTempCwd cwd;
        std::string path = ConnectWith(cwd, "insert into PARAMETER values ('NoiseLevel', '100');");
        int32_t n = 0;
        EXPECT_EQ(Parm_GetNoiseLevel(&n), 1);
        EXPECT_EQ(n, 100);
        // The row really changes in the database, so the 100 read next can only come from the
        // engine's memory.
        Sql(path, "update PARAMETER set VALUE = '7' where PARAMETER_NAME = 'NoiseLevel'");
        EXPECT_EQ(Parm_GetNoiseLevel(&n), 1);
        EXPECT_EQ(n, 100);
        // A new connection does not drop the remembered values either.
        QOR_Disconnect();
        ASSERT_EQ(QOR_Connect(), 1);
        EXPECT_EQ(Parm_GetNoiseLevel(&n), 1);
        EXPECT_EQ(n, 100);
        QOR_Disconnect();
    });
}

// Three ways to be missing are treated alike: NoiseLevel is NULL, WeightWordMatch is an empty
// string, and the other two have no row.
TEST(Parm, MissingMandatoryValuesFailEachTimeUntilFilled) {
    InFreshProcess([] {
        ScopedTempCwd cwd;
        std::string path = ConnectWith(cwd, "insert into PARAMETER values ('NoiseLevel', NULL), "
                                            "('WeightWordMatch', '');");
        struct Accessor {
            int (*get)(int32_t*);
            const char* message;
        };
        const Accessor accessors[] = {
            {Parm_GetNoiseLevel, "Parameter PARM_NOISE_LEVEL is mandatory."},
            {Parm_GetSearchBADTooManyHits, "Parameter PARM_SEARCH_BAD_TOO_MANY_HITS is mandatory."},
            {Parm_GetWeightNoiseWordMatch, "Parameter PARM_WEIGHT_NOISE_WORD_MATCH is mandatory."},
            {Parm_GetWeightWordMatch, "Parameter PARM_WEIGHT_WORD_MATCH is mandatory."},
        };
        for (const Accessor& a : accessors) {
            SCOPED_TRACE(a.message);
            int32_t n = -5;
            EXPECT_EQ(a.get(&n), -2);
            EXPECT_EQ(n, -5);
            // The second call fails and logs like the first, hence two messages for each parameter
            // below. The messages differ by name, so the shared log does not mix up the counts.
            EXPECT_EQ(a.get(&n), -2);
            EXPECT_EQ(Occurrences(ReadFile(cwd.file("server.log")), a.message), 2u);
        }
        char value[QOR_STRING_SIZE + 1] = "old";
        // Parm_GetValue itself does not treat an empty value as a failure: it returns 2 and
        // empties the buffer. The rule that a value is mandatory shows only in the number getters.
        EXPECT_EQ(Parm_GetValue(PARM_NOISE_LEVEL, value), 2);
        EXPECT_STREQ(value, "");

        // An empty value is not remembered: filled later, it is found.
        Sql(path, "update PARAMETER set VALUE = '42' where PARAMETER_NAME = 'NoiseLevel';"
                  "update PARAMETER set VALUE = '9' where PARAMETER_NAME = 'WeightWordMatch';"
                  "insert into PARAMETER values ('SearchBADTooManyHits', '150');");
        int32_t n = 0;
        EXPECT_EQ(Parm_GetNoiseLevel(&n), 1);
        EXPECT_EQ(n, 42);
        EXPECT_EQ(Parm_GetWeightWordMatch(&n), 1);
        EXPECT_EQ(n, 9);
        EXPECT_EQ(Parm_GetSearchBADTooManyHits(&n), 1);
        EXPECT_EQ(n, 150);
        QOR_Disconnect();
        EXPECT_EQ(Occurrences(ReadFile(cwd.file("server.log")), "A subroutine failed"), 0u);
    });
}

// Both getters return 2 and empty the buffer, but only the profile id leaves a message in the log.
TEST(Parm, OptionalTexts) {
    InFreshProcess([] {
        ScopedTempCwd cwd;
        ConnectWith(cwd, "");
        char value[QOR_STRING_SIZE + 1] = "old";
        EXPECT_EQ(Parm_GetServerEmailAddress(value), 2);
        EXPECT_STREQ(value, "");
        // Checked before the next getter runs, since that one does write to the log.
        EXPECT_EQ(ReadFile(cwd.file("server.log")), "");
        // Filled again, or the buffer emptied by the first getter would hide a second one that
        // writes nothing.
        std::strcpy(value, "old");
        EXPECT_EQ(Parm_GetEmailProfileId(value), 2);
        EXPECT_STREQ(value, "");
        EXPECT_NE(ReadFile(cwd.file("server.log"))
                      .find("\nParameter PARM_EMAIL_PROFILE_ID was requested but is empty.\n"),
                  std::string::npos);
        QOR_Disconnect();
    });
}

TEST(Parm, LongValueIsCutTo255) {
    InFreshProcess([] {
        ScopedTempCwd cwd;
        ConnectWith(cwd, "insert into PARAMETER values ('ServerEmailAddress', '" +
                             std::string(300, 'x') + "');");
        char value[QOR_STRING_SIZE + 1];
        // The cut is silent: the call returns 1 as for a value that fits, and the log stays empty.
        EXPECT_EQ(Parm_GetValue(PARM_SERVER_EMAIL_ADDRESS, value), 1);
        EXPECT_EQ(std::string(value), std::string(255, 'x'));
        QOR_Disconnect();
        EXPECT_EQ(ReadFile(cwd.file("server.log")), "");
    });
}

// The order matters: the first two parts need a process that has not connected yet, and the counts
// of log entries run on from one to the next until the log is removed.
TEST(Parm, FailuresLeaveTheOutputAndLogTheCall) {
    InFreshProcess([] {
        ScopedTempCwd cwd;
        // Index outside 0..5.
        char value[QOR_STRING_SIZE + 1] = "old";
        EXPECT_EQ(Parm_GetValue(6, value), -2);
        EXPECT_EQ(Parm_GetValue(-1, value), -2);
        EXPECT_STREQ(value, "old");
        EXPECT_EQ(Occurrences(ReadFile(cwd.file("server.log")), "A subroutine failed"), 2u);

        // Not connected: the statement cannot be allocated.
        int32_t n = -5;
        EXPECT_EQ(Parm_GetNoiseLevel(&n), -2);
        EXPECT_EQ(n, -5);
        std::string log = ReadFile(cwd.file("server.log"));
        EXPECT_NE(log.find("SQLAllocStmt (gHDBC, &HStmt): "), std::string::npos) << log;
        // The two calls with a bad index plus this one.
        EXPECT_EQ(Occurrences(log, "A subroutine failed"), 3u);

        // No PARAMETER table (dropped once connected: a database without it
        // is refused): the execution fails with its statement logged.
        std::remove(cwd.file("server.log").c_str());
        // ConnectWith is an argument, so it has finished connecting before Sql drops the table.
        Sql(ConnectWith(cwd, ""), "drop table PARAMETER;");
        EXPECT_EQ(Parm_GetValue(PARM_WEIGHT_WORD_MATCH, value), -2);
        EXPECT_STREQ(value, "old");
        EXPECT_EQ(Parm_GetWeightWordMatch(&n), -2);
        QOR_Disconnect();
        log = ReadFile(cwd.file("server.log"));
        EXPECT_NE(log.find("parm.cpp ("), std::string::npos);
        EXPECT_NE(log.find("SQLExecDirect (HStmt, QueryDef, SQL_NTS): \n"), std::string::npos);
        EXPECT_NE(
            log.find("\nselect VALUE from PARAMETER where PARAMETER_NAME = 'WeightWordMatch'\n"),
            std::string::npos)
            << log;
        EXPECT_NE(log.find("SQLSTATE = "), std::string::npos);
        // Two calls failed on the missing table, yet this entry appears once, unlike the bad
        // index, which logged it at every call.
        EXPECT_EQ(Occurrences(log, "A subroutine failed"), 1u);
    });
}

} // namespace
