// The data-access wrappers over the fake adapter.
#include "test_fakes.h"

namespace {

// Runs the Db wrappers against a fake adapter, with no real library behind them. A test first sets
// fake::State() to the rows, texts and status the adapter is to give, then calls a wrapper, and
// then checks the status returned and the outputs. Where it matters what was sent, the test reads
// the calls the fake recorded, and where a wrapper refuses something, the boxes shown. SetUp
// installs the fake before the test body, so a test changes the state only after that.
class Wrappers : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        fake::Install();
    }
};

TEST_F(Wrappers, ClassificationNamesAreKeptOnceFound) {
    fake::State().names = {"NACE", "NAICS02"};
    QStringList names;
    EXPECT_EQ(DbAllClassificationNames(names), 1);
    EXPECT_EQ(names, (QStringList{"NACE", "NAICS02"}));
    // From here a call that reached the adapter would give -2, so the 1 below can only come from
    // the names kept by the first call.
    fake::State().namesStatus = -2;
    EXPECT_EQ(DbAllClassificationNames(names), 1);  // not asked again
    EXPECT_EQ(names, (QStringList{"NACE", "NAICS02"}));
    EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_AllClassificationNames"), 1);
}

TEST_F(Wrappers, NoNamesFoundAsksAgain) {
    // An empty answer with status 1 is a success but is not kept, hence two calls counted below.
    // As nothing was kept, the third call also reaches the adapter and passes on its status 2.
    fake::State().names.clear();
    QStringList names;
    EXPECT_EQ(DbAllClassificationNames(names), 1);
    EXPECT_EQ(DbAllClassificationNames(names), 1);
    EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_AllClassificationNames"), 2);
    fake::State().namesStatus = 2;
    EXPECT_EQ(DbAllClassificationNames(names), 2);
}

TEST_F(Wrappers, DescriptionSearchRows) {
    fake::Rows(3);
    fake::State().result[1].text = std::string(150, 'd');  // exactly 150 arrives whole
    fake::State().result[2].text = "  padded  ";
    for (int16_t outLanguage : {0, 1}) {
        BADList bads;
        // Starting at -1 shows that the wrapper writes both counts; a 0 could be mistaken for an
        // answer.
        int32_t found = -1, total = -1;
        EXPECT_EQ(DbSearchBAD("hog", "NAICS02", "(ALL)", 1, outLanguage, 0, 20, found, total, bads), 1);
        EXPECT_EQ(found, 3);
        EXPECT_EQ(total, 3);
        ASSERT_EQ(bads.size(), 3u);
        const BAD& b = *bads[0];
        EXPECT_EQ(b.BADId, 1);
        EXPECT_EQ(b.ConcordanceId, 101);
        EXPECT_FLOAT_EQ(b.Weight, 1.5f);
        // The output language picks the one description filled: 0 the English, 1 the French. The
        // other stays empty.
        EXPECT_EQ(outLanguage ? b.FrenchDescription : b.EnglishDescription, "Row 1");
        EXPECT_EQ(outLanguage ? b.EnglishDescription : b.FrenchDescription, "");
        EXPECT_EQ((outLanguage ? bads[1]->FrenchDescription : bads[1]->EnglishDescription).size(), 150);
        EXPECT_EQ(outLanguage ? bads[2]->FrenchDescription : bads[2]->EnglishDescription, "padded");
    }
    // The last of the two searches, the one with output language 1; what is checked here was the
    // same in both.
    const fake::SearchCall& call = fake::State().searches.back();
    EXPECT_EQ(call.description, "hog");
    EXPECT_EQ(call.classification, "NAICS02");
    EXPECT_EQ(call.activity, "(ALL)");
    EXPECT_EQ(call.inLanguage, 1);
    EXPECT_EQ(call.max, 20);
    EXPECT_EQ(call.option, 1);
}

TEST_F(Wrappers, RefusedSearchLeavesOutputsAlone) {
    fake::Rows(3);
    // Three rows are ready, so the empty list and the counts still at -1 come from the status 9
    // alone.
    fake::State().searchStatus = 9;
    BADList bads;
    int32_t found = -1, total = -1;
    EXPECT_EQ(DbSearchBAD("x", "", "", 0, 0, 0, 20, found, total, bads), 9);
    EXPECT_EQ(found, -1);
    EXPECT_EQ(total, -1);
    EXPECT_TRUE(bads.empty());
}

