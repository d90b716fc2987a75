// The Search object's paging state machine and result codes (fake adapter).
#include "test_fakes.h"

#include "Search.h"

namespace {

// Runs one Search object against the fake adapter, which serves as many rows as fake::Rows() sets.
// The flags a search leaves behind are input to the next one: the helpers change a few of them, as
// a window would, and search() works out from the combination which set to fetch. The tests then
// compare the object's own view with the start index that reached the adapter.
class SearchTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        fake::Install();
        // Type 1 searches by description and 2 by concordance. With a Maximum of 20, the sets of a
        // plain forward run start at 0, 20, 40 and so on.
        s.setSearchType(1);
        s.setDescription("gizmo");
        s.setMaximum(20);
    }
    // Clearing the previous, next and truncated flags is what makes the next search() start again
    // at 0; the criteria stay as they are.
    void NewSearch() {
        s.setTruncated(false);
        s.setFoward(true);
        s.setPreviousSet(false);
        s.setNextSet(false);
        s.setOtherLanguage(false);
    }
    // Leaves PreviousSet, NextSet and Truncated as the last search set them, since they tell
    // search() where it stands; so a search must have come first.
    void Next() {
        s.setFoward(true);
        s.setOtherLanguage(false);
    }
    void Previous() {
        s.setFoward(false);
        s.setOtherLanguage(false);
    }
    // The start the adapter was really asked for, as opposed to StartIndex(), which is the
    // object's own record. Needs at least one recorded search, as back() on an empty list is
    // undefined.
    int32_t LastStart() const { return fake::State().searches.back().start; }
    // Flags as "F P N T" letters (upper case for True).
    std::string Flags() const {
        // Taken as bits, Foward is 1, PreviousSet 2, NextSet 4 and Truncated 8; their sum is the
        // state number the tests mention. "FpNT" is 1 + 4 + 8 = 13, and "fPNT" is 2 + 4 + 8 = 14.
        return std::string() + (s.Foward() ? 'F' : 'f') + (s.PreviousSet() ? 'P' : 'p') +
               (s.NextSet() ? 'N' : 'n') + (s.Truncated() ? 'T' : 't');
    }
    Search s;
};

TEST_F(SearchTest, OneSetOnly) {
    fake::Rows(7);
    NewSearch();
    EXPECT_TRUE(s.search());
    EXPECT_EQ(s.CheckMsg(), "10");
    EXPECT_EQ(Flags(), "Fpnt");
    EXPECT_EQ(s.SetNumber(), 1);
    EXPECT_EQ(s.StartIndex(), 0);
    EXPECT_EQ(s.Total(), 7);
    EXPECT_EQ(s.NumberFound(), 7);
    EXPECT_EQ(s.Activities().size(), 7u);
    EXPECT_TRUE(s.OutConcordanceSet().empty());
}

// Each step starts from the flags the one before left, so the order of the rows matters. Check
// code 13 means that more rows follow, 10 that the set reaches the end: 40 + 5 = 45.
TEST_F(SearchTest, PagingThroughFortyFive) {
    fake::Rows(45);
    struct Step {
        char move;  // n new, > next, < previous
        int32_t start, setNumber, found;
        const char* check;
        const char* flags;
    } steps[] = {
        {'n', 0, 1, 20, "13", "FpNT"},
        {'>', 20, 2, 20, "13", "FPNT"},
        {'>', 40, 3, 5, "10", "FPnT"},
        {'<', 20, 2, 20, "13", "fPNT"},  // 5 < 20 found: back a whole Maximum
        {'<', 0, 1, 20, "13", "FpNT"},   // start 0: Foward True, no previous set
        {'>', 20, 2, 20, "13", "FPNT"},
    };
    for (const Step& st : steps) {
        if (st.move == 'n') NewSearch();
        if (st.move == '>') Next();
        if (st.move == '<') Previous();
        EXPECT_TRUE(s.search());
        SCOPED_TRACE(std::string(1, st.move) + " to " + std::to_string(st.start));
        EXPECT_EQ(LastStart(), st.start);
        EXPECT_EQ(s.StartIndex(), st.start);
        EXPECT_EQ(s.SetNumber(), st.setNumber);
        EXPECT_EQ(s.NumberFound(), st.found);
        EXPECT_EQ(s.Activities().size(), static_cast<size_t>(st.found));
        EXPECT_EQ(s.CheckMsg(), st.check);
        EXPECT_EQ(Flags(), st.flags);
        EXPECT_EQ(s.Total(), 45);
    }
}

// Keeps the total steady while the user pages, even if the engine's count changes between two
// requests.
TEST_F(SearchTest, TotalComesFromTheFirstSetOnly) {
    fake::Rows(45);
    NewSearch();
    s.search();
    fake::Rows(50);  // the engine now counts more
    Next();
    s.search();
    EXPECT_EQ(s.Total(), 45);
    Previous();
    s.search();  // 13 on a previous set: unchanged
    EXPECT_EQ(s.Total(), 45);
}

