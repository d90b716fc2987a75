// The built clients ended by the signals of a desktop and a terminal
// (SIGTERM, SIGINT, SIGHUP), at moments over the whole life of the program.
// Before its windows exist (here in its display check, on an X server that
// never answers) each signal ends it at once, by the signal. From then on,
// while it connects, with its main window open (also while another program
// keeps trace.log's lock) and with boxes waiting, and a second signal while
// it ends, it ends as File > Exit does at that moment, with status 0: its
// place saved once its main window exists and not before, its engine
// disconnected once connected, and no box left waiting for an answer.
#include "fake_xserver.h"
#include "lockholder.h"
#include "testdb.h"
#include "tempdir.h"
#include "process_env.h"
#include "sqlprocess.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>

namespace {

// Generous: the end itself takes milliseconds; a box left waiting never ends.
constexpr int kEndMs = 10000;
constexpr int kStartMs = 30000;
// Far longer than the client may take to end: the engine waits for
// trace.log's lock a moment only.
constexpr int kTraceHoldMs = 30000;

enum class Database { Sample, Test, Missing };

// When the signal comes.
enum class Moment {
    Connecting,        // the engine waits for a lock another program holds on the database
    Connected,         // the engine tried the database (the retry question comes)
    MainWindowLoading, // the main window's load has reached the engine
    TraceLocked,       // the same, and another program takes trace.log's lock
};

struct Scenario {
    const char* name;
    QStringList arguments;
    const char* settings;  // the INI file the client finds ("": none)
    Database database;
    Moment moment;
    int againAfterMs;      // a second signal this long after the first (-1: none)
    bool mainWindowLoads;  // its place is saved
    bool connects;         // it was connected, and so is disconnected
};

const struct {
    const char* program;
    const char* application;
} kClients[] = {{ORVEN_CLIENT_PROGRAM_EN, "Mervo"}, {ORVEN_CLIENT_PROGRAM_FR, "Druvel"}};

// Whether the file (none: empty) holds the text.
bool Holds(const QString& path, const char* text) {
    return ReadFile(path.toStdString()).find(text) != std::string::npos;
}

// Waits until the moment has come in the client's run; false when it never did.
bool AwaitMoment(const QProcess& process, Moment moment, const QString& trace) {
    QDeadlineTimer deadline(kStartMs);
    const auto until = [&](auto reached) {
        while (!reached() && !deadline.hasExpired()) QThread::usleep(200);
        return reached();
    };
    switch (moment) {
    case Moment::Connecting:
        return until([&] { return OpenFiles(process.processId()).contains(trace); });
    case Moment::Connected:
        return until([&] { return Holds(trace, "Could not connect"); });
    case Moment::MainWindowLoading:
    case Moment::TraceLocked:
        // The metadata of the classifications: the first look-up of the load.
        return until([&] { return Holds(trace, "select ACRONYM"); });
    }
    return false;
}

TEST(ClientEnd, BeforeItsWindowsExistEachEndingSignalEndsTheClientAtOnce) {
    ScopedTempCwd temp;
    int run = 0;
    for (const auto& client : kClients) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(client.program) + ", signal " + std::to_string(signal));
            const QString folder = QString::fromStdString(temp.path()) + QStringLiteral("/run%1").arg(++run);
            const QString config = folder + QStringLiteral("/config");
            ASSERT_TRUE(QDir().mkpath(config));
            WriteIni(folder.toStdString(), ORVEN_BIN_DIR "/talvek.mdb", "1");
            // A server of its own for each run: the connections of the
            // runs before still wait in the last one's queue.
            const FakeXServer silent(FakeXServer::Reply::Never);

            QProcess process;
            process.setProgram(QStringLiteral(ORVEN_BIN_DIR "/") + client.program);
            process.setWorkingDirectory(folder);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(silent.display()));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORVEN_BIN_DIR));
            process.setProcessEnvironment(env);
            process.start();
            ASSERT_TRUE(process.waitForStarted(kStartMs));
            // Its display check waits for the server's answer.
            const bool waiting = silent.clientWaiting(kStartMs);
            if (waiting) kill(static_cast<pid_t>(process.processId()), signal);
            const bool ended = waiting && process.waitForFinished(kEndMs);
            if (!ended) process.kill(), process.waitForFinished();
            ASSERT_TRUE(waiting);
            ASSERT_TRUE(ended);
            // Ended by the signal, not by the check's giving up (status 1
            // and its line), and before it had done anything of its own.
            EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
            EXPECT_EQ(process.readAllStandardError().toStdString(), "");
            EXPECT_TRUE(QDir(config).isEmpty());
            EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/trace.log")));
        }
    }
}

