// The built clients ended by the signals of a desktop and a terminal
// (SIGTERM, SIGINT, SIGHUP): each ends as File > Exit does, with its place
// saved, its engine disconnected (no empty trace.log left) and no box left
// waiting for an answer.
#include "testdb.h"
#include "tempdir.h"
#include "process_env.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>

namespace {

// Generous: the end itself takes milliseconds; a box left waiting never ends.
constexpr int kEndMs = 10000;
constexpr int kStartMs = 30000;

enum class Database { Sample, Test, Missing };

struct Scenario {
    const char* name;
    QStringList arguments;
    const char* settings;  // the INI file the client finds ("": none)
    Database database;
    bool mainWindowLoads;
};

TEST(ClientEnd, EachEndingSignalEndsTheClientAsExitDoes) {
    ScopedTempCwd temp;
    const std::string database = BuildTestDatabase(temp.path());
    const Scenario scenarios[] = {
        {"main window open", {}, "", Database::Sample, true},
        // Boxes wait in the main window's load: the test database lacks the
        // metadata of a classification, and the stored place is no number.
        {"boxes wait", {}, "[frmSearch]\ntop=abc\nleft=abc\n", Database::Test, true},
        {"start-up search", {"-t", "retail", "sale", "of", "shoes"}, "", Database::Sample, true},
        // The retry question of a refused connection waits: No ends it.
        {"connection question", {}, "", Database::Missing, false},
    };
    const struct {
        const char* program;
        const char* application;
    } clients[] = {{ORVEN_CLIENT_PROGRAM_EN, "Mervo"}, {ORVEN_CLIENT_PROGRAM_FR, "Druvel"}};
    int run = 0;
    for (const auto& client : clients) {
        for (const Scenario& s : scenarios) {
            for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
                SCOPED_TRACE(std::string(client.program) + ", " + s.name + ", signal " +
                             std::to_string(signal));
                const QString folder = QString::fromStdString(temp.path()) + QStringLiteral("/run%1").arg(++run);
                const QString config = folder + QStringLiteral("/config");
                ASSERT_TRUE(QDir().mkpath(config));
                const QString ini = config + '/' + client.application + QStringLiteral(".ini");
                if (*s.settings) WriteFile(ini.toStdString(), s.settings);
                const std::string mdb = s.database == Database::Sample ? ORVEN_BIN_DIR "/talvek.mdb"
                                        : s.database == Database::Test ? database
                                                                       : temp.path() + "/missing.mdb";
                WriteIni(folder.toStdString(), mdb);

                QProcess process;
                process.setProgram(QStringLiteral(ORVEN_BIN_DIR "/") + client.program);
                process.setArguments(s.arguments);
                process.setWorkingDirectory(folder);
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
                env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
                env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORVEN_BIN_DIR));
                process.setProcessEnvironment(env);
                process.start();
                ASSERT_TRUE(process.waitForStarted(kStartMs));
                // Its engine has opened trace.log: the program is past the
                // point where it takes the signals over.
                const QString trace = folder + QStringLiteral("/trace.log");
                QDeadlineTimer started(kStartMs);
                while (!OpenFiles(process.processId()).contains(trace) && !started.hasExpired())
                    QThread::msleep(10);
                ASSERT_TRUE(OpenFiles(process.processId()).contains(trace));

                kill(static_cast<pid_t>(process.processId()), signal);
                const bool ended = process.waitForFinished(kEndMs);
                if (!ended) process.kill(), process.waitForFinished();
                ASSERT_TRUE(ended);
                EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(process.exitCode(), 0);

                QSettings stored(ini, QSettings::IniFormat);
                bool topIsNumber = false, leftIsNumber = false;
                stored.value(QStringLiteral("frmSearch/top")).toString().toInt(&topIsNumber);
                stored.value(QStringLiteral("frmSearch/left")).toString().toInt(&leftIsNumber);
                EXPECT_EQ(topIsNumber && leftIsNumber, s.mainWindowLoads) << ReadFile(ini.toStdString());
                // Disconnected: a trace with nothing in it is gone; a refused
                // connection's trace holds its diagnostics.
                EXPECT_EQ(QFile::exists(trace), s.database == Database::Missing) << ReadFile(trace.toStdString());
            }
        }
    }
}

}  // namespace
