// The French build of the client core: its texts and build choices.
#include "test_fakes.h"

#include "tempdir.h"
#include "testdb.h"

namespace {

// The English build's test expects 0, "MervoHelp.hlp" and "Mervo" from the same three calls, so
// the language number, help file and program name must change together.
TEST(FrenchBuild, BuildChoices) {
    EXPECT_EQ(build::LanguageNumber(), 1);
    EXPECT_EQ(build::HelpFileName(), "DruvelAide.hlp");
    EXPECT_EQ(LoadText(5407), "Druvel");
}

TEST(FrenchBuild, TextsStandAsWritten) {
    // Text 4900 gives the words of 4902 in this language too, so expectations elsewhere may append
    // LoadText(4902).
    EXPECT_EQ(LoadText(4900), LoadText(4902));
    EXPECT_TRUE(LoadText(4900).endsWith(QString::fromUtf8("Voir la fenêtre « À propos du Druvel » pour les contacts.")));
    EXPECT_EQ(LoadText(5008, {"|1", 13, "|2", "x"}),
              QString::fromUtf8("Erreur imprévue # 13 s'est produite:  'x'. "));
    // The two blanks after the name and the one at the end belong to the text; the engine test
    // below expects the same sentence inside a box.
    EXPECT_EQ(LoadText(6005, {"|1", "SIC87"}),
              QString::fromUtf8("Les métadonnées de la classification SIC87  n'ont pas été trouvées. "));
}

class FrenchStartUp : public ClientTest {};

// One language per box: box 5008 gives every standard failure's
// description in French, with the names it holds; a failure that only has
// a text of its own (a library's message) shows that text.
TEST_F(FrenchStartUp, UnexpectedFailuresAreDescribedInFrench) {
    struct Case {
        ClientError failure;
        // Held as UTF-8 bytes, so the checks decode it with fromUtf8 before comparing.
        const char* description;
    } cases[] = {
        {ClientError::InvalidCall(), "Argument ou appel de procédure incorrect"},
        {ClientError::Overflow(), "Dépassement de capacité"},
        {ClientError::Subscript(), "L'indice n'appartient pas à la sélection"},
        {ClientError::DivisionByZero(), "Division par zéro"},
        {ClientError::TypeMismatch(), "Incompatibilité de type"},
        {ClientError::LibraryNotFound("libqoradapt.so"), "Fichier introuvable: libqoradapt.so"},
        {ClientError::LibraryLoad("undefined symbol"), "Erreur de chargement de la DLL: undefined symbol"},
        {ClientError::Settings("/home/c/.config/Druvel.ini"),
         "Erreur d'accès au chemin ou au fichier: /home/c/.config/Druvel.ini"},
        {ClientError::NoObject(), "Variable objet non définie"},
        {ClientError::TextNotFound(4999), "La ressource d'identificateur '4999' est introuvable"},
        {ClientError::InvalidPropertyValue(), "Valeur de propriété incorrecte"},
        {ClientError::EntryPoint("QORAV_Connect", "libqoradapt.so"),
         "Point d'entrée QORAV_Connect introuvable dans la DLL libqoradapt.so"},
        {ClientError::DuplicateKey(), "Cette clé est déjà associée à un élément de la collection"},
        {ClientError::Internal(), "Erreur interne"},
        {ClientError(ErrInternal, "disk on fire"), "disk on fire"},
    };
    for (const Case& c : cases) {
        // Cleared before each of the two reports, so each check counts just the box of its own
        // report.
        platform->clearRecord();
        Try([&] { throw c.failure; });
        EXPECT_EQ(boxes(), QStringList{Box5008(c.failure.number, QString::fromUtf8(c.description))});
        platform->clearRecord();
        // This path puts words of its own before the description, so only the end of the box is
        // compared. The size is asserted first because index 0 needs a box to be there.
        ReportModuleError("Module", "Function", c.failure);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes()[0].endsWith(Box5008(c.failure.number, QString::fromUtf8(c.description))));
    }
}

TEST_F(FrenchStartUp, BoxesBearDruvelAndLanguageIsFrench) {
    fake::Install();
    // The fake adapter answers the connect with status 5, which start-up reports as a failed
    // connection in a single box.
    fake::State().connectStatuses = {5};
    FakeWindowHost windows;
    SetWindowHost(&windows);
    Main();
    // The host is a local object registered by address, so it is taken back before it goes out of
    // scope.
    SetWindowHost(nullptr);
    ASSERT_EQ(platform->boxes.size(), 1u);
    EXPECT_EQ(platform->boxes[0].caption, "Druvel");
    EXPECT_TRUE(platform->boxes[0].text.startsWith(QString::fromUtf8("La connexion avec le serveur '' a échoué. ")));
}

TEST_F(FrenchStartUp, LanguageAndHelpFileAfterConnect) {
    fake::Install();
    FakeWindowHost windows;
    // No language has the number -1: if the window is never shown, the callback never runs and the
    // check for 1 fails.
    int language = -1;
    windows.onShow = [&] { language = goGlobals().Language(); };
    SetWindowHost(&windows);
    Main();
    SetWindowHost(nullptr);
    EXPECT_EQ(language, 1);
    EXPECT_EQ(ApplicationHelpFile(), "DruvelAide.hlp");
    EXPECT_EQ(platform->applicationTitle(), "Druvel");
}

// The French build over the real engine: display names in French.
TEST_F(FrenchStartUp, FrenchDisplayNamesFromTheEngine) {
    ScopedTempCwd dir;
    // The database is built first, as the argument of the call, and what that returns goes into
    // the INI file that start-up reads. No fake adapter is installed here.
    WriteIni(dir.path(), BuildTestDatabase(dir.path()));
    FakeWindowHost windows;
    // The options are loaded while the window is being shown, within Main, when the connection
    // they take the names from is already open.
    windows.onShow = [] { opt_LoadOptions(); };
    SetWindowHost(&windows);
    Main();
    ASSERT_TRUE(gbConnected);
    // These are display names, not the engine's own: "SCIAN 2002" leads back to "NAICS02" below.
    // SIC87 has no metadata to be found, so it costs one box and the other four are still listed.
    EXPECT_EQ(opt_GetSelectedClassifications(),
              (QStringList{"CITI", "NACE", "SCIAN 2002", "CTI-E 1980"}));
    EXPECT_EQ(goGlobals().ClassificationExternalName("SCIAN 2002"), "NAICS02");
    ASSERT_GE(goGlobals().metadataCache().size(), 3u);
    // The cache keeps the name in the other language beside the French one; the size asserted
    // above makes index 2 valid.
    EXPECT_EQ(goGlobals().metadataCache()[2].OtherDisplayName, "NAICS 2002");
    EXPECT_EQ(boxes(), QStringList{QString::fromUtf8("Classe Globals -  Les métadonnées de la "
                                                     "classification SIC87  n'ont pas été trouvées. \n\n") +
                                   LoadText(4902)});
    // Forgets the SIC87 box, so that the empty list below speaks for the end of the program alone.
    // The window host stays registered until that end is over.
    platform->clearRecord();
    EndProgram();
    EXPECT_TRUE(boxes().isEmpty());
    SetWindowHost(nullptr);
}

}  // namespace
