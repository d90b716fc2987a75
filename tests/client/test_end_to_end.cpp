// The client core over the real adapter and engine and the shared engine
// test database: start-up, the metadata cache, options, both searches with
// their sets and result codes, and accented texts through the wrappers.
#include "test_fakes.h"

#include "Search.h"
#include "tempdir.h"
#include "testdb.h"

#include <dlfcn.h>

#include <set>

namespace {

// Each test runs between a full start-up and a full shutdown, so its body starts connected, with
// the metadata cache and options loaded and no boxes on record.
class EndToEnd : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The database and its ini file, then the window host, are put in place before Main(). The
        // options are loaded from the host's onShow callback, so a host set after Main() would
        // leave them unloaded.
        WriteIni(dir.path(), BuildTestDatabase(dir.path()));
        windows.onShow = [] { opt_LoadOptions(); };
        SetWindowHost(&windows);
        Main();
        ASSERT_TRUE(gbConnected);
        ASSERT_FALSE(ProgramEnding()) << boxes().join("|").toStdString();
        // The start-up boxes are kept aside before the record is cleared. From here on boxes()
        // shows only what the test body and the shutdown raise.
        startUpBoxes = boxes();
        platform->clearRecord();
    }
    // The check covers the test body as well as EndProgram(), because nothing clears the record
    // between them. A test that provokes a box must clear the record before it ends. The host is
    // unset last because it is a member of this fixture and dies with it.
    void TearDown() override {
        EndProgram();
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
        SetWindowHost(nullptr);
        ClientTest::TearDown();
    }
    // Sets each input of a description search (type 1) for its first page: forward, with neither
    // set flag raised. The same language serves for input and output. Callers that need a
    // classification or an activity set it afterwards, since this blanks both.
    void Describe(Search& s, const QString& text, int16_t language, int32_t maximum = 20) {
        s.setSearchType(1);
        s.setDescription(text);
        s.setClassificationName("");
        s.setMajorActivity("");
        s.setInLanguage(language);
        s.setOutLanguage(language);
        s.setMaximum(maximum);
        s.setTruncated(false);
        s.setFoward(true);
        s.setPreviousSet(false);
        s.setNextSet(false);
        s.setOtherLanguage(false);
    }
    ScopedTempCwd dir;
    FakeWindowHost windows;
    QStringList startUpBoxes;
};

TEST_F(EndToEnd, MetadataCacheAndOptionsAtStartUp) {
    // SIC87 has no French metadata: the English build caches the four before it.
    EXPECT_EQ(startUpBoxes, QStringList{"Class Globals -  The search for the SIC87 classification "
                                        "metadata didn't return any data. \n\n" + LoadText(4902)});
    const auto names = goGlobals().AllClassifDisplayNames();
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (QStringList{"ISIC", "NACE", "NAICS 2002", "SIC-E 1980"}));
    // The lookup goes from the name shown to the user to the name the engine knows.
    EXPECT_EQ(goGlobals().ClassificationExternalName("SIC-E 1980"), "SIC-E80");
    // Index 2 is NAICS 2002, as the cache keeps the order of the names above. The other display
    // name is its acronym in the other language.
    EXPECT_EQ(goGlobals().metadataCache()[2].OtherDisplayName, "SCIAN 2002");
    EXPECT_EQ(goGlobals().metadataCache()[2].EmptyFormat, "------");
    // These values come from opt_LoadOptions(), run by the onShow callback during Main(): every
    // cached classification is selected.
    EXPECT_EQ(opt_GetSelectedClassifications(), *names);
    EXPECT_EQ(opt_GetReadLimit(), 20);
    EXPECT_TRUE(boxes().isEmpty());
}

// Walks 45 matches in pages of 20: starts 0, 20 and 40 find 20, 20 and 5 rows. Code 13 means that
// more rows follow, and 10 marks the last page.
TEST_F(EndToEnd, DescriptionSearchWithNextAndPreviousSets) {
    Search s;
    Describe(s, "compact", 0);
    // In a step, 'n' leaves the direction as Describe() set it, '>' goes forward and '<' goes
    // back. The check is the result code expected after the move.
    struct Step {
        char move;
        int32_t start, found;
        const char* check;
    } steps[] = {{'n', 0, 20, "13"}, {'>', 20, 20, "13"}, {'>', 40, 5, "10"},
                 {'<', 20, 20, "13"}, {'<', 0, 20, "13"}};
    std::set<int32_t> seen;
    // One Search object serves all the steps, because each move starts from the page the former
    // search left.
    for (const Step& st : steps) {
        if (st.move == '>') s.setFoward(true);
        if (st.move == '<') s.setFoward(false);
        ASSERT_TRUE(s.search()) << s.CheckMsg().toStdString() << " " << s.MoreInfo().toStdString();
        SCOPED_TRACE(std::string(1, st.move) + std::to_string(st.start));
        EXPECT_EQ(s.StartIndex(), st.start);
        EXPECT_EQ(s.NumberFound(), st.found);
        EXPECT_EQ(s.CheckMsg(), st.check);
        EXPECT_EQ(s.Total(), 45);
        for (const auto& bad : s.Activities()) {
            EXPECT_TRUE(bad->EnglishDescription.startsWith("Gizmo ")) << bad->EnglishDescription.toStdString();
            EXPECT_TRUE(bad->FrenchDescription.isEmpty());
            EXPECT_GT(bad->Weight, 0.0f);
            // Pages visited twice add nothing to the set. The five steps read 20+20+5+20+20 = 85
            // rows, and exactly 45 distinct ids from 1001 to 1045 show that no page skips a row.
            seen.insert(bad->BADId);
        }
    }
    EXPECT_EQ(seen.size(), 45u);
    EXPECT_EQ(*seen.begin(), 1001);
    EXPECT_EQ(*seen.rbegin(), 1045);
    // The last step went back to start 0, so there is nothing before this page and more after it.
    EXPECT_FALSE(s.PreviousSet());
    EXPECT_TRUE(s.NextSet());
}

