// The Qt settings store: INI files in a temporary folder, every value
// read back as the one text written or typed.
#include "test_fakes.h"

#include "tempdir.h"

#include <QSettings>

namespace {

class QtSettings : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.path()));
    }
    void TearDown() override {
        // Never leave the path pointing at a folder about to disappear.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.path()));
    }
    ScopedTempCwd dir;
    QtPlatformServices qt;
};

TEST_F(QtSettings, FileLivesInTheTemporaryFolder) {
    EXPECT_EQ(QtPlatformServices::settingsFile("Mervo").toStdString(), dir.file("Mervo.ini"));
}

TEST_F(QtSettings, ValuesRoundTripAsOneText) {
    const QString values[] = {"ISIC,NACE,NAICS 2002", "-t shoes, boots", "True", "False", "20",
                              " lead and trail ", "a=b;c\"d\\e", QString::fromUtf8("Zoë"), ""};
    for (const QString& v : values) {
        qt.saveSetting("Mervo", "search", "selectedClassifications", v);
        EXPECT_EQ(qt.getSetting("Mervo", "search", "selectedClassifications", "default"), v);
    }
}

TEST_F(QtSettings, MissingKeyGivesTheDefaultAndAppsAreSeparate) {
    qt.saveSetting("Mervo", "search", "readLimit", "35");
    EXPECT_EQ(qt.getSetting("Druvel", "search", "readLimit", "20"), "20");
    EXPECT_EQ(qt.getSetting("Mervo", "search", "readLimit", "20"), "35");
    EXPECT_EQ(qt.getSetting("Mervo", "main", "readLimit", "x"), "x");
}

TEST_F(QtSettings, HandTypedValueWithCommasStaysWhole) {
    WriteFile(dir.file("Mervo.ini"),
              "[main]\nCommandLineParameters=-c -t shoes, boots ,  laces\n"
              "[search]\nselectedClassifications=NACE,ISIC\nshowWeight=False\n");
    EXPECT_EQ(qt.getSetting("Mervo", "main", "CommandLineParameters", ""), "-c -t shoes, boots ,  laces");
    EXPECT_EQ(qt.getSetting("Mervo", "search", "selectedClassifications", ""), "NACE,ISIC");
    EXPECT_EQ(qt.getSetting("Mervo", "search", "showWeight", ""), "False");
}

TEST_F(QtSettings, HandTypedValuesStayAsTypedAlsoWhenAnotherKeyIsSaved) {
    // QSettings reads typed lines by its own syntax (commas make lists,
    // quotes vanish, ';' and '\\' cut) and saving any key rewrites the whole
    // file in it; every typed text must still come back as it was typed.
    const char* typed[] = {"-e -t shoes,boots , laces", "-t \"retail\" sale of shoes; boots",
                           "-t men\\women"};
    std::string file = "[search]\nselectedClassifications=NACE,ISIC\n[main]\n";
    for (int i = 0; i < 3; ++i) file += "k" + std::to_string(i) + "=" + typed[i] + "\n";
    WriteFile(dir.file("Mervo.ini"), file);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as typed" : "after a save");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(qt.getSetting("Mervo", "main", QString("k%1").arg(i), ""), typed[i]);
        EXPECT_EQ(qt.getSetting("Mervo", "search", "selectedClassifications", ""), "NACE,ISIC");
        qt.saveSetting("Mervo", "frmSearch", "top", "100");
    }
    EXPECT_EQ(qt.getSetting("Mervo", "frmSearch", "top", ""), "100");
}

TEST_F(QtSettings, OptionsThroughTheQtStore) {
    ResetClientCoreForTests();
    SetPlatform(&qt);
    fake::Install();
    fake::FiveClassifications();
    opt_LoadOptions();
    opt_SetSelectedClassifications({"NACE", "ISIC"});
    opt_ToggleShowToolTips();
    opt_SaveOptions();
    ResetOptionsForTests();
    opt_LoadOptions();
    EXPECT_EQ(opt_GetSelectedClassifications(), (QStringList{"NACE", "ISIC"}));
    EXPECT_FALSE(opt_GetShowToolTips());
    EXPECT_EQ(qt.getSetting("Mervo", "search", "showToolTips", ""), "False");
    SetPlatform(nullptr);
    ResetClientCoreForTests();
}

}  // namespace
