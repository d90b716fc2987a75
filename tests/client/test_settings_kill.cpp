// Saves of the settings killed (SIGKILL) in the middle: a child process
// saves the main window's place or the options and is killed as it enters
// each system call of the save, one after the other, and the file holds the
// old values or the new ones, never some of each. What a killed save leaves
// beside the file goes at the next save, and no file of the user's.
#include "saving_child.h"

#include "syscalldelay.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// A save that finds what a killed one left takes a second at most (an empty
// lock file a moment old); far less than the half minute of a stale lock
// that QSettings alone waits for.
constexpr int kNextSaveLimitS = 10;

using KilledSave = SavingChild;

// The system calls of a save: each call of each is a moment to be killed at.
const std::vector<const char*> kSaveCalls = {"openat", "flock",  "write", "fdatasync",
                                             "linkat", "rename", "chmod", "unlink"};
// Those about the new file itself: the options take the same way.
const std::vector<const char*> kWriteCalls = {"write", "linkat", "rename"};

TEST_F(KilledSave, KilledAtAnyMomentTheFileHoldsTheOldValuesOrTheNew) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    const struct {
        const char* name;
        std::string section, other;
        Values before, after, otherValues;
        const std::vector<const char*>& calls;
        std::function<void()> save;
    } saves[] = {
        {"window place", "frmSearch", "search", kPlaceBefore, kPlaceAfter, kOptionsBefore, kSaveCalls,
         [&] { SavePlace(12345, 23456); }},
        {"Options > OK", "search", "frmSearch", kOptionsBefore, kOptionsAfter, kPlaceBefore, kWriteCalls,
         [] {
             ChangeEveryOption({"ISIC"});
             opt_SaveOptions();
         }},
    };
    int killed = 0, leftBehind = 0;
    for (const auto& save : saves) {
        for (const char* call : save.calls) {
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(std::string(save.name) + ", killed entering " + call + " #" +
                             std::to_string(nth));
                ASSERT_LT(nth, 100) << "never done";
                RemoveBeside();  // each from a folder that holds the settings file alone
                WriteFile(file().toStdString(), kFileBefore);
                const pid_t saver = StartSaver(save.save);
                End end;
                {
                    const SyscallKill killer(saver, call, nth);
                    Go();
                    end = AwaitEnd(saver);
                }
                const Values now = Stored(save.section);
                EXPECT_EQ(Stored(save.other), save.otherValues);
                if (!end.killed) {
                    // The save made no more such calls: it was done.
                    EXPECT_EQ(end.exitStatus, 0);
                    EXPECT_TRUE(SaverSaved());
                    EXPECT_EQ(now, save.after);
                    EXPECT_EQ(Beside(), QStringList());
                    break;
                }
                ++killed;
                EXPECT_TRUE(now == save.before || now == save.after) << ReadFile(file().toStdString());
                leftBehind += Beside().size() > 1;  // more than a lock: a temporary file
                // The next save is not held up by what the killed one left,
                // and removes it.
                const auto started = std::chrono::steady_clock::now();
                SavePlace(450, 600);
                EXPECT_LT(std::chrono::steady_clock::now() - started,
                          std::chrono::seconds(kNextSaveLimitS));
                EXPECT_TRUE(services.boxes.isEmpty()) << services.boxes.join('|').toStdString();
                EXPECT_EQ(Stored("frmSearch"), kPlaceNext);
                EXPECT_EQ(Beside(), QStringList());
            }
        }
    }
    // The kills hit the saves before and after their temporary files were
    // named as well.
    EXPECT_GT(killed, 20);
    EXPECT_GT(leftBehind, 0);
}

// Runs a command (cp, as the user would) and gives its exit status, -1 when
// it could not be run.
int RunCommand(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The files of a folder, but the one named skip.
QStringList FilesIn(const QString& folder, const QString& skip) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeOne(skip);
    return names;
}

