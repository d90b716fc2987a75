// Texts that mean something to SQL (quotes, '', %, _, ;, --, /* and control
// bytes) passed into every engine export that takes a text. No statement may
// fail over them (no -2, nothing in server.log), and each export must answer
// what the same value gives when it is looked up literally: the reference
// answers come from SQLite with the value bound as a parameter.
//
// The database is the shared test database plus rows that hold such texts:
// a classification whose external name holds them all, codes (with decoys
// that a LIKE would match instead), major activities, and concordances.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

// The same text stands in kFixtureSql with its quote doubled, as the stored external name with the
// internal name HOSTILE. Both spellings must change together: the tests dereference
// Internal(kHostileName) without checking that it found a row.
const char kHostileName[] = "O'HARE; --/*%_";

// Codes held by both code tables below: the hostile ones, their parents, and
// decoys that a pattern match would find in their place.
const char kFixtureSql[] = R"SQL(
insert into CLASSIFICATION (CLASSIFICATION_NAME, CLASSIFICATION_INTERNAL_NAME) values
    ('O''HARE; --/*%_', 'HOSTILE');
insert into CLASSIFICATION_INFO (CLASSIFICATION_NAME, LANGUAGE, ACRONYM, TITLE, DESCRIPTION, EMPTY_FORMAT) values
    ('O''HARE; --/*%_', 0, 'H''1 %_;--', 'Title ''; --', 'Described /* here */', '--''--'),
    ('O''HARE; --/*%_', 1, 'H''2 %_;--', 'Titre ''; --', 'Décrit /* ici */', '__''__');
alter table CONCORDANCE add column HOSTILE TEXT;
create table HOSTILE (CODE TEXT NOT NULL, ENGLISH_TITLE TEXT, FRENCH_TITLE TEXT, ENGLISH_DETAILS TEXT, FRENCH_DETAILS TEXT);
insert into SYSTEM_COLUMN_NAME (TABLE_ID, COLUMN_ID, LANGUAGE, COLUMN_NAME) values
    ('HOSTILE', 'TITLE', 0, 'ENGLISH_TITLE'), ('HOSTILE', 'TITLE', 1, 'FRENCH_TITLE'),
    ('HOSTILE', 'DETAILS', 0, 'ENGLISH_DETAILS'), ('HOSTILE', 'DETAILS', 1, 'FRENCH_DETAILS');

create table HOSTILE_CODES (N INTEGER PRIMARY KEY, CODE TEXT NOT NULL);
insert into HOSTILE_CODES (N, CODE) values
    (30, 'Q''1'), (31, ''''''), (32, 'Q%1'), (33, 'Q_1'), (34, 'QX1'), (35, 'QAB1'),
    (36, 'Q;1'), (37, 'Q--1'), (38, 'Q/*1'), (39, 'Q' || char(9) || char(1) || char(31) || '1'),
    (40, 'Q''); --'), (41, 'Q'''), (42, 'Q--'), (43, 'Q/*'), (44, 'Q');
insert into NAICS2002 (CODE, ENGLISH_TITLE, FRENCH_TITLE, ENGLISH_DETAILS, FRENCH_DETAILS)
    select CODE, 'Title ' || CODE, 'Titre ' || CODE, 'Details ' || CODE, 'Détails ' || CODE
    from HOSTILE_CODES;
insert into HOSTILE (CODE, ENGLISH_TITLE, FRENCH_TITLE, ENGLISH_DETAILS, FRENCH_DETAILS)
    select CODE, 'H title ' || CODE, 'H titre ' || CODE, 'H details ' || CODE, 'H détails ' || CODE
    from HOSTILE_CODES;
insert into CONCORDANCE (CONCORDANCE_ID, NAICS2002, HOSTILE) select N, CODE, CODE from HOSTILE_CODES;
insert into BAD (BAD_ID, CONCORDANCE_ID, DATE_CHANGED, ENGLISH_DESCRIPTION, FRENCH_DESCRIPTION,
                 ENGLISH_EXCLUSION, FRENCH_EXCLUSION, CODING_ASSIST_ENABLED)
    select N, N, '2004-01-01 00:00:00', 'Hostile row ' || N, 'Ligne hostile ' || N, NULL, NULL, 1
    from HOSTILE_CODES;
