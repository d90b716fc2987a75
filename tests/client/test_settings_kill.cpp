// Saves of the settings killed (SIGKILL) in the middle: a child process
// saves the main window's place or the options and is killed as it enters
// each system call of the save, one after the other, and the file holds the
// old values or the new ones, never some of each. What a killed save leaves
// beside the file goes at the next save, while the temporary file of a save
// in progress in another process stays.
#include "qt_store.h"

#include "childpipes.h"
#include "syscalldelay.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <sstream>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

// Far longer than a save takes; a save that never ends fails the test.
constexpr int kSaveLimitMs = 30000;
// A rename held this long: time enough for the test to act meanwhile.
constexpr int kHeldMs = 1500;
// A save that finds what a killed one left takes a second at most (an empty
// lock file a moment old); far less than the half minute of a stale lock
// that QSettings alone waits for.
constexpr int kNextSaveLimitS = 10;

using Values = std::map<std::string, std::string>;

// The values of a section as they stand in the file.
Values SectionValues(const std::string& text, const std::string& section) {
    Values values;
    std::istringstream lines(text);
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind('[', 0) == 0) {
            inSection = line == '[' + section + ']';
        } else if (const size_t eq = line.find('='); inSection && eq != std::string::npos) {
            values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return values;
}

std::string Section(const std::string& name, const Values& values) {
    std::string text = '[' + name + "]\n";
    for (const auto& [key, value] : values) text += key + '=' + value + '\n';
    return text;
}

const Values kPlaceBefore = {{"left", "3000"}, {"top", "1500"}};
const Values kPlaceAfter = {{"left", "23456"}, {"top", "12345"}};
const Values kPlaceNext = {{"left", "600"}, {"top", "450"}};
const Values kOptionsBefore = {
    {"defaultClassificationIndex", "0"}, {"readLimit", "30"},         {"searchOnPaste", "True"},
    {"selectedClassifications", "\"NACE,ISIC\""}, {"showClassification", "True"},
    {"showToolTips", "True"},           {"showWeight", "True"},
};
const Values kOptionsAfter = {
    {"defaultClassificationIndex", "1"}, {"readLimit", "42"},         {"searchOnPaste", "False"},
    {"selectedClassifications", "ISIC"}, {"showClassification", "False"},
    {"showToolTips", "False"},           {"showWeight", "False"},
};
const std::string kFileBefore = Section("frmSearch", kPlaceBefore) + '\n' + Section("search", kOptionsBefore);

// How a process ended, waiting at most kSaveLimitMs (then it is killed):
// killed by SIGKILL, else its exit status (-1: it did not end in time).
struct End {
    bool killed = false;
    int exitStatus = -1;
};
End AwaitEnd(pid_t pid) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSaveLimitMs);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFSIGNALED(status)) return {WTERMSIG(status) == SIGKILL, -1};
    return {false, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class KilledSave : public QtStoreAtWork {
protected:
    // A child that runs save once told to, then says whether it gave no box.
    pid_t StartSaver(const std::function<void()>& save) {
        ClosePipes();
        return ForkServer(
            [&](int command, int reply) {
                char go = 0;
                if (!ReadAll(command, &go, sizeof go)) std::_Exit(1);
                save();
                const char saved = services.boxes.isEmpty();
                WriteAll(reply, &saved, sizeof saved);
                std::_Exit(0);
            },
            command_, reply_);
    }
    void Go() { ASSERT_TRUE(WriteAll(command_, "g", 1)); }
    // What the saver said once it ended.
    bool SaverSaved() {
        char saved = 0;
        return ReadAll(reply_, &saved, sizeof saved, kSaveLimitMs) && saved;
    }
    void TearDown() override {
        ClosePipes();
        QtStoreAtWork::TearDown();
    }
    void ClosePipes() {
        if (command_ >= 0) close(command_);
        if (reply_ >= 0) close(reply_);
        command_ = reply_ = -1;
    }
    void SavePlace(int top, int left) {
        window.top = top;
        window.left = left;
        Try([&] { SaveFormPosition(window); });
    }
    // Files beside the settings file (the file itself is no leftover).
    QStringList Beside() const {
        QStringList names = QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden);
        names.removeOne(QStringLiteral("Mervo.ini"));
        return names;
    }
    void RemoveBeside() const {
        const QDir folder(QString::fromStdString(dir.path()));
        for (const QString& name : Beside()) QFile::remove(folder.filePath(name));
    }
    Values Stored(const std::string& section) const {
        return SectionValues(ReadFile(file().toStdString()), section);
    }

    int command_ = -1, reply_ = -1;
};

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

