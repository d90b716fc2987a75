// Globals: creation and the classification metadata cache (fake adapter).
#include "test_fakes.h"

namespace {

class GlobalsTest : public ClientTest {
protected:
    // The order matters: the reset comes first, then the fakes, and the classifications last,
    // because Install() empties the state they are stored in.
    void SetUp() override {
        ClientTest::SetUp();
        fake::Install();
        fake::FiveClassifications();
    }
    QStringList Display() {
        const auto names = goGlobals().AllClassifDisplayNames();
        return names ? *names : QStringList{"<none>"};
    }
};

TEST_F(GlobalsTest, CreationTakesNameAndLogon) {
    platform->logon = QStringLiteral("JeanBaptiste");
    EXPECT_EQ(goGlobals().ApplicationName(), "Mervo");
    // The logon is put in lower case and cut to 8 characters: JeanBaptiste gives jeanbapt.
    EXPECT_EQ(goGlobals().RequestorId(), "jeanbapt");
    EXPECT_FALSE(goGlobals().RequestorRecord());
    // The logon is read when the globals are created, so they must be released before a changed
    // logon shows. Without a logon the id is empty.
    ReleaseGlobals();
    platform->logon.reset();
    EXPECT_EQ(goGlobals().RequestorId(), "");
}

TEST_F(GlobalsTest, FiveClassificationsInTheEngineOrder) {
    EXPECT_EQ(Display(), (QStringList{"ISIC", "NACE", "NAICS 2002", "SIC-E 1980", "US SIC 1987"}));
    const auto& cache = goGlobals().metadataCache();
    ASSERT_EQ(cache.size(), 5u);
    EXPECT_EQ(cache[2].ExternalName, "NAICS02");
    // The display name comes from the language 0 entry of the fake and the other name from
    // language 1.
    EXPECT_EQ(cache[2].OtherDisplayName, "SCIAN 2002");
    EXPECT_EQ(cache[2].Title, "Title NAICS02");
    EXPECT_EQ(goGlobals().ClassificationExternalName("SIC-E 1980"), "SIC-E80");
    EXPECT_EQ(goGlobals().ClassificationExternalName("sic-e 1980"), "");  // case matters
    // Takes the engine's name and gives the acronym of the other language, not the one displayed.
    EXPECT_EQ(goGlobals().ClassificationAcronym("NAICS02"), "SCIAN 2002");
    EXPECT_TRUE(boxes().isEmpty());
    // The metadata name goes out in exactly 31 characters: name, NUL, blanks.
    EXPECT_EQ(fake::State().metadataNamesSeen.front(), "ISIC");
}

TEST_F(GlobalsTest, FailingThirdNameKeepsTheFirstTwoAndDoesNotRetry) {
    // Loading stops at the third name, so SIC-E80 and SIC87 stay out too, although their metadata
    // is good.
    fake::State().metadata[{"NAICS02", 0}].status = 2;
    EXPECT_EQ(Display(), (QStringList{"ISIC", "NACE"}));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], "Class Globals -  The search for the NAICS02 classification metadata didn't "
                          "return any data. \n\n" + LoadText(4902));
    EXPECT_EQ(platform->boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform->beeps, 0);
    // A cache with some entries counts as loaded: the second call gives the same two names and
    // raises no further box.
    EXPECT_EQ(Display(), (QStringList{"ISIC", "NACE"}));
    EXPECT_EQ(boxes().size(), 1);
}

TEST_F(GlobalsTest, FailingFirstNameLeavesTheCacheEmptyAndRepeatsTheBox) {
    fake::State().metadata[{"ISIC", 0}].status = 3;
    EXPECT_FALSE(goGlobals().AllClassifDisplayNames().has_value());
    // An empty cache is loaded again at each use, so this lookup fails in the same way and raises
    // the second box.
    EXPECT_EQ(goGlobals().ClassificationExternalName("ISIC"), "");
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[0], "Class Globals -  The search for the ISIC classification metadata failed. \n"
                          "Invalid classification name. \n\n" + LoadText(4902));
    EXPECT_EQ(boxes()[1], boxes()[0]);
}