drop table HOSTILE_CODES;

insert into MAJOR_ACTIVITY (CLASSIFICATION_INTERNAL_NAME, MAJOR_ACTIVITY_NAME, FROM_CODE, TO_CODE, ENGLISH_TEXT, FRENCH_TEXT) values
    ('NAICS2002', 'Q''S; --RANGE /*', 'Q', 'Q~', 'Q text ''%_', 'Q texte ''%_'),
    ('NAICS2002', 'O''HARE', '112', '112999', 'Quote', 'Apostrophe'),
    ('NAICS2002', '50% OFF', '112', '112999', 'Percent', 'Pourcent'),
    ('NAICS2002', 'A_B', '112', '112999', 'Underscore', 'Souligné'),
    ('NAICS2002', 'X;Y --', '112', '112999', 'Semicolon', 'Point-virgule'),
    ('NAICS2002', '/* C */', '112', '112999', 'Comment', 'Commentaire'),
    ('NAICS2002', '''''', '112', '112999', 'Two quotes', 'Deux apostrophes'),
    ('HOSTILE', '(ALL)', '0', '~', 'All', 'Tout'),
    ('HOSTILE', 'PLAIN', '112', '112999', 'Plain', 'Simple'),
    ('HOSTILE', '50% OFF', '112', '112999', 'Percent', 'Pourcent'),
    ('HOSTILE', 'Q''S; --RANGE /*', 'Q', 'Q~', 'H text ''%_', 'H texte ''%_');
)SQL";

// Code arguments: the hostile codes held, others that no table holds (a
// pattern or a broken statement would find rows or fail), and cut cases.
const std::vector<std::string> kCodes = {
    "Q'1", "''", "Q%1", "Q_1", "Q;1", "Q--1", "Q/*1", std::string("Q\t\x01\x1f") + "1",
    "Q'); --", "Q'1   ", "QX1", "'", "%", "_", "Q%", "Q_", "' or ''='", ";--", "/*", "*/",
    "Q\x02", "123456789'tail", "Q--1'; drop", "   ",
};

// Classification names: the hostile one (also in lower case with trailing
// blanks), and names that are only near it or near a real one.
const std::vector<std::string> kNames = {
    "NAICS02", kHostileName, "o'hare; --/*%_   ", "O'HARE", "%", "_", "'; --", "NAICS02'",
    std::string("NAICS02\x01"), "NAICS0_", "NAICS%", "' OR ''='", std::string(29, 'N') + "'X",
};

// Major activities of NAICS02 for the search's filter; all of the held ones
// have the range of ANIMAL PRODUCTION.
const std::vector<std::string> kActivities = {
    "O'HARE", "50% OFF", "A_B", "X;Y --", "/* C */", "''", "o'hare  ",
    "'", "%", "50%", "A%", "_", "O'HAR_", "A_B'", "--", "/*",
};

// Descriptions and the plain words they stand for: the hostile bytes are no
// word characters, except the '*' of "/*", which stays the search's wildcard.
struct Description {
    // Goes to the search as it stands; the page it gives is compared with the page for plain.
    std::string hostile;
    std::string plain;  // empty: no word at all
};
const std::vector<Description> kDescriptions = {
    {"hog'; --", "hog"},
    {"hog%", "hog"},
    {"h_g farm", "h g farm"},
    {"'' hog /* x */", "hog * x *"},
    {"hog/*farm", "hog *farm"},
    {std::string("hog\x01pig\tfarm"), "hog pig farm"},
    {"pig' or '1'='1", "pig or 1 1"},
    {"farm;drop table BAD--", "farm drop table bad"},
    {"%", ""}, {"_", ""}, {"'", ""}, {"''", ""}, {"--", ""}, {";", ""}, {"/*", "*"},
};

