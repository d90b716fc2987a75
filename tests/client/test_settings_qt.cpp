// The Qt settings store: INI files in a temporary folder, every value
// read back as the one text written or typed, and read without writing;
// stored places that are no number; and settings files that are damaged or
// may not be written.
#include "qt_store.h"

#include "process_env.h"

#include <pwd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace {

TEST_F(QtSettings, FileLivesInTheTemporaryFolder) {
    EXPECT_EQ(QtPlatformServices::settingsFile("Mervo").toStdString(), dir.file("Mervo.ini"));
}

// The first save in a settings folder not made yet (a new home) makes it,
// as QSettings does: the save's lock lives there too.
TEST_F(QtSettings, FirstSaveMakesTheSettingsFolder) {
    const QString folder = QString::fromStdString(dir.file("new/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    qt.saveSetting("Mervo", "search", "readLimit", "35");
    EXPECT_EQ(qt.getSetting("Mervo", "search", "readLimit", "20"), "35");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Mervo.ini"});
}

// Started without HOME (a service, "env -i"), the client finds the home
// folder in the password database rather than writing to /.config; an
// absolute XDG_CONFIG_HOME is left to Qt, which keeps the settings there.
TEST_F(QtSettings, WithoutHomeTheUsersHomeFolderHoldsTheSettings) {
    const passwd* pw = getpwuid(geteuid());
    ASSERT_TRUE(pw && pw->pw_dir);
    const QString fromPasswd = QString::fromLocal8Bit(pw->pw_dir) + "/.config/Mervo.ini";
    const QString chosen = QString::fromStdString(dir.file("Mervo.ini"));  // the folder set in SetUp
    struct Case {
        const char* home;
        const char* xdg;
        QString file;
    } cases[] = {
        {nullptr, nullptr, fromPasswd},
        {"", nullptr, fromPasswd},
        {nullptr, "relative/config", fromPasswd},  // Qt ignores a relative one
        {nullptr, "/xdg/config", chosen},
        {"/home/someone", nullptr, chosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home ? c.home : "(no HOME)") + " " + (c.xdg ? c.xdg : "(no XDG)"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.path()));
        ScopedEnv home("HOME", c.home);
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(QtPlatformServices::settingsFile("Mervo"), c.file);
    }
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

// Bytes that are no settings file, the same each run.
std::string RandomBytes(size_t count) {
    std::mt19937 generator(20240611);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(generator() & 0xFF);
    return bytes;
}

TEST_F(QtStoreAtWork, DamagedFileLosesNothingAndOneThatMayNotBeWrittenStaysAsItWas) {
    QFile self(QStringLiteral("/proc/self/exe"));  // this test program
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const std::string binary = self.read(4096).toStdString();
    const std::string settings = "[frmSearch]\ntop=3000\nleft=4000\n[search]\nreadLimit=30\n";
    std::string nulInKey = "[frmSearch]\nto";
    nulInKey += '\0';
    nulInKey += "p=3000\nleft=4000\n";
    // What the start finds: nothing (the defaults), or what a file holds.
    const QPoint designed(100, 100), stored(4000, 3000);
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool writable;
        QPoint restored;
        int readLimit;
    } cases[] = {
        {"random bytes", [&] { WriteFile(file().toStdString(), RandomBytes(4096)); }, true, designed, 20},
        {"binary file", [&] { WriteFile(file().toStdString(), binary); }, true, designed, 20},
        {"NUL in a key", [&] { WriteFile(file().toStdString(), nulInKey); }, true, QPoint(4000, 100), 20},
        {"read-only file",
         [&] {
             WriteFile(file().toStdString(), settings);
             QFile::setPermissions(file(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         false, stored, 30},
        {"folder", [&] { ASSERT_TRUE(QDir().mkpath(file())); }, false, designed, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveFile();
        c.damage();
        // The new file keeps the old one's mode (group may read it too).
        constexpr QFile::Permissions kShared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                               QFile::WriteUser | QFile::ReadGroup;
        if (c.writable) QFile::setPermissions(file(), kShared);
        const std::string before = ReadFile(file().toStdString());
        ResetOptionsForTests();
        services.boxes.clear();
        window = PlacedWindow();
        StartAndExit();
        EXPECT_EQ(restored, c.restored);
        EXPECT_EQ(opt_GetReadLimit(), c.readLimit);
        if (c.writable) {
            EXPECT_TRUE(services.boxes.isEmpty()) << services.boxes.join('|').toStdString();
            EXPECT_EQ(QFile::permissions(file()), kShared);
            // Read as a new reader would: every key the client wrote, in a
            // file with nothing wrong in it.
            const QString copy = QString::fromStdString(dir.file("copy.ini"));
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(file(), copy));
            QSettings written(copy, QSettings::IniFormat);
            written.allKeys();
            EXPECT_EQ(written.status(), QSettings::NoError);
            EXPECT_EQ(written.value("frmSearch/top").toString(), "1500");
            EXPECT_EQ(written.value("frmSearch/left").toString(), "2250");
        } else {
            EXPECT_EQ(services.boxes,
                      QStringList{LoadText(5008, {"|1", ErrSettings, "|2", "Path/File access error: " + file()})});
            EXPECT_EQ(ReadFile(file().toStdString()), before);
        }
        // Nothing was left beside it.
        EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList({"Mervo.ini.*"}, QDir::Files),
                  QStringList());
    }
}

// What changes in folders, file by file: each new content that comes to
// stand under a name whole (a new file made or renamed to it), each write
// into a file in place (which a reader could find half done), and every
// other change (a file removed, renamed away, its mode changed).
class FolderWatch {
public:
    explicit FolderWatch(std::initializer_list<std::string> folders) : fd_(inotify_init1(IN_NONBLOCK)) {
        for (const std::string& folder : folders)
            inotify_add_watch(fd_, folder.c_str(),
                              IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_DELETE | IN_MOVED_FROM |
                                  IN_ATTRIB | IN_CLOSE_WRITE);
    }
    ~FolderWatch() { close(fd_); }
    int whole(const std::string& name) { return count(name, IN_CREATE | IN_MOVED_TO); }
    int inPlace(const std::string& name) { return count(name, IN_MODIFY); }
    // Every change seen: the name and inotify's mask.
    const std::vector<std::pair<std::string, uint32_t>>& changes() { return read(), changes_; }

private:
    int count(const std::string& name, uint32_t kinds) {
        const auto& seen = changes();
        return int(std::count_if(seen.begin(), seen.end(), [&](const auto& change) {
            return change.first == name && (change.second & kinds);
        }));
    }
    void read() {
        alignas(inotify_event) char buffer[16384];
        ssize_t n;
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                changes_.emplace_back(event->len ? event->name : "", event->mask);
                p += sizeof(inotify_event) + event->len;
            }
        }
    }
    int fd_;
    std::vector<std::pair<std::string, uint32_t>> changes_;
};

// Options > OK: every key lands in one write of the file, whatever the
// file held, so that a client ended half-way keeps all new options or none.
TEST_F(QtStoreAtWork, SavedOptionsLandInOneWriteOfTheFile) {
    struct Case {
        const char* name;
        std::string before;  // "" : no file
    } cases[] = {
        {"no file", ""},
        {"other settings", "[frmSearch]\ntop=3000\nleft=4000\n[search]\nreadLimit=30\n"},
        {"hand-typed values", "[main]\nCommandLineParameters=-c -t shoes, boots\n[search]\nshowWeight=0\n"},
        {"damaged file", RandomBytes(2048)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file());
        if (!c.before.empty()) WriteFile(file().toStdString(), c.before);
        ResetOptionsForTests();
        services.boxes.clear();
        opt_LoadOptions();
        ChangeEveryOption({"NACE", "ISIC"});

        FolderWatch writes({dir.path()});
        opt_SaveOptions();
        EXPECT_EQ(writes.whole("Mervo.ini"), 1);
        EXPECT_EQ(writes.inPlace("Mervo.ini"), 0);
        EXPECT_TRUE(services.boxes.isEmpty()) << services.boxes.join('|').toStdString();
        const std::pair<const char*, const char*> expected[] = {
            {"defaultClassificationIndex", "1"}, {"readLimit", "42"},
            {"searchOnPaste", "False"},          {"selectedClassifications", "NACE,ISIC"},
            {"showClassification", "False"},     {"showWeight", "False"},
            {"showToolTips", "False"},
        };
        for (const auto& [key, value] : expected)
            EXPECT_EQ(qt.getSetting("Mervo", "search", key, "missing"), value) << key;
        if (std::string(c.name) == "hand-typed values") {
            EXPECT_EQ(qt.getSetting("Mervo", "main", "CommandLineParameters", ""), "-c -t shoes, boots");
        }
        EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList({"Mervo.ini.*"}, QDir::Files),
                  QStringList());
    }
}