TEST_F(GlobalsTest, BoxesOfTheMetadataStatuses) {
    const QString head = "Class Globals -  The search for the ISIC classification metadata failed. ";
    struct Case {
        int32_t status;
        QString expected;
    } cases[] = {
        {11, head + "\nInvalid language. \n\n" + LoadText(4902)},
        {101, head + "\nParameter 1 missing:  Classification Name . \n\n" + LoadText(4902)},
        {-2, head + "\n\n" + LoadText(4902)},
        {-1, head + "\n" + LoadText(4514) + "\n\n" + LoadText(4902)},
        {22, "Class Globals -  The search for the ISIC classification metadata returns an invalid "
             "code: '22'. \n\n" + LoadText(4902)},
    };
    for (const Case& c : cases) {
        // New globals and an empty record for each case, so that the one box counted below belongs
        // to this status.
        ReleaseGlobals();
        platform->clearRecord();
        // Language 0 still succeeds for ISIC, so one failing language is enough to fail the name.
        // Being the first name, it also ends the loading, which keeps it to one box.
        fake::State().metadata[{"ISIC", 1}].status = c.status;  // the other-language call
        goGlobals().AllClassifDisplayNames();
        ASSERT_EQ(boxes().size(), 1) << c.status;
        EXPECT_EQ(boxes()[0], c.expected) << c.status;
    }
}

TEST_F(GlobalsTest, BoxesOfTheNamesStatuses) {
    const QString head = "Class Globals -  The search for all classification names failed. ";
    // The box for -1 ends after text 4514, without the text 4902 that closes the others.
    struct Case {
        int32_t status;
        QString expected;
    } cases[] = {
        {2, head + "\nThe classification names were not found. \n\n" + LoadText(4902)},
        {-2, head + "\n\n" + LoadText(4902)},
        {-1, head + "\n" + LoadText(4514)},
        {9, head + "\nThe search for all classification names returns an invalid code: '9'. \n\n" +
                LoadText(4902)},
    };
    // No release is needed between cases, because a failed call leaves nothing cached and the
    // names are asked for again.
    for (const Case& c : cases) {
        platform->clearRecord();
        fake::State().namesStatus = c.status;
        EXPECT_FALSE(goGlobals().AllClassifDisplayNames().has_value());
        ASSERT_EQ(boxes().size(), 1) << c.status;
        EXPECT_EQ(boxes()[0], c.expected) << c.status;
    }
    // Status 1 with no names: no box, no cache.
    platform->clearRecord();
    fake::State().namesStatus = 1;
    fake::State().names.clear();
    EXPECT_FALSE(goGlobals().AllClassifDisplayNames().has_value());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(GlobalsTest, DuplicateAcronymIsDroppedWithOneBox5008) {
    // Unlike a failed metadata call, a clash of acronyms drops only the later entry, and loading
    // goes on to SIC87.
    fake::State().metadata[{"SIC-E80", 0}].acronym = "nace";  // taken, case ignored
    EXPECT_EQ(Display(), (QStringList{"ISIC", "NACE", "NAICS 2002", "US SIC 1987"}));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], Box5008(ErrDuplicateKey, "This key is already associated with an "
                                                   "element of this collection"));
    EXPECT_EQ(platform->boxes[0].icon, MsgIcon::Critical);
}

TEST_F(GlobalsTest, NamesAreAskedOnlyUntilFound) {
    goGlobals().AllClassifDisplayNames();
    ReleaseGlobals();
    goGlobals().AllClassifDisplayNames();
    // The names outlive the globals: the second set of globals builds its cache from the list
    // found the first time, so the export is called once.
    EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_AllClassificationNames"), 1);
}

}  // namespace
