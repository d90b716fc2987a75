// The engine under the locales a calling program may have set: it connects,
// searches and looks up as under C, and leaves the caller's locale as it
// was after every call. Each locale runs in a process of its own, since a
// locale set with setlocale is the whole process's.
#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "locales.h"
#include "qorlib.h"
#include "tempdir.h"
#include "testdb.h"

namespace {

// Far more than a connect, a few searches and look-ups take.
const int kChildLimitMs = 60000;
const int kRows = 10;

// What of the caller's locale an export could change: the process locale,
// the calling thread's, and what they do to texts and numbers.
struct LocaleState {
    std::string process;
    locale_t thread;
    int lowerI;
    int upperI;
    std::string decimalPoint;

    static LocaleState Now() {
        const char* process = std::setlocale(LC_ALL, nullptr);
        return {process ? process : "", ::uselocale(static_cast<locale_t>(0)), std::tolower('I'),
                std::toupper('i'), std::localeconv()->decimal_point};
    }
    bool operator==(const LocaleState&) const = default;
};

// The calls of one run, written down in the same form under any locale
// (numbers by hand, weights by their bits: printf would use the locale's
// decimal comma), and the calls after which the caller's locale differed.
class Run {
public:
    explicit Run(const LocaleState& caller) : caller_(caller) {}

    void Status(const char* call, int32_t status) {
        results_ += std::string(call) + " " + std::to_string(status) + "\n";
        if (!(LocaleState::Now() == caller_)) changed_ += std::string(call) + " ";
    }
    void Text(const char* text) { results_ += std::string("  ") + text + "\n"; }
    void Rows(int32_t count, int32_t total, const SearchResultRecord* rows) {
        results_ += "  " + std::to_string(count) + " of " + std::to_string(total) + "\n";
        for (int32_t i = 0; i < count && i < kRows; ++i) {
            uint32_t weight = 0;
            std::memcpy(&weight, &rows[i].Weight, sizeof weight);
            results_ += "  " + std::to_string(rows[i].BADId) + " " +
                        std::to_string(rows[i].ConcordanceId) + " " + std::to_string(weight) +
                        " " + rows[i].Text + "\n";
        }
    }
    std::string Report() const { return "changed: " + changed_ + "\n" + results_; }

private:
    LocaleState caller_;
    std::string results_;
    std::string changed_;
};

// Connect, a search in each language, look-ups of the first BAD found, its
// concordance and a classification's metadata, disconnect.
std::string CallTheEngine() {
    Run run(LocaleState::Now());
    run.Status("QOR_Connect", QOR_Connect());

    SearchResultRecord rows[kRows] = {};
    int32_t count = 0, total = 0;
    // Upper and lower case i in both languages: the letters a Turkish locale
    // cases otherwise. The French text is Windows-1252, as the client sends it.
    run.Status("QOR_SearchBAD en",
               QOR_SearchBAD("Pig FARMING mixing", "", "", 0, 0, 0, kRows, 1, &count, &total, rows));
    run.Rows(count, total, rows);
    const int32_t firstBad = count > 0 ? rows[0].BADId : 0;
    SearchResultRecord french[kRows] = {};
    run.Status("QOR_SearchBAD fr", QOR_SearchBAD("\xC9levage de PORCS Porcine", "", "", 1, 1, 0,
                                                 kRows, 1, &count, &total, french));
    run.Rows(count, total, french);

    int32_t concordanceId = 0;
    char date[QOR_DATE_FIELD] = "", english[QOR_TEXT_FIELD] = "", frenchText[QOR_TEXT_FIELD] = "";
    run.Status("QOR_GetBAD", QOR_GetBAD(firstBad, &concordanceId, date, english, frenchText));
    run.Text(date);
    run.Text(english);
    run.Text(frenchText);
    ConcordanceRecord codes[QOR_MAX_CLASSIFICATIONS] = {};
    run.Status("QOR_GetConcordance", QOR_GetConcordance(concordanceId, &count, codes));
    for (int32_t i = 0; i < count && i < QOR_MAX_CLASSIFICATIONS; ++i)
        run.Text((std::string(codes[i].ClassificationName) + " " + codes[i].Code).c_str());
    char acronym[QOR_ACRONYM_FIELD] = "", title[QOR_TEXT_FIELD] = "";
    char description[QOR_DETAILS_FIELD] = "", emptyFormat[QOR_EMPTYCODEFORMAT_FIELD] = "";
    run.Status("QOR_GetClassificationMetadata",
               QOR_GetClassificationMetadata("sic-e80", 1, acronym, title, description, emptyFormat));
    run.Text(acronym);
    run.Text(title);

    run.Status("QOR_Disconnect", QOR_Disconnect());
    return run.Report();
}

struct Case {
    const char* locale;
    bool threadOnly; // set for the calling thread alone (uselocale), not for the process
};

// In a child process: makes the case's locale the caller's, calls the
// engine and gives the report, or why the locale could not be set.
std::string InChild(const Case& c, const std::string& locpath) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        if (!locpath.empty()) setenv("LOCPATH", locpath.c_str(), 1);
        std::string report;
        if (c.threadOnly) {
            const locale_t locale =
                newlocale(LC_ALL_MASK, c.locale, static_cast<locale_t>(0));
            if (locale) uselocale(locale);
            report = locale ? CallTheEngine() : "locale not made";
        } else {
            report = std::setlocale(LC_ALL, c.locale) ? CallTheEngine() : "locale not set";
        }
        const bool written =
            write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        std::_Exit(written ? 0 : 1);
    }
    close(out[1]);
    std::string report;
    char buffer[4096];
    pollfd ready{out[0], POLLIN, 0};
    while (poll(&ready, 1, kChildLimitMs) == 1) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        report.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    kill(pid, SIGKILL); // ended already, unless it hung
    waitpid(pid, nullptr, 0);
    return report;
}

TEST(EngineLocale, EveryLocaleGivesTheResultsOfCAndKeepsTheCallersLocale) {
    ScopedTempCwd dir;
    WriteIni(dir.path(), BuildTestDatabase(dir.path()));

    const std::string underC = InChild({"C", false}, "");
    ASSERT_EQ(underC.rfind("changed: \nQOR_Connect 1\nQOR_SearchBAD en 1\n", 0), 0u) << underC;
    ASSERT_NE(underC.find("QOR_SearchBAD fr 1\n"), std::string::npos) << underC;

    const Case cases[] = {
        {"C.UTF-8", false},     {"tr_TR.UTF-8", false}, {"az_AZ.UTF-8", false},
        {"tr_TR.ISO-8859-9", false}, {"fr_FR.UTF-8", false}, {"de_DE.UTF-8", false},
        {"tr_TR.UTF-8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.threadOnly ? " (calling thread)" : ""));
        std::string locpath;
        try {
            locpath = LocalePath(c.locale);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(InChild(c, locpath), underC);
    }
}

} // namespace
