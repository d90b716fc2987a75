// The main window of the French build: its language choices start on
// French and its captions are the French texts.
#include "window_test.h"

#include "Click.h"

#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <utility>
#include <vector>

namespace {

// Starts the French main window afresh in each test and checks, in turn, the language choices and
// captions it opens with, a description search with its warning box, the keys that reach the about
// item, and typing straight after the start. Each test calls start() before it touches w(),
// platform() or the session. Messages are read back from the record that the test platform keeps,
// and modal windows from the list in session.modals. Where a test loops over cases, it clears or
// counts those records itself, so that one case does not answer for another.
class FrenchMainWindow : public WindowTest {};

TEST_F(FrenchMainWindow, StartsInFrench) {
    start();
    EXPECT_EQ(w().windowTitle(), QString::fromUtf8("Druvel  -  Aide au codage"));
    for (QRadioButton* french : {w().optFrenchSearch, w().optFrenchActivity, w().optFrenchClassification})
        EXPECT_TRUE(french->isChecked()) << french->objectName().toStdString();
    for (QRadioButton* english : {w().optEnglishSearch, w().optEnglishActivity, w().optEnglishClassification})
        EXPECT_FALSE(english->isChecked()) << english->objectName().toStdString();
    for (QAction* a : {w().mnuDFrenchSearch, w().mnuAFrenchBad, w().mnuClFrenchClassification})
        EXPECT_TRUE(a->isChecked()) << a->objectName().toStdString();
    for (QAction* a : {w().mnuDEnglishSearch, w().mnuAEnglishBad, w().mnuClEnglishClassification})
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
    // Each pair holds a text as the window shows it and the expected UTF-8 bytes. The & signs are
    // compared too, so a menu letter that moves, as in "Règle&ment", fails the test just as a
    // wrong word does.
    const std::pair<QString, const char*> captions[] = {
        {w().fraSearch->title(), "Description à rechercher"},
        {w().cmdSearch->text(), "Rechercher"},
        {w().optFrenchSearch->text(), "Français"},
        {w().fraActivity->title(), "Descripteurs d'activité d'entreprise"},
        {w().fraClassification->title(), "Détails des classifications"},
        {w().cmdSearchClassification->text(), "Rechercher les détails"},
        {w().mnuFile->menuAction()->text(), "&Fichier"},
        {w().mnuEdit->menuAction()->text(), "&Réviser"},
        {w().mnuRuling->menuAction()->text(), "Règle&ment"},
        {w().mnuHAbout->text(), "&À propos du Druvel..."},
        {w().mnuPopASearchConcordance->text(), "R&echercher la concordance"},
    };
    for (const auto& [shown, expected] : captions) EXPECT_EQ(shown, QString::fromUtf8(expected));
}

TEST_F(FrenchMainWindow, PageInFrenchAndFrenchMessages) {
    start();
    searchFor("compact");
    ASSERT_EQ(w().lstActivity->count(), 20);
    EXPECT_EQ(w().lstActivity->item(0)->text(), "Bidule 1001 compact");
    // Language 1 is French. Nothing was chosen after the start, so both numbers come from the
    // choices the window opened with: the description is read as French and the rows are listed in
    // French.
    EXPECT_EQ(w().search().InLanguage(), 1);
    EXPECT_EQ(w().search().OutLanguage(), 1);
    // Blanks, and an emoji the code page lacks: the box of an empty description.
    for (const char* blank : {" ", "\U0001F600"}) {
        SCOPED_TRACE(blank);
        // Drops the box of the previous turn. Without this the emoji turn would find two boxes and
        // the comparison with a list of one would fail.
        platform().clearRecord();
        searchFor(QString::fromUtf8(blank));
        EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(
                               "Impossible de rechercher les descripteurs d'activité d'entreprise à "
                               "partir de la description. \nLa description est vide. ")});
        // A failed EXPECT_EQ lets the test run on, so this stops it before boxes[0] is read from
        // an empty record.
        ASSERT_FALSE(platform().boxes.empty());
        EXPECT_EQ(platform().boxes[0].caption, "Druvel");
    }
}

// "&À propos du Druvel..." of the Aide menu (Alt+I) on keyboards without
// an À key: its bare letter, with Shift or Alt, and after a dead key (which
// types nothing in a menu) answer it, as à itself does.
TEST_F(FrenchMainWindow, TheAboutItemAnswersItsLetterWithoutTheAccent) {
    start();
    const struct {
        const char* name;
        std::vector<std::pair<Qt::Key, const char*>> keys;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"a", {{Qt::Key_A, "a"}}, Qt::NoModifier},
        {"A", {{Qt::Key_A, "A"}}, Qt::ShiftModifier},
        {"Alt+A", {{Qt::Key_A, "a"}}, Qt::AltModifier},
        {"dead grave, a", {{Qt::Key_Dead_Grave, ""}, {Qt::Key_A, "a"}}, Qt::NoModifier},
        {"à", {{Qt::Key_Agrave, "à"}}, Qt::NoModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of shown windows grows from case to case, so each case is measured from its own
        // start: with 2 shown before it, exactly 3 must be there afterwards.
        const size_t before = session.modals.shown.size();
        // Sent to the window handle and not to a widget, so that the key takes Qt's shortcut
        // handling, which opens the menu.
        QTest::keyClick(w().windowHandle(), Qt::Key_I, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, w().mnuHelp);
        // The open menu gets the keys directly, each with its own text. For the dead grave that
        // text is empty, and the menu must stay open for the "a" that follows.
        for (const auto& [key, text] : c.keys)
            QTest::sendKeyEvent(QTest::Click, menu, key, QString::fromUtf8(text), c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(session.modals.shown.size(), before + 1);
        QDialog* about = session.lastModal();
        EXPECT_EQ(about->objectName(), "frmAboutSA");
        EXPECT_EQ(about->windowTitle(), QString::fromUtf8("À propos du Druvel"));
        // The next case needs an active main window for its Alt+I, so the about box is closed and
        // the activation waited for.
        about->reject();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(FrenchMainWindow, TheCoderTypesIntoTheDescriptionBoxAtOnce) {
    start();
    EXPECT_EQ(QApplication::focusWidget(), w().txtSearch);
    // The keys go to the window, which hands them to the widget with the focus. They reach the
    // description only if the focus is there from the start.
    for (const char key : std::string("compact")) QTest::keyClick(w().windowHandle(), key);
    // Return alone has to start the search, as no button is clicked.
    QTest::keyClick(w().windowHandle(), Qt::Key_Return);
    EXPECT_EQ(w().lstActivity->count(), 20);
    EXPECT_EQ(w().lstActivity->item(0)->text(), "Bidule 1001 compact");
}

}  // namespace
