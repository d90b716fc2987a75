// QOR_SearchBAD against SQLite FTS5 (MATCH, ranked by bm25, first 20 rows)
// on the same synthetic databases, case by case, in one run. Ends with a
// table of the median times and the ratio ours / FTS5.
//
//   bench_search [--sizes=10000,50000,200000] [--data=DIR] [benchmark flags]
//
// Each case also times the statements our search runs, alone through
// SQLite's own API: the least any implementation running them could cost.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "benchdb.h"
#include "benchreport.h"
#include "qorlib.h"

namespace {

struct Case {
    int32_t n = 0;
    int words = 0;
    bool filter = false;
    int option = 1; // 1 Or, 0 And
    std::string description;   // what the coder typed
    std::string match;         // the same words for FTS5
    std::string wordCounts;    // WORD_COUNT of each word, for the table
    int64_t listed = 0;        // ids the word index lists for the words below NoiseLevel
    int32_t oursFound = 0;     // BADs our search found (its total)
    int32_t peerFound = 0;     // rows FTS5 matched
    // The statements one search of ours runs once its caches are loaded,
    // as its debug trace shows them.
    std::vector<std::string> statements;
    std::string Name(const char* who) const {
        std::ostringstream s;
        s << who << "/n:" << n << "/words:" << words << "/filter:" << (filter ? "yes" : "no")
          << "/option:" << (option ? "or" : "and");
        return s.str();
    }
};

std::string gDataDir;
std::string gWorkDir;
std::map<int32_t, std::string> gPaths;
int32_t gConnected = 0;

void Connect(int32_t n, int debug) {
    if (gConnected) QOR_Disconnect();
    gConnected = 0;
    FILE* ini = std::fopen((gWorkDir + "/orven.ini").c_str(), "w");
    if (!ini) throw std::runtime_error("cannot write orven.ini");
    std::fprintf(ini, "[Server]\nDebug=%d\nMDBFile=%s\n", debug, gPaths[n].c_str());
    std::fclose(ini);
    if (QOR_Connect() != 1) throw std::runtime_error("QOR_Connect failed, see server.log");
    gConnected = n;
}

void UseDatabase(int32_t n) {
    if (gConnected != n) Connect(n, 0);
}

struct Peer {
    sqlite3* db = nullptr;
    std::string from, to; // code range of the filter's major activity
    sqlite3_stmt* plain = nullptr;
    sqlite3_stmt* filtered = nullptr;
    sqlite3_stmt* count = nullptr;
    ~Peer() {
        sqlite3_finalize(plain);
        sqlite3_finalize(filtered);
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
};
std::map<int32_t, std::unique_ptr<Peer>> gPeers;

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("FTS5 peer: ") + sqlite3_errmsg(db));
    return s;
}

