// Help in the French build: its own pages, in French, and its warning.
#include "window_test.h"

#include "help_pages.h"

namespace {

// Checks the French help against the recording platform: the links of its pages, the page each
// Help item asks for, the French warning when a page cannot be shown, and the viewer's titles and
// closing keys.
class FrenchHelp : public WindowTest {};

TEST_F(FrenchHelp, TheFrenchPagesAndTheFrenchWarning) {
    start();
    const QString folder = HelpFolder("DruvelAide");
    ExpectLinksHold(folder);
    w().mnuHContents->trigger();
    w().mnuHSearch->trigger();
    // The record keeps the order of the requests, so the contents page must come first and the
    // index second.
    EXPECT_EQ(platform().helpPages, (QStringList{folder + "/contents.html", folder + "/keywords.html"}));
    EXPECT_TRUE(ReadPage(folder + "/contents.html").contains("<title>Aide de Druvel - Contenu</title>"));
    EXPECT_TRUE(ReadPage(folder + "/keywords.html").contains("<html lang=\"fr\">"));
    // From here the platform refuses to show pages, which brings up the warning.
    platform().helpShows = false;
    platform().clearRecord();
    w().mnuHContents->trigger();
    EXPECT_EQ(boxes(), QStringList{"Impossible d'afficher l'aide. \nLa page d'aide " +
                                   QDir::toNativeSeparators(folder + "/contents.html") +
                                   " ne peut pas être lue. "});
}

TEST(FrenchHelpPages, TheViewerNamesThePageShownAndClosesByItsKeys) {
    ExpectViewerTitlesAndKeys(HelpFolder("DruvelAide"), "Aide de Druvel - Contenu",
                              QString::fromUtf8("Aide de Druvel - Index des mots clés"));
}

}  // namespace