// Cuts first and trims afterwards, so a blank that the cut leaves at the end goes as well. Only
// blanks are trimmed, not tabs or control bytes: "Q'1   " becomes "Q'1" and "   " becomes empty.
// Text shorter than n passes whole.
std::string Cut(const std::string& s, size_t n) {
    std::string out = s.substr(0, n);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}
// The form of a code argument that the reference look-ups bind. The exports themselves get the raw
// argument, so the tests also check that the engine cuts and trims in the same way. An empty
// result marks the codes for which an error status is expected.
std::string CodeOf(const std::string& s) { return Cut(s, QOR_CODE_SIZE); }
std::string NameOf(const std::string& s) {
    std::string out = Cut(s, QOR_CLASSIFICATIONNAME_SIZE);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}
// Drops the last character, then one dot if that is what the rest ends in: "Q'1" gives "Q'", and
// "11.2" gives "11." and then "11". A code of one character has the empty string as its parent,
// which the test treats as not found.
std::string ParentOf(const std::string& code) {
    std::string p = code.empty() ? code : code.substr(0, code.size() - 1);
    if (!p.empty() && p.back() == '.') p.pop_back();
    return p;
}

using Row = std::vector<std::optional<std::string>>;

// Gives each test its own directory and database, and two connections to that database: the
// engine's, opened by QOR_Connect, and a read-only one in db. Rows asks the second for the
// expected answers, so what the engine returns is checked against a look-up that shares none of
// its statements.
class HostileTexts : public testing::Test {
protected:
    // The order matters. The hostile rows go in after testdb.sql because they alter and fill
    // tables that script creates, and the ini naming the database must exist before the engine
    // connects. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        WriteFile(cwd.file("hostile.sql"), kFixtureSql);
        dbPath = cwd.file("hostile.mdb");
        BuildDatabase(dbPath, {SourcePath("tests/data/testdb.sql"), cwd.file("hostile.sql")});
        WriteIni(cwd.path(), dbPath);
        ASSERT_EQ(QOR_Connect(), 1);
        // Taken after connecting, so that whatever the connection itself wrote is not blamed on
        // the first export a test calls.
        loggedSize = ReadFile(cwd.file("server.log")).size();
        ASSERT_EQ(sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    // Runs even when SetUp stopped early. db may still be null then, which sqlite3_close accepts
    // as nothing to do.
    void TearDown() override {
        QOR_Disconnect();
        sqlite3_close(db);
    }

    // The rows of sql with the values bound in order (the literal look-up).
    std::vector<Row> Rows(const std::string& sql, const std::vector<std::string>& values) {
        // Only values can be bound, so callers join table and column names into sql themselves.
        // Those names come from Internal or from the constant arrays below, not from the hostile
        // lists. If the statement does not prepare, stmt stays null, the failure is recorded, and
        // the step below returns no row, so the caller gets an empty result.
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        // Parameters count from 1, hence i + 1. The length -1 makes SQLite read up to the first
        // NUL, so a value holding a NUL byte would be bound short.
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), values[i].c_str(), -1,
                              SQLITE_TRANSIENT);
        std::vector<Row> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // SQLite owns this text and may drop it at the next step, so it is copied into the
                // row. An SQL null becomes nullopt and stays distinct from an empty string.
                // Numbers arrive as text too, which is why BAD_ID is turned back with stoi later.
                const unsigned char* t = sqlite3_column_text(stmt, c);
                row.push_back(t ? std::optional<std::string>(reinterpret_cast<const char*>(t))
                                : std::nullopt);
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
        return rows;
    }

    // The internal name of a stored external name, or nothing.
    std::optional<std::string> Internal(const std::string& name) {
        // Compares byte for byte, so a name given by a client must go through NameOf first. The
        // result is the name of the classification's code table and also of its column in
        // CONCORDANCE: kHostileName gives HOSTILE, which kFixtureSql creates as both.
        auto rows = Rows("select CLASSIFICATION_INTERNAL_NAME from CLASSIFICATION where "
                         "CLASSIFICATION_NAME = ?", {name});
        if (rows.empty()) return std::nullopt;
        return rows[0][0];
    }

    // No failure may have been logged by the call just made.
    void ExpectNothingLogged() {
        // Call it straight after an export, or an entry is put down to the wrong call. loggedSize
        // then moves to the new end even after a failure, so one logged entry fails one check and
        // not all the later ones.
        const std::string log = ReadFile(cwd.file("server.log"));
        EXPECT_EQ(log.size(), loggedSize) << "server.log grew:\n" << log.substr(loggedSize);
        loggedSize = log.size();
    }

    ScopedTempCwd cwd;
    std::string dbPath;
    // The reference connection, null until SetUp opens it. Rows finalizes each statement it
    // prepares, so none is left open to hold up sqlite3_close.
    sqlite3* db = nullptr;
    // How much of server.log has already been accounted for; anything past it was written by the
    // latest call.
    size_t loggedSize = 0;
};

