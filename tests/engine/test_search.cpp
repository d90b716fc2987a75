// Search by description on the shared test database and on the weights
// fixture. Both hold the same tuning values (NoiseLevel 100,
// SearchBADTooManyHits 150, WeightWordMatch 10, WeightNoiseWordMatch 5), so
// every test of this program may share one process; tests that need other
// values live in engine_search_parms.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "alst.h"
#include "qorlib.h"
#include "srch.h"
#include "srch_candidates.h"
#include "srch_weights.h"
#include "srch_words.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

// Put in count and total before each call; a real count is not negative, so finding it afterwards
// means the engine never wrote there.
const int32_t kUntouched = -77;

// Copies of the record's fields. The records are packed, and a test macro that takes a packed
// field by reference may get a misaligned address.
struct Row {
    int32_t badId;
    int32_t concordanceId;
    float weight;
    std::string text;
};

struct Outcome {
    int32_t status = 0;
    int32_t count = kUntouched;
    int32_t total = kUntouched;
    std::vector<Row> rows;
    bool tailUntouched = true; // records past count kept the caller's bytes
};

// The tests fill this by position, as in {"hog", "", "", 0, 0, -1}, where -1 is start. Moving or
// inserting a field would change the meaning of those lists without a compile error wherever the
// types still fit; new fields belong at the end, with a default.
struct Query {
    std::string description;
    std::string classification = "";
    std::string majorActivity = "";
    int32_t searchLanguage = 0;
    int32_t outputLanguage = 0;
    int32_t start = 0;
    int32_t max = 100;
    // 1 is an Or search; 0 is an And search, which drops candidates whose weight is below the
    // number of words times WeightWordMatch.
    int32_t option = 1;
};

// Runs one search through Srch_SearchBAD and turns the raw buffers into an Outcome. It asserts
// nothing itself, so the same helper serves searches expected to fail, and each test decides which
// status and rows are right.
Outcome Search(const Query& q) {
    // One record more than any maximum, all of them filled with a pattern,
    // so that a write past count (or past max) shows.
    std::vector<SearchResultRecord> records(101);
    std::memset(records.data(), 0xA5, records.size() * sizeof(SearchResultRecord));
    Outcome out;
    out.status = Srch_SearchBAD(q.description.c_str(), q.classification.c_str(),
                                q.majorActivity.c_str(), q.searchLanguage, q.outputLanguage,
                                q.start, q.max, q.option, &out.count, &out.total,
                                records.data());
    // An untouched count means that no record was written; taken as a number, -77 would say
    // nothing about the rows.
    const int32_t written = out.count == kUntouched ? 0 : out.count;
    for (int32_t i = 0; i < written; ++i) {
        const SearchResultRecord& r = records[i];
        // strnlen stops at the size of the field, so a text that fills its array without a closing
        // zero is still read within the record.
        out.rows.push_back({r.BADId, r.ConcordanceId, r.Weight,
                            std::string(r.Text, strnlen(r.Text, sizeof r.Text))});
    }
    // The check starts at the first record past count, or at record 0 when count was left alone.
    // The max guards the cast: a negative count turned into size_t would be huge and skip the
    // whole check.
    for (size_t i = static_cast<size_t>(std::max(written, 0)); i < records.size(); ++i) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&records[i]);
        for (size_t b = 0; b < sizeof(SearchResultRecord); ++b)
            if (bytes[b] != 0xA5) out.tailUntouched = false;
    }
    return out;
}

// Keeps the order of the rows, so comparing the result with a list checks the ranking too. Tests
// that care only about membership sort it first.
std::vector<int32_t> Ids(const Outcome& o) {
    std::vector<int32_t> ids;
    for (const Row& r : o.rows) ids.push_back(r.badId);
    return ids;
}

std::vector<float> Weights(const Outcome& o) {
    std::vector<float> weights;
    for (const Row& r : o.rows) weights.push_back(r.weight);
    return weights;
}

// The search moves on by one character after a hit, so overlapping hits count as well: "aa" occurs
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Each test builds its own database in its own temporary directory, so changes made by one script
// cannot reach another test. TearDown disconnects before the members are destroyed, so the
// connection is closed by the time cwd goes away.
class SearchTest : public testing::Test {
protected:
    // The shared test database, optionally changed by one more script.
    void ConnectTestDb(const std::string& extraSql = "", const std::string& debug = "0") {
        std::vector<std::string> scripts{SourcePath("tests/data/testdb.sql")};
        // The extra script is listed after testdb.sql because its inserts and updates need the
        // tables and rows that testdb.sql makes.
        if (!extraSql.empty()) {
            WriteFile(cwd.file("extra.sql"), extraSql);
            scripts.push_back(cwd.file("extra.sql"));
        }
        Connect(scripts, debug);
    }
    void ConnectWeights(const std::string& debug = "0") {
        Connect({SourcePath("tests/data/search/weights.sql")}, debug);
    }
    // QOR_Connect takes no arguments, so the database path and the debug setting must stand in the
    // ini file before it is called. The function has to return void because ASSERT_EQ leaves it
    // with a plain return.
    void Connect(const std::vector<std::string>& scripts, const std::string& debug) {
        db = cwd.file("test.mdb");
        BuildDatabase(db, scripts);
        WriteIni(cwd.path(), db, debug);
        ASSERT_EQ(QOR_Connect(), 1) << Log();
    }
    // Also runs after Trace has already disconnected and after the test that never connects, so
    // QOR_Disconnect has to accept being called with nothing open.
    void TearDown() override { QOR_Disconnect(); }
    std::string Log() { return ReadFile(cwd.file("server.log")); }
    // Ends the connection, so it must come after the last search of a test.
    std::string Trace() {
        QOR_Disconnect(); // closes, and so flushes, trace.log
        return ReadFile(cwd.file("trace.log"));
    }

