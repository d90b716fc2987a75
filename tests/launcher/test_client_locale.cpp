// The built clients under a Turkish locale (LANG and LC_ALL tr_TR.UTF-8),
// where tolower('I') is not 'i': each connects, runs the search its
// settings give it at start-up and shows the result list, as under C.
#include "locales.h"
#include "tempdir.h"
#include "testdb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

namespace {

constexpr int kStartMs = 30000;
constexpr int kEndMs = 10000;

// The engine's trace with Debug=1 holds every statement. The concordance of
// a BAD is read when its row of the result list is selected, which the
// main window does with the first row as soon as it shows a page.
const char kConcordanceRead[] = " from CONCORDANCE where CONCORDANCE_ID = ";
const char kConnectFailed[] = "Failure. Could not connect to production database.";

// Runs the client in folder under locale until its list shows a page (or
// its connection failed, or the time is up), ends it as a desktop does
// and gives its trace up to the end of the concordance's statement ("" when
// there was none).
std::string TraceOfAStartUpSearch(const QString& program, const QString& folder,
                                  const char* locale, const std::string& locpath) {
    QProcess process;
    process.setProgram(QStringLiteral(ORVEN_BIN_DIR "/") + program);
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORVEN_BIN_DIR));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    if (!locpath.empty()) env.insert(QStringLiteral("LOCPATH"), QString::fromStdString(locpath));
    process.setProcessEnvironment(env);
    process.start();
    if (!process.waitForStarted(kStartMs)) return "";

    const std::string tracePath = (folder + QStringLiteral("/trace.log")).toStdString();
    QDeadlineTimer deadline(kStartMs);
    std::string trace;
    while (!deadline.hasExpired()) {
        trace = ReadFile(tracePath);
        const size_t read = trace.find(kConcordanceRead);
        if (read != std::string::npos && trace.find('\n', read) != std::string::npos) break;
        if (trace.find(kConnectFailed) != std::string::npos) break;
        QThread::msleep(10);
    }
    kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(kEndMs)) process.kill(), process.waitForFinished();
    const size_t read = trace.find(kConcordanceRead);
    if (read == std::string::npos) return "";
    return trace.substr(0, trace.find('\n', read) + 1);
}

TEST(ClientLocale, EachClientSearchesUnderATurkishLocaleAsUnderC) {
    std::string locpath;
    try {
        locpath = LocalePath("tr_TR.UTF-8");
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    ScopedTempCwd temp;
    const struct {
        const char* program;
        const char* application;
        const char* search; // of the sample database, with an 'i' in it
    } clients[] = {{ORVEN_CLIENT_PROGRAM_EN, "Mervo", "-t veterinarian"},
                   {ORVEN_CLIENT_PROGRAM_FR, "Druvel", "-t boulangerie"}};
    for (const auto& client : clients) {
        SCOPED_TRACE(client.program);
        std::string traces[2];
        const char* locales[] = {"C", "tr_TR.UTF-8"};
        for (int i = 0; i < 2; ++i) {
            const QString folder = QString::fromStdString(temp.path()) + '/' +
                                   client.application + QString::fromLatin1(locales[i]);
            ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/config")));
            WriteFile((folder + QStringLiteral("/config/") + client.application +
                       QStringLiteral(".ini")).toStdString(),
                      std::string("[main]\nCommandLineParameters=") + client.search + "\n");
            WriteIni(folder.toStdString(), ORVEN_BIN_DIR "/talvek.mdb", "1");
            traces[i] = TraceOfAStartUpSearch(QString::fromLatin1(client.program), folder,
                                              locales[i], i == 0 ? "" : locpath);
            EXPECT_NE(traces[i], "") << locales[i] << ": no result list shown; trace.log:\n"
                                     << ReadFile((folder + QStringLiteral("/trace.log")).toStdString());
        }
        EXPECT_EQ(traces[1], traces[0]);
    }
}

}  // namespace