TEST(ClientEnd, EachEndingSignalEndsTheClientAsExitDoesAtThatMoment) {
    ScopedTempCwd temp;
    const std::string database = BuildTestDatabase(temp.path());
    const Scenario scenarios[] = {
        {"while it connects", {}, "", Database::Sample, Moment::Connecting, -1, false, true},
        {"main window open", {}, "", Database::Sample, Moment::MainWindowLoading, -1, true, true},
        {"trace lock held", {}, "", Database::Sample, Moment::TraceLocked, -1, true, true},
        // Boxes wait in the main window's load: the test database lacks the
        // metadata of a classification, and the stored place is no number.
        {"boxes wait", {}, "[frmSearch]\ntop=abc\nleft=abc\n", Database::Test, Moment::MainWindowLoading, -1, true, true},
        {"start-up search", {"-t", "retail", "sale", "of", "shoes"}, "", Database::Sample, Moment::MainWindowLoading, -1, true, true},
        // The retry question of a refused connection waits: No ends it.
        {"connection question", {}, "", Database::Missing, Moment::Connected, -1, false, false},
        // A desktop's log-out may send more than one.
        {"again 1 ms later", {"-e"}, "", Database::Sample, Moment::MainWindowLoading, 1, true, true},
        {"again 10 ms later", {"-e"}, "", Database::Sample, Moment::MainWindowLoading, 10, true, true},
        {"again 50 ms later", {"-e"}, "", Database::Sample, Moment::MainWindowLoading, 50, true, true},
    };
    int run = 0;
    for (const auto& client : kClients) {
        for (const Scenario& s : scenarios) {
            for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
                SCOPED_TRACE(std::string(client.program) + ", " + s.name + ", signal " +
                             std::to_string(signal));
                const QString folder = QString::fromStdString(temp.path()) + QStringLiteral("/run%1").arg(++run);
                const QString config = folder + QStringLiteral("/config");
                ASSERT_TRUE(QDir().mkpath(config));
                const QString ini = config + '/' + client.application + QStringLiteral(".ini");
                if (*s.settings) WriteFile(ini.toStdString(), s.settings);
                std::string mdb = s.database == Database::Sample ? ORVEN_BIN_DIR "/talvek.mdb"
                                  : s.database == Database::Test ? database
                                                                 : temp.path() + "/missing.mdb";
                // Another program holds the database locked while the client
                // connects (a copy of its own, so that no other test waits):
                // before the lock goes, the client cannot get past its
                // connection, however slowly this test runs.
                std::unique_ptr<SqlProcess> locker;
                if (s.moment == Moment::Connecting) {
                    const std::string copy = folder.toStdString() + "/locked.mdb";
                    std::filesystem::copy_file(mdb, copy);
                    mdb = copy;
                    locker = std::make_unique<SqlProcess>(mdb);
                    ASSERT_EQ(locker->Run("begin exclusive"), 0);
                }
                // Debug=1: the trace shows how far the client got.
                WriteIni(folder.toStdString(), mdb, "1");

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
                const QString trace = folder + QStringLiteral("/trace.log");
                const bool reached = AwaitMoment(process, s.moment, trace);
                const auto pid = static_cast<pid_t>(process.processId());
                std::unique_ptr<LockHolder> traceHolder;
                if (reached && s.moment == Moment::TraceLocked)
                    traceHolder = std::make_unique<LockHolder>(trace.toStdString(), kTraceHoldMs);
                if (reached) kill(pid, signal);
                locker.reset();  // the connection goes on
                if (reached && s.againAfterMs >= 0) {
                    QThread::msleep(s.againAfterMs);
                    kill(pid, signal);
                }
                const bool ended = reached && process.waitForFinished(kEndMs);
                if (!ended) process.kill(), process.waitForFinished();
                ASSERT_TRUE(reached) << ReadFile(trace.toStdString());
                ASSERT_TRUE(ended);
                EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(process.exitCode(), 0);

                QSettings stored(ini, QSettings::IniFormat);
                bool topIsNumber = false, leftIsNumber = false;
                stored.value(QStringLiteral("frmSearch/top")).toString().toInt(&topIsNumber);
                stored.value(QStringLiteral("frmSearch/left")).toString().toInt(&leftIsNumber);
                EXPECT_EQ(topIsNumber && leftIsNumber, s.mainWindowLoads) << ReadFile(ini.toStdString());
                // Disconnected once connected: the trace ends with the
                // disconnection; a refused connection's with its diagnostics.
                EXPECT_EQ(Holds(trace, "exec : SQLDisconnect"), s.connects) << ReadFile(trace.toStdString());
            }
        }
    }
}

}  // namespace
