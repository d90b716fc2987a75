// libqoradapt.so over the real engine and the shared engine test database,
// called as the client calls it: slot blocks in, slot blocks out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "blocks.h"
#include "qoradapt.h"
#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

// Calls the adapter's exported functions with caller-sized blocks and compares slot by slot what
// comes back. The fixture builds a new database for each test from the shared script plus a few
// rows of its own, connects, and disconnects afterwards. Blocks start filled with 'x' and end in
// guard bytes, so a slot that was padded, cleared or left alone can be told apart and an overrun
// shows. Where the engine can answer the same request, its answer is the expected value; otherwise
// the expected rows are written out. The last test runs without the fixture and so without a
// connection.
const std::string kName30 = "MAJOR ACTIVITY NAME OF 30 CHAR";
// Ten characters more than a 31-byte name slot holds beside its closing blank. Its first 30 end in
// "40 CHAR" where kName30 ends in "30 CHAR", so swapped rows would show.
const std::string kName40 = "MAJOR ACTIVITY NAME OF 40 CHARACTERS ABC";

using namespace adapter_test;

// The 255-character text of the 30-character major activity.
std::string LongText() {
    // Ten characters a turn reach 260 after 26 turns. The cut to 255 leaves 25 copies and "Long ",
    // so the text itself ends in a blank.
    std::string s;
    while (s.size() < 255) s += "Long text ";
    return s.substr(0, 255);
}

// Rows the adapter's cases need beyond the shared database: major activity
// names of 30 and 40 characters (SIC87), and one more BAD under NAICS 339999
// whose 7-character SIC87 code brings the SIC87 code list of a full page of
// those BADs to exactly 700 characters (63 codes of 10, then this one).
std::string ExtraRows() {
    // Inserts without any table definitions, so the script must run after the one that creates the
    // tables. Id 3001 serves both the concordance and its BAD, and the code list test looks for
    // that BAD in the last row of its page.
    return "insert into MAJOR_ACTIVITY (CLASSIFICATION_INTERNAL_NAME, MAJOR_ACTIVITY_NAME,"
           " FROM_CODE, TO_CODE, ENGLISH_TEXT, FRENCH_TEXT) values"
           " ('USSIC1987', '" + kName30 + "', 'Y1', 'Y1', '" + LongText() + "', 'Trente'),"
           " ('USSIC1987', '" + kName40 + "', 'Y2', 'Y2', 'Forty', 'Quarante');\n"
           "insert into CONCORDANCE (CONCORDANCE_ID, NAICS2002, SICE1980, USSIC1987, NACE1,"
           " ISIC3) values (3001, '339999', NULL, 'Y123456', '95.29', NULL);\n"
           "insert into BAD (BAD_ID, CONCORDANCE_ID, DATE_CHANGED, ENGLISH_DESCRIPTION,"
           " FRENCH_DESCRIPTION, ENGLISH_EXCLUSION, FRENCH_EXCLUSION, CODING_ASSIST_ENABLED,"
           " ENGLISH_MAX_WEIGHT, FRENCH_MAX_WEIGHT) values (3001, 3001, '2004-01-01 00:00:00',"
           " 'Gizmo zzz', 'Bidule zzz', NULL, NULL, 1, 0, 0);\n";
}

// Pairs block of a concordance search, NUL-terminated slots as the client
// writes them.
std::vector<char> Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    // Twelve name slots of 31 bytes fill 0 to 371, and the code slots of 11 bytes start at 372.
    // Pair 1 thus has its name at 31 and its code at 383. Names may have up to 30 characters and
    // codes up to 10, as the copy includes the NUL and checks no length; pairs after the twelfth
    // are dropped.
    std::vector<char> b(QORAV_CONCORDANCE_BLOCK_SIZE, '\0');
    for (size_t i = 0; i < pairs.size() && i < 12; ++i) {
        std::memcpy(b.data() + i * 31, pairs[i].first.c_str(), pairs[i].first.size() + 1);
        std::memcpy(b.data() + 372 + i * 11, pairs[i].second.c_str(),
                    pairs[i].second.size() + 1);
    }
    return b;
}