TEST_F(Wrappers, ConcordanceSearchPacksCriteriaAndSplitsCodeLists) {
    fake::Rows(2);
    // Empty pieces of a code list are dropped: "A1,,B2," gives A1 and B2, and "" gives no codes at
    // all, not one empty code.
    fake::State().codeLists = {{"NAICS02", "A1,,B2,"}, {"NACE", ""}};
    SicList criteria;
    for (auto [n, c] : {std::pair{"NAICS02", "112210"}, std::pair{"NACE", ""}}) {
        auto s = std::make_shared<sic>();
        s->ClassificationName = n;
        s->ClassificationCode = c;
        criteria.push_back(s);
    }
    BADList bads;
    ClassificationCodesList sets;
    int32_t found = 0, total = 0;
    EXPECT_EQ(DbSearchBADFromConcordance(criteria, 0, 0, 20, found, total, bads, sets), 1);
    const fake::SearchCall& call = fake::State().searches.back();
    // A criterion with an empty code still goes out as a pair, so both count.
    EXPECT_EQ(call.pairCount, 2);
    EXPECT_EQ(call.pairs[0], (std::pair<std::string, std::string>{"NAICS02", "112210"}));
    EXPECT_EQ(call.pairs[1].second, "");
    ASSERT_EQ(bads.size(), 2u);
    EXPECT_EQ(bads[0]->Weight, 0.0f);  // a concordance search gives no weights
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->ClassificationName, "NAICS02");
    EXPECT_EQ(sets[0]->codes(), (QStringList{"A1", "B2"}));
    // Compares addresses, not contents: both accessors must give the same list object.
    EXPECT_EQ(&sets[0]->AllCodes(), &sets[0]->codes());
    EXPECT_TRUE(sets[1]->codes().isEmpty());
}

TEST_F(Wrappers, ThirteenCriteriaAreRefusedOnceAndTwelveSearched) {
    fake::Rows(1);
    SicList criteria;
    // Names run from C0 to C12, so C12 is the thirteenth. It costs one box, and the search still
    // goes out with the twelve before it and returns 1.
    for (int i = 0; i < 13; ++i) {
        auto s = std::make_shared<sic>();
        s->ClassificationName = QString("C%1").arg(i);
        s->ClassificationCode = "1";
        criteria.push_back(s);
    }
    BADList bads;
    ClassificationCodesList sets;
    int32_t found = 0, total = 0;
    EXPECT_EQ(DbSearchBADFromConcordance(criteria, 0, 0, 20, found, total, bads, sets), 1);
    EXPECT_EQ(boxes(), QStringList{Box5008(ErrSubscript, "Subscript out of range")});
    EXPECT_EQ(fake::State().searches.back().pairCount, 12);
    EXPECT_EQ(sets.size(), 12u);
}

TEST_F(Wrappers, ConcordanceRow) {
    // NAICS02 comes twice: three pairs leave two entries, and the later code 999 replaces 112210.
    fake::State().concordance = {{"NAICS02", "112210"}, {"NACE", "01.23"}, {"NAICS02", "999"}};
    Concordance c;
    EXPECT_EQ(DbGetConcordance(42, c), 1);
    EXPECT_EQ(c.concordance().size(), 2u);
    EXPECT_EQ(c.code("NAICS02"), "999");
    EXPECT_EQ(c.code("NACE"), "01.23");
    EXPECT_EQ(c.ConcordanceId().toInt(), 42);

    Concordance untouched;
    untouched.setConcordanceId(7);
    // With status 2 the row must stay as it was: no pairs, and the id still 7 though 42 was asked
    // for.
    fake::State().concordanceStatus = 2;
    EXPECT_EQ(DbGetConcordance(42, untouched), 2);
    EXPECT_TRUE(untouched.concordance().empty());
    EXPECT_EQ(untouched.ConcordanceId().toInt(), 7);
}