// These three arrays are indexed by the language argument, 0 for English and 1 for French, the
// same numbers the LANGUAGE column holds.
const char* kTitleColumn[] = {"ENGLISH_TITLE", "FRENCH_TITLE"};
const char* kDetailsColumn[] = {"ENGLISH_DETAILS", "FRENCH_DETAILS"};
const char* kTextColumn[] = {"ENGLISH_TEXT", "FRENCH_TEXT"};

// A pattern match would show up here as a wrong title. "Q_1" as a LIKE pattern also fits QX1, and
// "Q%1" also fits QAB1, but the only right answers are "Title Q_1" and "Title Q%1". "Q%" is held
// by neither table, so it must give 2 although many codes begin with Q.
TEST_F(HostileTexts, GetClassificationFindsExactlyTheLiteralCode) {
    for (const std::string& name : {std::string("NAICS02"), std::string(kHostileName)}) {
        const std::string table = *Internal(name);
        for (const std::string& code : kCodes) {
            SCOPED_TRACE(name + " / code [" + code + "]");
            // The filler text shows whether the engine wrote to a buffer: a code that is not found
            // must leave it in place.
            char t1[QOR_TEXT_FIELD] = "untouched", d1[QOR_DETAILS_FIELD] = "untouched";
            char t2[QOR_TEXT_FIELD] = "untouched", d2[QOR_DETAILS_FIELD] = "untouched";
            const int32_t status = QOR_GetClassification(name.c_str(), code.c_str(), t1, d1, t2, d2);
            ExpectNothingLogged();
            // Only the code of blanks gets here. It is refused with 102 before any look-up counts,
            // so there is no row to compare.
            if (CodeOf(code).empty()) {
                EXPECT_EQ(status, 102);
                continue;
            }
            // The columns are listed in the order of the four output buffers, English title and
            // details and then French, so that each index below meets its own buffer.
            auto rows = Rows("select ENGLISH_TITLE, ENGLISH_DETAILS, FRENCH_TITLE, FRENCH_DETAILS "
                             "from " + table + " where CODE = ?", {CodeOf(code)});
            if (rows.empty()) {
                EXPECT_EQ(status, 2);
                EXPECT_STREQ(t1, "untouched");
            } else {
                // Fatal on purpose: after any other status the buffers hold no answer, and each
                // comparison below would fail as well.
                ASSERT_EQ(status, 1);
                EXPECT_EQ(t1, *rows[0][0]);
                EXPECT_EQ(d1, *rows[0][1]);
                EXPECT_EQ(t2, *rows[0][2]);
                EXPECT_EQ(d2, *rows[0][3]);
            }
        }
    }
}

