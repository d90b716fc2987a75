// The major-activity filter and the Edit commands of the French build: the
// major activities come in French from the start, and the messages are the
// French texts with the French display name.
#include "major_activity_filter.h"


namespace {

using namespace filter_test;

class FrenchFilter : public MajorActivityFilterTest {};

TEST_F(FrenchFilter, ListedInFrenchFromTheStart) {
    start();
    chooseClassification("SCIAN 2002");
    ASSERT_EQ(gRequests.size(), 1u);
    EXPECT_EQ(gRequests[0].name, "NAICS02");
    EXPECT_EQ(gRequests[0].language, 1);
    EXPECT_EQ(rows().mid(0, 3), (QStringList{"Toutes les activités", "Agriculture", "Élevage"}));
    EXPECT_EQ(w().cboFilterMajorActivity->currentIndex(), 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(FrenchFilter, FrenchMessages) {
    start();
    gAnswers = {{2, 0}};
    chooseClassification("SCIAN 2002");
    EXPECT_EQ(boxes(), QStringList{"Les activités principales de 'SCIAN 2002' n'ont pas été trouvées. " + Advice()});
    EXPECT_EQ(platform().boxes[0].caption, "Druvel");
    EXPECT_EQ(rows(), QStringList{QString()});
    // A paste into the filter is refused in French.
    w().cboFilterMajorActivity->setFocus();
    ASSERT_EQ(w().focusWidget(), w().cboFilterMajorActivity);
    platform().clearRecord();
    w().mnuEditPaste_Click();
    EXPECT_EQ(boxes(), QStringList{"Impossible de coller le texte dans cette zone. "});
}

}  // namespace