// Kept out of line so that the array has a stack frame of its own, which the next calls can reuse,
// and volatile so that the compiler cannot drop writes nobody reads.
__attribute__((noinline)) void DirtyStack() {
    volatile char junk[64 * 1024];
    for (size_t i = 0; i < sizeof junk; ++i) junk[i] = 'G';
}

class AdapterApi : public ::testing::Test {
protected:
    // The order matters: the extra rows must be on disk before the database is built from both
    // scripts, and the database must exist and be named in the ini file before connecting. If the
    // connect assertion fails, the test body is skipped, but TearDown still runs.
    void SetUp() override {
        WriteFile(dir_.file("adapter.sql"), ExtraRows());
        BuildDatabase(dir_.file("testdb.mdb"),
                      {SourcePath("tests/data/testdb.sql"), dir_.file("adapter.sql")});
        WriteIni(dir_.path(), dir_.file("testdb.mdb"));
        ASSERT_EQ(QORAV_Connect(), 1);
    }
    void TearDown() override { EXPECT_EQ(QORAV_Disconnect(), 1); }

    // Being a member, it is destroyed after TearDown, so the disconnect still finds the directory
    // with the database and ini file.
    ScopedTempCwd dir_;
};

} // namespace

TEST_F(AdapterApi, ClassificationNamesArePaddedAndTheUnusedSlotsBlank) {
    Block names(QORAV_CLASSNAMES_BLOCK_SIZE);
    // Starts at a value no answer has, so a count that was never written fails the check.
    int32_t count = -1;
    ASSERT_EQ(QORAV_AllClassificationNames(&count, names.data()), 1);
    ASSERT_EQ(count, 5);
    const char* expected[] = {"ISIC", "NACE", "NAICS02", "SIC-E80", "SIC87"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(names.slot(0, i, 31), Padded(expected[i], 31));
    // Slots 5 to 11 have no name. They must be blanks all through, with neither a NUL nor the 'x'
    // fill left in them.
    EXPECT_EQ(names.firstRowNot(0, 31, 5, 12, Blanks(31)), -1);
    EXPECT_TRUE(names.guardIntact());
}

// The block holds 100 names of 31 bytes and then, from 3100, 100 texts of 256 bytes, so the text
// of row 2 starts at 3100 + 2 * 256 = 3612. Rows with texts at or above the slot's limit show
// where the cut falls and that a blank stands at the end.
TEST_F(AdapterApi, MajorActivitiesFillTheirSlotsToTheLastCharacter) {
    Block block(QORAV_MAJORACT_BLOCK_SIZE);
    int32_t count = -1;
    ASSERT_EQ(QORAV_AllMajorActivities("SIC87", 0, 0, &count, block.data()), 1);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(block.slot(0, 0, 31), Padded("(ALL)", 31));
    EXPECT_EQ(block.slot(0, 1, 31), Padded("AGRICULTURE", 31));
    // 30 characters: the whole name and one blank.
    EXPECT_EQ(block.slot(0, 2, 31), kName30 + " ");
    EXPECT_EQ(block.slot(3100, 2, 256), LongText() + " ");
    // 40 characters: its first 30 and one blank.
    EXPECT_EQ(block.slot(0, 3, 31), kName40.substr(0, 30) + " ");
    EXPECT_EQ(block.slot(3100, 3, 256), Padded("Forty", 256));
    EXPECT_EQ(block.slot(0, 4, 31), Padded("SERVICES", 31));
    ASSERT_EQ(block.firstRowNot(0, 31, 5, 100, Blanks(31)), -1);
    ASSERT_EQ(block.firstRowNot(3100, 256, 5, 100, Blanks(256)), -1);
    EXPECT_TRUE(block.guardIntact());
}

TEST_F(AdapterApi, MajorActivitiesWithAFullPageCopyAllHundredRows) {
    Block block(QORAV_MAJORACT_BLOCK_SIZE);
    int32_t count = -1;
    // A page that comes back with all 100 rows answers 13 here, not 1, so callers have to accept
    // 13 as a success with data.
    ASSERT_EQ(QORAV_AllMajorActivities("NACE", 1, 0, &count, block.data()), 13);
    ASSERT_EQ(count, 100);
    EXPECT_EQ(block.slot(0, 0, 31), Padded("(ALL)", 31));
    // Code page 1252 stores the accented letter in one byte where UTF-8 takes two. The text is 20
    // bytes long and 236 blanks follow.
    EXPECT_EQ(block.slot(3100, 0, 256), Padded(Utf8ToCp1252("Toutes les activités"), 256));
    for (int i = 0; i < 100; ++i) EXPECT_NE(block.slot(0, i, 31), Blanks(31)) << i;
    EXPECT_TRUE(block.guardIntact());
}

// A refused call does not pad: each of the 100 slots gets a NUL as its first byte and keeps the
// caller's other bytes, in the names and in the texts alike.
TEST_F(AdapterApi, MajorActivitiesRefusedLeaveNulFirstBytes) {
    Block block(QORAV_MAJORACT_BLOCK_SIZE);
    int32_t count = -1;
    // ISIC has exactly 100 major activities: a page from 100 finds none.
    ASSERT_EQ(QORAV_AllMajorActivities("ISIC", 0, 100, &count, block.data()), 2);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(block.firstRowNot(0, 31, 0, 100, Cleared(31, 'x')), -1);
    ASSERT_EQ(block.firstRowNot(3100, 256, 0, 100, Cleared(256, 'x')), -1);
}

TEST_F(AdapterApi, ConcordanceWithANullCodeGivesABlankSlot) {
    // Letters on the stack where the adapter's records will lie: a record
    // the engine leaves alone must not bring them into a slot.
    DirtyStack();
    Block block(QORAV_CONCORDANCE_BLOCK_SIZE);
    int32_t count = -1;
    ASSERT_EQ(QORAV_GetConcordance(3, &count, block.data()), 1);
    ASSERT_EQ(count, 5);
    const char* names[] = {"ISIC", "NACE", "NAICS02", "SIC-E80", "SIC87"};
    // The empty last entry stands for the null SIC87 code. Its slot must hold 11 blanks, without a
    // NUL or any of the letters left by DirtyStack.
    const char* codes[] = {"0122", "01.23", "112210", "0213", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(block.slot(0, i, 31), Padded(names[i], 31)) << i;
        EXPECT_EQ(block.slot(372, i, 11), Padded(codes[i], 11)) << i;
    }
    EXPECT_EQ(block.firstRowNot(0, 31, 5, 12, Blanks(31)), -1);
    EXPECT_EQ(block.firstRowNot(372, 11, 5, 12, Blanks(11)), -1);
    EXPECT_TRUE(block.guardIntact());
}

TEST_F(AdapterApi, ConcordanceNotFoundLeavesNulFirstBytesAndNoBlanks) {
    Block block(QORAV_CONCORDANCE_BLOCK_SIZE);
    int32_t count = -1;
    ASSERT_EQ(QORAV_GetConcordance(999999, &count, block.data()), 2);
    EXPECT_EQ(block.firstRowNot(0, 31, 0, 12, Cleared(31, 'x')), -1);
    EXPECT_EQ(block.firstRowNot(372, 11, 0, 12, Cleared(11, 'x')), -1);
    // Looks over the block as a whole, so padding written before the slots were cleared would be
    // found wherever it lay.
    EXPECT_EQ(block.bytes(0, QORAV_CONCORDANCE_BLOCK_SIZE).find(' '), std::string::npos);
}

// The engine returns an array of records and the adapter one column per field, so row i is
// gathered from four places in the block. Comparing with the engine's own rows keeps the test
// independent of the weights' actual values.
TEST_F(AdapterApi, SearchBADGivesTheEngineRowsWithWeightsBitForBit) {
    // The engine's own answer to the same request.
    SearchResultRecord engine[100];
    int32_t engineCount = -1, engineTotal = -1;
    int32_t engineStatus = QOR_SearchBAD("hog farms", "", "", 0, 0, 0, 100, 1, &engineCount,
                                         &engineTotal, engine);
    // Either status brings rows, and the adapter must return the same one. More than one row is
    // needed, since with a single row a wrong step between rows would go unseen.
    ASSERT_TRUE(engineStatus == 1 || engineStatus == 13) << engineStatus;
    ASSERT_GT(engineCount, 1);

    Block block(QORAV_RESULT_BLOCK_SIZE);
    int32_t count = -1, total = -1;
    ASSERT_EQ(QORAV_SearchBAD("hog farms", "", "", 0, 0, 0, 100, 1, &count, &total,
                              block.data()),
              engineStatus);
    ASSERT_EQ(count, engineCount);
    EXPECT_EQ(total, engineTotal);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const int32_t badId = engine[i].BADId, concordanceId = engine[i].ConcordanceId;
        EXPECT_EQ(block.int32At(QORAV_RESULT_BADID_OFFSET, i), badId);
        EXPECT_EQ(block.int32At(QORAV_RESULT_CONCORDANCEID_OFFSET, i), concordanceId);
        // Bytes 8 to 11 of the record are compared as raw bytes, so a weight that was converted or
        // rounded on the way fails even if it prints the same.
        EXPECT_EQ(block.bytes(QORAV_RESULT_WEIGHT_OFFSET + 4 * i, 4),
                  std::string(reinterpret_cast<const char*>(&engine[i]) + 8, 4));
        EXPECT_EQ(block.slot(QORAV_RESULT_TEXT_OFFSET, i, 151),
                  Padded(std::string(engine[i].Text), 151));
    }
    // Rows past the count must be filled too: zero ids and blank texts, not the caller's 'x'.
    for (int i = count; i < 100; ++i) {
        ASSERT_EQ(block.int32At(QORAV_RESULT_BADID_OFFSET, i), 0) << i;
        ASSERT_EQ(block.slot(QORAV_RESULT_TEXT_OFFSET, i, 151), Blanks(151)) << i;
    }
    EXPECT_TRUE(block.guardIntact());
}

