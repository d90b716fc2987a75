// QOR_SearchBADFromConcordance through the library's export, against the
// shared engine test database.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "enginedb.h"
#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

using Criteria = std::vector<std::pair<const char*, const char*>>;

// One call's arguments and outputs; the output arrays have one spare entry
// each, filled with a marker, so a write past the end shows.
struct Search {
    // Takes name and code pairs, and max as the room for results. Whole arrays are filled with 'x'
    // first, spare entries included; strcpy then writes each name and code with its terminator, so
    // the bytes behind them keep the marker.
    explicit Search(std::vector<std::pair<const char*, const char*>> criteriaIn, int max = 100)
        : max(max), criteria(criteriaIn.size() + 1), results(max + 1),
          codeLists(criteriaIn.size() + 1) {
        std::memset(criteria.data(), 'x', criteria.size() * sizeof(ConcordanceRecord));
        for (size_t i = 0; i < criteriaIn.size(); ++i) {
            std::strcpy(criteria[i].ClassificationName, criteriaIn[i].first);
            std::strcpy(criteria[i].Code, criteriaIn[i].second);
        }
        criteriaCount = static_cast<int32_t>(criteriaIn.size());
        std::memset(results.data(), 'x', results.size() * sizeof(SearchResultRecord));
        std::memset(codeLists.data(), 'x', codeLists.size() * sizeof(CodeListRecord));
    }
    // Passes the object's own fields, so a call may rewrite criteria, count and total. A second
    // Run therefore starts from the criteria as the first one left them.
    int32_t Run(int32_t start, int32_t language = 0, int32_t option = 1) {
        return QOR_SearchBADFromConcordance(&criteriaCount, criteria.data(), language, start, max,
                                            option, &count, &total, results.data(),
                                            codeLists.data());
    }
    // Reads just the first count entries; a count still at -1 gives an empty list. The braces copy
    // the field into a temporary, so push_back binds no reference to the record's own field.
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < count; ++i) ids.push_back(int32_t{results[i].BADId});
        return ids;
    }
    std::string Codes(int i) const { return codeLists[i].Codes; }

    int32_t criteriaCount;
    int32_t max;
    // Starting both at -1 tells an output that was never written from one set to 0.
    // FailingStatementIsLogged depends on this for total.
    int32_t count = -1;
    int32_t total = -1;
    std::vector<ConcordanceRecord> criteria;
    std::vector<SearchResultRecord> results;
    std::vector<CodeListRecord> codeLists;
};

// Both ends are included: Range(1001, 1010) gives ten ids.
std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> ids;
    for (int32_t i = from; i <= to; ++i) ids.push_back(i);
    return ids;
}

// Builds the expected form of a code list, with commas between codes and none at either end:
// "722110" and "722410" give "722110,722410".
std::string Joined(const std::vector<std::string>& codes) {
    std::string out;
    for (const auto& c : codes) out += (out.empty() ? "" : ",") + c;
    return out;
}

class ConcordanceSearch : public EngineDbTest {};

// Most rows break several rules at once, and the status shows which check comes first. The order
// is start (23), max outside 1 to 100 (22), no criterion (4), language (11), option (6), unknown
// classification (3), and no code in any criterion (5). The first row has a bad start, max,
// language and option, yet must give 23.
TEST_F(ConcordanceSearch, ChecksInOrder) {
    Connect();
    struct Case {
        std::vector<std::pair<const char*, const char*>> criteria;
        int32_t count; // criteria count passed
        int32_t language, start, max, option, status;
    } cases[] = {
        {{{"NACE", "01.23"}}, 1, 9, -1, 0, 9, 23},
        {{{"NACE", "01.23"}}, 1, 9, 0, 0, 9, 22},
        {{{"NACE", "01.23"}}, 1, 9, 0, 101, 9, 22},
        {{{"NACE", "01.23"}}, 0, 9, 0, 10, 9, 4},  // no criterion, before the language
        {{{"NACE", "01.23"}}, -3, 9, 0, 10, 9, 4}, // a negative count is none
        {{{"NACE", "01.23"}}, 1, 2, 0, 10, 9, 11},
        {{{"NACE", "01.23"}}, 1, 0, 0, 10, 2, 6},
        {{{"NACE", ""}, {"NOPE", ""}}, 2, 0, 0, 10, 1, 3}, // unknown, without a code
        {{{"NACE", "   "}, {"ISIC", ""}}, 2, 0, 0, 10, 1, 5},
    };
    for (const Case& c : cases) {
        Search s(c.criteria, 10);
        s.criteriaCount = c.count;
        s.max = c.max;
        // Values that no call here would produce, so the checks below can tell a field that was
        // reset from one left alone.
        s.count = 55;
        s.total = 66;
        EXPECT_EQ(QOR_SearchBADFromConcordance(&s.criteriaCount, s.criteria.data(), c.language,
                                               c.start, c.max, c.option, &s.count, &s.total,
                                               s.results.data(), s.codeLists.data()),
                  c.status)
            << c.status;
        // A refused call still resets count from 55 to 0.
        EXPECT_EQ(s.count, 0);
        EXPECT_EQ(s.total, 66); // the count query did not run
        EXPECT_EQ(s.codeLists[0].ClassificationName[0], 'x');
    }
}

