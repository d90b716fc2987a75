// The about box of the French build: its own table's caption, version line
// and pages, filled with the French application name.
#include "dialog_test.h"

#include "frmAboutSA.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class AboutBoxFr : public DialogTest {};

TEST_F(AboutBoxFr, FrenchTexts) {
    start();
    // Built after start(), which makes the main window it needs. As a local it is destroyed before
    // the fixture.
    frmAboutSA about(&w());
    about.load();
    EXPECT_EQ(about.windowTitle(), "À propos du Druvel");
    EXPECT_EQ(about.lblTitle->text(), "Druvel");
    EXPECT_EQ(about.lblSubTitle1->text(), "Classification des industries");
    EXPECT_EQ(w().windowTitle(), "Druvel  -  " + about.lblSubTitle2->text());
    EXPECT_EQ(about.lblVersion->text(), "Druvel version 1.3  pour Linux ");
    EXPECT_EQ(about.txtText->toPlainText(),
              "Service d'aide, en semaine de 8 h 30 à 16 h 30\n\nTéléphone : 555-0100\n"
              "Télécopieur : 555-0101\nCourriel : aide@example.org");
    ShowActive(about);
    about.cmdNext_Click();
    EXPECT_EQ(about.txtText->toPlainText(), "Renseignements généraux par téléphone\n\n555-0110");
    // The first call goes from page 2 back to page 1; the second finds no page before it and shows
    // the message. The record is not cleared in this test, so a box shown while the window loaded
    // would raise the count above one.
    about.cmdPrevious_Click();
    about.cmdPrevious_Click();
    ASSERT_EQ(platform().boxes.size(), 1u);
    EXPECT_EQ(platform().boxes[0].text, "Numéro de page incorrect. " + Advice());
    EXPECT_EQ(platform().boxes[0].caption, "À propos du Druvel");
    about.unload();
}

}  // namespace