// With status 2 the number columns, which lie before the text offset, come back as zeros, while
// the text slots get just a leading NUL. The concordance search treats its number columns
// differently; see the next test.
TEST_F(AdapterApi, SearchBADNothingFoundGivesZeroedArrays) {
    Block block(QORAV_RESULT_BLOCK_SIZE);
    int32_t count = -1, total = -1;
    // NOIDS is indexed with an empty list of BADs.
    ASSERT_EQ(QORAV_SearchBAD("noids", "", "", 0, 0, 0, 10, 1, &count, &total, block.data()),
              2);
    EXPECT_EQ(block.bytes(0, QORAV_RESULT_TEXT_OFFSET), std::string(QORAV_RESULT_TEXT_OFFSET, '\0'));
    ASSERT_EQ(block.firstRowNot(QORAV_RESULT_TEXT_OFFSET, 151, 0, 100, Cleared(151, 'x')), -1);
}

TEST_F(AdapterApi, ConcordanceSearchNothingFoundLeavesTheArraysAsTheyWere) {
    std::vector<char> pairs = Pairs({{"NAICS02", "999999"}});
    Block results(QORAV_RESULT_BLOCK_SIZE), lists(QORAV_CODELISTS_BLOCK_SIZE);
    int32_t pairCount = 1, count = -1, total = -1;
    ASSERT_EQ(QORAV_SearchBADFromConcordance(&pairCount, pairs.data(), 0, 0, 10, 1, &count,
                                             &total, results.data(), lists.data()),
              2);
    // Unlike the plain search, this call leaves the number columns untouched when nothing is
    // found, so the 'x' fill must survive. The text, name and code list slots are still cleared by
    // their first byte.
    EXPECT_EQ(results.bytes(0, QORAV_RESULT_TEXT_OFFSET), Repeat('x', QORAV_RESULT_TEXT_OFFSET));
    ASSERT_EQ(results.firstRowNot(QORAV_RESULT_TEXT_OFFSET, 151, 0, 100, Cleared(151, 'x')), -1);
    EXPECT_EQ(lists.firstRowNot(0, 31, 0, 12, Cleared(31, 'x')), -1);
    EXPECT_EQ(lists.firstRowNot(372, 701, 0, 12, Cleared(701, 'x')), -1);
}

