// The banner starting real programs: the stand-in client from folders whose
// paths hold blanks, in the launcher's current directory with no
// arguments; a client file that cannot be executed; and the launcher
// program itself coming up offscreen.
#include "launcher_test.h"

#include <QProcess>
#include <QPushButton>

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

        frmBanner banner(programs);
        banner.load();
        banner.show();
        (c.english ? banner.cmd1 : banner.cmd2)->click();

        EXPECT_TRUE(platform.boxes.empty()) << platform.boxTexts().join('\n').toStdString();
        // It ran where the launcher runs, with no arguments, under its name.
        const std::string expected =
            current.toStdString() + "\n0\n" + path.toStdString() + "\n";
        const std::string marker = (current + "/client-started.txt").toStdString();
        EXPECT_TRUE(Eventually([&] { return ReadFile(marker) == expected; })) << ReadFile(marker);
        EXPECT_FALSE(banner.isHidden());
        EXPECT_EQ(platform.endCount, 0);
    }
}

TEST_F(RealStartTest, AClientThatCannotBeExecutedIsReportedAndTheLauncherEnds) {
    const QString programs = Folder("launcher folder with blanks");
    PutClient(programs, QStringLiteral(ORVEN_CLIENT_PROGRAM_EN), kNotExecutable);
    frmBanner banner(programs);
    banner.load();
    banner.show();
    banner.cmd1->click();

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
    EXPECT_TRUE(banner.isHidden());
    EXPECT_EQ(platform.endCount, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(temp.file("client-started.txt"))));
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