TEST_F(HostileTexts, DescriptionParentAndMajorActivityOfTheLiteralCode) {
    for (const std::string& name : {std::string("NAICS02"), std::string(kHostileName)}) {
        const std::string table = *Internal(name);
        for (int language = 0; language <= 1; ++language) {
            for (const std::string& code : kCodes) {
                SCOPED_TRACE(name + " / language " + std::to_string(language) + " / code [" +
                             code + "]");
                const std::string c = CodeOf(code);

                char title[QOR_TEXT_FIELD] = "untouched", details[QOR_DETAILS_FIELD] = "untouched";
                int32_t status = QOR_GetClassificationDescription(name.c_str(), code.c_str(),
                                                                  language, title, details);
                ExpectNothingLogged();
                auto rows = Rows(std::string("select ") + kTitleColumn[language] + ", " +
                                     kDetailsColumn[language] + " from " + table +
                                     " where CODE = ?", {c});
                if (c.empty()) {
                    EXPECT_EQ(status, 102);
                } else if (rows.empty()) {
                    EXPECT_EQ(status, 2);
                } else {
                    EXPECT_EQ(status, 1);
                    EXPECT_EQ(title, *rows[0][0]);
                    EXPECT_EQ(details, *rows[0][1]);
                }

                // The parent code is worked out from the text alone and is expected even when no
                // row holds it. "Q'1" gives the parent "Q'", which is held, so the status is 1 and
                // the title follows. "Q%1" gives "Q%", which is not held, so the status is 2 but
                // parent still reads "Q%".
                char parent[QOR_CODE_FIELD] = "untouched";
                char parentTitle[QOR_TEXT_FIELD] = "untouched";
                status = QOR_GetParentCode(name.c_str(), code.c_str(), language, parent,
                                           parentTitle);
                ExpectNothingLogged();
                if (c.empty()) {
                    EXPECT_EQ(status, 102);
                } else {
                    const std::string p = ParentOf(c);
                    EXPECT_EQ(parent, p);
                    rows = Rows(std::string("select ") + kTitleColumn[language] + " from " +
                                    table + " where CODE = ?", {p});
                    // A code of one character, such as "%", has an empty parent and is expected to
                    // give 2 just like a parent that no row holds.
                    if (p.empty() || rows.empty()) {
                        EXPECT_EQ(status, 2);
                    } else {
                        EXPECT_EQ(status, 1);
                        EXPECT_EQ(parentTitle, *rows[0][0]);
                    }
                }

                char activity[QOR_MAJORACTIVITYNAME_FIELD] = "untouched";
                char text[QOR_TEXT_FIELD] = "untouched";
                status = QOR_GetMajorActivity(name.c_str(), code.c_str(), language, activity,
                                              text);
                ExpectNothingLogged();
                // The range test compares text, so "Q'1" lies between 'Q' and 'Q~'. '(ALL)' is
                // left out because in HOSTILE it runs from '0' to '~' and would give the same code
                // a second row.
                rows = Rows(std::string("select MAJOR_ACTIVITY_NAME, ") + kTextColumn[language] +
                                " from MAJOR_ACTIVITY where MAJOR_ACTIVITY_NAME <> '(ALL)' and "
                                "CLASSIFICATION_INTERNAL_NAME = ? and FROM_CODE <= ? and "
                                "TO_CODE >= ?", {table, c, c});
                if (c.empty()) {
                    EXPECT_EQ(status, 102);
                } else if (rows.empty()) {
                    EXPECT_EQ(status, 2);
                } else {
                    // With two matching ranges the expected activity would depend on row order. A
                    // new range in the fixture must therefore not overlap another one at any code
                    // in kCodes.
                    ASSERT_EQ(rows.size(), 1u) << "the fixture gives each code one range";
                    EXPECT_EQ(status, 1);
                    EXPECT_EQ(activity, *rows[0][0]);
                    EXPECT_EQ(text, *rows[0][1]);
                }
            }
        }
    }
}