TEST_F(AdapterApi, ThirteenPairsReachTheEngineAsTwelve) {
    // Twelve valid pairs, then one whose classification the database does
    // not hold: passed on, it would give 3.
    const char* names[] = {"NAICS02", "SIC87", "NACE", "ISIC", "SIC-E80"};
    std::vector<std::pair<std::string, std::string>> given = {{"NAICS02", "339999"}};
    // Walks round the five names, from SIC87 at i = 1 back to SIC87 at i = 11. Empty codes leave
    // 339999 as the one code given.
    for (int i = 1; i < 12; ++i) given.push_back({names[i % 5], ""});
    std::vector<char> pairs = Pairs(given);
    // A 13th pair takes 42 bytes, 31 for the name and 11 for the code. It lies behind the block,
    // so the first twelve pairs keep their places.
    pairs.resize(pairs.size() + 42, '\0'); // the 13th pair beyond the block
    std::memcpy(pairs.data() + QORAV_CONCORDANCE_BLOCK_SIZE, "NOSUCH", 7);
    std::memcpy(pairs.data() + QORAV_CONCORDANCE_BLOCK_SIZE + 31, "X", 2);

    Block results(QORAV_RESULT_BLOCK_SIZE), lists(QORAV_CODELISTS_BLOCK_SIZE);
    int32_t pairCount = 13, count = -1, total = -1;
    ASSERT_EQ(QORAV_SearchBADFromConcordance(&pairCount, pairs.data(), 0, 0, 10, 1, &count,
                                             &total, results.data(), lists.data()),
              13);
    // The limit of twelve is not written back: the caller's own count still reads 13 after the
    // call.
    EXPECT_EQ(pairCount, 13);
    EXPECT_EQ(count, 10);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(lists.slot(0, i, 31), Padded(given[i].first, 31)) << i;
    EXPECT_EQ(lists.slot(372, 0, 701), Padded("339999", 701));
    EXPECT_TRUE(results.guardIntact());
    EXPECT_TRUE(lists.guardIntact());
}

