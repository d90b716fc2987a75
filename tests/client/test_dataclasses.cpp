// The data classes with behaviour of their own.
#include "test_fakes.h"

namespace {

// Checks the data classes by themselves, with no adapter: one code per name and an integer id in a
// concordance, two accessors onto one list in a code set, and plain records that start empty.
TEST(ConcordanceRow, OnePairPerNameCaseSensitive) {
    Concordance c;
    c.setCode("NAICS02", "112210");
    c.setCode("NACE", "01.23");
    // Replaces the code of the first pair in place: the size stays 2 and NAICS02 stays at index 0.
    c.setCode("NAICS02", "111140");
    ASSERT_EQ(c.concordance().size(), 2u);
    EXPECT_EQ(c.concordance()[0]->ClassificationName().toString(), "NAICS02");
    EXPECT_EQ(c.code("NAICS02"), "111140");
    EXPECT_EQ(c.code("naics02"), "");
    EXPECT_EQ(c.code("ISIC"), "");
}

TEST(ConcordanceRow, IdFromVariants) {
    Concordance c;
    c.setConcordanceId(QString("42"));
    EXPECT_EQ(c.ConcordanceId().typeId(), QMetaType::Int);
    EXPECT_EQ(c.ConcordanceId().toInt(), 42);
    // Text that is no number throws and leaves the id stored before, 42, as it was.
    EXPECT_THROW(c.setConcordanceId(QString("forty")), ClientError);
    EXPECT_EQ(c.ConcordanceId().toInt(), 42);
    c.setDateChanged(20010203);
    EXPECT_EQ(c.DateChanged().toString(), "20010203");
}

TEST(CodeSets, BothNamesShowOneList) {
    classificationCodes set;
    EXPECT_TRUE(set.codes().isEmpty());
    EXPECT_TRUE(set.AllCodes().isEmpty());
    set.codes() << "A1";
    EXPECT_EQ(set.AllCodes(), QStringList{"A1"});
    set.replaceCodes({"B2", "C3"});
    EXPECT_EQ(set.AllCodes(), (QStringList{"B2", "C3"}));
}

TEST(PlainRecords, StartEmpty) {
    BAD b;
    EXPECT_EQ(b.BADId, 0);
    EXPECT_EQ(b.Weight, 0.0f);
    EXPECT_TRUE(b.EnglishDescription.isEmpty());
    Classification c;
    EXPECT_TRUE(c.FrenchDetails.isEmpty());
}

}  // namespace