    ScopedTempCwd cwd;
    std::string db;
};

// ---------------------------------------------------------------------------
// Statuses, and what the outputs hold when the search ends early.

struct StatusCase {
    const char* name;
    Query query;
    int32_t status;
};

// Several rows are wrong in more than one way, which pins the order of the checks. The first has a
// bad start, max, text, classification, languages and option and must give 23; with start put
// right it gives 22, and with max put right too it gives 101 although NOPE is still unknown.
TEST_F(SearchTest, EarlyStatusesLeaveCountTotalAndRowsUntouched) {
    ConnectTestDb();
    const StatusCase cases[] = {
        {"start checked first", {"", "NOPE", "", 7, 7, -1, 0, 9}, 23},
        {"then max 0", {"", "NOPE", "", 7, 7, 0, 0, 9}, 22},
        {"max 101", {"hog", "", "", 0, 0, 0, 101, 1}, 22},
        {"blanks only", {"    ", "NOPE", "", 7, 7, 0, 20, 9}, 101},
        {"empty", {"", "", "", 0, 0, 0, 20, 1}, 101},
        {"unknown classification", {"hog", "NOPE", "(ALL)", 0, 0, 0, 20, 1}, 3},
        {"classification with an empty major activity", {"hog", "NAICS02", "", 0, 0, 0, 20, 1},
         10},
        {"unknown major activity", {"hog", "NAICS02", "NO SUCH", 0, 0, 0, 20, 1}, 10},
        {"search language 2", {"hog", "", "", 2, 0, 0, 20, 1}, 11},
        {"output language -1", {"hog", "", "", 0, -1, 0, 20, 1}, 11},
        {"option 2", {"hog", "", "", 0, 0, 0, 20, 2}, 6},
        {"wildcard * with And", {"farm*", "", "", 0, 0, 0, 20, 0}, 7},
        {"wildcard ? with And", {"AB?", "", "", 0, 0, 0, 20, 0}, 7},
        {"a lone star", {"*", "", "", 0, 0, 0, 20, 1}, 9},
        {"a star among words", {"hog * farm", "", "", 0, 0, 0, 20, 1}, 9},
        {"two stars match every word", {"**", "", "", 0, 0, 0, 20, 1}, 9},
        {"noise word and a word at NoiseLevel", {"widget deluxe", "", "", 0, 0, 0, 20, 1}, 20},
        {"noise word alone", {"services", "", "", 0, 0, 0, 20, 1}, 20},
        {"sum 151", {"gizmo compact farm pig and", "", "", 0, 0, 0, 20, 1}, 9},
        {"no word", {"--- ''' !!!", "", "", 0, 0, 0, 20, 1}, 2},
        {"word not in the index", {"zyzzyva", "", "", 0, 0, 0, 20, 1}, 2},
        {"only blank-led pieces", {"padded", "", "", 0, 0, 0, 20, 1}, 2},
        {"empty id list", {"noids", "", "", 0, 0, 0, 20, 1}, 2},
        {"no candidate after the major-activity filter",
         {"restaurant", "NAICS02", "AGRICULTURE", 0, 0, 0, 20, 1}, 2},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = Search(c.query);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.count, kUntouched);
        EXPECT_EQ(o.total, kUntouched);
        EXPECT_TRUE(o.tailUntouched);
    }
    // These statuses are ordinary answers, not failures, so nothing may be logged; only a result
    // of -2 is expected to leave entries.
    EXPECT_EQ(Log(), "");
}

// SearchBADTooManyHits is 150 and is itself allowed: the search is refused only when the sum of
// the WORD_COUNTs goes above it.
TEST_F(SearchTest, SumAtTheLimitPassesAndOneAboveIsTooManyHits) {
    ConnectWeights();
    Outcome at = Search({"bone btwo"}); // 70 + 80 = 150
    EXPECT_EQ(at.status, 1);
    EXPECT_EQ(Ids(at), (std::vector<int32_t>{3, 4}));
    // A word weighs NoiseLevel - WORD_COUNT + WeightWordMatch: 100 - 70 + 10 = 40 for BONE and 100
    // - 80 + 10 = 30 for BTWO. The rarer word weighs more.
    EXPECT_EQ(Weights(at), (std::vector<float>{40, 30}));
    // ONE adds a single hit: 70 + 80 + 1 = 151.
    Outcome above = Search({"bone btwo one"}); // 151
    EXPECT_EQ(above.status, 9);
    EXPECT_EQ(above.count, kUntouched);
    EXPECT_EQ(above.total, kUntouched);
}