// Here the hostile text is the classification name. The reference first decides whether the
// normalised name is held; if it is, every field is compared, and if not, each export must answer
// 3.
TEST_F(HostileTexts, NameLookUpsFindOnlyTheLiteralName) {
    for (const std::string& given : kNames) {
        const std::string name = NameOf(given);
        const std::optional<std::string> table = Internal(name);
        for (int language = 0; language <= 1; ++language) {
            SCOPED_TRACE("name [" + given + "] / language " + std::to_string(language));
            char acronym[QOR_ACRONYM_FIELD] = "untouched", title[QOR_TEXT_FIELD] = "untouched";
            char description[QOR_DETAILS_FIELD] = "untouched", format[QOR_CODE_FIELD] = "untouched";
            int32_t status = QOR_GetClassificationMetadata(given.c_str(), language, acronym,
                                                           title, description, format);
            ExpectNothingLogged();
            if (!table) {
                EXPECT_EQ(status, 3);
            } else {
                // The language is joined into the statement as a number from the loop, so it needs
                // no binding. The look-up expects one row for each name and language, which is why
                // the fixture adds two for the hostile name.
                auto rows = Rows("select ACRONYM, TITLE, DESCRIPTION, EMPTY_FORMAT from "
                                 "CLASSIFICATION_INFO where CLASSIFICATION_NAME = ? and "
                                 "LANGUAGE = " + std::to_string(language), {name});
                ASSERT_EQ(rows.size(), 1u);
                EXPECT_EQ(status, 1);
                EXPECT_EQ(acronym, *rows[0][0]);
                EXPECT_EQ(title, *rows[0][1]);
                EXPECT_EQ(description, *rows[0][2]);
                EXPECT_EQ(format, *rows[0][3]);
            }

            std::vector<MajorActivityRecord> records(QOR_MAX_ROWS);
            // Starts at -1 so that the 0 expected for an unknown name proves the engine set it.
            int32_t count = -1;
            status = QOR_AllMajorActivities(given.c_str(), language, 0, QOR_MAX_ROWS, &count,
                                            records.data());
            ExpectNothingLogged();
            if (!table) {
                EXPECT_EQ(status, 3);
                EXPECT_EQ(count, 0);
            } else {
                // Rows are compared by position, so the order by checks the engine's sorting too.
                // Unlike the look-up of one code's activity, this list keeps '(ALL)'.
                auto rows = Rows(std::string("select MAJOR_ACTIVITY_NAME, ") +
                                     kTextColumn[language] + " from MAJOR_ACTIVITY where "
                                     "CLASSIFICATION_INTERNAL_NAME = ? order by MAJOR_ACTIVITY_NAME",
                                 {*table});
                EXPECT_EQ(status, 1);
                // Fatal, because the loop below indexes rows by the engine's count and would run
                // past the end if that were larger.
                ASSERT_EQ(count, static_cast<int32_t>(rows.size()));
                for (int32_t i = 0; i < count; ++i) {
                    EXPECT_EQ(records[i].Name, *rows[i][0]);
                    // A null text in the table is expected to come back as an empty string, since
                    // the record has no way to show null.
                    EXPECT_EQ(records[i].Text, rows[i][1].value_or(""));
                }
            }

            // Every other look-up by name answers 3 for a name not held.
            if (!table) {
                char a[QOR_DETAILS_FIELD], b[QOR_DETAILS_FIELD], c[QOR_DETAILS_FIELD],
                    d[QOR_DETAILS_FIELD];
                // "Q'1" is a code both tables hold, so the 3 can only come from the name. The
                // buffers are left unset because nothing reads them.
                EXPECT_EQ(QOR_GetClassification(given.c_str(), "Q'1", a, b, c, d), 3);
                EXPECT_EQ(QOR_GetClassificationDescription(given.c_str(), "Q'1", language, a, b), 3);
                EXPECT_EQ(QOR_GetParentCode(given.c_str(), "Q'1", language, a, b), 3);
                EXPECT_EQ(QOR_GetMajorActivity(given.c_str(), "Q'1", language, a, b), 3);
                ExpectNothingLogged();
            }
        }
    }
}

// One search answer in a form that can be compared. The -1 values survive when the engine does not
// write the counts, which the test of descriptions without words relies on.
struct Page {
    int32_t status = 0;
    int32_t count = -1;
    int32_t total = -1;
    std::vector<int32_t> ids;
    std::vector<float> weights;
};