// One page of 100 out of 101 BADs, with SIC87 given without a code so that its list slot collects
// the codes found. The list must come out at 700 characters, which leaves one byte of the 701-byte
// slot for the closing blank.
TEST_F(AdapterApi, ConcordanceSearchCodeListOf700CharactersEndsWithOneBlank) {
    std::vector<char> pairs = Pairs({{"NAICS02", "339999"}, {"SIC87", ""}});
    Block results(QORAV_RESULT_BLOCK_SIZE), lists(QORAV_CODELISTS_BLOCK_SIZE);
    int32_t pairCount = 2, count = -1, total = -1;
    ASSERT_EQ(QORAV_SearchBADFromConcordance(&pairCount, pairs.data(), 0, 0, 100, 1, &count,
                                             &total, results.data(), lists.data()),
              13);
    ASSERT_EQ(count, 100);
    EXPECT_EQ(total, 101);
    // 63 codes of 10 characters with 62 commas make 692; the comma and the 7 characters of the
    // last code bring it to 700. The size is asserted so that a change in the test data shows here
    // first.
    std::string expected;
    for (int i = 1001; i <= 1063; ++i) expected += (expected.empty() ? "" : ",") + ("Z00000" + std::to_string(i));
    expected += ",Y123456";
    ASSERT_EQ(expected.size(), 700u);
    EXPECT_EQ(lists.slot(0, 1, 31), Padded("SIC87", 31));
    EXPECT_EQ(lists.slot(372, 1, 701), expected + " ");
    EXPECT_EQ(results.int32At(QORAV_RESULT_BADID_OFFSET, 0), 1001);
    EXPECT_EQ(results.int32At(QORAV_RESULT_BADID_OFFSET, 99), 3001);
    EXPECT_EQ(results.slot(QORAV_RESULT_TEXT_OFFSET, 99, 151), Padded("Gizmo zzz", 151));
    // Two pairs were given, so code list slots 2 to 11 have to be blank.
    EXPECT_EQ(lists.firstRowNot(372, 701, 2, 12, Blanks(701)), -1);
}

