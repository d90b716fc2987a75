// The sample database as the engine sees it: the engine connects to it,
// lists its classifications, and a search for a BAD's own description finds
// the BAD with exactly the maximum weight the builder stored.
#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct SampleBad {
    int32_t id;
    std::string description;
    int64_t maxWeight;
};

// Every 50th BAD of a language that has a description in it.
std::vector<SampleBad> SomeBads(int language) {
    const char* sql[2] = {
        "select BAD_ID, ENGLISH_DESCRIPTION, ENGLISH_MAX_WEIGHT from BAD where "
        "ENGLISH_DESCRIPTION is not null and BAD_ID % 50 = 0 order by BAD_ID",
        "select BAD_ID, FRENCH_DESCRIPTION, FRENCH_MAX_WEIGHT from BAD where "
        "FRENCH_DESCRIPTION is not null and BAD_ID % 50 = 0 order by BAD_ID"};
    std::vector<SampleBad> bads;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(ORVEN_SAMPLE_DB, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql[language], -1, &s, nullptr), SQLITE_OK);
    while (s && sqlite3_step(s) == SQLITE_ROW)
        bads.push_back({sqlite3_column_int(s, 0),
                        reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                        sqlite3_column_int64(s, 2)});
    sqlite3_finalize(s);
    sqlite3_close(db);
    return bads;
}

class SampleDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteIni(dir.path(), ORVEN_SAMPLE_DB);
        ASSERT_EQ(QOR_Connect(), 1) << ReadFile(dir.file("server.log"));
    }
    void TearDown() override { QOR_Disconnect(); }
    ScopedTempCwd dir;
};

TEST_F(SampleDatabaseTest, ListsItsTwoClassifications) {
    int32_t count = -1;
    char names[12][31];
    std::memset(names, 'x', sizeof names);
    ASSERT_EQ(QOR_AllClassificationNames(&count, &names[0][0]), 1);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[0], "NAF08");
    EXPECT_STREQ(names[1], "NAICS17");
    for (int i = 2; i < 12; ++i) EXPECT_STREQ(names[i], "");
}

TEST_F(SampleDatabaseTest, OwnDescriptionFindsTheBadAtItsMaximumWeight) {
    for (int language = 0; language < 2; ++language) {
        std::vector<SampleBad> bads = SomeBads(language);
        ASSERT_GT(bads.size(), 10u);
        size_t found = 0;
        for (const SampleBad& b : bads) {
            std::vector<SearchResultRecord> results(100);
            int32_t count = 0, total = 0;
            int32_t status = QOR_SearchBAD(b.description.c_str(), "", "", language, language, 0,
                                           100, 1, &count, &total, results.data());
            // A description of common words only may be refused; the others
            // must find the BAD.
            if (status == 9 || status == 20) continue;
            ASSERT_TRUE(status == 1 || status == 13) << b.description << ": " << status;
            bool seen = false;
            for (int32_t i = 0; i < count; ++i) {
                if (results[i].BADId != b.id) continue;
                seen = true;
                // Copies: the records are packed, so their fields may be misaligned.
                const float weight = results[i].Weight;
                const float best = results[0].Weight;
                EXPECT_EQ(weight, static_cast<float>(b.maxWeight)) << b.description;
                // No other BAD can weigh more for these words.
                EXPECT_LE(best, weight) << b.description;
            }
            EXPECT_TRUE(seen) << b.description;
            ++found;
        }
        EXPECT_GT(found, bads.size() * 3 / 4) << "language " << language;
    }
}

// The derived ranges and codes work with the engine's own rules: a code's
// major activity is the range that holds it as text, its parent the code
// without its last character (and a point before it).
TEST_F(SampleDatabaseTest, MajorActivitiesAndParentsOfTheDerivedCodes) {
    struct Case {
        const char* classification;
        const char* code;
        int32_t language;
        const char* activity;
        const char* activityText;
        const char* parent;
    };
    const Case cases[] = {
        {"NAICS17", "311811", 0, "31-33", "Manufacturing", "31181"},
        {"NAICS17", "311", 1, "31-33", "Fabrication", "31"},
        {"NAICS17", "928120", 0, "92", "Public Administration", "92812"},
        {"NAF08", "10.71C", 1, "C", "Industrie manufacturi\xE8re", "10.71"},
        {"NAF08", "01.1", 0, "A", "Agriculture, forestry and fishing", "01"},
    };
    for (const Case& c : cases) {
        char name[31] = "", text[256] = "";
        EXPECT_EQ(QOR_GetMajorActivity(c.classification, c.code, c.language, name, text), 1)
            << c.code;
        EXPECT_STREQ(name, c.activity) << c.code;
        EXPECT_STREQ(text, c.activityText) << c.code;
        char parent[11] = "", title[256] = "";
        // The parent is a row of the code table (a NAF08 parent has no
        // English title, which still counts as found).
        EXPECT_EQ(QOR_GetParentCode(c.classification, c.code, 0, parent, title), 1) << c.code;
        EXPECT_STREQ(parent, c.parent) << c.code;
    }
    char acronym[31] = "", title[256] = "", description[2001] = "", format[11] = "";
    ASSERT_EQ(QOR_GetClassificationMetadata("NAF08", 1, acronym, title, description, format), 1);
    EXPECT_STREQ(acronym, "NAF r\xE9v. 2");
    EXPECT_STREQ(format, "--.---");
}

} // namespace
