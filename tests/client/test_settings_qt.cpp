// The Qt settings store: INI files in a temporary folder, every value
// read back as the one text written or typed; stored places that are no
// number.
#include "test_fakes.h"

#include "Utility.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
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

// The Qt services with the boxes recorded instead of shown, on a screen of
// a known size.
struct RecordingQtServices : QtPlatformServices {
    QStringList boxes;
    MsgAnswer messageBox(const QString& text, MsgIcon, MsgButtons, const QString&) override {
        boxes << text;
        return MsgAnswer::Ok;
    }
    QRect screenGeometry() override { return {0, 0, 1024, 768}; }
};

// The main window as far as its place goes: 6000 x 4500 twips.
struct PlacedWindow : PositionedWindow {
    int top = 1, left = 2;
    QString windowName() const override { return "frmSearch"; }
    int topTwips() const override { return top; }
    int leftTwips() const override { return left; }
    int widthTwips() const override { return 6000; }
    int heightTwips() const override { return 4500; }
    void setTopTwips(int v) override { top = v; }
    void setLeftTwips(int v) override { left = v; }
};

class QtStoreAtWork : public QtSettings {
protected:
    void SetUp() override {
        QtSettings::SetUp();
        ResetClientCoreForTests();
        SetPlatform(&services);
        fake::Install();
        fake::FiveClassifications();
    }
    void TearDown() override {
        SetPlatform(nullptr);
        ResetClientCoreForTests();
        QtSettings::TearDown();
    }
    // What the client does with its settings from its start to its Exit:
    // the main window's place restored, the options loaded, the window
    // moved by the coder, and its place saved, each step guarded as the
    // window's are.
    void StartAndExit() {
        Try([&] { RestoreFormPosition(window); });
        opt_LoadOptions();
        restored = QPoint(window.left, window.top);
        window.top = 1500;
        window.left = 2250;
        Try([&] { SaveFormPosition(window); });
    }
    QString file() const { return QString::fromStdString(dir.file("Mervo.ini")); }
    RecordingQtServices services;
    PlacedWindow window;
    QPoint restored;  // where the start put the window
};

TEST_F(QtStoreAtWork, StoredPlaceThatIsNoNumberGivesOneBoxAndTheDesignedPlace) {
    // Screen 15360 x 11520 twips: the designed place 100, 100 fits.
    struct Case {
        const char* text;
        int failure;  // 0: read, and out of bounds
    } cases[] = {{"abc", ErrTypeMismatch}, {"1e10", ErrOverflow}, {"12x", ErrTypeMismatch},
                 {"-", ErrTypeMismatch},   {"", 0},              {"2147483648", ErrOverflow}};
    for (const char* edge : {"top", "left"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(edge) + "=" + c.text);
            const bool top = std::string(edge) == "top";
            WriteFile(file().toStdString(), std::string("[frmSearch]\ntop=") + (top ? c.text : "3000") +
                                                "\nleft=" + (top ? "4000" : c.text) + "\n");
            services.boxes.clear();
            window = PlacedWindow();
            Try([&] { RestoreFormPosition(window); });
            if (c.failure) {
                const QString description = c.failure == ErrOverflow ? "Overflow" : "Type mismatch";
                EXPECT_EQ(services.boxes, QStringList{LoadText(5008, {"|1", c.failure, "|2", description})});
                EXPECT_EQ(QPoint(window.left, window.top), QPoint(100, 100));
            } else {
                EXPECT_TRUE(services.boxes.isEmpty());
                EXPECT_EQ(QPoint(window.left, window.top), QPoint((15360 - 6000) / 2, (11520 - 4500) / 2));
            }
        }
    }
}

}  // namespace