TEST_F(ConcordanceSearch, CriteriaAreNormalisedInPlace) {
    Connect();
    // The second criterion has no code, so it does not narrow the search; it only asks for that
    // classification's codes in the results. The first has lower case and trailing spaces to be
    // normalised.
    Search s(Criteria{{"sic-e80      ", "5812    "}, {"naics02", ""}});
    ASSERT_EQ(s.Run(0), 1);
    EXPECT_STREQ(s.criteria[0].ClassificationName, "SIC-E80");
    EXPECT_STREQ(s.criteria[0].Code, "5812");
    EXPECT_STREQ(s.criteria[1].ClassificationName, "NAICS02");
    // 6 (Zoë's café-bar), 13 (Crêpe restaurants), 8 (Restaurants ...), by description.
    EXPECT_EQ(s.Ids(), (std::vector<int32_t>{13, 8, 6}));
    EXPECT_EQ(s.total, 3);
    EXPECT_STREQ(s.codeLists[0].ClassificationName, "SIC-E80");
    EXPECT_EQ(s.Codes(0), "5812");
    EXPECT_STREQ(s.codeLists[1].ClassificationName, "NAICS02");
    EXPECT_EQ(s.Codes(1), "722110,722410"); // distinct, in order of first appearance
    EXPECT_EQ(s.codeLists[2].ClassificationName[0], 'x');
}

TEST_F(ConcordanceSearch, TwoCodesBothApply) {
    Connect();
    Search s(Criteria{{"SIC-E80", "5812"}, {"NAICS02", "722110"}});
    ASSERT_EQ(s.Run(0), 1);
    // SIC-E80 5812 alone finds 13, 8 and 6, as the test above shows; the second code drops 6, so
    // the criteria are joined by "and".
    EXPECT_EQ(s.Ids(), (std::vector<int32_t>{13, 8}));
    EXPECT_EQ(s.total, 2);
}

TEST_F(ConcordanceSearch, ResultsOrderedByTheLanguagesDescription) {
    Connect();
    Search en(Criteria{{"SIC-E80", "1234"}, {"NAICS02", ""}});
    ASSERT_EQ(en.Run(0, 0), 1);
    EXPECT_EQ(en.Ids(), (std::vector<int32_t>{4, 10}));
    EXPECT_STREQ(en.results[0].Text, "Glass manufacturing, except glass containers");
    // 255 characters composed into 151 bytes.
    EXPECT_EQ(std::strlen(en.results[1].Text), 150u);
    EXPECT_STREQ(en.results[1].Text + 147, "...");
    EXPECT_EQ(int32_t{en.results[1].ConcordanceId}, 10);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(float{en.results[i].Weight}, 1.0f);
    EXPECT_EQ(en.Codes(1), "327211,339999");
    // Four 'x' bytes read as one int32_t, so the entry behind the two results still holds the
    // marker.
    EXPECT_EQ(int32_t{en.results[2].BADId}, 0x78787878); // nothing past count

    Search fr(Criteria{{"SIC-E80", "1234"}});
    ASSERT_EQ(fr.Run(0, 1), 1);
    // The same two rows as in English, in the opposite order, because sorting follows the French
    // text.
    EXPECT_EQ(fr.Ids(), (std::vector<int32_t>{10, 4}));
    // The library returns Windows-1252 text, one byte for each accented letter, so the UTF-8
    // literal is converted before comparing.
    EXPECT_STREQ(fr.results[0].Text, Utf8ToCp1252("Description très longue, à l'exception de "
                                                  "toute autre chose").c_str());
}