Peer& PeerFor(int32_t n) {
    auto& peer = gPeers[n];
    if (peer) return *peer;
    peer = std::make_unique<Peer>();
    if (sqlite3_open_v2(gPaths[n].c_str(), &peer->db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("FTS5 peer cannot open " + gPaths[n]);
    // The same page as ours: id, concordance, description and exclusion
    // of the 20 best rows.
    peer->plain = Prepare(peer->db,
                          "select b.BAD_ID, b.CONCORDANCE_ID, b.ENGLISH_DESCRIPTION, "
                          "b.ENGLISH_EXCLUSION from (select rowid as id, bm25(BAD_FTS) as score "
                          "from BAD_FTS where BAD_FTS match ?1 order by score limit 20) f join BAD "
                          "b on b.BAD_ID = f.id order by f.score");
    const std::string column = std::string("c.") + benchdb::kFilterInternalName;
    peer->filtered = Prepare(peer->db,
                             ("select b.BAD_ID, b.CONCORDANCE_ID, b.ENGLISH_DESCRIPTION, "
                              "b.ENGLISH_EXCLUSION from BAD_FTS f join BAD b on b.BAD_ID = "
                              "f.rowid join CONCORDANCE c on c.CONCORDANCE_ID = b.CONCORDANCE_ID "
                              "where BAD_FTS match ?1 and " + column + " between ?2 and ?3 order "
                              "by bm25(BAD_FTS) limit 20").c_str());
    peer->count = Prepare(peer->db,
                          ("select count(*) from BAD_FTS f join BAD b on b.BAD_ID = f.rowid "
                           "join CONCORDANCE c on c.CONCORDANCE_ID = b.CONCORDANCE_ID where "
                           "BAD_FTS match ?1 and " + column + " between ?2 and ?3").c_str());
    sqlite3_stmt* range = Prepare(peer->db, "select FROM_CODE, TO_CODE from MAJOR_ACTIVITY where "
                                            "CLASSIFICATION_INTERNAL_NAME = ?1 and "
                                            "MAJOR_ACTIVITY_NAME = ?2");
    sqlite3_bind_text(range, 1, benchdb::kFilterInternalName, -1, SQLITE_STATIC);
    sqlite3_bind_text(range, 2, benchdb::kFilterActivity, -1, SQLITE_STATIC);
    if (sqlite3_step(range) != SQLITE_ROW) {
        sqlite3_finalize(range);
        throw std::runtime_error("the filter's major activity is missing");
    }
    peer->from = reinterpret_cast<const char*>(sqlite3_column_text(range, 0));
    peer->to = reinterpret_cast<const char*>(sqlite3_column_text(range, 1));
    sqlite3_finalize(range);
    return *peer;
}

// One page of the peer; returns the rows copied.
int PeerSearch(Peer& peer, const Case& c, SearchResultRecord* rows) {
    sqlite3_stmt* s = c.filter ? peer.filtered : peer.plain;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, c.match.c_str(), -1, SQLITE_STATIC);
    if (c.filter) {
        sqlite3_bind_text(s, 2, peer.from.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, peer.to.c_str(), -1, SQLITE_STATIC);
    }
    int count = 0;
    while (sqlite3_step(s) == SQLITE_ROW && count < 20) {
        SearchResultRecord& r = rows[count++];
        r.BADId = sqlite3_column_int(s, 0);
        r.ConcordanceId = sqlite3_column_int(s, 1);
        const unsigned char* text = sqlite3_column_text(s, 2);
        std::snprintf(r.Text, sizeof r.Text, "%s", text ? reinterpret_cast<const char*>(text) : "");
    }
    // A statement left stepping holds its read transaction, and with it a
    // lock of this process on the file that would spare the engine's
    // connection its own locking: end it, as a real caller's would end.
    sqlite3_reset(s);
    return count;
}

int32_t OursSearch(const Case& c, SearchResultRecord* rows, int32_t* total) {
    int32_t count = 0;
    return QOR_SearchBAD(c.description.c_str(), c.filter ? benchdb::kFilterClassification : "",
                         c.filter ? benchdb::kFilterActivity : "", 0, 0, 0, 20, c.option, &count,
                         total, rows);
}

long FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

// The statements of one search of the case with warm caches: the second of
// two searches on a connection with the debug trace on.
std::vector<std::string> CaptureStatements(const Case& c) {
    const std::string trace = gWorkDir + "/trace.log";
    std::remove(trace.c_str());
    Connect(c.n, 1);
    SearchResultRecord rows[20];
    int32_t total = 0;
    OursSearch(c, rows, &total);
    std::fflush(nullptr); // the engine's trace stream too
    const long offset = FileSize(trace);
    OursSearch(c, rows, &total);
    std::fflush(nullptr);
    QOR_Disconnect();
    gConnected = 0;

    std::vector<std::string> statements;
    {
        std::ifstream in(trace);
        if (!in) throw std::runtime_error("no trace of " + c.Name("ours"));
        in.seekg(offset);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("select ", 0) == 0) statements.push_back(line);
    }
    std::remove(trace.c_str());
    if (statements.empty()) throw std::runtime_error("no statement traced for " + c.Name("ours"));
    return statements;
}

// Runs the statements through SQLite's own API, inside one read
// transaction as the engine runs them, each prepared, stepped to its end
// with every column read as text (as the ODBC driver reads them) and
// finalized: what the engine's statements cost with no driver and no engine
// around them.
sqlite3* gStatementsDb = nullptr;
int32_t gStatementsN = 0;

