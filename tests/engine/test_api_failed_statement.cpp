// A statement that fails mid-session (a damaged database file, a lock held
// by another program, a missing column) leaves the connection as a fresh one:
// once the cause is gone, the calls log nothing and disconnect closes the file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <sqlite3.h>

#include "enginedb.h"
#include "qorlib.h"
#include "sqlprocess.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

namespace fs = std::filesystem;

const int kRows = 20;
const int kSearchesAfter = 3;

int32_t Search() {
    SearchResultRecord rows[kRows];
    int32_t count = 0, total = 0;
    return QOR_SearchBAD("hog pig", "", "", 0, 0, 0, kRows, 1, &count, &total, rows);
}

// What the client does for one search: the search, then the first BAD's
// concordance.
void SearchAsTheClientDoes() {
    EXPECT_EQ(Search(), 1);
    ConcordanceRecord records[12];
    int32_t count = 0;
    EXPECT_EQ(QOR_GetConcordance(1, &count, records), 1);
}

// Whether this process has the file at path open.
bool OpenHere(const std::string& path) {
    struct stat target {};
    if (stat(path.c_str(), &target) != 0) return false;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        struct stat open {};
        if (stat(entry.path().c_str(), &open) == 0 && open.st_dev == target.st_dev &&
            open.st_ino == target.st_ino)
            return true;
    }
    return false;
}

// One way to make a statement fail, and to put it right again. The other
// process (writer) has its own connection to the database.
struct Cause {
    const char* name;
    std::function<void(const std::string& db, const std::string& good, SqlProcess& writer)>
        start, end;
    const char* message; // what server.log says of the failing search
};

void PrintTo(const Cause& cause, std::ostream* out) { *out << cause.name; }

class FailedStatement : public testing::TestWithParam<Cause> {
protected:
    void TearDown() override { QOR_Disconnect(); }
    std::string Log() const { return ReadFile(cwd.file("server.log")); }
    ScopedTempCwd cwd;
};

TEST_P(FailedStatement, LeavesNoTrailOnceItsCauseIsGone) {
    const Cause& cause = GetParam();
    const std::string good = cwd.file("good.mdb");
    const std::string db = cwd.file("test.mdb");
    BuildDatabase(good, {SourcePath("tests/data/testdb.sql")});
    fs::copy_file(good, db);
    SqlProcess writer(db); // before this process opens the database
    WriteIni(cwd.path(), db);
    ASSERT_EQ(QOR_Connect(), 1) << Log();
    SearchAsTheClientDoes();
    ASSERT_EQ(Log(), "");

    cause.start(db, good, writer);
    EXPECT_EQ(Search(), -2);
    const std::string failure = Log();
    EXPECT_NE(failure.find(cause.message), std::string::npos) << failure;
    cause.end(db, good, writer);

    for (int i = 0; i < kSearchesAfter; ++i) SearchAsTheClientDoes();
    EXPECT_EQ(Log().substr(failure.size()), "") << "entries once the cause was gone";
    // No read transaction is left behind: the other program writes at once.
    EXPECT_EQ(writer.Run("update PARAMETER set VALUE = VALUE"), SQLITE_OK);
    EXPECT_EQ(QOR_Disconnect(), 1);
    EXPECT_FALSE(OpenHere(db)) << "the database is still open after disconnect";
    EXPECT_EQ(Log().substr(failure.size()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedStatement,
    testing::Values(
        // Cut to half, as a damaged copy on a share, then the good file
        // copied back in place.
        Cause{"DamagedFile",
              [](const std::string& db, const std::string&, SqlProcess&) {
                  fs::resize_file(db, fs::file_size(db) / 2);
              },
              [](const std::string& db, const std::string& good, SqlProcess&) {
                  fs::copy_file(good, db, fs::copy_options::overwrite_existing);
              },
              "database disk image is malformed"},
        Cause{"LockedByAnotherProgram",
              [](const std::string&, const std::string&, SqlProcess& writer) {
                  ASSERT_EQ(writer.Run("begin exclusive"), SQLITE_OK);
              },
              [](const std::string&, const std::string&, SqlProcess& writer) {
                  ASSERT_EQ(writer.Run("rollback"), SQLITE_OK);
              },
              "database is locked"},
        Cause{"MissingColumn",
              [](const std::string&, const std::string&, SqlProcess& writer) {
                  ASSERT_EQ(writer.Run("alter table ENGLISH_BAD_WORD rename column WORD_COUNT "
                                       "to GONE"),
                            SQLITE_OK);
              },
              [](const std::string&, const std::string&, SqlProcess& writer) {
                  ASSERT_EQ(writer.Run("alter table ENGLISH_BAD_WORD rename column GONE "
                                       "to WORD_COUNT"),
                            SQLITE_OK);
              },
              "no such column"}),
    [](const testing::TestParamInfo<Cause>& info) { return std::string(info.param.name); });

} // namespace