// With a classification, an unknown major activity gives status 10. Without one the name is not
// looked up, and the four HOG rows come back unfiltered.
TEST_F(SearchTest, MajorActivityIgnoredWithoutClassification) {
    ConnectTestDb();
    Outcome o = Search({"hog", "", "NO SUCH ACTIVITY"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.total, 4);
}

// ---------------------------------------------------------------------------
// Weights.

TEST_F(SearchTest, WorkedExampleAndThresholdCountsWords) {
    ConnectWeights();
    // RARE (5) weighs 105, COMMON (99) weighs 11; two words give 20.
    Outcome orSearch = Search({"rare common"});
    EXPECT_EQ(orSearch.status, 1);
    EXPECT_EQ(Ids(orSearch), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Weights(orSearch), (std::vector<float>{105, 11}));

    Query q{"rare common"};
    // And compares weights, not matches. BAD 1 is listed by RARE alone (with COMMON it would weigh
    // 116), yet its 105 reaches the 2 x 10 = 20 asked for two words; BAD 2 with 11 does not.
    q.option = 0;
    Outcome andSearch = Search(q);
    EXPECT_EQ(andSearch.status, 1);
    EXPECT_EQ(andSearch.total, 1);
    EXPECT_EQ(Ids(andSearch), (std::vector<int32_t>{1}));
    EXPECT_EQ(Weights(andSearch), (std::vector<float>{105}));
    EXPECT_EQ(andSearch.rows[0].text, "Rare making");
}

TEST_F(SearchTest, IdListedTwiceWeighsTwice) {
    ConnectWeights();
    Outcome o = Search({"double"});
    EXPECT_EQ(Ids(o), (std::vector<int32_t>{12}));
    // 216 is 2 x 108, and 108 = 100 - 2 + 10 is the weight of a word with WORD_COUNT 2. The weight
    // is added per entry in the id list, not per distinct id.
    EXPECT_EQ(Weights(o), (std::vector<float>{216}));
}

TEST_F(SearchTest, NoiseWordCountsOnlyWhereTheDescriptionHoldsIt) {
    ConnectWeights();
    // PEN (3) weighs 107; the noise word HOG adds 5 to "Hogs pen" (plural
    // rule) and "Hog pen", not to "Pen" whose exclusion says hog.
    Outcome o = Search({"hog pen"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(Ids(o), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(Weights(o), (std::vector<float>{112, 112, 107}));
}

// A noise word weighs once per description, however often the description
// holds it (its words are taken distinct, the plural rule first).
TEST_F(SearchTest, NoiseWordWeighsOncePerDescription) {
    WriteFile(cwd.file("twice.sql"),
              "update BAD set ENGLISH_DESCRIPTION = 'Hog pen for hogs and a hog' where BAD_ID = 8;");
    // Calls Connect directly because ConnectWeights takes no extra script. twice.sql has to come
    // second, since it updates a row that must already exist.
    Connect({SourcePath("tests/data/search/weights.sql"), cwd.file("twice.sql")}, "0");
    Outcome o = Search({"hog pen"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(Ids(o), (std::vector<int32_t>{7, 8, 9}));
    // BAD 8 now holds Hog, hogs and hog, which all become HOG. Counted each time, they would give
    // 107 + 3 x 5 = 122 instead of 112.
    EXPECT_EQ(Weights(o), (std::vector<float>{112, 112, 107}));
}

TEST_F(SearchTest, NoiseWordIsReadInTheSearchLanguageDescription) {
    ConnectTestDb();
    // French search: PORC (4) weighs 106; the noise word DE adds 5 where the
    // French description holds it (1, 2, 11, not 12), whatever the output.
    for (int32_t output : {1, 0}) {
        SCOPED_TRACE(output);
        Outcome o = Search({"porc de", "", "", 1, output});
        // Asserted, not just expected, because rows[0] is read below.
        ASSERT_EQ(o.status, 1);
        // 1, 11 and 2 tie on weight: French maxima 219, 220, 334.
        EXPECT_EQ(Ids(o), (std::vector<int32_t>{1, 11, 2, 12}));
        // 106 + 5 = 111 for the first three, whose ratios fall in the order 111/219, 111/220,
        // 111/334. BAD 12 is last because weight is compared before ratio. Ids and weights are the
        // same for both output languages; only the text differs.
        EXPECT_EQ(Weights(o), (std::vector<float>{111, 111, 111, 106}));
        EXPECT_EQ(o.rows[0].text,
                  output == 0 ? std::string("Hog farms, except hog breeding services")
                              : Utf8ToCp1252("Élevage de porcs, à l'exception de services de "
                                             "reproduction porcine"));
    }
}

TEST_F(SearchTest, NullWordCountStandsAtNoiseLevel) {
    ConnectWeights();
    // Alone it is a word at NoiseLevel: only noise words, 20.
    EXPECT_EQ(Search({"nullcount"}).status, 20);
    // With TEN it gives no ids (11 is no candidate) and no weight; it still
    // counts as a matched word for the And threshold (2 x 10 = 20).
    for (int32_t option : {1, 0}) {
        SCOPED_TRACE(option);
        Query q{"ten nullcount"};
        q.option = option;
        Outcome o = Search(q);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(Ids(o), (std::vector<int32_t>{10}));
        // TEN alone gives 100 - 1 + 10 = 109. That passes the And threshold of 20 even though the
        // second word adds nothing.
        EXPECT_EQ(Weights(o), (std::vector<float>{109}));
    }
}

// The list is 1,500 ids of six digits and 1,499 commas, so 10,499 characters, which is longer than
// one read of 10,000 bytes.
TEST_F(SearchTest, LongIdListIsReadWhole) {
    ConnectWeights();
    // 1,500 ids in 10,499 characters. Read in one 10,000-byte piece the list
    // would end in "101428,101": ids past 101428 lost and a wrong id 101.
    std::set<int32_t> found;
    int32_t total = 0;
    // Status 13 says that more rows follow, 1 that this is the last page. The page at 1400 is
    // exactly full and must answer 1: a 13 there would lead to start 1500, where a start equal to
    // the total gives 2 and the assertion below stops the loop.
    for (int32_t start = 0;; start += 100) {
        Outcome o = Search({"longlist", "", "", 0, 0, start, 100, 1});
        ASSERT_TRUE(o.status == 13 || o.status == 1) << o.status;
        total = o.total;
        // A set drops repeats, so its size equals the total only if no id came on two pages.
        for (const Row& r : o.rows) found.insert(r.badId);
        if (o.status == 1) break;
    }
    EXPECT_EQ(total, 1500);
    EXPECT_EQ(found.size(), 1500u);
    // 1,500 different ids with 100001 as the smallest and 101500 as the largest can only be the
    // unbroken run between them.
    EXPECT_EQ(*found.begin(), 100001);
    EXPECT_EQ(*found.rbegin(), 101500);
    EXPECT_EQ(found.count(101), 0u);
    EXPECT_EQ(Log(), "");
}

// Calls Srch_AddWeights directly with hand-made lists, since a search cannot produce two
// candidates with one id. The connection is still needed because the weights depend on the tuning
// values.
TEST_F(SearchTest, EachIdWeighsItsFirstCandidateOnly) {
    ConnectWeights(); // NoiseLevel 100, WeightWordMatch 10
    // Candidates 5, 7, 5 (the database never gives an id twice, but the rule
    // is the first candidate with the id); the word lists 5 twice and 9.
    ALst* candidates = Srch_CreateCandidateList();
    for (int32_t id : {5, 7, 5}) {
        Candidate c{};
        c.BADId = id;
        // The count before the append is the new candidate's position: 0, 1, 2.
        c.Sequence = ALst_Count(candidates);
        ASSERT_EQ(ALst_Append(candidates, &c), 1);
    }
    ALst* words = Srch_CreateWordList();
    MatchedWord w{};
    // Allocated with strdup because the word goes into the list together with its id list, and
    // both are left to Srch_FreeWords; the test must not free them itself.
    w.Word = strdup("PEN");
    w.WordCount = 3;
    w.BADIds = ALst_Create(nullptr, nullptr, sizeof(int32_t), 100);
    for (int32_t id : {5, 5, 9}) ALst_Append(w.BADIds, &id);
    ALst_Append(words, &w);

    EXPECT_EQ(Srch_AddWeights(words, candidates), 1);
    std::vector<int64_t> weights;
    for (int32_t i = 0; i < ALst_Count(candidates); ++i)
        weights.push_back(static_cast<Candidate*>(ALst_Get(candidates, i))->Weight);
    // PEN weighs 100 - 3 + 10 = 107, and id 5 is listed twice, so the first candidate gets 214.
    // The second candidate with id 5 stays at 0, as does 7, which the word does not list; id 9 has
    // no candidate and is passed over.
    EXPECT_EQ(weights, (std::vector<int64_t>{214, 0, 0}));
    Srch_FreeWords(words);
    Srch_FreeCandidates(candidates);
}

// ---------------------------------------------------------------------------
// Order and page.

TEST_F(SearchTest, EqualWeightsOrderByRatioAndMaxWeightZeroLast) {
    ConnectTestDb();
    // FARM (4) gives 106 to 1, 14, 15, 16; ratios 106/212, 106/215,
    // 106/329 and 0 (MAX_WEIGHT 0). An integer division would tie them all.
    Outcome o = Search({"farms"});
    ASSERT_EQ(o.status, 1);
    // 106/212 = 0.5 for BAD 1, 106/215 = 0.493 for 16 and 106/329 = 0.322 for 15. BAD 14 has
    // MAX_WEIGHT 0, so its ratio is set to 0 rather than divided, which puts it last.
    EXPECT_EQ(Ids(o), (std::vector<int32_t>{1, 16, 15, 14}));
    EXPECT_EQ(Weights(o), (std::vector<float>{106, 106, 106, 106}));
}

TEST_F(SearchTest, PagesOfTiedRowsAreConsistent) {
    ConnectTestDb();
    // COMPACT lists 45 BADs that tie on weight (65) and ratio (65/185).
    struct PageCase {
        int32_t start, status, count;
    };
    // Start 45 equals the total and so lies just past the last row. It gives status 2, but unlike
    // a search that finds nothing it does write count 0 and total 45.
    const PageCase pages[] = {{0, 13, 20}, {20, 13, 20}, {40, 1, 5}, {45, 2, 0}};
    std::vector<int32_t> all;
    for (const PageCase& p : pages) {
        SCOPED_TRACE(p.start);
        Outcome o = Search({"compact", "", "", 0, 0, p.start, 20, 1});
        EXPECT_EQ(o.status, p.status);
        EXPECT_EQ(o.count, p.count);
        EXPECT_EQ(o.total, 45);
        EXPECT_TRUE(o.tailUntouched);
        for (const Row& r : o.rows) {
            EXPECT_EQ(r.weight, 65.0f);
            all.push_back(r.badId);
        }
    }
    // The three pages together hold every BAD once.
    std::vector<int32_t> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> expected;
    for (int32_t id = 1001; id <= 1045; ++id) expected.push_back(id);
    // Sorting first makes this a test of completeness: an id missing from the pages, or present on
    // two of them, would change the list.
    EXPECT_EQ(sorted, expected);
    // A rerun gives the same first page.
    Outcome again = Search({"compact", "", "", 0, 0, 0, 20, 1});
    // With all weights and ratios equal, only a fixed rule for ties can give the same twenty rows
    // in the same order again.
    EXPECT_EQ(Ids(again), std::vector<int32_t>(all.begin(), all.begin() + 20));
}

TEST_F(SearchTest, AndKeepsBadsListedByEveryWord) {
    ConnectTestDb();
    Query q{"gizmo compact"};
    q.option = 0;
    // Large enough for the 45 expected rows to fit one page, so that the status is 1 and the loop
    // below sees the weight of each.
    q.max = 50;
    Outcome o = Search(q);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.total, 45); // 11 + 65 = 76 reach 20; GIZMO alone (11) does not
    for (const Row& r : o.rows) EXPECT_EQ(r.weight, 76.0f);
    q.option = 1;
    // The total counts all hits, not just the page of 50. It stays at GIZMO's 99 because the BADs
    // that COMPACT lists are among them.
    EXPECT_EQ(Search(q).total, 99);
}

// ---------------------------------------------------------------------------
// Words, wildcards, languages and texts.

TEST_F(SearchTest, WordsOfTheDescription) {
    ConnectTestDb();
    struct WordCase {
        const char* description;
        std::vector<int32_t> ids;
    };
    // The ids are the expected start of the result. For "gizmo 1001 z*" that is just BAD 1001:
    // GIZMO brings in many more, but the word 1001 adds weight and lifts it to the top.
    const WordCase cases[] = {
        // HOG gives 106 to 1, 2, 11, 12: ratios order them 1, 11, 12, 2.
        {"HOGS", {1, 11, 12, 2}},          // plural S dropped
        {"hog hog Hog", {1, 11, 12, 2}},   // each word once
        {"glass", {4}},                    // GLASS keeps its S
        {"Zoë's café-bar", {6}},           // ZOE, S, CAFE, BAR
        {"h?g", {1, 11, 12, 2}},           // LIKE 'H_G'
        {"gizmo 1001 z*", {1001}},         // a wildcard word matching nothing
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.description);
        // The source text is UTF-8 while the engine reads Windows-1252, so accented words must be
        // converted before the call.
        Outcome o = Search({Utf8ToCp1252(c.description)});
        EXPECT_EQ(o.status, 1);
        std::vector<int32_t> ids = Ids(o);
        // Cuts only a result that is longer than expected; one that is too short stays as it is
        // and fails the comparison.
        if (ids.size() > c.ids.size()) ids.resize(c.ids.size());
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(Search({"gizm*"}).total, 99);
}

TEST_F(SearchTest, OutputLanguageChoosesTheTexts) {
    ConnectTestDb();
    Outcome english = Search({"glass", "", "", 0, 0});
    ASSERT_EQ(english.rows.size(), 1u);
    EXPECT_EQ(english.rows[0].text, "Glass manufacturing, except glass containers");
    EXPECT_EQ(english.rows[0].concordanceId, 4);
    Outcome french = Search({"glass", "", "", 0, 1});
    ASSERT_EQ(french.rows.size(), 1u);
    EXPECT_EQ(french.rows[0].text,
              Utf8ToCp1252("Fabrication de verre, à l'exception de contenants en verre"));
    // Still GLASS's 100 - 1 + 10: the weight follows the search language, which is English here,
    // and not the language of the output.
    EXPECT_EQ(french.rows[0].weight, 109.0f);
    Outcome fromFrench = Search({"verre", "", "", 1, 0});
    ASSERT_EQ(fromFrench.rows.size(), 1u);
    EXPECT_EQ(fromFrench.rows[0].badId, 4);
    EXPECT_EQ(fromFrench.rows[0].text, "Glass manufacturing, except glass containers");
}

TEST_F(SearchTest, DescriptionCutTo255Characters) {
    ConnectTestDb();
    // The word at characters 256 on is not part of the search.
    std::string text = std::string(251, ' ') + "hog glass";
    Outcome o = Search({text});
    EXPECT_EQ(o.status, 1);
    // 251 blanks, "hog" and one blank make 255 characters. GLASS would weigh 109 and put BAD 4
    // ahead of HOG's 106, so its absence shows the cut. The cut is made on the text as given:
    // without its leading blanks it would be only nine characters and GLASS would remain.
    EXPECT_EQ(Ids(o), (std::vector<int32_t>{1, 11, 12, 2}));
}

// ---------------------------------------------------------------------------
// Major-activity filter.

TEST_F(SearchTest, MajorActivityLimitsTheCodeRange) {
    // The doubled quotes are SQL escapes, so the stored codes are O'1 and O'2 and the stored name
    // holds --'X. Values read from the database must be quoted again when they go into the next
    // statement, just like the caller's.
    ConnectTestDb("insert into MAJOR_ACTIVITY values ('ISIC3', 'QUOTED', 'O''1', 'O''2', "
                  "'Quoted codes', 'Codes entre apostrophes');\n"
                  "insert into MAJOR_ACTIVITY values ('NAICS2002', '100% A_B; --''X', "
                  "'112', '112999', 'Odd name', 'Nom bizarre');\n");
    struct FilterCase {
        const char* name;
        Query query;
        std::vector<int32_t> ids;
    };
    // The rows also show that classification and activity names match whatever their case and with
    // blanks at the end.
    const FilterCase cases[] = {
        {"all activities", {"hog", "NAICS02", "(ALL)"}, {1, 2, 11, 12}},
        {"agriculture 11-119999", {"hog", "naics02  ", "agriculture  "}, {1, 2}},
        {"animal production 112-112999", {"hog", "NAICS02", "ANIMAL PRODUCTION"}, {1}},
        {"food services", {"restaurant", "NAICS02", "FOOD SERVICES"}, {8, 13}},
        {"name with a quote", {"farmer", "NAICS02", "Farmers' markets"}, {18}},
        {"code range with quotes", {"apple", "ISIC", "QUOTED"}, {20}},
        {"name with %, _, ; and --", {"hog", "NAICS02", "100% a_b; --'x"}, {1}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = Search(c.query);
        EXPECT_EQ(o.status, 1);
        std::vector<int32_t> ids = Ids(o);
        // This test is about which BADs pass the filter, so the ranking is taken out before
        // comparing.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(SearchTest, CallerTextsNeverLeaveTheirQuotes) {
    // Without this row the test would prove little: "100%" and "100_ A_B; --'X" would match it as
    // LIKE patterns, so status 10 shows that names are compared as plain text.
    ConnectTestDb("insert into MAJOR_ACTIVITY values ('NAICS2002', '100% A_B; --''X', "
                  "'112', '112999', 'Odd name', 'Nom bizarre');\n");
    // Names that would change the statement if their quotes were not
    // doubled, or match more than themselves under LIKE.
    const char* names[] = {"X' OR '1'='1",  "X' OR 'A'='A' --", "100%", "100% A_B",
                           "100_ A_B; --'X", "A'; DROP TABLE BAD; --", "'"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Search({"hog", "NAICS02", name}).status, 10);
        // Here the same text stands as the classification, which is checked before the major
        // activity, hence 3 and not 10.
        EXPECT_EQ(Search({"hog", name, "(ALL)"}).status, 3);
    }
    // The description's own quotes, percent signs and dashes never reach a
    // word.
    Outcome o = Search({"hog's 100% farm_hog; -- ' or 1=1 --"});
    EXPECT_EQ(o.status, 1);
    // A statement broken by a stray quote would fail and leave an entry, so an empty log backs up
    // the statuses.
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Search({"hog"}).total, 4); // BAD is still there
}

// ---------------------------------------------------------------------------
// Trace and failures.

TEST_F(SearchTest, DebugTraceShowsStatementsAndValues) {
    ConnectTestDb("", "1");
    EXPECT_EQ(Search({"farm* hog"}).status, 1);
    EXPECT_EQ(Search({"restaurant", "NAICS02", "AGRICULTURE"}).status, 2);
    // Taken after both searches, since reading the trace closes the connection.
    std::string trace = Trace();
    // A word with a wildcard becomes a LIKE and a plain one goes into the IN list. The sum leaves
    // out words above NoiseLevel 100. The caller's NAICS02 appears as NAICS2002, the internal
    // name, which is also the column used in the candidate query.
    const char* lines[] = {
        "select count (*), min (WORD_COUNT) from ENGLISH_BAD_WORD where ((WORD like 'FARM%') "
        "or (WORD in ('HOG')))\n",
        "Min=1 Count=4\n",
        "select sum (WORD_COUNT) from ENGLISH_BAD_WORD where ((WORD_COUNT <= 100) and ((WORD "
        "like 'FARM%') or (WORD in ('HOG'))))\n",
        " BADIdsCount=11\n",
        "select WORD, WORD_COUNT, BAD_IDS from ENGLISH_BAD_WORD where ((WORD like 'FARM%') or "
        "(WORD in ('HOG')))\n",
        "select null from MAJOR_ACTIVITY where CLASSIFICATION_INTERNAL_NAME = 'NAICS2002' and "
        "MAJOR_ACTIVITY_NAME = 'AGRICULTURE'\n",
        "first : SQL_NO_DATA_FOUND --- trying a second time...\n",
    };
    // Each line is looked up from the start of the trace, so this checks that it is present but
    // not in what order.
    for (const char* line : lines)
        EXPECT_NE(trace.find(line), std::string::npos) << line << "\n" << trace;
    // The candidate query of the filtered search ran twice.
    const std::string filtered =
        "select BAD.BAD_ID, BAD.CONCORDANCE_ID, BAD.ENGLISH_MAX_WEIGHT, BAD.ENGLISH_DESCRIPTION, "
        "BAD.ENGLISH_EXCLUSION from BAD, CONCORDANCE where (BAD.BAD_ID in (8,13) and "
        "BAD.CONCORDANCE_ID = CONCORDANCE.CONCORDANCE_ID and CONCORDANCE.NAICS2002 between "
        "'11' and '119999')\n";
    // The first run finds no row and the query is repeated once; when the second run is empty too,
    // the search ends with 2. Exactly two shows that it does not go on trying.
    EXPECT_EQ(Occurrences(trace, filtered), 2u) << trace;
}

// Noise words are matched against the description in the search language. When the output is in
// the other language, that description is fetched as a sixth column; when both are the same, the
// five usual columns are enough. The maximum weight follows the search language in both cases.
TEST_F(SearchTest, DifferentLanguagesReadSixColumns) {
    ConnectTestDb("", "1");
    EXPECT_EQ(Search({"porc", "", "", 1, 0}).status, 1);
    EXPECT_EQ(Search({"porc", "", "", 1, 1}).status, 1);
    std::string trace = Trace();
    EXPECT_NE(trace.find("select BAD.BAD_ID, BAD.CONCORDANCE_ID, BAD.FRENCH_MAX_WEIGHT, "
                         "BAD.ENGLISH_DESCRIPTION, BAD.ENGLISH_EXCLUSION, BAD.FRENCH_DESCRIPTION "
                         "from BAD where (BAD.BAD_ID in (1,2,11,12))\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("select BAD.BAD_ID, BAD.CONCORDANCE_ID, BAD.FRENCH_MAX_WEIGHT, "
                         "BAD.FRENCH_DESCRIPTION, BAD.FRENCH_EXCLUSION from BAD where "
                         "(BAD.BAD_ID in (1,2,11,12))\n"),
              std::string::npos)
        << trace;
}

struct FailureCase {
    const char* name;
    const char* sql;
    const char* description;
    std::vector<std::string> logged; // in this order
    // Each caller that passes the failure on adds its own entry, so the number shows how deep the
    // failing step lies: three for the word table, one for the candidate query itself.
    size_t subroutineEntries;        // one per level on the way up
};

TEST_F(SearchTest, FailingStepsLogTheirCallAndReturnMinusTwo) {
    // Two cases name a table or column that does not exist, so the statement itself fails and is
    // logged with its SQLSTATE. The other two delete the naming row, so the failure comes before a
    // statement can be built and only the subroutine entries appear.
    const FailureCase cases[] = {
        {"word table missing",
         "update SYSTEM_TABLE_NAME set TABLE_NAME = 'NO_WORDS' where LANGUAGE = 0;",
         "hog",
         {"SQLExecDirect (HStmt, QueryDef, SQL_NTS): ",
          "select count (*), min (WORD_COUNT) from NO_WORDS where (WORD in ('HOG'))",
          "SQLSTATE = ", "A subroutine failed"},
         3},
        {"word table not named", "delete from SYSTEM_TABLE_NAME where LANGUAGE = 0;", "hog",
         {"A subroutine failed"},
         3},
        {"weight column missing",
         "update SYSTEM_COLUMN_NAME set COLUMN_NAME = 'NO_WEIGHT' where TABLE_ID = 'BAD' and "
         "COLUMN_ID = 'MAX_WEIGHT';",
         "glass",
         {"SQLExecDirect (HStmt, QueryDef, SQL_NTS): ",
          "select BAD.BAD_ID, BAD.CONCORDANCE_ID, BAD.NO_WEIGHT, BAD.ENGLISH_DESCRIPTION, "
          "BAD.ENGLISH_EXCLUSION from BAD where (BAD.BAD_ID in (4))",
          "SQLSTATE = ", "A subroutine failed"},
         1},
        {"exclusion column not named",
         "delete from SYSTEM_COLUMN_NAME where TABLE_ID = 'BAD' and COLUMN_ID = 'EXCLUSION';",
         "glass",
         {"A subroutine failed"},
         2},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // A directory per case gives each one a fresh database and an empty log, so the
            // entries counted below belong to this case alone.
            ScopedTempCwd own;
            std::string path = own.file("test.mdb");
            WriteFile(own.file("extra.sql"), c.sql);
            BuildDatabase(path, {SourcePath("tests/data/testdb.sql"), own.file("extra.sql")});
            WriteIni(own.path(), path);
            ASSERT_EQ(QOR_Connect(), 1);
            Outcome o = Search({c.description});
            EXPECT_EQ(o.status, -2);
            EXPECT_EQ(o.count, kUntouched);
            EXPECT_EQ(o.total, kUntouched);
            QOR_Disconnect();
            std::string log = ReadFile(own.file("server.log"));
            size_t at = 0;
            for (const std::string& entry : c.logged) {
                // Each search starts from the previous hit, which is what checks the order of the
                // entries.
                at = log.find(entry, at);
                EXPECT_NE(at, std::string::npos) << entry << "\n" << log;
                // After a miss there is no position to go on from, and the remaining entries would
                // only fail for the same reason.
                if (at == std::string::npos) break;
            }
            EXPECT_EQ(Occurrences(log, "A subroutine failed"), c.subroutineEntries) << log;
            EXPECT_NE(log.find("srch.cpp ("), std::string::npos);
        }
    }
}

TEST_F(SearchTest, ExportForwardsEveryArgument) {
    ConnectTestDb();
    SearchResultRecord records[3];
    int32_t count = kUntouched, total = kUntouched;
    // Start 1 and max 1 pick the second of two hits, and output language 1 asks for the French
    // text. An argument lost on the way would change the count, the id or the text.
    EXPECT_EQ(QOR_SearchBAD("hog", "NAICS02", "agriculture", 0, 1, 1, 1, 0, &count, &total,
                            records),
              1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(total, 2);
    const int32_t id = records[0].BADId;
    EXPECT_EQ(id, 2); // 1 and 2 weigh 106; 1 has the higher ratio
    // The escape ends at the l, which is not a hexadecimal digit, so the literal need not be split
    // after the accented letter.
    EXPECT_STREQ(records[0].Text, "Services aux \xE9leveurs de porcs");
}

// Bad arguments are answered without touching the database, so 23 and 101 come back even with no
// connection. A valid search does reach for it and returns -2 with a log entry.
TEST_F(SearchTest, WithoutConnectionChecksStillComeFirst) {
    EXPECT_EQ(Search({"hog", "", "", 0, 0, -1}).status, 23);
    EXPECT_EQ(Search({"   "}).status, 101);
    Outcome o = Search({"hog"});
    EXPECT_EQ(o.status, -2);
    EXPECT_EQ(o.count, kUntouched);
    EXPECT_NE(Log().find("A subroutine failed"), std::string::npos);
}

} // namespace

// The page is sorted only as far as it reaches; its rows must be exactly
// those of a full sort, ties included, for every start and size.
TEST(SearchOrder, PageSortGivesTheRowsOfTheFullSort) {
    // The fixed seed repeats the same trials on each run, so a trial number in a failure message
    // can be found again.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = static_cast<int>(rng() % 300);
        ALst* full = Srch_CreateCandidateList();
        ALst* page = Srch_CreateCandidateList();
        for (int i = 0; i < n; ++i) {
            Candidate c{};
            // The small ranges are deliberate: with 5 weights and 4 maxima, one of them 0, ties
            // are frequent. Sequence differs for each candidate, so tied rows that change places
            // show in the byte comparison.
            c.BADId = static_cast<int32_t>(rng() % 50);
            c.Weight = static_cast<int32_t>(rng() % 5);
            c.MaxWeight = static_cast<uint32_t>(rng() % 4);
            c.Sequence = i;
            ALst_Append(full, &c);
            ALst_Append(page, &c);
        }
        // The ratios have to be filled in before sorting, because they decide between equal
        // weights.
        Srch_ComputeRatios(full);
        Srch_ComputeRatios(page);
        // Lists have at most 299 entries and start goes up to 319, so pages that begin past the
        // end, and empty lists, are tried too.
        const int32_t start = static_cast<int32_t>(rng() % 320);
        const int32_t max = 1 + static_cast<int32_t>(rng() % 100);
        ALst_Sort(full);
        Srch_SortForPage(page, start, max);
        // Only positions inside the page are compared; Srch_SortForPage need not leave the others
        // in their final order. The loop stops at n when the page runs past the end.
        for (int i = start; i < n && i < start + max; ++i)
            ASSERT_EQ(std::memcmp(ALst_Get(full, i), ALst_Get(page, i), sizeof(Candidate)), 0)
                << "trial " << trial << " row " << i;
        ALst_Free(full);
        ALst_Free(page);
    }
}