TEST_F(SearchTest, LastSetRequested) {
    struct Case {
        // The last set is a full one ending at the last row, so it starts at Total - Maximum: 45 -
        // 20 = 25, overlapping the second set's rows 20 to 39. Its number is still the count of
        // sets, 45 / 20 rounded up to 3; 40 rows give exactly 2.
        int rows, start, setNumber;
    } cases[] = {{45, 25, 3}, {40, 20, 2}};
    for (const Case& c : cases) {
        fake::Rows(c.rows);
        NewSearch();
        s.search();
        s.GetLastSet();
        Next();
        EXPECT_TRUE(s.search());
        EXPECT_EQ(LastStart(), c.start) << c.rows;
        EXPECT_EQ(s.SetNumber(), c.setNumber) << c.rows;
        // Cleared by the request: the next Next moves on normally.
        EXPECT_EQ(s.CheckMsg(), "10");
    }
}

TEST_F(SearchTest, LastSetWithMaximumZeroReportsAndStillFetches) {
    fake::Rows(45);
    NewSearch();
    s.search();
    // Changed only after a first search, so that the total of 45 is already known when the last
    // set is worked out.
    s.setMaximum(0);
    s.GetLastSet();
    Next();
    s.search();  // the engine refuses max 0 with status 22 in real life; the fake pages nothing
    EXPECT_EQ(boxes(), QStringList{Box5008(ErrDivisionByZero, "Division by zero")});
    // The box does not stop the request: the start is still Total - Maximum, here 45 - 0.
    EXPECT_EQ(LastStart(), 45);
}

TEST_F(SearchTest, ReplayWithOtherLanguageFetchesTheSameSet) {
    fake::Rows(65);
    NewSearch();
    s.search();  // 0
    Next();
    s.search();  // state 13: 20
    Next();
    s.search();  // state 15: 40
    Previous();
    s.search();  // state 14: 20
    ASSERT_EQ(s.StartIndex(), 20);
    s.setOtherLanguage(true);
    s.setOutLanguage(1);
    // Without the other-language flag these flags would make state 15 and move on to 40; repeating
    // state 14 must also not step back from 20 to 0.
    s.setFoward(true);  // ignored: the last state (14) is repeated
    EXPECT_TRUE(s.search());
    EXPECT_EQ(LastStart(), 20);
    EXPECT_EQ(s.StartIndex(), 20);
    EXPECT_EQ(s.SetNumber(), 2);
    EXPECT_EQ(fake::State().searches.back().outLanguage, 1);
    // Rows are numbered from 1, so the set starting at 20 opens with row 21.
    EXPECT_EQ(s.Activities()[0]->FrenchDescription, "Row 21");
    EXPECT_TRUE(s.OtherLanguage());  // never cleared by the object
}

TEST_F(SearchTest, PreviousNeverBelowZeroNorSetOne) {
    fake::Rows(45);
    NewSearch();
    s.search();
    // Flags of a previous-set request while at the first set.
    s.setFoward(false);
    s.setPreviousSet(true);
    s.setNextSet(true);
    s.setTruncated(true);
    EXPECT_TRUE(s.search());
    EXPECT_EQ(LastStart(), 0);
    EXPECT_EQ(s.SetNumber(), 1);
}

TEST_F(SearchTest, InvalidStateIsRefusedWithFlagsKept) {
    fake::Rows(45);
    NewSearch();
    s.search();
    s.setFoward(true);
    s.setPreviousSet(true);
    s.setNextSet(false);
    // 1 + 2 + 8 = 11, the number MoreInfo() reports. The flags are kept here, whereas an unknown
    // type or an engine error puts them back to those of a new search.
    s.setTruncated(true);  // state 11
    // Counted before the refused call, because the first search has already been recorded.
    const size_t calls = fake::State().searches.size();
    EXPECT_FALSE(s.search());
    EXPECT_EQ(s.CheckMsg(), "30");
    EXPECT_EQ(s.MoreInfo(), "11");
    EXPECT_EQ(Flags(), "FPnT");
    EXPECT_EQ(s.NumberFound(), 0);
    EXPECT_EQ(s.SetNumber(), 0);
    EXPECT_TRUE(s.Activities().empty());
    EXPECT_EQ(fake::State().searches.size(), calls);  // no request
}

TEST_F(SearchTest, UnknownSearchType) {
    s.setSearchType(3);
    NewSearch();
    s.setNextSet(true);
    s.setTruncated(true);
    s.setFoward(true);  // state 13: moves, then refuses the type
    EXPECT_FALSE(s.search());
    EXPECT_EQ(s.CheckMsg(), "31");
    EXPECT_EQ(s.MoreInfo(), "3");
    EXPECT_EQ(Flags(), "Fpnt");
    // State 13 would have moved the start to 20; the refusal puts it back to 0.
    EXPECT_EQ(s.StartIndex(), 0);
    EXPECT_TRUE(fake::State().searches.empty());
}