// A client killed as it enters a system call of its save, then the user's
// own copies made under names like a save's temporary file: of the settings
// file and of the dead save's temporary file itself, with cp and with cp -p
// (which gives the copy the modification time of the file copied, one
// within the dead save's moments for the latter). The next save removes the
// dead save's temporary file and its lock, and no other file: neither those
// copies nor files made before the save. With the settings file a symbolic
// link, the save wrote beside the link's target, and the clean-up is there;
// the lock is beside the link, as QSettings makes it.
TEST_F(KilledSave, TheNextSaveRemovesWhatAKilledSaveLeftAndNoFileOfTheUsers) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    const struct {
        const char* name;
        const char* killedAt;  // the first such call of QSettings' write
        bool link;
        bool temporaryLeft;    // the save had named its temporary file
        qint64 copiesAfterS;   // how long after the save began the copies count as made
    } cases[] = {
        {"plain file, killed in its rename", "rename", false, true, 0},
        {"link, killed in its rename", "rename", true, true, 0},
        {"plain file, killed before naming its file, copies a minute later", "linkat", false, false, 60},
        {"link, killed before naming its file, copies a minute later", "linkat", true, false, 60},
    };
    const QString folder = QString::fromStdString(dir.path());
    const QString elsewhere = folder + "/elsewhere";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveBeside();
        QFile::remove(file());
        QDir(elsewhere).removeRecursively();
        // The file the save writes, through the link to another folder.
        QString written = file();
        if (c.link) {
            ASSERT_TRUE(QDir().mkpath(elsewhere));
            written = elsewhere + "/settings.ini";
            ASSERT_TRUE(QFile::link("elsewhere/settings.ini", file()));
        }
        WriteFile(written.toStdString(), kFileBefore);
        const QFileInfo writtenInfo(written);
        const QString writtenDir = writtenInfo.absolutePath(), name = writtenInfo.fileName();
        // Names a save never gives its temporary files, and a copy the user
        // kept under a name like theirs, all made before the save.
        const QStringList before = {name + ".bak",   name + ".ABCDEFG", name + ".AB3DEF",
                                    name + "-ABCDEF", "Druvel.ini.ABCDEF", name + ".before"};
        const QDateTime aMinuteAgo = QDateTime::currentDateTime().addSecs(-60);
        for (const QString& kept : before) {
            WriteFile((writtenDir + '/' + kept).toStdString(), "keep\n");
            QFile f(writtenDir + '/' + kept);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) &&
                        f.setFileTime(aMinuteAgo, QFileDevice::FileModificationTime));
        }

        const pid_t saver = StartSaver([&] { SavePlace(12345, 23456); });
        {
            const SyscallKill killer(saver, c.killedAt, 1);
            Go();
            EXPECT_TRUE(AwaitEnd(saver).killed);
        }
        EXPECT_EQ(Stored("frmSearch"), kPlaceBefore);
        ASSERT_TRUE(QFileInfo::exists(file() + ".lock"));
        QStringList dead = FilesIn(writtenDir, name);
        for (const QString& kept : before) dead.removeOne(kept);
        dead.removeOne("Mervo.ini.lock");
        ASSERT_EQ(dead.size(), c.temporaryLeft ? 1 : 0) << dead.join(' ').toStdString();

        // The user's copies, after the save died.
        const auto at = [&](const QString& n) { return (writtenDir + '/' + n).toStdString(); };
        std::vector<std::vector<std::string>> copies = {
            {"cp", written.toStdString(), at(name + ".backup")},
            {"cp", "-p", written.toStdString(), at(name + ".origin")},
        };
        if (c.temporaryLeft) {
            copies.push_back({"cp", at(dead[0]), at(name + ".latest")});
            copies.push_back({"cp", "-p", at(dead[0]), at(name + ".newest")});
        }
        if (c.link) copies.push_back({"cp", file().toStdString(), (file() + ".backup").toStdString()});
        QStringList userFiles = before;
        for (const auto& copy : copies) {
            ASSERT_EQ(RunCommand(copy), 0) << copy.back();
            const QFileInfo made(QString::fromStdString(copy.back()));
            if (made.absolutePath() == writtenDir) userFiles << made.fileName();
        }
        if (c.copiesAfterS) {
            // As if the save had begun that long before the copies: its
            // lock tells when it began.
            QFile lock(file() + ".lock");
            const QDateTime began = QFileInfo(lock).lastModified().addSecs(-c.copiesAfterS);
            ASSERT_TRUE(lock.open(QIODevice::ReadWrite) && lock.setFileTime(began, QFileDevice::FileModificationTime));
        }

        SavePlace(450, 600);
        EXPECT_TRUE(services.boxes.isEmpty()) << services.boxes.join('|').toStdString();
        EXPECT_EQ(Stored("frmSearch"), kPlaceNext);
        EXPECT_EQ(QFileInfo(file()).isSymLink(), c.link);
        userFiles.sort();
        EXPECT_EQ(FilesIn(writtenDir, name), userFiles);
        EXPECT_EQ(Beside(), c.link ? QStringList{"Mervo.ini.backup"} : userFiles);
        EXPECT_EQ(ReadFile(at(name + ".before")), "keep\n");
        EXPECT_EQ(SectionValues(ReadFile(at(name + ".backup")), "frmSearch"), kPlaceBefore);
    }
    QDir(elsewhere).removeRecursively();
}

}  // namespace
