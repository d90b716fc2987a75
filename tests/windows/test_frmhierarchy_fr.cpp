// The hierarchy window of the French build: its captions, the look-ups in
// French from the start (the build's language), and its messages.
#include "dialog_test.h"
#include "tab_walk.h"

#include "Click.h"
#include "frmHierarchy.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each test builds its own frmHierarchy on the started client and calls load before ShowActive, so
// captions, language and focus are read from a shown window. A look-up follows the user's path:
// pick a classification by index, type a code, click cmdHierarchy. Results are then read from the
// text boxes and messages from the fixture's record.
class HierarchyWindowFr : public DialogTest {};

TEST_F(HierarchyWindowFr, FrenchFromTheStart) {
    start();
    frmHierarchy h(w());
    h.load();
    ShowActive(h);
    EXPECT_EQ(h.windowTitle(), "Druvel - Hiérarchie");
    EXPECT_EQ(h.lblClassificationName->text(), "Nom de classification");
    EXPECT_EQ(h.optFrenchSearch->text(), "Français");
    EXPECT_EQ(h.cmdHierarchy->text(), "R&echercher");
    EXPECT_EQ(h.cmdClose->text(), "&Fermer");
    EXPECT_EQ(h.fraMajorActivity->title(), "Activité principale");
    EXPECT_EQ(h.fraHierarchy->title(), "Hiérarchie de la classification");
    EXPECT_TRUE(h.optFrenchSearch->isChecked());
    EXPECT_EQ(h.cboClassificationName->itemText(2), "SCIAN 2002");

    compat::SetListIndex(h.cboClassificationName, 2);
    h.cboClassificationCode->setEditText("722110");
    QTest::mouseClick(h.cmdHierarchy, Qt::LeftButton);
    // Levels fill from the top: for 722110, box 0 holds the two-digit 72 and box 4, the last of
    // five, the most specific title.
    EXPECT_EQ(h.txtCode[0]->text(), "72");
    EXPECT_EQ(h.txtTitle[0]->text(), "Hébergement et services de restauration");
    EXPECT_EQ(h.txtTitle[4]->text(), "Restaurants à service complet");
    EXPECT_EQ(h.txtMAText->text(), "Services de restauration");
    EXPECT_TRUE(boxes().isEmpty());

    h.cboClassificationCode->setEditText("999");
    QTest::mouseClick(h.cmdHierarchy, Qt::LeftButton);
    // The record was empty after the first look-up, so this one message comes from the unknown
    // code 999.
    EXPECT_EQ(shown(), QStringList({Plain("Le code de classification n'existe pas. ")}));
    h.unload();
}

TEST_F(HierarchyWindowFr, TextsFromTheLookUpShowFromTheirStart) {
    start();
    frmHierarchy h(w());
    h.load();
    ShowActive(h);
    compat::SetListIndex(h.cboClassificationName, 2);
    h.cboClassificationCode->setEditText("722110");
    QTest::mouseClick(h.cmdHierarchy, Qt::LeftButton);
    ASSERT_EQ(h.txtTitle[0]->text(), "Hébergement et services de restauration");
    // This local list hides the fixture's boxes() for the rest of the test.
    std::vector<QLineEdit*> boxes = {h.txtMAName, h.txtMAText};
    for (int i = 0; i < 5; ++i) boxes.insert(boxes.end(), {h.txtCode[i], h.txtTitle[i]});
    for (QLineEdit* box : boxes) {
        EXPECT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
        // QLineEdit::setText leaves the cursor at the end, which would scroll a long title to its
        // tail.
        EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString();
    }
    h.unload();
}

TEST_F(HierarchyWindowFr, EachOpeningTabsIntoTheLanguageSwitchedOn) {
    start();
    frmHierarchy h(w());
    // One window object is loaded twice, so focus or language state left by the first opening
    // would show in the second.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        h.load();
        ShowActive(h);
        // The three Tabs below count from cmdClose, and Tab enters a radio group at its checked
        // button, so both conditions must hold first.
        ASSERT_EQ(FocusName(), "cmdClose");
        ASSERT_TRUE(h.optFrenchSearch->isChecked());
        // Close, the two combos, then the language pair.
        EXPECT_EQ(WalkTabs(h, Qt::Key_Tab, 3).last(), "optFrenchSearch");
        QTest::keyClick(&h, Qt::Key_Space);
        EXPECT_TRUE(h.optFrenchSearch->isChecked());
        h.unload();
    }
}

}  // namespace