// A client killed while the rename of its save is held up, its temporary
// file written. The file keeps the old place
// and the dead save's temporary file and lock lie beside it; the next save
// takes the lock over, removes that file (no other file) and saves.
TEST_F(KilledSave, WhatASaveKilledBeforeItsRenameLeftGoesAtTheNextSave) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    WriteFile(file().toStdString(), kFileBefore);
    // Names a save never gives its temporary files, and a copy the user
    // kept under a name like theirs, made before the save died.
    const QStringList others = {"Mervo.ini.bak",     "Mervo.ini.ABCDEFG", "Mervo.ini.AB3DEF",
                                "Mervo.ini-ABCDEF",  "Druvel.ini.ABCDEF", "Mervo.ini.backup"};
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    for (const QString& name : others) {
        WriteFile(dir.file(name.toStdString()), "keep\n");
        QFile kept(QString::fromStdString(dir.file(name.toStdString())));
        ASSERT_TRUE(kept.open(QIODevice::ReadWrite) && kept.setFileTime(before, QFileDevice::FileModificationTime));
    }
    const pid_t saver = StartSaver([&] { SavePlace(12345, 23456); });
    {
        const SyscallDelay held(saver, "rename", kHeldMs);
        Go();
        EXPECT_TRUE(WaitInSyscall(saver, {SYS_rename}, kSaveLimitMs));
        kill(saver, SIGKILL);
        EXPECT_TRUE(AwaitEnd(saver).killed);
    }
    EXPECT_EQ(Stored("frmSearch"), kPlaceBefore);
    QStringList left = Beside();
    for (const QString& name : others) left.removeOne(name);
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_TRUE(left.contains("Mervo.ini.lock"));

    SavePlace(450, 600);
    EXPECT_TRUE(services.boxes.isEmpty()) << services.boxes.join('|').toStdString();
    EXPECT_EQ(Stored("frmSearch"), kPlaceNext);
    QStringList expected = others;
    expected.sort();
    EXPECT_EQ(Beside(), expected);
}

// Another client's save held in its rename: a save meanwhile leaves that
// save's temporary file alone (so that its rename still succeeds), waits
// for it and then saves its own place over it.
TEST_F(KilledSave, ASaveInProgressInAnotherProcessKeepsItsTemporaryFile) {
    if (!SyscallDelay::Available()) GTEST_SKIP() << "strace is not installed";
    WriteFile(file().toStdString(), kFileBefore);
    const pid_t other = StartSaver([&] { SavePlace(12345, 23456); });
    {
        const SyscallDelay held(other, "rename", kHeldMs);
        Go();
        ASSERT_TRUE(WaitInSyscall(other, {SYS_rename}, kSaveLimitMs));
        EXPECT_EQ(Beside().size(), 2) << Beside().join(' ').toStdString();  // its file and its lock
        SavePlace(450, 600);
        const End end = AwaitEnd(other);
        EXPECT_EQ(end.exitStatus, 0);
    }
    EXPECT_TRUE(SaverSaved());
    EXPECT_TRUE(services.boxes.isEmpty()) << services.boxes.join('|').toStdString();
    EXPECT_EQ(Stored("frmSearch"), kPlaceNext);
    EXPECT_EQ(Beside(), QStringList());
}

}  // namespace
