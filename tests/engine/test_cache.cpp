/*
 * These tests check the engine's lookups of classification, column and table names and of
 * exclusion separators, which are answered from caches filled out of the database. A test
 * connects, often with SQL that alters the test database first, then compares the status and the
 * output buffer of each call: 1 is found, 2 is no such entry and -2 is a failed read. The caches
 * fill on first use and keep their rows until they are freed or the engine reconnects. Tests that
 * change tables under a connected engine therefore do so through a second SQLite connection, and
 * the order of change and first lookup decides what they see.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "cache.h"
#include "enginedb.h"
#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"
#include "util.h"
#include "util_names.h"

namespace {

// The step from one name to the next in the name arrays, and the size of a buffer for a single
// name.
const int kField = QOR_CLASSIFICATIONNAME_FIELD;

// Changes the database through a connection of its own while the engine stays connected. The SQL
// is converted to code page 1252 first, the encoding in which the tests expect stored text to come
// back. A failed assertion here returns from this helper only; the calling test still runs on.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    std::string bytes = Utf8ToCp1252(sql);
    int rc = sqlite3_exec(db, bytes.c_str(), nullptr, nullptr, &error);
    // The message is null when all went well, and it has to be copied before sqlite3_free releases
    // it.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked last because ASSERT_EQ returns at once: any earlier, a failing statement would skip
    // the free and the close.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

class CacheTest : public EngineDbTest {
protected:
    // Counts matches that may overlap, since the search resumes one character after the last hit:
    // "aa" occurs twice in "aaa".
    static size_t Occurrences(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

} // namespace

TEST_F(CacheTest, AllNamesInNameOrderWithEmptyTail) {
    Connect();
    char names[12 * kField + 8];
    // The filler makes every byte that the call leaves alone recognisable, so the empty tail
    // fields below must have been written by it.
    std::memset(names, 'x', sizeof names);
    int32_t count = -1;
    ASSERT_EQ(Cache_AllClassificationNames(&count, names), 1);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(NameFields(names, 12),
              (std::vector<std::string>{"ISIC", "NACE", "NAICS02", "SIC-E80", "SIC87", "", "", "",
                                        "", "", "", ""}));
    // The first byte behind the twelfth field still holds the filler: the call stops at twelve
    // fields.
    EXPECT_EQ(names[12 * kField], 'x');

    // An internal name has the same index as its external name: field 3 holds SICE1980, as it held
    // SIC-E80 above.
    ASSERT_EQ(Cache_AllInternalNames(&count, names), 1);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(NameFields(names, 5), (std::vector<std::string>{"ISIC3", "NACE1", "NAICS2002",
                                                          "SICE1980", "USSIC1987"}));
}

TEST_F(CacheTest, InternalAndExternalNames) {
    Connect();
    char out[kField];
    ASSERT_EQ(Cache_InternalName("SIC-E80", out), 1);
    EXPECT_STREQ(out, "SICE1980");
    ASSERT_EQ(Cache_ExternalName("NAICS2002", out), 1);
    EXPECT_STREQ(out, "NAICS02");
    // A lookup by name that finds nothing leaves the buffer as it was, unlike the column and table
    // lookups, which empty it.
    std::strcpy(out, "untouched");
    EXPECT_EQ(Cache_InternalName("naics02", out), 2); // exact bytes only
    EXPECT_EQ(Cache_InternalName("NAICS02 ", out), 2);
    EXPECT_EQ(Cache_ExternalName("NAICS02", out), 2);
    EXPECT_STREQ(out, "untouched");
}

// The lookup compares exact bytes and callers pass upper case, so a row stored as "nace" cannot
// match the "NACE" they ask for.
TEST_F(CacheTest, LowerCaseStoredNameIsNeverFound) {
    Connect("update CLASSIFICATION set CLASSIFICATION_NAME = 'nace' where CLASSIFICATION_NAME = 'NACE';");
    char upper[] = "nace";
    Util_ToUpper(upper, upper); // what every caller does first
    char out[kField] = "";
    EXPECT_EQ(Cache_InternalName(upper, out), 2);
    EXPECT_EQ(Util_ClassificationExists(upper), 2);
}

// An empty table is not a failure: the status is 2, yet the count and all twelve fields are
// written, whereas a failed read writes neither.
TEST_F(CacheTest, NoClassificationGivesTwoWithTwelveEmptyFields) {
    Connect("delete from CLASSIFICATION;");
    char names[12 * kField];
    std::memset(names, 'x', sizeof names);
    int32_t count = -1;
    EXPECT_EQ(Cache_AllClassificationNames(&count, names), 2);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(NameFields(names, 12), std::vector<std::string>(12, ""));
    char out[kField];
    EXPECT_EQ(Cache_InternalName("NACE", out), 2);
}

TEST_F(CacheTest, AtMostTwelveClassificationsAreUsed) {
    std::string sql;
    for (int i = 1; i <= 9; ++i)
        sql += "insert into CLASSIFICATION values ('X" + std::to_string(i) + "', 'XI" +
               std::to_string(i) + "');\n";
    Connect(sql); // 14 classifications: ISIC ... SIC87, X1 ... X9
    char names[12 * kField + 64];
    std::memset(names, 'x', sizeof names);
    int32_t count = -1;
    ASSERT_EQ(Cache_AllClassificationNames(&count, names), 1);
    EXPECT_EQ(count, 12);
    // The five names of the test database fill fields 0 to 4, so X1 lands in field 5 and X7 in
    // field 11, the last one.
    EXPECT_EQ(std::string(names + 11 * kField), "X7");
    // All 64 bytes behind the twelfth field are checked; ASSERT_EQ stops at the first one
    // overwritten.
    for (size_t i = 12 * kField; i < sizeof names; ++i) ASSERT_EQ(names[i], 'x');
    char out[kField];
    EXPECT_EQ(Cache_InternalName("X7", out), 1);
    EXPECT_STREQ(out, "XI7");
    EXPECT_EQ(Cache_InternalName("X8", out), 2); // beyond the twelve
    EXPECT_EQ(Util_ClassificationExists("X7"), 1);
    EXPECT_EQ(Util_ClassificationExists("X9"), 2);
    EXPECT_NE(Log().find("more than 12"), std::string::npos);
}

// Table, column and language together form the key, and each part must match exactly.
TEST_F(CacheTest, ColumnNames) {
    Connect();
    struct Case {
        const char* table;
        const char* column;
        int32_t language;
        int status;
        const char* name;
    } cases[] = {
        {"BAD", "DESCRIPTION", 0, 1, "ENGLISH_DESCRIPTION"},
        {"BAD", "DESCRIPTION", 1, 1, "FRENCH_DESCRIPTION"},
        {"BAD", "MAX_WEIGHT", 1, 1, "FRENCH_MAX_WEIGHT"},
        {"MAJOR_ACTIVITY", "TEXT", 0, 1, "ENGLISH_TEXT"},
        {"NAICS2002", "DETAILS", 1, 1, "FRENCH_DETAILS"},
        {"ISIC3", "TITLE", 0, 1, "ENGLISH_TITLE"},
        // A row for language 1 only.
        {"BAD", "NOTE", 1, 1, "FRENCH_NOTE"},
        {"BAD", "NOTE", 0, 2, ""},
        {"BAD", "DESCRIPTION", 2, 2, ""},
        {"bad", "DESCRIPTION", 0, 2, ""},
        {"NAICS02", "TITLE", 0, 2, ""}, // external names name no table
    };
    for (const auto& c : cases) {
        // Starts out non-empty so that the "" expected with status 2 proves that the call cleared
        // the buffer.
        char out[NAME_SIZE + 1] = "garbage";
        EXPECT_EQ(Cache_ColumnName(c.table, c.column, c.language, out), c.status)
            << c.table << "." << c.column << " " << c.language;
        EXPECT_STREQ(out, c.name);
    }
}

TEST_F(CacheTest, TableNames) {
    Connect();
    char out[NAME_SIZE + 1];
    ASSERT_EQ(Cache_TableName("BAD_WORD", 0, out), 1);
    EXPECT_STREQ(out, "ENGLISH_BAD_WORD");
    ASSERT_EQ(Cache_TableName("BAD_WORD", 1, out), 1);
    EXPECT_STREQ(out, "FRENCH_BAD_WORD");
    EXPECT_EQ(Cache_TableName("BAD_WORD", 2, out), 2);
    // The buffer held FRENCH_BAD_WORD until now, so the miss has emptied it.
    EXPECT_STREQ(out, "");
    // BAD is a table id for column names only; the table names are a separate cache with keys of
    // their own.
    EXPECT_EQ(Cache_TableName("BAD", 0, out), 2);
}

TEST_F(CacheTest, ExclusionSeparators) {
    Connect();
    char text[256];
    Cache_ExclusionSeparator(0, text);
    EXPECT_STREQ(text, ", except ");
    Cache_ExclusionSeparator(1, text);
    // The expected text is converted because "à" is one byte in code page 1252 but two in UTF-8.
    EXPECT_EQ(std::string(text), Utf8ToCp1252(", à l'exception de "));
    Cache_ExclusionSeparator(2, text); // no such row
    EXPECT_STREQ(text, "");
    char composed[151];
    // Joins both texts with the separator of language 0, which already carries its comma and
    // blanks.
    Cache_Compose(composed, "Hog farms", "breeding", 0, sizeof composed);
    EXPECT_STREQ(composed, "Hog farms, except breeding");
}

TEST_F(CacheTest, LongSeparatorIsCutTo253) {
    // 150 zero bytes give 300 hex digits, and each "00" becomes "ab", so the stored separator is
    // 300 characters long.
    Connect("update LANGUAGE set EXCLUSION_SEPARATOR = replace(hex(zeroblob(150)), '00', 'ab') "
            "where LANGUAGE_ID = 0;");
    char text[256];
    Cache_ExclusionSeparator(0, text);
    // 253 characters are kept, from index 0 to 252, so the last one is an "a". The blank that the
    // cache adds makes 254, and with the terminator 255 of the 256 bytes are used.
    std::string expected = std::string(253, ' ');
    for (int i = 0; i < 253; ++i) expected[i] = i % 2 ? 'b' : 'a';
    EXPECT_EQ(std::string(text), expected + " ");
}

TEST_F(CacheTest, UnreadableLanguageTableGivesCommaBlankAndIsReadOnceItExists) {
    Connect(); // a database without the table is refused: drop it once connected
    Sql(db, "drop table LANGUAGE;");
    char text[256];
    // The table is first read here, not at connect, which is why dropping it after connecting has
    // an effect. A failed read gives a comma and a blank, while a missing row in a readable table
    // gives an empty text.
    Cache_ExclusionSeparator(0, text);
    EXPECT_STREQ(text, ", ");
    EXPECT_NE(Log().find("SQLExecDirect (HStmt, QueryDef, SQL_NTS): "), std::string::npos);
    // The failed load left the cache not loaded: the next use reads again.
    Sql(db, "create table LANGUAGE (LANGUAGE_ID INTEGER PRIMARY KEY, EXCLUSION_SEPARATOR TEXT);"
            "insert into LANGUAGE values (0, ' /');");
    // The stored text is " /"; the closing blank is added by the cache.
    Cache_ExclusionSeparator(0, text);
    EXPECT_STREQ(text, " / ");
}

TEST_F(CacheTest, FailedNameLoadIsRetried) {
    Connect(); // a database without the table is refused: rename it once connected
    Sql(db, "alter table CLASSIFICATION rename to CLASSIFICATION_OLD;");
    int32_t count = -1;
    char names[12 * kField];
    std::memset(names, 'x', sizeof names);
    EXPECT_EQ(Cache_AllClassificationNames(&count, names), -2);
    EXPECT_EQ(count, -1); // nothing written on failure
    EXPECT_EQ(names[0], 'x');
    char out[kField];
    // The single lookup passes on the failed read as -2 rather than reporting the name as unknown
    // with 2.
    EXPECT_EQ(Cache_InternalName("NACE", out), -2);
    EXPECT_NE(Log().find("A subroutine failed"), std::string::npos);
    Sql(db, "alter table CLASSIFICATION_OLD rename to CLASSIFICATION;");
    // The same connection reads the table again, because a failed load is not remembered as an
    // empty list.
    EXPECT_EQ(Cache_AllClassificationNames(&count, names), 1);
    EXPECT_EQ(count, 5);
}

// Fills every cache, changes the tables behind the engine, and expects old answers until a
// reconnect and new ones after it.
TEST_F(CacheTest, LoadedCachesAreNotReadAgainUntilReconnect) {
    Connect();
    char out[NAME_SIZE + 1], text[256], names[12 * kField];
    int32_t count = 0;
    ASSERT_EQ(Cache_ColumnName("BAD", "DESCRIPTION", 0, out), 1);
    ASSERT_EQ(Cache_TableName("BAD_WORD", 0, out), 1);
    Cache_ExclusionSeparator(0, text);
    ASSERT_EQ(Cache_AllClassificationNames(&count, names), 1);
    ASSERT_EQ(Cache_InternalName("NACE", out), 1);

    Sql(db, "update SYSTEM_COLUMN_NAME set COLUMN_NAME = 'NEW_DESCRIPTION' where TABLE_ID = 'BAD' "
            "and COLUMN_ID = 'DESCRIPTION' and LANGUAGE = 0;"
            "update SYSTEM_TABLE_NAME set TABLE_NAME = 'NEW_WORDS' where LANGUAGE = 0;"
            "update LANGUAGE set EXCLUSION_SEPARATOR = ' but not' where LANGUAGE_ID = 0;"
            "update CLASSIFICATION set CLASSIFICATION_INTERNAL_NAME = 'NACE2' where "
            "CLASSIFICATION_NAME = 'NACE';"
            "insert into CLASSIFICATION values ('AAA', 'AAA1');");
    ASSERT_EQ(Cache_ColumnName("BAD", "DESCRIPTION", 0, out), 1);
    EXPECT_STREQ(out, "ENGLISH_DESCRIPTION");
    Cache_ExclusionSeparator(0, text);
    EXPECT_STREQ(text, ", except ");
    ASSERT_EQ(Cache_AllClassificationNames(&count, names), 1);
    // AAA is already in the table, but the loaded list still has its five names.
    EXPECT_EQ(count, 5);

    QOR_Disconnect();
    ASSERT_EQ(QOR_Connect(), 1);
    ASSERT_EQ(Cache_ColumnName("BAD", "DESCRIPTION", 0, out), 1);
    EXPECT_STREQ(out, "NEW_DESCRIPTION");
    ASSERT_EQ(Cache_TableName("BAD_WORD", 0, out), 1);
    EXPECT_STREQ(out, "NEW_WORDS");
    Cache_ExclusionSeparator(0, text);
    EXPECT_STREQ(text, " but not ");
    ASSERT_EQ(Cache_AllClassificationNames(&count, names), 1);
    EXPECT_EQ(count, 6);
    // AAA sorts before ISIC, so it takes the first field.
    EXPECT_STREQ(names, "AAA");
    ASSERT_EQ(Cache_InternalName("NACE", out), 1);
    EXPECT_STREQ(out, "NACE2");
}

// Thirty characters is the longest id accepted. Rows with 31 are left out of the cache without
// failing the load, so their neighbours are still found.
TEST_F(CacheTest, IdsLongerThanThirtyAreSkippedAndLoggedOnce) {
    const std::string id31(31, 'T'), id30(30, 'T');
    Connect("insert into SYSTEM_COLUMN_NAME values ('" + id31 + "', 'TITLE', 0, 'A'), ('" + id31 +
            "', 'DETAILS', 0, 'B'), ('BAD', '" + id31 + "', 0, 'C'), ('" + id30 +
            "', 'TITLE', 0, 'D');"
            "insert into SYSTEM_TABLE_NAME values ('" + id31 + "', 0, 'E'), ('" + id30 + "', 0, 'F');");
    char out[NAME_SIZE + 1];
    EXPECT_EQ(Cache_ColumnName(id31.c_str(), "TITLE", 0, out), 2);
    EXPECT_EQ(Cache_ColumnName("BAD", id31.c_str(), 0, out), 2);
    ASSERT_EQ(Cache_ColumnName(id30.c_str(), "TITLE", 0, out), 1);
    EXPECT_STREQ(out, "D");
    ASSERT_EQ(Cache_ColumnName("BAD", "EXCLUSION", 1, out), 1);
    EXPECT_STREQ(out, "FRENCH_EXCLUSION");
    EXPECT_EQ(Cache_TableName(id31.c_str(), 0, out), 2);
    ASSERT_EQ(Cache_TableName(id30.c_str(), 0, out), 1);
    EXPECT_STREQ(out, "F");
    // Three rows of this table are too long, two by table id and one by column id, yet there is
    // one message for the whole load, and the lookups that miss add none.
    EXPECT_EQ(Occurrences(Log(), "of SYSTEM_COLUMN_NAME is longer than 30 characters"), 1u);
    EXPECT_EQ(Occurrences(Log(), "of SYSTEM_TABLE_NAME is longer than 30 characters"), 1u);
}

// A database whose ORDER BY is not the byte order: the caches sort
// themselves, so every row is still found.
TEST_F(CacheTest, RecordCachesDoNotDependOnTheDatabaseCollation) {
    // NOCASE puts "alpha" before "BAD" and "Zeta" last, while byte order gives "BAD", "Zeta",
    // "alpha". "bad" and "BAD" are equal to the database but must stay two entries with different
    // names.
    Connect("create table SCN (TABLE_ID TEXT COLLATE NOCASE, COLUMN_ID TEXT COLLATE NOCASE, "
            "LANGUAGE INTEGER, COLUMN_NAME TEXT);"
            "insert into SCN select * from SYSTEM_COLUMN_NAME;"
            "insert into SCN values ('alpha', 'x', 0, 'LOWER'), ('Zeta', 'x', 0, 'UPPER'), "
            "('bad', 'DESCRIPTION', 0, 'LOWER_BAD');"
            "drop table SYSTEM_COLUMN_NAME; alter table SCN rename to SYSTEM_COLUMN_NAME;"
            "create table STN (TABLE_ID TEXT COLLATE NOCASE, LANGUAGE INTEGER, TABLE_NAME TEXT);"
            "insert into STN select * from SYSTEM_TABLE_NAME;"
            "insert into STN values ('alpha', 0, 'LOWER'), ('Zeta', 0, 'UPPER');"
            "drop table SYSTEM_TABLE_NAME; alter table STN rename to SYSTEM_TABLE_NAME;");
    struct Case {
        const char* table;
        const char* column;
        const char* name;
    } cases[] = {{"alpha", "x", "LOWER"},
                 {"Zeta", "x", "UPPER"},
                 {"bad", "DESCRIPTION", "LOWER_BAD"},
                 {"BAD", "DESCRIPTION", "ENGLISH_DESCRIPTION"},
                 {"MAJOR_ACTIVITY", "TEXT", "ENGLISH_TEXT"},
                 {"USSIC1987", "TITLE", "ENGLISH_TITLE"}};
    for (const auto& c : cases) {
        char out[NAME_SIZE + 1];
        ASSERT_EQ(Cache_ColumnName(c.table, c.column, 0, out), 1) << c.table;
        EXPECT_STREQ(out, c.name);
    }
    char out[NAME_SIZE + 1];
    for (const char* t : {"alpha", "Zeta", "BAD_WORD"})
        EXPECT_EQ(Cache_TableName(t, 0, out), 1) << t;
}

TEST_F(CacheTest, DebugTracesRecordCacheStatementsOnly) {
    Connect("", "1");
    char out[NAME_SIZE + 1], names[12 * kField];
    int32_t count = 0;
    Cache_AllClassificationNames(&count, names);
    Cache_ColumnName("BAD", "DESCRIPTION", 0, out);
    Cache_TableName("BAD_WORD", 0, out);
    // The trace is read after the engine's last call; a trace with lines in it outlasts the
    // disconnect.
    QOR_Disconnect();
    std::string trace = ReadFile(cwd.file("trace.log"));
    EXPECT_NE(trace.find("select TABLE_ID, COLUMN_ID, LANGUAGE, COLUMN_NAME from "
                         "SYSTEM_COLUMN_NAME order by TABLE_ID, COLUMN_ID, LANGUAGE\n"),
              std::string::npos);
    EXPECT_NE(trace.find("select TABLE_ID, LANGUAGE, TABLE_NAME from SYSTEM_TABLE_NAME"),
              std::string::npos);
    // The classification list was requested above, so its statement is missing because that load
    // is not traced, not because it never ran.
    EXPECT_EQ(trace.find("from CLASSIFICATION"), std::string::npos);
}

// Freeing leaves the caches in their unloaded state, so a second call finds nothing to release and
// the next lookup loads afresh without a reconnect.
TEST_F(CacheTest, FreeWithoutLoadsIsHarmless) {
    Connect();
    Cache_Free();
    Cache_Free();
    char out[kField];
    ASSERT_EQ(Cache_InternalName("ISIC", out), 1);
    EXPECT_STREQ(out, "ISIC3");
}
