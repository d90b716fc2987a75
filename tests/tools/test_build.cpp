// The builder on small source sets: the word index against a hand count,
// maximum weights, concordances, code ranges, Windows-1252 bytes, and bad
// input refused with its message and no file left behind.
#include "tempdir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// What one builder process left behind. RunBuilder fills exitCode with -1 when the shell that ran
// the command did not exit normally, so such a run cannot pass for one of the statuses 0, 1 or 2
// that the tests expect.
struct RunResult {
    int exitCode;
    std::string output; // stdout and stderr
};

// Runs the builder through popen, that is through a shell: args is pasted into the command line as
// it stands, so callers put single quotes around paths to keep a path with spaces one argument.
// The redirection at the end folds stderr into the one pipe, which lets tests search error
// messages and results in the same string.
RunResult RunBuilder(const std::string& args) {
    std::string cmd = std::string("'") + ORVEN_DBBUILD + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // The loop above has read to end of file before this waits for the process. Closing earlier
    // would lose output and could end a builder that is still writing with a broken pipe.
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Rows of a query, each row's columns joined by '|', NULL as "<null>".
std::vector<std::string> Query(const std::string& db, const std::string& sql) {
    // Opened read-only without the create flag, so a database the builder failed to make is an
    // error here and not a new empty file that would spoil a later look at the folder.
    sqlite3* h = nullptr;
    EXPECT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << db;
    sqlite3_stmt* s = nullptr;
    std::vector<std::string> rows;
    // A statement that does not compile, for instance because a table is missing, fails the test
    // with SQLite's message and gives no rows. The handle still has to be closed on this path;
    // there is no statement to finalize.
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(h);
        sqlite3_close(h);
        return rows;
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (c) row += '|';
            // SQLite gives a null pointer for an SQL NULL, and appending that to a string would be
            // undefined. The marker also keeps NULL apart from empty text, which tests on
            // DATE_CHANGED and on the concordances rely on.
            const unsigned char* t = sqlite3_column_text(s, c);
            row += t ? reinterpret_cast<const char*>(t) : "<null>";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(s);
    sqlite3_close(h);
    return rows;
}

// For queries that should give exactly one row. Another number of rows comes back as a marker such
// as "<0 rows>", so the comparison in the calling test fails and shows how many there were.
std::string One(const std::string& db, const std::string& sql) {
    auto rows = Query(db, sql);
    return rows.size() == 1 ? rows[0] : "<" + std::to_string(rows.size()) + " rows>";
}

// The tiny source set; tests change single files of it.
std::map<std::string, std::string> TinySources() {
    // Keys are file names, values whole files in UTF-8: a header line, then rows of tab-separated
    // cells where two tabs in a row mean an empty cell. The cell First\\nline holds a backslash
    // and the letter n, not a line feed; the builder is expected to turn it into one. The expected
    // ids, counts and weights in the tests below are worked out from these rows, so a changed
    // description or code shifts several of them.
    return {
        {"classifications.tsv",
         "CLASSIFICATION_NAME\tINTERNAL_NAME\tENGLISH_ACRONYM\tFRENCH_ACRONYM\tENGLISH_TITLE\t"
         "FRENCH_TITLE\tENGLISH_DESCRIPTION\tFRENCH_DESCRIPTION\tENGLISH_EMPTY_FORMAT\t"
         "FRENCH_EMPTY_FORMAT\n"
         "TESTA\tTEST_A\tTest A\tEssai A\tTest classification A\tClassification A\tFirst\\nline\t"
         "Premi\xC3\xA8re\t----\t----\n"
         "TESTB\tTEST_B\tTest B\tEssai B\tTest classification B\tClassification B\t\t\t--.--\t--.--\n"},
        {"codes.tsv",
         "CLASSIFICATION\tCODE\tENGLISH_TITLE\tFRENCH_TITLE\tENGLISH_DETAILS\tFRENCH_DETAILS\n"
         "TESTA\t01\tFarming\tAgriculture\t\t\n"
         "TESTA\t011\tAnimals\tAnimaux\t\t\n"
         "TESTA\t0111\tHogs\tPorcs\tHogs and pigs\t\n"
         "TESTA\t0112\tGlass\tVerre\t\t\n"
         "TESTA\t02\tRepair\tR\xC3\xA9paration\t\t\n"
         "TESTA\t021\tMachinery repair\tR\xC3\xA9paration de machines\t\t\n"
         "TESTB\t10\tTen\tDix\t\t\n"
         "TESTB\t10.1\tTen one\tDix un\t\t\n"
         "TESTB\t10.1A\tTen one A\tDix un A\t\t\n"},
        {"major_activities.tsv",
         "CLASSIFICATION\tNAME\tFIRST_CODE\tLAST_CODE\tENGLISH_TEXT\tFRENCH_TEXT\n"
         "TESTA\tAGRI\t01\t01\tFarming\tAgriculture\n"
         "TESTA\tOTHER\t02\t02\tRepair\tR\xC3\xA9paration\n"
         "TESTB\t(ALL)\t\t\tEverything\tTout\n"},
        {"languages.tsv", "LANGUAGE_ID\tEXCLUSION_SEPARATOR\n0\t, except\n1\t, sauf\n"},
        {"parameters.tsv",
         "PARAMETER_NAME\tVALUE\nNoiseLevel\t3\nSearchBADTooManyHits\t50\n"
         "WeightWordMatch\t10\nWeightNoiseWordMatch\t4\n"},
        {"bads.tsv",
         "BAD_ID\tDATE_CHANGED\tENGLISH_DESCRIPTION\tFRENCH_DESCRIPTION\tENGLISH_EXCLUSION\t"
         "FRENCH_EXCLUSION\tCODING_ASSIST_ENABLED\tTESTA\tTESTB\n"
         "1\t2003-05-17 14:02:09\tHog farms\t\xC3\x89levage de porcs\tcattle\t\t1\t0111\t10.1A\n"
         "2\t\tHog and cattle farming\t\xC3\x89levage de porcs et de bovins\t\t\t1\t0111\t\n"
         "3\t\tGlass* bus farm\tCaf\xC3\xA9-bar \xC3\xA0 Zo\xC3\xAB's\t\t\t0\t0112\t10\n"
         "4\t\tFarm machinery repair, farm equipment\tR\xC3\xA9paration de machines\t\t\t1\t021\t\n"
         "5\t\tA farming S-class: farms\t\t\t\t1\t0111\t\n"
         "6\t\t\tCaf\xC3\xA9\t\t\t1\t\t10.1\n"},
    };
}

// Gives the tests a source folder and an output path side by side in one temporary folder. A test
// writes its sources, builds, then either queries the output or checks what remains beside the
// source folder. GoogleTest makes a new fixture object for each test, so no test sees another's
// files.
class BuilderTest : public ::testing::Test {
protected:
    ScopedTempCwd dir;
    std::string src() const { return dir.file("src"); }
    std::string out() const { return dir.file("out.mdb"); }

    // Writes just the files in the map, so a test can leave a source file out by erasing its key
    // first. The folder is created before the loop because the files go directly into it.
    void WriteSources(const std::map<std::string, std::string>& files) {
        std::filesystem::create_directories(src());
        for (const auto& [name, text] : files) WriteFile(src() + "/" + name, text);
    }
    RunResult Build() { return RunBuilder("'" + src() + "' '" + out() + "'"); }
    // Files in the folder of the output other than the source folder.
    std::vector<std::string> Leftovers() const {
        // Lists everything beside the source folder and not just out.mdb, so a temporary file that
        // a failed build leaves under some other name is noticed too.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename() != "src") names.push_back(e.path().filename().string());
        return names;
    }
};

// Each expected row reads word, number of BADs, ids of those BADs. FARM shows the rules together:
// BAD 1 has "farms", BAD 3 "farm", BAD 4 "farm" twice and BAD 5 "farms", which gives 4 and the ids
// 1,3,4,5. FARMING stays a word of its own, from BADs 2 and 5.
TEST_F(BuilderTest, WordIndexMatchesHandCount) {
    WriteSources(TinySources());
    RunResult r = Build();
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // Plural S dropped (FARMS, BUS), GLASS and CLASS kept, one-letter A and
    // S kept, a wildcard character of a description a separator (Glass*),
    // the hyphen and colon split words, FARM counted once per BAD.
    EXPECT_EQ(Query(out(), "select WORD, WORD_COUNT, BAD_IDS from ENGLISH_BAD_WORD order by WORD"),
              (std::vector<std::string>{
                  "A|1|5", "AND|1|2", "BU|1|3", "CATTLE|1|2", "CLASS|1|5", "EQUIPMENT|1|4",
                  "FARM|4|1,3,4,5", "FARMING|2|2,5", "GLASS|1|3", "HOG|2|1,2", "MACHINERY|1|4",
                  "REPAIR|1|4", "S|1|5"}));
    // Accents folded (\xC9levage, Caf\xE9, Zo\xEB), apostrophe and hyphen split;
    // exclusions are not indexed.
    EXPECT_EQ(Query(out(), "select WORD, WORD_COUNT, BAD_IDS from FRENCH_BAD_WORD order by WORD"),
              (std::vector<std::string>{
                  "A|1|3", "BAR|1|3", "BOVIN|1|2", "CAFE|2|3,6", "DE|3|1,2,4", "ELEVAGE|2|1,2",
                  "ET|1|2", "MACHINE|1|4", "PORC|2|1,2", "REPARATION|1|4", "S|1|3", "ZOE|1|3"}));
}

// Worked from the counts in WordIndexMatchesHandCount. English BAD 1 is HOG (count 2) 11 plus FARM
// (count 4) 4 = 15. BAD 2 is HOG 11, AND 12, CATTLE 12 and FARMING 11 = 46. BAD 4 names FARM twice
// but weighs it once: 4 + 12 + 12 + 12 = 40. French BAD 1 is ELEVAGE 11, DE (count 3) 0 and PORC
// 11 = 22. A missing description weighs 0, as in French for BAD 5.
TEST_F(BuilderTest, MaximumWeightIsTheWeightOfTheOwnDescription) {
    WriteSources(TinySources());
    ASSERT_EQ(Build().exitCode, 0);
    // NoiseLevel 3, WeightWordMatch 10, WeightNoiseWordMatch 4: a word of
    // count 1 adds 12, of count 2 adds 11, of count 3 (= NoiseLevel) nothing,
    // the noise word FARM (count 4) adds 4.
    EXPECT_EQ(Query(out(), "select BAD_ID, ENGLISH_MAX_WEIGHT, FRENCH_MAX_WEIGHT from BAD order by BAD_ID"),
              (std::vector<std::string>{"1|15|22", "2|46|46", "3|28|59", "4|40|24", "5|51|0",
                                        "6|0|11"}));
}

TEST_F(BuilderTest, MaximumWeightOfADescriptionWithWildcardCharacters) {
    // A search keeps '*' and '?' in its words, so only the index words that
    // its patterns match weigh: GLASSES* does not match GLASSE, HOG? (one more
    // character) not HOG, while HOG* matches HOG. REPAIR and HOG have count 2
    // (adds 11), FARM count 1 (adds 12).
    auto files = TinySources();
    // Replaces the BADs but keeps the parameters of the tiny set, so NoiseLevel is still 3 and the
    // word weights are still 10 and 4.
    files["bads.tsv"] = "BAD_ID\tDATE_CHANGED\tENGLISH_DESCRIPTION\tFRENCH_DESCRIPTION\t"
                        "ENGLISH_EXCLUSION\tFRENCH_EXCLUSION\tCODING_ASSIST_ENABLED\tTESTA\tTESTB\n"
                        "1\t\tGlasses* repair\t\t\t\t1\t0111\t\n"
                        "2\t\tRepair hog?\t\t\t\t1\t0111\t\n"
                        "3\t\tHog* farm\t\t\t\t1\t0111\t\n";
    WriteSources(files);
    RunResult r = Build();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // BADs 1 and 2 get 11 for REPAIR and nothing for their pattern word. BAD 3 gets 11 for HOG
    // through HOG* and 12 for FARM, together 23.
    EXPECT_EQ(Query(out(), "select BAD_ID, ENGLISH_MAX_WEIGHT from BAD order by BAD_ID"),
              (std::vector<std::string>{"1|11", "2|11", "3|23"}));
}

// Compares stored bytes by way of hex(), since text printed by a failing test could look right in
// either encoding. The other queries check that cells reach their tables and columns.
TEST_F(BuilderTest, StoresWindows1252BytesAndTheRecords) {
    WriteSources(TinySources());
    ASSERT_EQ(Build().exitCode, 0);
    // "Élevage de porcs": É is the single byte C9.
    EXPECT_EQ(One(out(), "select hex(FRENCH_DESCRIPTION) from BAD where BAD_ID = 1"),
              "C96C657661676520646520706F726373");
    // The code table carries the internal name TEST_A, while the source rows name the
    // classification TESTA. In the title the two UTF-8 bytes C3 A9 have become the single byte E9.
    EXPECT_EQ(One(out(), "select hex(FRENCH_TITLE) from TEST_A where CODE = '02'"),
              "52E97061726174696F6E");
    EXPECT_EQ(One(out(), "select DESCRIPTION from CLASSIFICATION_INFO where CLASSIFICATION_NAME = "
                         "'TESTA' and LANGUAGE = 0"),
              "First\nline");
    EXPECT_EQ(One(out(), "select DATE_CHANGED, ENGLISH_EXCLUSION, CODING_ASSIST_ENABLED from BAD "
                         "where BAD_ID = 1"),
              "2003-05-17 14:02:09|cattle|1");
    // BAD 3 has an empty date cell, which must be stored as NULL and not as empty text.
    EXPECT_EQ(One(out(), "select DATE_CHANGED, CODING_ASSIST_ENABLED from BAD where BAD_ID = 3"),
              "<null>|0");
    EXPECT_EQ(Query(out(), "select CLASSIFICATION_NAME, CLASSIFICATION_INTERNAL_NAME from "
                           "CLASSIFICATION order by 1"),
              (std::vector<std::string>{"TESTA|TEST_A", "TESTB|TEST_B"}));
    EXPECT_EQ(Query(out(), "select LANGUAGE_ID, EXCLUSION_SEPARATOR from LANGUAGE order by 1"),
              (std::vector<std::string>{"0|, except", "1|, sauf"}));
    // Counts the four named parameters instead of all rows, so the table may hold further ones
    // without breaking this test.
    EXPECT_EQ(One(out(), "select count(*) from PARAMETER where PARAMETER_NAME in ('NoiseLevel', "
                         "'SearchBADTooManyHits', 'WeightWordMatch', 'WeightNoiseWordMatch')"),
              "4");
    // Expects one row per language for each of the two text columns of a code table, leading from
    // a neutral name such as TITLE to the real column, ENGLISH_TITLE or FRENCH_TITLE.
    EXPECT_EQ(Query(out(), "select TABLE_ID, COLUMN_ID, LANGUAGE, COLUMN_NAME from "
                           "SYSTEM_COLUMN_NAME where TABLE_ID = 'TEST_B' order by 1, 2, 3"),
              (std::vector<std::string>{"TEST_B|DETAILS|0|ENGLISH_DETAILS",
                                        "TEST_B|DETAILS|1|FRENCH_DETAILS",
                                        "TEST_B|TITLE|0|ENGLISH_TITLE",
                                        "TEST_B|TITLE|1|FRENCH_TITLE"}));
}

// Follows the codes of the BADs into shared CONCORDANCE rows, and the first and last codes of the
// major activities into the ranges that are stored.
TEST_F(BuilderTest, ConcordancesAndMajorActivityRanges) {
    WriteSources(TinySources());
    ASSERT_EQ(Build().exitCode, 0);
    // One concordance per distinct set of codes, in BAD order; BADs 2 and 5
    // share one; BAD 6 has a code of TESTB only.
    EXPECT_EQ(Query(out(), "select CONCORDANCE_ID, TEST_A, TEST_B from CONCORDANCE order by 1"),
              (std::vector<std::string>{"1|0111|10.1A", "2|0111|<null>", "3|0112|10",
                                        "4|021|<null>", "5|<null>|10.1"}));
    // BADs 2 and 5 both have 0111 in TESTA and nothing in TESTB, so both point to row 2. BAD 1 has
    // the same TESTA code but also 10.1A, which makes it a different set with its own row 1.
    EXPECT_EQ(Query(out(), "select BAD_ID, CONCORDANCE_ID from BAD order by 1"),
              (std::vector<std::string>{"1|1", "2|2", "3|3", "4|4", "5|2", "6|5"}));
    // A range reaches the last code under its last code, so that every code
    // below it compares inside; (ALL) spans the whole table.
    EXPECT_EQ(Query(out(), "select CLASSIFICATION_INTERNAL_NAME, MAJOR_ACTIVITY_NAME, FROM_CODE, "
                           "TO_CODE, ENGLISH_TEXT, FRENCH_TEXT from MAJOR_ACTIVITY order by 1, 2"),
              (std::vector<std::string>{"TEST_A|(ALL)|01|021|(ALL)|(ALL)",
                                        "TEST_A|AGRI|01|0112|Farming|Agriculture",
                                        "TEST_A|OTHER|02|021|Repair|R\xE9paration",
                                        "TEST_B|(ALL)|10|10.1A|Everything|Tout"}));
}

// The column holds at most 9,999 characters. An id of four digits takes five characters with its
// comma, less one for the last id, so 2,000 ids come to exactly 9,999 and the next one would not
// fit.
TEST_F(BuilderTest, CutsALongIdListAtAWholeId) {
    // 2,500 BADs with ids of four digits share the word COMMON: 12,499
    // characters in full, so the list is cut; its count stays true.
    auto files = TinySources();
    std::string bads = files["bads.tsv"];
    // Ids 1000 to 3499 are added behind the six BADs of the tiny set, none of which contains the
    // word COMMON.
    for (int id = 1000; id < 3500; ++id)
        bads += std::to_string(id) + "\t\tCommon words\t\t\t\t1\t0111\t\n";
    files["bads.tsv"] = bads;
    // NoiseLevel has to suit the id length: 1,999 x 5 = 9,995 characters fit, while a level of
    // 2001 would need 2,000 x 5 = 10,000. With 2,500 BADs the word COMMON lies above the level.
    files["parameters.tsv"] =
        "PARAMETER_NAME\tVALUE\nNoiseLevel\t2000\nSearchBADTooManyHits\t50\n"
        "WeightWordMatch\t10\nWeightNoiseWordMatch\t4\n";
    WriteSources(files);
    RunResult r = Build();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string row = One(out(), "select WORD_COUNT, BAD_IDS from ENGLISH_BAD_WORD where WORD = 'COMMON'");
    ASSERT_EQ(row.substr(0, 5), "2500|");
    // Skips the five characters "2500|", the count and the separator that Query puts between
    // columns.
    std::string ids = row.substr(5);
    EXPECT_LE(ids.size(), 9999u);
    EXPECT_EQ(ids.size(), 2000u * 5 - 1); // 2,000 whole ids fit
    // Rebuilds the list from the first 2,000 ids, 1000 to 2999, so the test pins which ids survive
    // the cut and their order, not just the length.
    std::string expected;
    for (int id = 1000; id < 3000; ++id) expected += (expected.empty() ? "" : ",") + std::to_string(id);
    EXPECT_EQ(ids, expected);
}

// One faulty source file and the message it must bring. The members are plain pointers that own
// nothing, so the strings behind text have to live as long as the table of cases. The name becomes
// part of a GoogleTest test name, which allows letters, digits and underscores but no spaces or
// hyphens.
struct BadInput {
    const char* name;
    const char* file;
    const char* text; // replaces the file's content
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its name; without it a
// failure would print the bytes of the struct.
void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

// Adds the parameter to the BuilderTest fixture. Being a class of its own, it runs just its TEST_P
// once per case, and the TEST_F tests of BuilderTest are not repeated.
class BadInputTest : public BuilderTest, public ::testing::WithParamInterface<BadInput> {};

std::string Bads(const std::string& rows) {
    return "BAD_ID\tDATE_CHANGED\tENGLISH_DESCRIPTION\tFRENCH_DESCRIPTION\tENGLISH_EXCLUSION\t"
           "FRENCH_EXCLUSION\tCODING_ASSIST_ENABLED\tTESTA\tTESTB\n" + rows;
}

const std::string kMissingColumn =
    "BAD_ID\tENGLISH_DESCRIPTION\tFRENCH_DESCRIPTION\tENGLISH_EXCLUSION\tFRENCH_EXCLUSION\t"
    "CODING_ASSIST_ENABLED\tTESTA\tTESTB\n1\tHog\t\t\t\t1\t\t\n";
// Starts with digits on purpose: a lenient conversion would read 12 and accept the row.
const std::string kNonNumeric = Bads("12a\t\tHog\t\t\t\t1\t\t\n");
// Both rows are valid taken alone; the repeated id 7 is the one fault.
const std::string kDuplicateId = Bads("7\t\tHog\t\t\t\t1\t0111\t\n7\t\tCow\t\t\t\t1\t0111\t\n");
// The literal is split before the d because d is a hexadecimal digit and would otherwise be read
// as part of the escape \xB3. The first character, U+0141, is the one the message must name; the
// second one, U+00F3, does exist in Windows-1252.
const std::string kNotCp1252 = Bads("7\t\t\xC5\x81\xC3\xB3" "d\xC5\xBA\t\t\t\t1\t\t\n");
// Looks like a code of TESTA, but codes.tsv of the tiny set has no such row.
const std::string kUnknownCode = Bads("7\t\tHog\t\t\t\t1\t0999\t\n");
const std::string kBadDate = Bads("7\t17/05/2003\tHog\t\t\t\t1\t\t\n");
// Neither BAD could ever be coded; the second row (line 3) is the faulty one.
const std::string kNoDescription =
    Bads("7\t\tHog\t\t\t\t1\t0111\t\n8\t\t\t\t\tnot indexed\t1\t0111\t10\n");
const std::string kNoCode = Bads("7\t\tHog\t\t\t\t1\t0111\t\n8\t\tCow\tVache\t\t\t1\t\t\n");
// Shaped as a date and time but none.
std::string Dated(const std::string& date) { return Bads("7\t" + date + "\tHog\t\t\t\t1\t0111\t\n"); }
// Month, day and time are all out of range; the expected message names the month.
const std::string kMonth13 = Dated("2017-13-45 99:99:99");
// 1900 can be divided by 4 but also by 100 and not by 400, so it is no leap year.
// LeapDaysAndTheLastSecondOfADayAreRealDates has the accepted counterpart, 2000.
const std::string kFebruary29In1900 = Dated("1900-02-29 12:00:00");
const std::string kApril31 = Dated("2017-04-31 12:00:00");
const std::string kHour24 = Dated("2017-05-17 24:00:00");
const std::string kMinute60 = Dated("2017-05-17 23:60:00");
const std::string kSecond60 = Dated("2017-05-17 23:59:60");
const std::string kYear0 = Dated("0000-01-01 00:00:00");
// One character more than the 255 allowed.
const std::string kLongDescription = Bads("7\t\t" + std::string(256, 'x') + "\t\t\t\t1\t\t\n");
// The two rows differ in their titles, so it is the code alone that makes them duplicates.
const std::string kDuplicateCode =
    "CLASSIFICATION\tCODE\tENGLISH_TITLE\tFRENCH_TITLE\tENGLISH_DETAILS\tFRENCH_DETAILS\n"
    "TESTA\t01\ta\t\t\t\nTESTA\t01\tb\t\t\t\n";
// Makes one classification too many: TESTA and TESTB, which the other source files refer to, plus
// C0 to C10, 2 + 11 = 13. The cells after the two names are left empty.
std::string Thirteen() {
    std::string s = "CLASSIFICATION_NAME\tINTERNAL_NAME\tENGLISH_ACRONYM\tFRENCH_ACRONYM\t"
                    "ENGLISH_TITLE\tFRENCH_TITLE\tENGLISH_DESCRIPTION\tFRENCH_DESCRIPTION\t"
                    "ENGLISH_EMPTY_FORMAT\tFRENCH_EMPTY_FORMAT\n";
    s += "TESTA\tTEST_A\t\t\t\t\t\t\t\t\nTESTB\tTEST_B\t\t\t\t\t\t\t\t\n";
    for (int i = 0; i < 11; ++i)
        s += "C" + std::to_string(i) + "\tC_" + std::to_string(i) + "\t\t\t\t\t\t\t\t\n";
    return s;
}
const std::string kThirteen = Thirteen();
// Passes every check but breaks the writing half-way: the code table of a
// classification named by an SQL keyword cannot be created.
const std::string kKeywordName =
    "CLASSIFICATION_NAME\tINTERNAL_NAME\tENGLISH_ACRONYM\tFRENCH_ACRONYM\tENGLISH_TITLE\t"
    "FRENCH_TITLE\tENGLISH_DESCRIPTION\tFRENCH_DESCRIPTION\tENGLISH_EMPTY_FORMAT\t"
    "FRENCH_EMPTY_FORMAT\nTESTA\tTEST_A\t\t\t\t\t\t\t\t\nTESTB\tORDER\t\t\t\t\t\t\t\t\n";
// One above the limit for the one-digit ids of the tiny set: (5001 - 1) x 2 = 10,000 characters,
// where 9,999 is the most. NoiseLevelAtItsLimitIsAccepted tests 5000.
const std::string kNoiseTooHigh =
    "PARAMETER_NAME\tVALUE\nNoiseLevel\t5001\nSearchBADTooManyHits\t50\n"
    "WeightWordMatch\t10\nWeightNoiseWordMatch\t4\n";
const std::string kMissingParameter =
    "PARAMETER_NAME\tVALUE\nNoiseLevel\t3\nSearchBADTooManyHits\t50\nWeightWordMatch\t10\n";

// Has to stand after the strings above. Objects of one source file are initialized in the order of
// their definition, so c_str() on a string defined further down would be called before that string
// exists. The strings are const and are not changed later, which keeps the pointers valid.
const BadInput kBadInputs[] = {
    {"MissingColumn", "bads.tsv", kMissingColumn.c_str(), "missing column DATE_CHANGED"},
    {"NonNumericId", "bads.tsv", kNonNumeric.c_str(), "column BAD_ID is not a number: \"12a\""},
    {"DuplicateId", "bads.tsv", kDuplicateId.c_str(), "duplicate BAD_ID 7"},
    {"NotWindows1252", "bads.tsv", kNotCp1252.c_str(),
     "character U+0141 cannot be written in Windows-1252"},
    {"UnknownCode", "bads.tsv", kUnknownCode.c_str(), "\"0999\" is not a code of TESTA"},
    {"BadDate", "bads.tsv", kBadDate.c_str(), "is not YYYY-MM-DD hh:mm:ss"},
    {"NoDescription", "bads.tsv", kNoDescription.c_str(),
     "bads.tsv:3: BAD 8 has no description in either language, so no search can find it"},
    {"NoCode", "bads.tsv", kNoCode.c_str(),
     "bads.tsv:3: BAD 8 has no code in any classification, so it gives nothing to code with"},
    {"Month13", "bads.tsv", kMonth13.c_str(),
     "bads.tsv:2: DATE_CHANGED \"2017-13-45 99:99:99\" is not a real date and time: "
     "there is no month 13"},
    {"February29In1900", "bads.tsv", kFebruary29In1900.c_str(),
     "1900-02 has no day 29 (it has 28 days)"},
    {"April31", "bads.tsv", kApril31.c_str(), "2017-04 has no day 31 (it has 30 days)"},
    {"Hour24", "bads.tsv", kHour24.c_str(), "the hour runs from 00 to 23"},
    {"Minute60", "bads.tsv", kMinute60.c_str(), "the minute runs from 00 to 59"},
    {"Second60", "bads.tsv", kSecond60.c_str(), "the second runs from 00 to 59"},
    {"Year0", "bads.tsv", kYear0.c_str(), "there is no year 0000"},
    {"LongDescription", "bads.tsv", kLongDescription.c_str(),
     "has 256 characters, at most 255 are allowed"},
    {"DuplicateCode", "codes.tsv", kDuplicateCode.c_str(), "duplicate TESTA code \"01\""},
    {"ThirteenClassifications", "classifications.tsv", kThirteen.c_str(),
     "13 classifications given, at most 12 are allowed"},
    {"FailureWhileWriting", "classifications.tsv", kKeywordName.c_str(),
     "SQL failed (near \"ORDER\": syntax error)"},
    {"NoiseLevelTooHigh", "parameters.tsv", kNoiseTooHigh.c_str(),
     "NoiseLevel 5001 is too high for BAD ids of 1 digits"},
    {"MissingParameter", "parameters.tsv", kMissingParameter.c_str(),
     "parameter WeightNoiseWordMatch is missing"},
};

// Swaps one file of the tiny set for the faulty one and leaves the rest as it is, so the failure
// can be traced to that file.
TEST_P(BadInputTest, FailsWithItsMessageAndLeavesNoFile) {
    auto files = TinySources();
    files[GetParam().file] = GetParam().text;
    WriteSources(files);
    RunResult r = Build();
    // Status 1 stands for a build that failed; RejectsBadArguments expects 2 for arguments that
    // cannot be used.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
    // Covers FailureWhileWriting as well, where the build gets as far as running SQL and then has
    // to clear away what it wrote. The text after << is evaluated on failure alone, when the list
    // has at least one name, so [0] is valid there.
    EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
}

// Uses the name of the case as test name in place of a running number; GoogleTest requires these
// names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Builder, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// The accepted side of the date checks: 2016 is a leap year as a multiple of 4, 2000 as a multiple
// of 400, and 23:59:59 and 00:00:00 are the two ends of a day.
TEST_F(BuilderTest, LeapDaysAndTheLastSecondOfADayAreRealDates) {
    auto files = TinySources();
    files["bads.tsv"] = Bads("7\t2016-02-29 23:59:59\tHog\t\t\t\t1\t0111\t\n"
                             "8\t2000-02-29 00:00:00\tCow\t\t\t\t1\t0111\t\n");
    WriteSources(files);
    RunResult r = Build();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Query(out(), "select DATE_CHANGED from BAD order by BAD_ID"),
              (std::vector<std::string>{"2016-02-29 23:59:59", "2000-02-29 00:00:00"}));
}

TEST_F(BuilderTest, NoiseLevelAtItsLimitIsAccepted) {
    // Ids of one digit: (5000 - 1) x 2 = 9,998 characters fit.
    auto files = TinySources();
    // The other side of kNoiseTooHigh, which is one higher and must be refused.
    files["parameters.tsv"] = "PARAMETER_NAME\tVALUE\nNoiseLevel\t5000\nSearchBADTooManyHits\t50\n"
                              "WeightWordMatch\t10\nWeightNoiseWordMatch\t4\n";
    WriteSources(files);
    RunResult r = Build();
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(BuilderTest, AFailedBuildKeepsTheExistingDatabase) {
    auto files = TinySources();
    files["bads.tsv"] = kDuplicateId;
    WriteSources(files);
    // The old content need not be a database: the test wants the same bytes back, so a build that
    // opened or emptied the old file before failing would be caught. The list of leftovers then
    // shows that no temporary file stayed beside it.
    WriteFile(out(), "previous database");
    EXPECT_EQ(Build().exitCode, 1);
    EXPECT_EQ(ReadFile(out()), "previous database");
    EXPECT_EQ(Leftovers(), std::vector<std::string>{"out.mdb"});
}

TEST_F(BuilderTest, MissingSourceFileIsNamed) {
    auto files = TinySources();
    // WriteSources writes what is in the map, so the folder exists and just this file is missing.
    // A missing folder has its own message, tested below.
    files.erase("languages.tsv");
    WriteSources(files);
    RunResult r = Build();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("languages.tsv: cannot be read: No such file or directory"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(BuilderTest, ASourceFolderThatCannotBeOpenedIsNamedWithTheReason) {
    // Nothing at the path, then a file where the folder should be.
    for (bool file : {false, true}) {
        // The order of the two rounds matters: the first needs nothing at the path, and the file
        // written in the second stays there.
        if (file) WriteFile(src(), "not a folder");
        RunResult r = Build();
        EXPECT_EQ(r.exitCode, 1);
        // The system's texts for ENOENT and ENOTDIR, which the builder passes on after its own
        // words.
        const std::string reason = file ? "Not a directory" : "No such file or directory";
        EXPECT_NE(r.output.find(src() + ": the source folder cannot be opened: " + reason),
                  std::string::npos)
            << r.output;
        EXPECT_FALSE(FileExists(out()));
    }
}

// Two builds with seed 7 must agree and one with seed 8 must differ. The second half then checks
// the size and shape of the generated data on one of them.
TEST(SyntheticTest, SameSeedSameDatabaseOtherSeedAnother) {
    ScopedTempCwd dir;
    auto build = [&](const std::string& name, int seed) {
        RunResult r = RunBuilder("--synthetic 3000 --seed " + std::to_string(seed) + " '" +
                                 dir.file(name) + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
    };
    build("a.mdb", 7);
    build("b.mdb", 7);
    build("c.mdb", 8);
    // Folds the BAD rows into one string, so that One can compare two databases in a single step.
    // The inner select fixes the row order, which SQL otherwise leaves open. The random parts show
    // in the descriptions, and the weights and concordance ids depend on the data as well.
    const std::string dump =
        "select group_concat(BAD_ID || ':' || CONCORDANCE_ID || ':' || ENGLISH_DESCRIPTION || ':' ||"
        " FRENCH_DESCRIPTION || ':' || ENGLISH_MAX_WEIGHT || ':' || FRENCH_MAX_WEIGHT, ';') from "
        "(select * from BAD order by BAD_ID)";
    EXPECT_EQ(One(dir.file("a.mdb"), dump), One(dir.file("b.mdb"), dump));
    EXPECT_NE(One(dir.file("a.mdb"), dump), One(dir.file("c.mdb"), dump));

    // The checks from here on look at a.mdb alone. In the last one SYN_2 is both a column of
    // CONCORDANCE and the code table of that classification, and the expected count of 0 means
    // that no concordance points to a code the table lacks.
    const std::string db = dir.file("a.mdb");
    EXPECT_EQ(One(db, "select count(*) from BAD"), "3000");
    EXPECT_EQ(One(db, "select count(*) from CLASSIFICATION"), "4");
    EXPECT_EQ(One(db, "select count(*) from MAJOR_ACTIVITY where MAJOR_ACTIVITY_NAME = '(ALL)'"), "4");
    EXPECT_EQ(One(db, "select count(*) > 0 from BAD where ENGLISH_EXCLUSION is not null"), "1");
    // Zipf-like: the commonest word is in far more BADs than the median one.
    EXPECT_EQ(One(db, "select max(WORD_COUNT) > 20 * (select WORD_COUNT from ENGLISH_BAD_WORD "
                      "order by WORD_COUNT limit 1 offset (select count(*) / 2 from "
                      "ENGLISH_BAD_WORD)) from ENGLISH_BAD_WORD"),
              "1");
    // Every code of a concordance is a code of its classification.
    EXPECT_EQ(One(db, "select count(*) from CONCORDANCE where SYN_2 is not null and SYN_2 not in "
                      "(select CODE from SYN_2)"),
              "0");
}

TEST(SyntheticTest, TuningValuesGivenAreKeptZeroIncluded) {
    ScopedTempCwd dir;
    const std::string db = dir.file("t.mdb");
    // Two of the values are 0 on purpose: a builder that took 0 to mean "not given" would put its
    // own choice in their place, and the query below would show it.
    RunResult r = RunBuilder("--synthetic 100 --noise-level 7 --too-many-hits 0 "
                             "--weight-word-match 3 --weight-noise-word-match 0 '" + db + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Query(db, "select PARAMETER_NAME, VALUE from PARAMETER order by 1"),
              (std::vector<std::string>{"NoiseLevel|7", "SearchBADTooManyHits|0",
                                        "WeightNoiseWordMatch|0", "WeightWordMatch|3"}));
    // No NoiseLevel 0 slips through as "choose one".
    r = RunBuilder("--synthetic 100 --noise-level 0 '" + dir.file("u.mdb") + "'");
    // Here 0 is refused with status 1 and a message, as the level must be at least 1, unlike the
    // two zeros accepted above.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("NoiseLevel must be at least 1"), std::string::npos) << r.output;
}

// 0 is a number but no usable count of BADs, and fails with 1. A word in place of the number, or
// 13 classifications where 12 is the most, fails with 2.
TEST(SyntheticTest, RejectsBadArguments) {
    ScopedTempCwd dir;
    EXPECT_EQ(RunBuilder("--synthetic 0 '" + dir.file("x.mdb") + "'").exitCode, 1);
    EXPECT_EQ(RunBuilder("--synthetic many '" + dir.file("x.mdb") + "'").exitCode, 2);
    EXPECT_EQ(RunBuilder("--synthetic 10 --classifications 13 '" + dir.file("x.mdb") + "'").exitCode, 2);
    // The three calls share one output path, so this single check covers them all.
    EXPECT_FALSE(FileExists(dir.file("x.mdb")));
}

} // namespace
