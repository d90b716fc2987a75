// A child process that saves the settings once told to, for the tests of
// saves killed or held up in the middle (strace at its system calls, a
// stop) and of what another save does meanwhile; and the settings file's
// sections and neighbours as they stand.
#pragma once

#include "qt_store.h"

#include "childpipes.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>

// Far longer than a save takes; a save that never ends fails the test.
inline constexpr int kSaveLimitMs = 30000;

using Values = std::map<std::string, std::string>;

// The values of a section as they stand in the text of a settings file.
inline Values SectionValues(const std::string& text, const std::string& section) {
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

inline std::string Section(const std::string& name, const Values& values) {
    std::string text = '[' + name + "]\n";
    for (const auto& [key, value] : values) text += key + '=' + value + '\n';
    return text;
}

inline const Values kPlaceBefore = {{"left", "3000"}, {"top", "1500"}};
inline const Values kPlaceAfter = {{"left", "23456"}, {"top", "12345"}};
inline const Values kPlaceNext = {{"left", "600"}, {"top", "450"}};
inline const Values kOptionsBefore = {
    {"defaultClassificationIndex", "0"}, {"readLimit", "30"},         {"searchOnPaste", "True"},
    {"selectedClassifications", "\"NACE,ISIC\""}, {"showClassification", "True"},
    {"showToolTips", "True"},           {"showWeight", "True"},
};
inline const Values kOptionsAfter = {
    {"defaultClassificationIndex", "1"}, {"readLimit", "42"},         {"searchOnPaste", "False"},
    {"selectedClassifications", "ISIC"}, {"showClassification", "False"},
    {"showToolTips", "False"},           {"showWeight", "False"},
};
inline const std::string kFileBefore =
    Section("frmSearch", kPlaceBefore) + '\n' + Section("search", kOptionsBefore);

// How a process ended, waiting at most kSaveLimitMs (then it is killed):
// killed by SIGKILL, else its exit status (-1: it did not end in time).
struct End {
    bool killed = false;
    int exitStatus = -1;
};
inline End AwaitEnd(pid_t pid) {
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

class SavingChild : public QtStoreAtWork {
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
    // The one box of a save that failed.
    QStringList FailedSaveBox() const {
        return {LoadText(5008, {"|1", ErrSettings, "|2", "Path/File access error: " + file()})};
    }

    int command_ = -1, reply_ = -1;
};