void RunStatements(const Case& c) {
    if (gStatementsN != c.n) {
        sqlite3_close(gStatementsDb);
        gStatementsDb = nullptr;
        if (sqlite3_open_v2(gPaths[c.n].c_str(), &gStatementsDb, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open " + gPaths[c.n]);
        // The page cache the engine gives its connection.
        sqlite3_exec(gStatementsDb, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
        gStatementsN = c.n;
    }
    sqlite3_exec(gStatementsDb, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& sql : c.statements) {
        sqlite3_stmt* s = Prepare(gStatementsDb, sql.c_str());
        const int columns = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(sqlite3_column_text(s, i));
        sqlite3_finalize(s);
    }
    sqlite3_exec(gStatementsDb, "COMMIT", nullptr, nullptr, nullptr);
}

std::vector<Case> MakeCases(int32_t n) {
    std::map<std::string, int> counts;
    std::vector<Case> cases;
    for (const std::vector<std::string>& words : benchdb::PickWords(gPaths[n], counts)) {
        for (bool filter : {false, true}) {
            for (int option : {1, 0}) {
                Case c;
                c.n = n;
                c.words = static_cast<int>(words.size());
                c.filter = filter;
                c.option = option;
                for (const std::string& w : words) {
                    if (!c.description.empty()) {
                        c.description += ' ';
                        c.match += option ? " OR " : " ";
                        c.wordCounts += '+';
                    }
                    c.description += w;
                    c.match += "\"" + w + "\""; // quoted: AND, OR are FTS5 operators
                    const int count = counts[benchdb::Words(w)[0].indexed];
                    c.wordCounts += std::to_string(count);
                    if (count < benchdb::kNoiseLevel) c.listed += count;
                }
                cases.push_back(c);
            }
        }
    }
    return cases;
}

std::vector<int32_t> ParseSizes(const std::string& text) {
    std::vector<int32_t> sizes;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) sizes.push_back(std::atoi(item.c_str()));
    return sizes;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int32_t> sizes{10000, 50000, 200000};
    gDataDir = ORVEN_BENCH_DATA_DIR;
    // Our own flags first; defaults for Google Benchmark that the caller's
    // flags (later on the line) override.
    std::vector<char*> args{argv[0]};
    static char minTime[] = "--benchmark_min_time=0.2";
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {minTime, repetitions, aggregates});
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--sizes=", 8) == 0) sizes = ParseSizes(argv[i] + 8);
        else if (std::strncmp(argv[i], "--data=", 7) == 0) gDataDir = argv[i] + 7;
        else args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    // The run works in a folder of its own below the data folder, so a
    // relative data folder must be made absolute first.
    gDataDir = std::filesystem::absolute(gDataDir).lexically_normal().string();

    std::vector<Case> cases;
    try {
        for (int32_t n : sizes) {
            std::fprintf(stderr, "database of %d BADs ...\n", n);
            gPaths[n] = benchdb::Ensure(gDataDir, n, ORVEN_DBBUILD);
        }
        // The engine writes its logs into the current directory.
        gWorkDir = gDataDir + "/work";
        mkdir(gWorkDir.c_str(), 0755);
        if (chdir(gWorkDir.c_str()) != 0) throw std::runtime_error("cannot enter " + gWorkDir);
        for (int32_t n : sizes) {
            for (Case c : MakeCases(n)) {
                // Check each case once, outside the timing: both sides must
                // find something, and ours must not refuse the text.
                UseDatabase(n);
                SearchResultRecord rows[20];
                int32_t total = 0;
                int32_t status = OursSearch(c, rows, &total);
                if (status != 1 && status != 13)
                    throw std::runtime_error(c.Name("ours") + " gives status " +
                                             std::to_string(status));
                c.oursFound = total;
                c.statements = CaptureStatements(c);
                Peer& peer = PeerFor(n);
                sqlite3_reset(peer.count);
                sqlite3_bind_text(peer.count, 1, c.match.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(peer.count, 2, c.filter ? peer.from.c_str() : "", -1,
                                  SQLITE_STATIC);
                sqlite3_bind_text(peer.count, 3, c.filter ? peer.to.c_str() : "\xff", -1,
                                  SQLITE_STATIC);
                if (sqlite3_step(peer.count) == SQLITE_ROW)
                    c.peerFound = sqlite3_column_int(peer.count, 0);
                sqlite3_reset(peer.count);
                cases.push_back(c);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_search: %s\n", e.what());
        return 1;
    }

    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.Name("ours").c_str(), [c](benchmark::State& state) {
            UseDatabase(c.n);
            SearchResultRecord rows[20];
            int32_t total = 0;
            for (auto _ : state) {
                int32_t status = OursSearch(c, rows, &total);
                benchmark::DoNotOptimize(status);
            }
            state.counters["found"] = total;
        })->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark(c.Name("stmts").c_str(), [c](benchmark::State& state) {
            for (auto _ : state) RunStatements(c);
            state.counters["statements"] = static_cast<double>(c.statements.size());
        })->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark(c.Name("fts5").c_str(), [c](benchmark::State& state) {
            Peer& peer = PeerFor(c.n);
            SearchResultRecord rows[20];
            for (auto _ : state) {
                int rowsFound = PeerSearch(peer, c, rows);
                benchmark::DoNotOptimize(rowsFound);
            }
            state.counters["found"] = c.peerFound;
        })->Unit(benchmark::kMicrosecond)->UseRealTime();
    }

    benchreport::TableReporter reporter(benchreport::ConsoleOptions(argc, argv));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    QOR_Disconnect();
    sqlite3_close(gStatementsDb);

    std::printf("\n| N | words | filter | option | WORD_COUNTs | ids listed | found (ours) "
                "| found (FTS5) | ours (us) | FTS5 (us) | ours / FTS5 | ours us per listed id "
                "| statements | statements alone (us) | statements alone / FTS5 "
                "| ours / statements alone |\n");
    std::printf("|---:|---:|:---:|:---:|:---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:"
                "|---:|\n");
    for (const Case& c : cases) {
        auto ours = reporter.medians.find(c.Name("ours"));
        auto peer = reporter.medians.find(c.Name("fts5"));
        auto alone = reporter.medians.find(c.Name("stmts"));
        if (ours == reporter.medians.end() || peer == reporter.medians.end() ||
            alone == reporter.medians.end())
            continue;
        std::printf("| %d | %d | %s | %s | %s | %lld | %d | %d | %.1f | %.1f | %.2f | %.2f "
                    "| %zu | %.1f | %.2f | %.2f |\n",
                    c.n, c.words, c.filter ? "yes" : "no", c.option ? "Or" : "And",
                    c.wordCounts.c_str(), static_cast<long long>(c.listed), c.oursFound,
                    c.peerFound, ours->second, peer->second, ours->second / peer->second,
                    c.listed ? ours->second / static_cast<double>(c.listed) : 0.0,
                    c.statements.size(), alone->second, alone->second / peer->second,
                    ours->second / alone->second);
    }
    benchmark::Shutdown();
    return 0;
}