TEST_F(ConcordanceSearch, QuoteInACodeIsMatchedAsWritten) {
    Connect();
    Search s(Criteria{{"ISIC", "O'12"}});
    ASSERT_EQ(s.Run(0), 1) << Log();
    EXPECT_EQ(s.Ids(), (std::vector<int32_t>{20}));
    // The quote is doubled only inside the SQL statement, as the trace test below shows; the code
    // list has it single.
    EXPECT_EQ(s.Codes(0), "O'12");
}

TEST_F(ConcordanceSearch, CodingAssistNotOneIsNeverFound) {
    Connect();
    for (const char* code : {"311611", "311119"}) { // BADs 11 (flag 0) and 12 (flag 2)
        Search s(Criteria{{"NAICS02", code}});
        // Status 2 means that nothing matched. The code list still gets its classification name,
        // with an empty list of codes.
        EXPECT_EQ(s.Run(0), 2) << code;
        EXPECT_EQ(s.total, 0);
        EXPECT_EQ(s.count, 0);
        EXPECT_STREQ(s.codeLists[0].ClassificationName, "NAICS02");
        EXPECT_EQ(s.Codes(0), "");
    }
}

TEST_F(ConcordanceSearch, TwentyFiveMatchesPagedByTen) {
    Connect();
    std::vector<std::string> sic87;
    for (int i = 1001; i <= 1025; ++i) sic87.push_back("Z00000" + std::to_string(i));

    Search first(Criteria{{"SIC-E80", "7699"}, {"SIC87", ""}}, 10);
    // Status 13 says that more rows follow this page. Start is a row offset from 0, so this page
    // covers rows 0 to 9 of 25.
    ASSERT_EQ(first.Run(0), 13);
    EXPECT_EQ(first.total, 25);
    EXPECT_EQ(first.Ids(), Range(1001, 1010));
    // The code lists describe the page only.
    EXPECT_EQ(first.Codes(1), Joined({sic87.begin(), sic87.begin() + 10}));

    Search last(Criteria{{"SIC-E80", "7699"}, {"SIC87", ""}}, 10);
    // Rows 20 to 24 reach the end of the matches, so the status is 1 although the page is only
    // half full.
    ASSERT_EQ(last.Run(20), 1);
    EXPECT_EQ(last.total, 25);
    EXPECT_EQ(last.Ids(), Range(1021, 1025));
    EXPECT_EQ(last.Codes(1), Joined({sic87.begin() + 20, sic87.end()}));
    EXPECT_EQ(last.Codes(0), "7699"); // the same code on every row, once

    Search beyond(Criteria{{"SIC-E80", "7699"}, {"SIC87", ""}}, 10);
    // A start behind the last row gives status 2 and no results, but total still reports all 25
    // matches.
    ASSERT_EQ(beyond.Run(30), 2);
    EXPECT_EQ(beyond.total, 25);
    EXPECT_EQ(beyond.count, 0);
    EXPECT_EQ(beyond.Codes(1), "");
}

TEST_F(ConcordanceSearch, NullAndEmptyCodesAddNothing) {
    // All 99 Gizmo BADs: SIC-E 7699 on the first 25, NULL on the others but
    // one empty code; ISIC NULL on all of them.
    Connect("update CONCORDANCE set SICE1980 = '' where CONCORDANCE_ID = 1030;");
    Search s(Criteria{{"NACE", "95.29"}, {"SIC-E80", ""}, {"ISIC", ""}});
    ASSERT_EQ(s.Run(0), 1);
    EXPECT_EQ(s.count, 99);
    // One code from 99 rows: repeats, NULLs and the empty code add neither text nor a comma.
    EXPECT_EQ(s.Codes(1), "7699");
    EXPECT_EQ(s.Codes(2), "");
}

TEST_F(ConcordanceSearch, CodeListStopsAt700Characters) {
    // One more Gizmo, last by description, with a short SIC87 code.
    Connect(
        "insert into CONCORDANCE (CONCORDANCE_ID, NACE1, USSIC1987) values (1100, '95.29', 'Z1');"
        "insert into BAD (BAD_ID, CONCORDANCE_ID, ENGLISH_DESCRIPTION) values "
        "(1100, 1100, 'Gizmo 1100');");
    Search s(Criteria{{"NACE", "95.29"}, {"SIC87", ""}});
    ASSERT_EQ(s.Run(0), 1);
    // The 99 Gizmos and the new one fill the default max of 100 exactly, so nothing remains and
    // the status is 1, not 13.
    ASSERT_EQ(s.count, 100);
    std::vector<std::string> taken;
    // Each code has 10 characters, so 63 of them with 62 commas take 692. A 64th would need 11
    // more and reach 703, above 700, while ",Z1" needs only 3 and ends at 695.
    for (int i = 1001; i <= 1063; ++i) taken.push_back("Z00000" + std::to_string(i));
    taken.push_back("Z1"); // shorter, still fits after the long ones stopped
    EXPECT_EQ(s.Codes(1), Joined(taken));
    EXPECT_EQ(s.Codes(1).size(), 695u);
    EXPECT_EQ(s.codeLists[2].ClassificationName[0], 'x');
}