TEST_F(SearchTest, EngineStatusesBecomeCheckCodes) {
    // Statuses 22 and 23 share check code 14, so there MoreInfo() carries the status to tell them
    // apart; for the others it stays empty.
    const std::pair<int32_t, const char*> table[] = {
        {-2, "11"}, {2, "12"}, {3, "15"}, {11, "16"}, {101, "17"}, {9, "18"}, {4, "19"},
        {5, "20"}, {10, "21"}, {20, "22"}, {-1, "23"}, {6, "24"}, {7, "25"}, {22, "14"}, {23, "14"}};
    for (auto [status, code] : table) {
        fake::Rows(45);
        NewSearch();
        s.search();
        Next();
        // Set only after a first search succeeded, so that there is a page, a total and a set
        // number for the failure to clear. It goes back to 0 at the end of the round, or the next
        // round's first search would fail too.
        fake::State().searchStatus = status;
        EXPECT_FALSE(s.search()) << status;
        EXPECT_EQ(s.CheckMsg(), code) << status;
        EXPECT_EQ(s.MoreInfo(), std::string(code) == "14" ? QString::number(status) : QString()) << status;
        EXPECT_EQ(Flags(), "Fpnt");
        EXPECT_EQ(s.StartIndex(), 0);
        EXPECT_EQ(s.Total(), 0);
        EXPECT_EQ(s.SetNumber(), 0);
        EXPECT_TRUE(s.Activities().empty());
        EXPECT_EQ(s.Maximum(), 20);  // criteria survive
        fake::State().searchStatus = 0;
    }
}

TEST_F(SearchTest, ConcordanceSearchFillsTheCodeSets) {
    fake::Rows(3);
    fake::State().codeLists = {{"NAICS02", "339999"}};
    auto c = std::make_shared<sic>();
    c->ClassificationName = "NAICS02";
    c->ClassificationCode = "339999";
    s.setInConcordance({c});
    s.setSearchType(2);
    NewSearch();
    EXPECT_TRUE(s.search());
    ASSERT_EQ(s.OutConcordanceSet().size(), 1u);
    EXPECT_EQ(s.OutConcordanceSet()[0]->codes(), QStringList{"339999"});
    // A description search afterwards leaves the sets empty.
    s.setSearchType(1);
    NewSearch();
    EXPECT_TRUE(s.search());
    EXPECT_TRUE(s.OutConcordanceSet().empty());
}

TEST_F(SearchTest, ReplacedListsAreNewListsOfTheSameItems) {
    fake::Rows(3);
    NewSearch();
    s.search();
    BADList mine = s.Activities();  // the window's own copy of the page
    NewSearch();
    s.search();
    EXPECT_EQ(mine.size(), 3u);
    // The same row fetched twice is two objects, so a window holding the old page does not see the
    // new one's items.
    EXPECT_NE(mine[0], s.Activities()[0]);
}

TEST_F(SearchTest, PageAndCodeSetsHeldAcrossTheNextSearchesStayValid) {
    // What a window keeps of one result while it asks for the next: under
    // AddressSanitizer any list freed behind its back is caught here.
    fake::Rows(45);
    // One comma-separated text from the engine becomes two entries in codes().
    fake::State().codeLists = {{"NAICS02", "112210,112320"}};
    auto c = std::make_shared<sic>();
    c->ClassificationName = "NAICS02";
    s.setInConcordance({c});
    s.setSearchType(2);
    NewSearch();
    ASSERT_TRUE(s.search());
    // These three names must go on giving the first search's lists, not whatever the object holds
    // later.
    const BADList& page = s.Activities();
    const ClassificationCodesList& sets = s.OutConcordanceSet();
    const SicList& criteria = s.InConcordance();

    Next();
    ASSERT_TRUE(s.search());  // replaces the page and the code sets
    s.setInConcordance({});   // replaces the criteria
    fake::State().searchStatus = 9;
    NewSearch();
    EXPECT_FALSE(s.search());  // clears the object's lists
    EXPECT_TRUE(s.Activities().empty());

    // The object's own list is empty by now, yet the held page still has the first set, rows 1 to
    // 20, and not rows 21 to 40 of the second.
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page[0]->BADId, 1);
    EXPECT_EQ(page[19]->BADId, 20);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->codes(), (QStringList{"112210", "112320"}));
    ASSERT_EQ(criteria.size(), 1u);
    EXPECT_EQ(criteria[0]->ClassificationName, "NAICS02");
}

}  // namespace