// Adding a forwarder takes one more entry in the table: a name for the trace and two lambdas that
// differ just in the function they call. Lambdas without captures convert to the plain function
// pointers of Case.
TEST_F(AdapterApi, ForwardersPassTheirArgumentsInOrder) {
    // Each forwarder against the engine export of the same tail, on the same
    // arguments, into buffers of the same bytes.
    struct Case {
        const char* what;
        int32_t (*adapter)(std::vector<std::string>&, int32_t*);
        int32_t (*engine)(std::vector<std::string>&, int32_t*);
    };
    // Each buffer has a fill letter of its own, so arguments passed in the wrong order leave
    // different contents behind. Sizes alternate between 256 and 2001 bytes, and a case picks the
    // buffers its function's outputs need.
    auto buffers = [] {
        return std::vector<std::string>{std::string(256, 'b'), std::string(2001, 'c'),
                                        std::string(256, 'd'), std::string(2001, 'e')};
    };
    const Case cases[] = {
        {"GetBAD",
         [](std::vector<std::string>& b, int32_t* id) {
             return QORAV_GetBAD(2, id, b[0].data(), b[1].data(), b[2].data());
         },
         [](std::vector<std::string>& b, int32_t* id) {
             return QOR_GetBAD(2, id, b[0].data(), b[1].data(), b[2].data());
         }},
        {"GetBADDescription",
         [](std::vector<std::string>& b, int32_t* id) {
             return QORAV_GetBADDescription(5, 1, id, b[0].data(), b[1].data());
         },
         [](std::vector<std::string>& b, int32_t* id) {
             return QOR_GetBADDescription(5, 1, id, b[0].data(), b[1].data());
         }},
        {"GetClassification",
         [](std::vector<std::string>& b, int32_t*) {
             return QORAV_GetClassification("NAICS02", "111140", b[0].data(), b[1].data(),
                                            b[2].data(), b[3].data());
         },
         [](std::vector<std::string>& b, int32_t*) {
             return QOR_GetClassification("NAICS02", "111140", b[0].data(), b[1].data(),
                                          b[2].data(), b[3].data());
         }},
        {"GetClassificationDescription",
         [](std::vector<std::string>& b, int32_t*) {
             return QORAV_GetClassificationDescription("SIC-E80", "0213", 1, b[0].data(),
                                                       b[1].data());
         },
         [](std::vector<std::string>& b, int32_t*) {
             return QOR_GetClassificationDescription("SIC-E80", "0213", 1, b[0].data(),
                                                     b[1].data());
         }},
        {"GetClassificationMetadata",
         [](std::vector<std::string>& b, int32_t*) {
             // Buffers 2 and 1 change places here so that both 256-byte ones come before the two
             // of 2001 bytes. The engine lambda has to use the same order.
             return QORAV_GetClassificationMetadata("NACE", 1, b[0].data(), b[2].data(),
                                                    b[1].data(), b[3].data());
         },
         [](std::vector<std::string>& b, int32_t*) {
             return QOR_GetClassificationMetadata("NACE", 1, b[0].data(), b[2].data(),
                                                  b[1].data(), b[3].data());
         }},
        {"GetMajorActivity",
         [](std::vector<std::string>& b, int32_t*) {
             return QORAV_GetMajorActivity("SIC-E80", "0213", 1, b[0].data(), b[2].data());
         },
         [](std::vector<std::string>& b, int32_t*) {
             return QOR_GetMajorActivity("SIC-E80", "0213", 1, b[0].data(), b[2].data());
         }},
        {"GetParentCode",
         [](std::vector<std::string>& b, int32_t*) {
             return QORAV_GetParentCode("NACE", "01.23", 0, b[0].data(), b[2].data());
         },
         [](std::vector<std::string>& b, int32_t*) {
             return QOR_GetParentCode("NACE", "01.23", 0, b[0].data(), b[2].data());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Separate copies with equal contents: what one side writes cannot reach the other, and
        // the bytes left alone compare equal too.
        std::vector<std::string> viaAdapter = buffers(), viaEngine = buffers();
        // Both ids start at the same odd value. Cases without an id output leave it at -7 on both
        // sides, so one comparison serves the whole table.
        int32_t idAdapter = -7, idEngine = -7;
        int32_t status = c.adapter(viaAdapter, &idAdapter);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(status, c.engine(viaEngine, &idEngine));
        EXPECT_EQ(idAdapter, idEngine);
        EXPECT_EQ(viaAdapter, viaEngine);
        // Without this check, two functions that return 1 and write nothing would pass the
        // comparison above.
        EXPECT_NE(viaAdapter, buffers()); // something was written
    }
}

// Runs without the fixture, so QORAV_Connect is never called. The ruling entries answer -2 even
// when given zeros for their arguments, and those with output blocks still clear them; the
// transport entries return fixed values.
TEST(AdapterWithoutDatabase, RulingAndTransportEntriesAnswerAsTheEngineDoes) {
    ScopedTempCwd dir;
    Block text(QORAV_DIVISIONS_BLOCK_SIZE), ids(QORAV_IDS_BLOCK_SIZE),
        officers(QORAV_IDS_BLOCK_SIZE), servers(QORAV_SERVERNAMES_BLOCK_SIZE),
        rulings(QORAV_RULINGIDS_BLOCK_SIZE);
    int32_t count = 77;
    EXPECT_EQ(QORAV_AllRequestorDivisions(0, &count, text.data()), -2);
    EXPECT_EQ(QORAV_AllRequestorIds(0, &count, ids.data()), -2);
    EXPECT_EQ(QORAV_AllRulingOfficerIds(0, &count, officers.data()), -2);
    EXPECT_EQ(QORAV_AllServerNames(0, &count, servers.data()), -2);
    EXPECT_EQ(QORAV_SearchRulingRequest(0, 0, 0, 0, &count, 0,
                                        reinterpret_cast<int32_t*>(rulings.data())),
              -2);
    // All five calls above were given this variable, so 77 shows that none of them stores a count
    // along with -2.
    EXPECT_EQ(count, 77);
    ASSERT_EQ(text.firstRowNot(0, 256, 0, 100, Cleared(256, 'x')), -1);
    ASSERT_EQ(ids.firstRowNot(0, 9, 0, 100, Cleared(9, 'x')), -1);
    ASSERT_EQ(officers.firstRowNot(0, 9, 0, 100, Cleared(9, 'x')), -1);
    ASSERT_EQ(servers.firstRowNot(0, 31, 0, 100, Cleared(31, 'x')), -1);
    // The ruling ids are numbers, so this block is zeroed in full rather than cleared slot by
    // slot.
    EXPECT_EQ(rulings.bytes(0, QORAV_RULINGIDS_BLOCK_SIZE),
              std::string(QORAV_RULINGIDS_BLOCK_SIZE, '\0'));

    EXPECT_EQ(QORAV_AddRulingRequest(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -2);
    EXPECT_EQ(QORAV_ExistsRequestor(0), -2);
    EXPECT_EQ(QORAV_GetRequestor(0, 0, 0, 0, 0, 0), -2);
    EXPECT_EQ(QORAV_GetRulingOfficer(0, 0, 0, 0, 0, 0), -2);
    EXPECT_EQ(QORAV_GetRulingRequest(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -2);
    EXPECT_EQ(QORAV_UpdateRulingRequest(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -2);

    EXPECT_EQ(qorav_change_retry_timeout(1, 2, 3), 0);
    EXPECT_EQ(qorav_change_timeout(1, 2, 3), 0);
    EXPECT_EQ(qorav_clnt_perror(1, 2), 0);
    EXPECT_EQ(qorav_free_result(1, 2, 3), 0);
    EXPECT_EQ(qorav_open_transport(1, 2, 3), 1);
    EXPECT_EQ(qorav_rpc_exit(1), 1);
    EXPECT_EQ(qorav_rpc_init(1), 1);
    // These three calls have no result to check; the test just needs them to return.
    qorav_close_transport(1);
    qorav_xdr_freeprocs(1);
    qorav_xdr_makeprocs(1);
    // A relative name, so it is looked for in the working directory. The check stands last so that
    // it covers the calls before it.
    EXPECT_FALSE(FileExists("server.log"));
}