Page Search(const std::string& description, const std::string& name, const std::string& activity,
            int32_t language = 0) {
    Page page;
    std::vector<SearchResultRecord> results(QOR_MAX_ROWS);
    page.status = QOR_SearchBAD(description.c_str(), name.c_str(), activity.c_str(), language,
                                language, 0, QOR_MAX_ROWS, 1, &page.count, &page.total,
                                results.data());
    // Only these two statuses are taken to bring rows. After any other, ids and weights stay
    // empty, so two failed searches compare equal if their status and counts agree.
    if (page.status == 1 || page.status == 13)
        for (int32_t i = 0; i < page.count; ++i) {
            // By value: the record is packed, its fields unaligned.
            const int32_t id = results[i].BADId;
            const float weight = results[i].Weight;
            page.ids.push_back(id);
            page.weights.push_back(weight);
        }
    return page;
}

// Ids are compared in order and weights exactly, without a tolerance. That works because both
// pages come from the same engine over the same data, so equal words must give equal weights and
// ranking.
void ExpectSamePage(const Page& got, const Page& want) {
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.total, want.total);
    EXPECT_EQ(got.ids, want.ids);
    EXPECT_EQ(got.weights, want.weights);
}

// The reference here is the engine's own answer to the plain words, not a SQLite look-up, because
// the ranking cannot be had from one bound statement. The closing search for "hog" guards against
// both sides agreeing only because nothing is found.
TEST_F(HostileTexts, SearchByDescriptionSeesOnlyTheWords) {
    for (int language = 0; language <= 1; ++language) {
        for (const Description& d : kDescriptions) {
            SCOPED_TRACE("description [" + d.hostile + "] / language " + std::to_string(language));
            const Page got = Search(d.hostile, "", "", language);
            ExpectNothingLogged();
            if (d.plain.empty()) {
                EXPECT_EQ(got.status, 2);
                EXPECT_EQ(got.count, -1);  // untouched before the page step
            } else {
                ExpectSamePage(got, Search(d.plain, "", "", language));
                ExpectNothingLogged();
            }
        }
    }
    // The reference must find something, or the comparison shows nothing.
    EXPECT_EQ(Search("hog", "", "").status, 1);
}

// The held activities in kActivities share one code range, so filtering by any of them must give
// the page of ANIMAL PRODUCTION. The rest must give 10: "O'HAR_" would fit O'HARE as a pattern,
// and "50%" would fit "50% OFF", but neither is a stored name.
TEST_F(HostileTexts, SearchFilterTakesTheLiteralMajorActivity) {
    const Page reference = Search("hog pig farm", "NAICS02", "ANIMAL PRODUCTION");
    ASSERT_EQ(reference.status, 1);
    for (const std::string& activity : kActivities) {
        SCOPED_TRACE("major activity [" + activity + "]");
        const Page got = Search("hog pig farm", "NAICS02", activity);
        ExpectNothingLogged();
        if (Rows("select 1 from MAJOR_ACTIVITY where CLASSIFICATION_INTERNAL_NAME = "
                 "'NAICS2002' and MAJOR_ACTIVITY_NAME = ?", {NameOf(activity)}).empty())
            EXPECT_EQ(got.status, 10);
        else
            ExpectSamePage(got, reference);
    }
    // The hostile classification: its own activities, "(ALL)" as no filter,
    // and names near it not found.
    ExpectSamePage(Search("hog pig farm", kHostileName, "50% OFF"),
                   Search("hog pig farm", kHostileName, "PLAIN"));
    ExpectSamePage(Search("hog pig farm", kHostileName, "(ALL)"), Search("hog pig farm", "", ""));
    EXPECT_EQ(Search("hog pig farm", kHostileName, "50%").status, 10);
    ExpectNothingLogged();
    for (const std::string& given : kNames) {
        SCOPED_TRACE("name [" + given + "]");
        // Held names are skipped because their outcome depends on the search itself; only the
        // refusal of a name is checked here.
        if (!Internal(NameOf(given))) {
            EXPECT_EQ(Search("hog", given, "(ALL)").status, 3);
        }
    }
    ExpectNothingLogged();
}

// Zeroes the whole field and copies at most width - 1 bytes, so the text ends in a NUL even when
// it is cut. width must be at least 1, since 0 - 1 would wrap to a huge size.
void Fill(char* field, size_t width, const std::string& text) {
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(width - 1, text.size()));
}

