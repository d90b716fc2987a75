// The main window's major-activity filter: the list of the filter
// classification's major activities, fetched in chunks of 100 from the real
// engine (a classification of 250 from a larger copy of the test database),
// the name sent by a search, the language, and every failing answer of the
// look-up (through a stand-in for the adapter's export).
#include "major_activity_filter.h"

#include <QListWidget>
#include <QRadioButton>

namespace {

using namespace filter_test;

class MajorActivityFilter : public MajorActivityFilterTest {
protected:
    // The test database with 245 more major activities for SIC-E80, 250 in
    // all, named apart from their texts: "(ALL)", "ACT 001" to "ACT 245",
    // "AGRICULTURE", "LIVESTOCK", "MANUFACTURING", "SERVICES".
    void useDatabaseWith250() {
        const std::string more = session.dir.file("more_major_activities.sql");
        WriteFile(more,
                  "insert into MAJOR_ACTIVITY (CLASSIFICATION_INTERNAL_NAME, MAJOR_ACTIVITY_NAME,"
                  " FROM_CODE, TO_CODE, ENGLISH_TEXT, FRENCH_TEXT)\n"
                  " with recursive n(i) as (select 1 union all select i + 1 from n where i < 245)\n"
                  " select 'SICE1980', printf('ACT %03d', i), printf('Y%03d', i), printf('Y%03d', i),"
                  " printf('Activity %d', i), printf('Activité %d', i) from n;\n");
        BuildDatabase(session.database, {SourcePath("tests/data/testdb.sql"), more});
    }
};

TEST_F(MajorActivityFilter, NoClassificationChosenHoldsOneBlankRow) {
    start();
    // The load listed nothing: the filter classification is the blank row.
    EXPECT_EQ(w().cboFilterClassification->currentIndex(), 0);
    EXPECT_TRUE(w().cboFilterClassification->currentText().isEmpty());
    EXPECT_EQ(rows(), QStringList{QString()});
    EXPECT_EQ(w().cboFilterMajorActivity->currentIndex(), 0);
    EXPECT_EQ(w().majorActivityNames(), QStringList{QString()});
    EXPECT_TRUE(gRequests.empty());
    // Back to no classification after one was listed.
    chooseClassification("NACE");
    ASSERT_EQ(rows().size(), 150);
    w().cboFilterMajorActivity->setCurrentIndex(7);
    chooseClassification("");
    EXPECT_EQ(rows(), QStringList{QString()});
    EXPECT_EQ(w().cboFilterMajorActivity->currentIndex(), 0);
    EXPECT_EQ(w().majorActivityNames(), QStringList{QString()});
    EXPECT_TRUE(gRequests.empty());
    // The search goes without a filter.
    searchFor("compact");
    EXPECT_EQ(w().lstActivity->count(), 20);
    EXPECT_TRUE(w().search().ClassificationName().isEmpty());
    EXPECT_TRUE(w().search().MajorActivity().isEmpty());
}

TEST_F(MajorActivityFilter, ListedInChunksOfAHundred) {
    useDatabaseWith250();
    start();
    const struct {
        QString displayName;
        QString externalName;
        std::vector<int32_t> starts, statuses;
        int rows;
        QString lastRow;
        int picked;  // the row the coder picks before searching
        QString nameSent;
    } cases[] = {
        // Exactly 100: the chunk after the full one is empty (status 2), no message.
        {"ISIC", "ISIC", {0, 100}, {13, 2}, 100, "Group 98", 99, "GROUP 098"},
        {"SIC-E 1980", "SIC-E80", {0, 100, 200}, {13, 13, 1}, 250, "Services", 150, "ACT 150"},
        {"NACE", "NACE", {0, 100}, {13, 1}, 150, "Group 148", 101, "GROUP 100"},
        // Fewer than 100; a text with a quote.
        {"NAICS 2002", "NAICS02", {0}, {1}, 6, "Manufacturing", 3, "FARMERS' MARKETS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayName.toStdString());
        chooseClassification(c.displayName);
        EXPECT_EQ(starts(), c.starts);
        EXPECT_EQ(statuses(), c.statuses);
        for (const Request& r : gRequests) {
            EXPECT_EQ(r.name, c.externalName.toStdString());
            EXPECT_EQ(r.language, 0);
        }
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
        EXPECT_EQ(platform().beeps, 0);
        // Whole rows of the last classification only, the first one selected.
        const QStringList listed = rows();
        ASSERT_EQ(listed.size(), c.rows);
        EXPECT_EQ(listed.first(), "All activities");
        EXPECT_EQ(listed.last(), c.lastRow);
        EXPECT_FALSE(listed.contains(QString()));
        EXPECT_EQ(w().cboFilterMajorActivity->currentIndex(), 0);
        ASSERT_GE(w().majorActivityNames().size(), c.rows);
        EXPECT_EQ(w().majorActivityNames()[0], "(ALL)");
        // The pointer was busy while the list was filled.
        EXPECT_EQ(platform().events.first(), "busy");
        EXPECT_FALSE(platform().busyPointer());
        // A search sends the name behind the picked row, not its text.
        w().cboFilterMajorActivity->setCurrentIndex(c.picked);
        searchFor("compact");
        EXPECT_EQ(w().search().ClassificationName(), c.externalName);
        EXPECT_EQ(w().search().MajorActivity(), c.nameSent);
    }
}

TEST_F(MajorActivityFilter, TheSearchLanguageRefillsTheList) {
    start();
    chooseClassification("NAICS 2002");
    w().cboFilterMajorActivity->setCurrentIndex(4);
    gRequests.clear();
    QTest::mouseClick(w().optFrenchSearch, Qt::LeftButton);
    ASSERT_TRUE(w().optFrenchSearch->isChecked());
    ASSERT_EQ(gRequests.size(), 1u);
    EXPECT_EQ(gRequests[0].language, 1);
    EXPECT_EQ(rows(), (QStringList{"Toutes les activités", "Agriculture", "Élevage", "Marchés publics",
                                   "Services de restauration", "Fabrication"}));
    EXPECT_EQ(w().cboFilterMajorActivity->currentIndex(), 0);
    EXPECT_EQ(w().majorActivityNames().mid(0, 6),
              (QStringList{"(ALL)", "AGRICULTURE", "ANIMAL PRODUCTION", "FARMERS' MARKETS",
                           "FOOD SERVICES", "MANUFACTURING"}));
    // A French search with that filter sends the name, in language 1.
    w().cboFilterMajorActivity->setCurrentIndex(3);
    searchFor("porc");
    EXPECT_EQ(w().search().InLanguage(), 1);
    EXPECT_EQ(w().search().MajorActivity(), "FARMERS' MARKETS");
}

TEST_F(MajorActivityFilter, FailingAnswers) {
    start();
    const QString failed = "The search for the major activities of 'NACE' failed. ";
    const struct {
        const char* what;
        std::vector<Answer> answers;
        QString box;  // "" when none
        bool beep;
        int rows;     // of which the last is blank when a box was shown
    } cases[] = {
        {"not found", {{2, 0}}, "The major activities of 'NACE' were not found. " + Advice(), true, 1},
        {"bad name", {{3, 0}},
         "The search for the major activities used an invalid classification name: 'NACE'. " + Advice(),
         true, 1},
        {"bad language", {{11, 0}},
         "The search for the major activities of 'NACE' used an invalid language. " + Advice(), true, 1},
        {"negative start", {{23, 0}}, failed + "\nInvalid start index. " + Advice(), true, 1},
        {"failure", {{-2, 0}}, failed + Advice(), true, 1},
        {"connection lost", {{-1, 0}},
         failed + "\nTandrel failed. Your connection to the server may have been lost. Try "
                  "re-connecting or using another server. ",
         false, 1},
        {"other status", {{77, 0}}, failed + "\nInvalid return code: '77' . " + Advice(), true, 1},
        {"failure after a full chunk", {{13, 100}, {-2, 0}}, failed + Advice(), true, 101},
        {"connection lost after a full chunk", {{13, 100}, {-1, 0}},
         failed + "\nTandrel failed. Your connection to the server may have been lost. Try "
                  "re-connecting or using another server. ",
         false, 101},
        // More announced, nothing sent: the list ends there, with no message.
        {"13 and no record", {{13, 0}}, "", false, 1},
        {"13 and no record after a full chunk", {{13, 100}, {13, 0}}, "", false, 100},
        {"done and no record", {{1, 0}}, "", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gAnswers.assign(c.answers.begin(), c.answers.end());
        chooseClassification("NACE");
        EXPECT_EQ(gRequests.size(), c.answers.size());
        EXPECT_TRUE(gAnswers.empty());
        EXPECT_EQ(boxes(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_EQ(platform().beeps, c.beep ? 1 : 0);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(platform().boxes[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(platform().boxes[0].caption, "Mervo");
            if (c.beep) {
                EXPECT_EQ(platform().events.indexOf("beep") + 1, platform().events.indexOf("box"));
            }
        }
        const QStringList listed = rows();
        ASSERT_EQ(listed.size(), c.rows);
        if (c.rows > 1) {
            EXPECT_EQ(listed[0], "Text 0");
            EXPECT_EQ(listed[99], "Text 99");
        }
        if (!c.box.isEmpty() || c.rows == 1) {
            EXPECT_EQ(listed.last(), QString());
        }
        EXPECT_EQ(w().cboFilterMajorActivity->currentIndex(), 0);
        EXPECT_FALSE(platform().busyPointer());
        // The blank row sends no filter at all.
        if (c.rows == 1) {
            searchFor("compact");
            EXPECT_TRUE(w().search().ClassificationName().isEmpty());
            EXPECT_TRUE(w().search().MajorActivity().isEmpty());
        }
    }
}

}  // namespace
