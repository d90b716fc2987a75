// The banner starting real programs: the stand-in client from folders whose
// paths hold blanks, in the launcher's current directory with no
// arguments; the built clients; a client file that cannot be executed; and
// the launcher program itself coming up offscreen.
#include "launcher_test.h"

#include "testdb.h"
#include "process_env.h"

#include <QFileInfo>
#include <QProcess>
#include <QPushButton>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

using RealStartTest = LauncherTestOn<RealStartPlatform>;

const QString kTitle = QStringLiteral("Mervo  -  Druvel");

TEST_F(RealStartTest, EachButtonStartsItsClientInTheLaunchersCurrentDirectory) {
    const QString programs = Folder("launcher folder with blanks");
    struct Case {
        const char* name;
        QString program;
        bool english;
    } cases[] = {
        {"English", QStringLiteral(ORVEN_CLIENT_PROGRAM_EN), true},
        {"French", QStringLiteral(ORVEN_CLIENT_PROGRAM_FR), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.clearRecord();
        const QString path = PutClient(programs, c.program, kExecutable);
        const QString current = Folder(QStringLiteral("current dir %1").arg(c.name));
        ASSERT_TRUE(QDir::setCurrent(current));

        const auto banner = Pressed(programs, c.english);
        EXPECT_TRUE(platform.boxes.empty()) << platform.boxTexts().join('\n').toStdString();
        // It ran where the launcher runs, with no arguments, under its name.
        const std::string expected =
            current.toStdString() + "\n0\n" + path.toStdString() + "\n";
        const std::string marker = (current + "/client-started.txt").toStdString();
        EXPECT_TRUE(Eventually([&] { return ReadFile(marker) == expected; })) << ReadFile(marker);
        EXPECT_FALSE(banner->isHidden());
        EXPECT_EQ(platform.endCount, 0);
    }
}

TEST_F(RealStartTest, AClientThatCannotBeExecutedIsReportedAndTheLauncherEnds) {
    const QString programs = Folder("launcher folder with blanks");
    PutClient(programs, QStringLiteral(ORVEN_CLIENT_PROGRAM_EN), kNotExecutable);
    const auto banner = Pressed(programs, true);

    const QString reason = QString::fromLocal8Bit(std::strerror(EACCES));
    ASSERT_EQ(platform.boxes.size(), 1u);
    const QStringList lines = platform.boxes[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], QStringLiteral("Error number: %1 ,  Error Description: %2. ")
                            .arg(EACCES)
                            .arg(reason));
    EXPECT_EQ(lines[5], QStringLiteral("No. d'erreur: %1 ,  Description d'erreur: %2. ")
                            .arg(EACCES)
                            .arg(reason));
    EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(banner->isHidden());
    EXPECT_EQ(platform.endCount, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(temp.file("client-started.txt"))));
}

// The clients as built, beside the launcher in the programs' folder: each
// comes up offscreen where the launcher runs, where its engine reads
// orven.ini and opens its database and trace log.
TEST_F(RealStartTest, TheBuiltClientsRunInTheLaunchersCurrentDirectory) {
    const QString programs = QStringLiteral(ORVEN_BIN_DIR);
    // The clients' settings go to the test's folder, not the home folder.
    ScopedEnv settings("XDG_CONFIG_HOME", Folder("config").toLocal8Bit());
    // Under the sanitizers the adapter is opened from the sanitizer runtime,
    // which does not use the client's RUNPATH.
    ScopedEnv libraries("LD_LIBRARY_PATH", programs.toLocal8Bit());
    struct Case {
        const char* name;
        bool english;
        QString program;
    } cases[] = {
        {"English", true, QStringLiteral(ORVEN_CLIENT_PROGRAM_EN)},
        {"French", false, QStringLiteral(ORVEN_CLIENT_PROGRAM_FR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.clearRecord();
        platform.outcomes.clear();
        const QString current = Folder(QStringLiteral("current dir %1").arg(c.name));
        const std::string database = BuildTestDatabase(current.toStdString());
        WriteIni(current.toStdString(), database);
        ASSERT_TRUE(QDir::setCurrent(current));

        const auto banner = Pressed(programs, c.english);
        EXPECT_TRUE(platform.boxes.empty()) << platform.boxTexts().join('\n').toStdString();
        ASSERT_EQ(platform.outcomes.size(), 1u);
        ASSERT_TRUE(platform.outcomes[0].started()) << platform.outcomes[0].errorText.toStdString();
        const auto pid = static_cast<pid_t>(platform.outcomes[0].processId);
        struct KilledOnFailure {
            pid_t pid;
            ~KilledOnFailure() {
                if (pid > 0) kill(pid, SIGKILL);
            }
        } running{pid};
        const QString proc = QStringLiteral("/proc/%1/").arg(pid);
        // Running, in the launcher's directory, with no arguments ...
        EXPECT_EQ(QFileInfo(proc + "cwd").symLinkTarget(), current);
        // (The start returns while the new program is still being set up:
        // its arguments show a moment later.)
        const auto arguments = [&] {
            QFile cmdline(proc + "cmdline");
            return cmdline.open(QIODevice::ReadOnly) ? cmdline.readAll() : QByteArray();
        };
        EXPECT_TRUE(Eventually([&] { return !arguments().isEmpty(); }));
        EXPECT_EQ(arguments(), (programs + '/' + c.program).toLocal8Bit() + '\0');
        // ... where its engine found orven.ini: it holds the database that
        // this orven.ini names open, and its trace log beside it.
        const QStringList expected = {QString::fromStdString(database),
                                      current + QStringLiteral("/trace.log")};
        EXPECT_TRUE(Eventually(
            [&] {
                const QStringList open = OpenFiles(pid);
                return std::all_of(expected.begin(), expected.end(),
                                   [&](const QString& f) { return open.contains(f); });
            },
            30000))
            << OpenFiles(pid).join(' ').toStdString();

        kill(pid, SIGTERM);
        EXPECT_TRUE(Eventually([&] { return kill(pid, 0) == -1 && errno == ESRCH; }));
        running.pid = 0;
    }
}

TEST_F(RealStartTest, TheLauncherProgramComesUpOffscreenAndWaits) {
    QProcess launcher;
    launcher.setProgram(QStringLiteral(LAUNCHER_PROGRAM));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    launcher.setProcessEnvironment(env);
    launcher.start();
    ASSERT_TRUE(launcher.waitForStarted(10000));
    // It shows its banner and waits for a press: still running a while on.
    EXPECT_FALSE(launcher.waitForFinished(1500)) << launcher.readAllStandardError().toStdString();
    launcher.terminate();
    EXPECT_TRUE(launcher.waitForFinished(10000));
}

}  // namespace