// The first criterion carries the hostile code and the second only a name, which asks for that
// classification's codes of the concordances found. Swapping the two names over the outer loop
// tries the hostile classification in both roles.
TEST_F(HostileTexts, ConcordanceSearchMatchesTheLiteralCode) {
    for (const std::string& name : {std::string("NAICS02"), std::string(kHostileName)}) {
        const std::string column = *Internal(name);
        for (const std::string& code : kCodes) {
            SCOPED_TRACE(name + " / code [" + code + "]");
            ConcordanceRecord criteria[2] = {};
            Fill(criteria[0].ClassificationName, sizeof criteria[0].ClassificationName, name);
            Fill(criteria[0].Code, sizeof criteria[0].Code, code);
            // A second criterion without a code only asks for the codes.
            Fill(criteria[1].ClassificationName, sizeof criteria[1].ClassificationName,
                 name == "NAICS02" ? kHostileName : "NAICS02");
            const int32_t n = 2;
            std::vector<SearchResultRecord> results(QOR_MAX_ROWS);
            CodeListRecord lists[2] = {};
            int32_t count = -1, total = -1;
            const int32_t status = QOR_SearchBADFromConcordance(
                &n, criteria, 0, 0, QOR_MAX_ROWS, 1, &count, &total, results.data(), lists);
            ExpectNothingLogged();
            // This export refuses a blank code with 5, where the look-ups of a single code give
            // 102.
            if (CodeOf(code).empty()) {
                EXPECT_EQ(status, 5);
                continue;
            }
            // The reference counts only BAD rows with CODING_ASSIST_ENABLED = 1, as the search is
            // expected to. The fixture sets it on every hostile row, so "Q'1" finds BAD 30 and
            // nothing else from those rows.
            auto rows = Rows("select BAD.BAD_ID, CONCORDANCE." + column + " from BAD, CONCORDANCE "
                             "where BAD.CONCORDANCE_ID = CONCORDANCE.CONCORDANCE_ID and "
                             "CONCORDANCE." + column + " = ? and BAD.CODING_ASSIST_ENABLED = 1",
                             {CodeOf(code)});
            if (rows.empty()) {
                EXPECT_EQ(status, 2);
                EXPECT_EQ(total, 0);
                continue;
            }
            ASSERT_EQ(status, 1);
            ASSERT_EQ(count, static_cast<int32_t>(rows.size()));
            EXPECT_EQ(total, count);
            std::vector<int32_t> want, got;
            for (const Row& r : rows) want.push_back(std::stoi(*r[0]));
            for (int32_t i = 0; i < count; ++i) {
                const int32_t id = results[i].BADId;
                got.push_back(id);
            }
            // The reference statement has no order by and the engine ranks in its own way, so both
            // sides are sorted and only the set of ids is compared.
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want);
            // Both code lists name the code as stored (the fixture gives
            // each hostile concordance the same code in both columns).
            EXPECT_EQ(std::string(lists[0].Codes), CodeOf(code));
            EXPECT_EQ(std::string(lists[1].Codes), CodeOf(code));
        }
    }
    // Names that are not held give 3, also as the criterion without a code.
    for (const std::string& given : kNames) {
        if (Internal(NameOf(given))) continue;
        SCOPED_TRACE("name [" + given + "]");
        ConcordanceRecord criteria[2] = {};
        Fill(criteria[0].ClassificationName, sizeof criteria[0].ClassificationName, "NAICS02");
        // A code that is held, so that the 3 must come from the second criterion's name and not
        // from a search that found nothing.
        Fill(criteria[0].Code, sizeof criteria[0].Code, "Q'1");
        Fill(criteria[1].ClassificationName, sizeof criteria[1].ClassificationName, given);
        const int32_t n = 2;
        std::vector<SearchResultRecord> results(QOR_MAX_ROWS);
        CodeListRecord lists[2] = {};
        int32_t count = -1, total = -1;
        EXPECT_EQ(QOR_SearchBADFromConcordance(&n, criteria, 0, 0, QOR_MAX_ROWS, 1, &count,
                                               &total, results.data(), lists), 3);
        ExpectNothingLogged();
    }
}

} // namespace