// Reading writes nothing, in the settings folder nor in the temporary one,
// also where values were typed by hand: a typed line is told from one the
// client wrote by the form the client writes, worked out in memory.
TEST_F(QtStoreAtWork, ReadingTheSettingsWritesNothing) {
    const ScopedTempCwd temporary;
    const ScopedEnv tmpdir("TMPDIR", temporary.path().c_str());
    WriteFile(file().toStdString(),
              "[frmSearch]\ntop=3000\nleft=4000\n"
              "[main]\nCommandLineParameters=-t \"retail\" sale of shoes, boots\n"
              "[search]\nselectedClassifications=\"NACE,ISIC\"\nreadLimit = 30 \nshowWeight=0\n");
    FolderWatch watch({dir.path(), temporary.path()});
    Try([&] { RestoreFormPosition(window); });
    opt_LoadOptions();
    const QString typed = qt.getSetting("Mervo", "main", "CommandLineParameters", "");
    EXPECT_EQ(watch.changes(), (std::vector<std::pair<std::string, uint32_t>>{}));
    // What the reads found: each text as typed.
    EXPECT_EQ(QPoint(window.left, window.top), QPoint(4000, 3000));
    EXPECT_EQ(opt_GetSelectedClassifications(), (QStringList{"NACE", "ISIC"}));
    EXPECT_EQ(opt_GetReadLimit(), 30);
    EXPECT_FALSE(opt_GetShowWeight());
    EXPECT_EQ(typed, "-t \"retail\" sale of shoes, boots");
    EXPECT_TRUE(services.boxes.isEmpty()) << services.boxes.join('|').toStdString();
}

// A save that cannot be done says so once, and leaves the file as it was.
TEST_F(QtStoreAtWork, SavedOptionsThatCannotBeWrittenGiveOneBox) {
    const std::string settings = "[search]\nreadLimit=30\n";
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"read-only file",
         [&] {
             WriteFile(file().toStdString(), settings);
             QFile::setPermissions(file(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         }},
        {"folder", [&] { ASSERT_TRUE(QDir().mkpath(file())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveFile();
        c.make();
        const std::string before = ReadFile(file().toStdString());
        ResetOptionsForTests();
        opt_LoadOptions();
        services.boxes.clear();
        opt_ToggleShowToolTips();
        opt_SaveOptions();
        EXPECT_EQ(services.boxes,
                  QStringList{LoadText(5008, {"|1", ErrSettings, "|2", "Path/File access error: " + file()})});
        EXPECT_EQ(ReadFile(file().toStdString()), before);
    }
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
    QDir().rmdir(file());
}

}  // namespace