TEST_F(EndToEnd, ConcordanceSearchWithCodeSets) {
    Search s;
    auto criterion = std::make_shared<sic>();
    criterion->ClassificationName = "SIC-E80";
    criterion->ClassificationCode = "7699";
    // The criterion carries the engine's name of the classification, SIC-E80, not the displayed
    // SIC-E 1980.
    s.setInConcordance({criterion});
    s.setSearchType(2);
    s.setOutLanguage(1);
    s.setMaximum(20);
    s.GetFirstSet();
    s.setOtherLanguage(false);
    ASSERT_TRUE(s.search()) << s.CheckMsg().toStdString() << " " << s.MoreInfo().toStdString();
    EXPECT_EQ(s.CheckMsg(), "13");
    EXPECT_EQ(s.NumberFound(), 20);
    EXPECT_EQ(s.Total(), 25);
    // One criterion went in, so one set of codes comes back, under the same classification name.
    ASSERT_EQ(s.OutConcordanceSet().size(), 1u);
    EXPECT_EQ(s.OutConcordanceSet()[0]->ClassificationName, "SIC-E80");
    EXPECT_EQ(s.OutConcordanceSet()[0]->codes(), QStringList{"7699"});
    // Output language 1 fills the French texts. Weights stay 0 in a search by code, whereas the
    // description search gives each row a weight above 0.
    for (const auto& bad : s.Activities()) {
        EXPECT_TRUE(bad->FrenchDescription.startsWith("Bidule ")) << bad->FrenchDescription.toStdString();
        EXPECT_EQ(bad->Weight, 0.0f);
    }
    // With 25 matches the second page starts at 20 and holds the last 5, hence code 10. Going back
    // from there returns to start 0 with a full page.
    s.setFoward(true);
    ASSERT_TRUE(s.search());
    EXPECT_EQ(s.CheckMsg(), "10");
    EXPECT_EQ(s.NumberFound(), 5);
    EXPECT_EQ(s.StartIndex(), 20);
    s.setFoward(false);
    ASSERT_TRUE(s.search());
    EXPECT_EQ(s.StartIndex(), 0);
    EXPECT_EQ(s.NumberFound(), 20);
}

TEST_F(EndToEnd, ResultCodesOfFailedSearches) {
    struct Case {
        QString description, classification, activity;
        int16_t language;
        int32_t maximum;
        const char* check;
        const char* moreInfo;
    } cases[] = {
        {"zzzqqq", "", "", 0, 20, "12", ""},
        {"widget", "", "", 0, 20, "22", ""},
        {"gizmo deluxe", "", "", 0, 20, "18", ""},
        {"   ", "", "", 0, 20, "17", ""},
        {"hog", "NOPE", "(ALL)", 0, 20, "15", ""},
        {"hog", "NAICS02", "NOPE", 0, 20, "21", ""},
        {"hog", "", "", 5, 20, "16", ""},
        {"hog", "", "", 0, 0, "14", "22"},
    };
    // A new Search for each case keeps the codes and the position of one failure out of the next.
    for (const Case& c : cases) {
        Search s;
        Describe(s, c.description, c.language, c.maximum);
        // Set after Describe(), which blanks both fields.
        s.setClassificationName(c.classification);
        s.setMajorActivity(c.activity);
        EXPECT_FALSE(s.search()) << c.description.toStdString();
        EXPECT_EQ(s.CheckMsg(), c.check) << c.description.toStdString();
        EXPECT_EQ(s.MoreInfo(), c.moreInfo) << c.description.toStdString();
    }
}