TEST_F(Wrappers, ConcordanceRowPastTwelveIsRefusedAndTheIdStillStored) {
    // A count beyond the row's 12 slots: one box, the 12 pairs read, and the
    // id is stored all the same (the statement after the failing one runs).
    for (int i = 1; i <= 13; ++i)
        fake::State().concordance.push_back({"C" + std::to_string(i), std::to_string(i)});
    Concordance c;
    EXPECT_EQ(DbGetConcordance(42, c), 1);
    EXPECT_EQ(boxes(), QStringList{Box5008(ErrSubscript, "Subscript out of range")});
    EXPECT_EQ(c.concordance().size(), 12u);
    EXPECT_EQ(c.code("C12"), "12");
    EXPECT_EQ(c.ConcordanceId().toInt(), 42);
}

TEST_F(Wrappers, AcceptedStatusesOfTheLookups) {
    fake::State().lookupFirst = "PARENT";
    fake::State().lookupSecond = "  title kept  ";
    // Statuses 1 and 13 both fill the outputs, while 2 leaves them at "old"; the status itself is
    // returned unchanged in each case.
    for (int32_t status : {1, 13, 2}) {
        fake::State().lookupStatus = status;
        QString a = "old", b = "old", c = "old", d = "old";
        EXPECT_EQ(DbGetParentCode("NAICS02", "112210", 0, a, b), status);
        EXPECT_EQ(DbGetMajorActivity("NAICS02", "112210", 0, c, d), status);
        const bool filled = status != 2;
        EXPECT_EQ(a, filled ? "PARENT" : "old");
        EXPECT_EQ(b, filled ? "  title kept  " : "old");  // fixed buffers are not trimmed
        EXPECT_EQ(c, filled ? "PARENT" : "old");
    }
    // Stricter than the lookups above: 13 is returned here too, but the description is filled only
    // on 1.
    for (int32_t status : {1, 13}) {
        fake::State().badStatus = status;
        fake::State().badEnglish = "Hog farms";
        BAD bad;
        bad.BADId = 1;
        EXPECT_EQ(DbGetBAD(bad), status);
        EXPECT_EQ(bad.EnglishDescription, status == 1 ? "Hog farms" : "");  // only on 1
    }
}

TEST_F(Wrappers, MajorActivities) {
    fake::State().activities = {{"(ALL)", "All activities"}, {"FARMING", "Farming"}};
    MajorActivityList list;
    EXPECT_EQ(DbAllMajorActivities("NAICS02", 0, 0, list), 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->Name, "FARMING");
    EXPECT_EQ(list[1]->text, "Farming");
}

TEST_F(Wrappers, MetadataNameGoesOutInThirtyOneCharacters) {
    fake::FiveClassifications();
    QString a, t, d, f;
    EXPECT_EQ(DbGetClassificationMetadata("NACE", 0, a, t, d, f), 1);
    EXPECT_EQ(a, "NACE");
    EXPECT_EQ(f, "----");
    EXPECT_EQ(fake::State().metadataNamesSeen.back(), "NACE");  // the NUL ends what the library sees
    // Forty characters are cut to 31 before the adapter sees them, where the short name above
    // arrived whole.
    DbGetClassificationMetadata(QString(40, 'N'), 0, a, t, d, f);
    EXPECT_EQ(fake::State().metadataNamesSeen.back(), std::string(31, 'N'));
}

TEST_F(Wrappers, TextsCrossAsWindows1252) {
    fake::Rows(1);
    fake::State().result[0].text = "Caf\xE9-bar de Zo\xEB";
    BADList bads;
    int32_t found = 0, total = 0;
    EXPECT_EQ(DbSearchBAD(QString::fromUtf8("café ☃"), "", "", 1, 1, 0, 20, found, total, bads), 1);
    // The é becomes the byte E9 and the snowman, which the code page lacks, a blank; with the
    // typed space that makes two blanks at the end.
    EXPECT_EQ(fake::State().searches.back().description, "caf\xE9  ");  // no '?' wildcard
    EXPECT_EQ(bads[0]->FrenchDescription, QString::fromUtf8("Café-bar de Zoë"));
}

}  // namespace
