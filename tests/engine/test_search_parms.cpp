// Search by description with tuning values other than those of the test
// databases, each case in a process of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "qorlib.h"
#include "sqlprocess.h"
#include "srch.h"
#include "tempdir.h"
#include "test_search_process.h"
#include "testdb.h"

namespace {

using search_test::InFreshProcess;

const int32_t kUntouched = -77;

void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The weights fixture with its PARAMETER rows changed by sql.
std::string ConnectWeights(const ScopedTempCwd& cwd, const std::string& sql) {
    WriteFile(cwd.file("parameters.sql"), sql);
    std::string path = cwd.file("test.mdb");
    BuildDatabase(path, {SourcePath("tests/data/search/weights.sql"), cwd.file("parameters.sql")});
    WriteIni(cwd.path(), path);
    EXPECT_EQ(QOR_Connect(), 1);
    return path;
}

struct Outcome {
    int32_t status;
    int32_t count = kUntouched;
    int32_t total = kUntouched;
    std::vector<SearchResultRecord> rows = std::vector<SearchResultRecord>(100);
};

Outcome Search(const char* description, int32_t option = 1) {
    Outcome o;
    o.status = Srch_SearchBAD(description, "", "", 0, 0, 0, 100, option, &o.count, &o.total,
                              o.rows.data());
    return o;
}

TEST(SearchParameters, MissingNoiseLevelFailsOnceAWordIsFound) {
    InFreshProcess([] {
        ScopedTempCwd cwd;
        std::string path =
            ConnectWeights(cwd, "delete from PARAMETER where PARAMETER_NAME = 'NoiseLevel';");
        // No word of the text in the index: NoiseLevel is never needed.
        EXPECT_EQ(Search("zyzzyva").status, 2);
        EXPECT_EQ(ReadFile(cwd.file("server.log")), "");

        Outcome o = Search("rare");
        EXPECT_EQ(o.status, -2);
        EXPECT_EQ(o.count, kUntouched);
        EXPECT_EQ(o.total, kUntouched);
        std::string log = ReadFile(cwd.file("server.log"));
        size_t message = log.find("\nParameter PARM_NOISE_LEVEL is mandatory.\n");
        ASSERT_NE(message, std::string::npos) << log;
        EXPECT_NE(log.find("A subroutine failed", message), std::string::npos) << log;

        // Filled in, it is read at the next search.
        Sql(path, "insert into PARAMETER values ('NoiseLevel', '100');");
        o = Search("rare");
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.total, 1);
        const float weight = o.rows[0].Weight;
        EXPECT_EQ(weight, 105.0f);
        QOR_Disconnect();
    });
}

TEST(SearchParameters, MissingWeightsFailTheSearch) {
    struct Case {
        const char* parameter;
        const char* description;
        const char* message;
    };
    const Case cases[] = {
        {"SearchBADTooManyHits", "rare", "Parameter PARM_SEARCH_BAD_TOO_MANY_HITS is mandatory."},
        {"WeightWordMatch", "rare", "Parameter PARM_WEIGHT_WORD_MATCH is mandatory."},
        // Needed only when a noise word is among the words.
        {"WeightNoiseWordMatch", "hog pen", "Parameter PARM_WEIGHT_NOISE_WORD_MATCH is mandatory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        InFreshProcess([&c] {
            ScopedTempCwd cwd;
            ConnectWeights(cwd, std::string("delete from PARAMETER where PARAMETER_NAME = '") +
                                    c.parameter + "';");
            if (std::strcmp(c.parameter, "WeightNoiseWordMatch") == 0) {
                EXPECT_EQ(Search("rare").status, 1);
            }
            Outcome o = Search(c.description);
            EXPECT_EQ(o.status, -2);
            EXPECT_EQ(o.count, kUntouched);
            EXPECT_NE(ReadFile(cwd.file("server.log")).find(c.message), std::string::npos);
            QOR_Disconnect();
        });
    }
}

TEST(SearchParameters, HugeValuesNeitherOverflowNorReorder) {
    InFreshProcess([] {
        ScopedTempCwd cwd;
        // 99999999999 reads as the largest int32; a word weight is then
        // about 2^32, past what a 32-bit sum can hold.
        ConnectWeights(cwd, "update PARAMETER set VALUE = '2147483647' where PARAMETER_NAME = "
                            "'NoiseLevel';"
                            "update PARAMETER set VALUE = '99999999999' where PARAMETER_NAME in "
                            "('WeightWordMatch', 'SearchBADTooManyHits');");
        Outcome o = Search("rare common");
        ASSERT_EQ(o.status, 1);
        ASSERT_EQ(o.count, 2);
        // Fields of the packed records are copied before they are compared.
        const int32_t first = o.rows[0].BADId, second = o.rows[1].BADId;
        const float firstWeight = o.rows[0].Weight, secondWeight = o.rows[1].Weight;
        EXPECT_EQ(first, 1); // WORD_COUNT 5 weighs more than 99
        EXPECT_EQ(second, 2);
        EXPECT_GT(firstWeight, 4.0e9f);
        EXPECT_GT(secondWeight, 4.0e9f);
        const float doubled = Search("double").rows[0].Weight;
        EXPECT_EQ(doubled, 2.0f * 4294967292.0f);
        QOR_Disconnect();
        EXPECT_EQ(ReadFile(cwd.file("server.log")), "");
    });
}

int32_t ExportSearch(const char* description) {
    SearchResultRecord rows[10];
    int32_t count = 0, total = 0;
    return QOR_SearchBAD(description, "", "", 0, 0, 0, 10, 1, &count, &total, rows);
}

// Every call ends its read transaction on every path: right after it,
// failed or not, another process can write to the database at once (its
// write waits for no lock).
TEST(SearchParameters, NoCallLeavesTheDatabaseLockedAgainstAWriter) {
    InFreshProcess([] {
        ScopedTempCwd cwd;
        WriteFile(cwd.file("parameters.sql"),
                  "delete from PARAMETER where PARAMETER_NAME = 'NoiseLevel';");
        const std::string path = cwd.file("test.mdb");
        BuildDatabase(path, {SourcePath("tests/data/search/weights.sql"),
                             cwd.file("parameters.sql")});
        SqlProcess writer(path); // before this process opens the database
        WriteIni(cwd.path(), path);
        ASSERT_EQ(QOR_Connect(), 1);

        struct Case {
            const char* name;
            std::function<int32_t()> call;
            int32_t status;
        } cases[] = {
            {"search failing on a missing parameter", [] { return ExportSearch("rare"); }, -2},
            {"search", [] { return ExportSearch("rare"); }, 1},
            {"look-up", [] {
                 int32_t concordance = 0;
                 char date[15], english[256], french[256];
                 return QOR_GetBAD(1, &concordance, date, english, french);
             }, 1},
            {"look-up of nothing", [] {
                 int32_t concordance = 0;
                 char date[15], english[256], french[256];
                 return QOR_GetBAD(424242, &concordance, date, english, french);
             }, 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.call(), c.status);
            EXPECT_EQ(writer.Run("update PARAMETER set VALUE = VALUE"), SQLITE_OK);
            // The missing row, once the failing case has run.
            writer.Run("insert or ignore into PARAMETER values ('NoiseLevel', '100')");
        }
    });
}

} // namespace