TEST_F(EndToEnd, AccentedTextsRoundTrip) {
    Search s;
    Describe(s, QString::fromUtf8("café"), 1);
    ASSERT_TRUE(s.search()) << s.CheckMsg().toStdString();
    ASSERT_EQ(s.NumberFound(), 1);
    EXPECT_EQ(s.Activities()[0]->BADId, 6);
    // The lower-case query finds a text that starts with a capital, and both accents come back
    // intact.
    EXPECT_EQ(s.Activities()[0]->FrenchDescription, QString::fromUtf8("Café-bar de Zoë"));

    // The caller puts the key in the object, and the wrapper fills the remaining fields of that
    // same object. DbGetClassification() below works alike, with name and code as its key.
    BAD bad;
    bad.BADId = 7;
    ASSERT_EQ(DbGetBAD(bad), 1);
    // The œ exists in Windows-1252 but not in Latin-1, so a Latin-1 conversion anywhere on the way
    // would lose it.
    EXPECT_EQ(bad.FrenchDescription, QString::fromUtf8("Production d'œufs de poule"));
    EXPECT_EQ(bad.EnglishDescription, "Chicken egg production");
    EXPECT_EQ(bad.ConcordanceId, 7);
    EXPECT_EQ(bad.DateChanged, "20020602120000");

    Classification c;
    c.Name = "NAICS02";
    c.Code = "112310";
    ASSERT_EQ(DbGetClassification(c), 1);
    EXPECT_EQ(c.FrenchTitle, QString::fromUtf8("Production d'œufs de poule"));
    EXPECT_EQ(c.EnglishTitle, "Chicken egg production");
}

// Text pasted from other programs, with its accents as combining characters
// or with characters that show nothing inside a word, is searched as it
// shows: the page of the word typed.
TEST_F(EndToEnd, PastedTextsGiveThePageOfTheWordTyped) {
    // Gives the ids of the first page in their order, or an empty list when the search fails.
    // Comparing two results therefore checks the order as well as the content.
    auto page = [this](const QString& text, int16_t language) {
        Search s;
        Describe(s, text, language);
        QList<int32_t> ids;
        if (s.search())
            for (const auto& bad : s.Activities()) ids << bad->BADId;
        return ids;
    };
    // The pasted forms use a combining acute (U+0301) or circumflex (U+0302) in place of the
    // composed letter, or hide characters such as a zero width space (U+200B) or a word joiner
    // (U+2060) in or beside a word.
    const struct {
        const char* typed;
        const char* pasted;
        int16_t language;
    } cases[] = {
        {"\u00E9levage", "e\u0301levage", 1},
        {"\u00E9levage", "\u00E9le\u200Bvage", 1},
        {"\u00E9levage porcin", "\uFEFFe\u0301levage\u2060 porcin", 1},
        {"\u00E9levage porcin", "\u00E9le\u00ADvage\U000E0100 por\u200Ecin", 1},  // soft hyphen, selector, mark
        {"cr\u00EApe", "cre\u0302pe", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        const QList<int32_t> typed = page(QString::fromUtf8(c.typed), c.language);
        // Without this check two failed searches would compare as equal empty lists and the case
        // would pass.
        ASSERT_FALSE(typed.isEmpty());
        EXPECT_EQ(page(QString::fromUtf8(c.pasted), c.language), typed);
    }
}

TEST_F(EndToEnd, LookUpWrappers) {
    Concordance row;
    ASSERT_EQ(DbGetConcordance(1, row), 1);
    EXPECT_EQ(row.code("NAICS02"), "112210");
    EXPECT_EQ(row.code("SIC-E80"), "0213");
    EXPECT_EQ(row.ConcordanceId().toInt(), 1);

    QString parent, title;
    // The parent of the four-digit code 1234 is its group 123, with the title in language 0,
    // English.
    EXPECT_EQ(DbGetParentCode("SIC-E80", "1234", 0, parent, title), 1);
    EXPECT_EQ(parent, "123");
    EXPECT_EQ(title, "Test group");

    MajorActivityList activities;
    EXPECT_EQ(DbAllMajorActivities("NAICS02", 0, 0, activities), 1);
    QStringList names;
    for (const auto& a : activities) names << a->Name;
    // The apostrophe must come through the query and the conversion unchanged.
    EXPECT_TRUE(names.contains("FARMERS' MARKETS")) << names.join("|").toStdString();
    EXPECT_TRUE(names.contains("(ALL)"));
}

}  // namespace

namespace {

// Every declared export exists in the real library under its plain name.
TEST(AdapterBinding, AllThirtyFiveExportsResolve) {
    // RTLD_NOW resolves the library's own undefined functions at load, so a missing dependency
    // shows up here and not at a later call.
    void* library = dlopen(kAdapterLibrary, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // The lookup uses the plain name, so an export compiled with C++ name mangling would not be
    // found.
    for (const char* name : kAdapterExportNames) EXPECT_NE(dlsym(library, name), nullptr) << name;
}

}  // namespace