TEST_F(ConcordanceSearch, MoreThanTwelveCriteriaUseTheFirstTwelve) {
    Connect();
    // Entries 1 to 11 repeat one classification without a code, and each still gets a code list of
    // its own.
    std::vector<std::pair<const char*, const char*>> criteria(13, {"NAICS02", ""});
    criteria[0] = {"NACE", "01.23"};
    // If this entry were read, its unknown name would give status 3 instead of 1.
    criteria[12] = {"NOPE", "zz"}; // the 13th is never read
    Search s(criteria);
    ASSERT_EQ(s.Run(0), 1);
    EXPECT_EQ(s.Ids(), (std::vector<int32_t>{1, 3, 14}));
    EXPECT_EQ(s.Codes(11), "112210");
    EXPECT_STREQ(s.criteria[12].ClassificationName, "NOPE");
    EXPECT_EQ(s.codeLists[12].ClassificationName[0], 'x');
}

TEST_F(ConcordanceSearch, DebugTraceShowsStatementsAndCodeLists) {
    // The second argument turns on the trace that is read from trace.log below.
    Connect("", "1");
    Search s(Criteria{{"ISIC", "O'12"}, {"SIC-E80", ""}, {"NAICS02", "111331"}});
    ASSERT_EQ(s.Run(0), 1);
    EXPECT_EQ(s.Ids(), (std::vector<int32_t>{20}));
    QOR_Disconnect();
    const std::string trace = ReadFile(cwd.file("trace.log"));
    // SIC-E80 has no code, so it is missing from this condition, though its column SICE1980
    // appears in the select list below. The quote in O'12 is doubled for SQL.
    const std::string where =
        "(BAD.CONCORDANCE_ID = CONCORDANCE.CONCORDANCE_ID and (CONCORDANCE.ISIC3='O''12' and "
        "CONCORDANCE.NAICS2002='111331') and BAD.CODING_ASSIST_ENABLED = 1)";
    // The count and the row query must share one condition, or total would not describe the rows
    // being paged.
    EXPECT_NE(trace.find("select count (*) from BAD, CONCORDANCE where " + where + "\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("select BAD.BAD_ID, BAD.CONCORDANCE_ID, BAD.ENGLISH_DESCRIPTION, "
                         "BAD.ENGLISH_EXCLUSION, CONCORDANCE.ISIC3,CONCORDANCE.SICE1980,"
                         "CONCORDANCE.NAICS2002 from BAD, CONCORDANCE where " +
                         where + " order by ENGLISH_DESCRIPTION \n"),
              std::string::npos)
        << trace;
    // One line for each criterion, in the order given; 0113 is the code found for the criterion
    // that had none.
    EXPECT_NE(trace.find("<O'12>\n<0113>\n<111331>\n"), std::string::npos) << trace;
}

TEST_F(ConcordanceSearch, FailingStatementIsLogged) {
    // A classification whose code column CONCORDANCE lacks.
    Connect("insert into CLASSIFICATION values ('GHOST', 'GHOST1');");
    Search s(Criteria{{"GHOST", "1"}});
    // The classification name is known, so the checks pass and the failure comes from the
    // database: count is reset, total stays unwritten, and the code list already has its name.
    EXPECT_EQ(s.Run(0), -2);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.total, -1);
    EXPECT_STREQ(s.codeLists[0].ClassificationName, "GHOST");
    const std::string log = Log();
    EXPECT_NE(log.find("SQLExecDirect (HStmt, QueryDef, SQL_NTS): "), std::string::npos) << log;
    EXPECT_NE(log.find("CONCORDANCE.GHOST1='1'"), std::string::npos) << log;
}

// Uses no fixture and never connects. A bad language is refused without a database, while a valid
// one gets as far as looking up the names.
TEST(ConcordanceSearchUnconnected, ChecksFirstThenFailure) {
    ScopedTempCwd cwd;
    Search s(Criteria{{"NACE", "01.23"}});
    EXPECT_EQ(s.Run(0, 5), 11);
    EXPECT_EQ(s.Run(0), 3); // the names cannot be read: unknown classification
}

} // namespace
