/*
 * Builds a benchmark database once per size, keeps it on disk for later runs, and picks search
 * words from its contents. Ensure returns an existing file at once; otherwise it runs the builder
 * through the shell, adds the full-text table and renames the result into place. PickWords then
 * opens such a file read-only, cuts its descriptions with Words and looks up each word's indexed
 * form in the counts it has just loaded. Failures of the builder or of SQLite's open, prepare and
 * exec calls surface as std::runtime_error.
 */
#include "benchdb.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

#include <sqlite3.h>

namespace benchdb {
namespace {

// Bump when the databases change, so that old files are not reused.
const int kVersion = 2;

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite may fail without giving a message of its own, hence the fallback. The text is
        // copied before sqlite3_free releases it.
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw std::runtime_error(std::string("bench database: ") + message);
    }
}

void AddPeerIndex(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    try {
        // External content: the index reads the texts from BAD itself, as a
        // user adding full-text search to this database would set it up.
        Exec(db, "create virtual table BAD_FTS using fts5(ENGLISH_DESCRIPTION, content='BAD', "
                 "content_rowid='BAD_ID', tokenize='unicode61 remove_diacritics 2')");
        // An external-content table starts with an empty index; 'rebuild' fills it from the rows
        // already in BAD. Without it, searches would match nothing.
        Exec(db, "insert into BAD_FTS (BAD_FTS) values ('rebuild')");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

// The caller owns the statement and must finalize it.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("bench database: ") + sqlite3_errmsg(db));
    return s;
}

} // namespace

std::string Ensure(const std::string& dir, int32_t n, const std::string& builder) {
    // The result is ignored because the directory usually exists already.
    mkdir(dir.c_str(), 0755);
    const std::string path =
        dir + "/bench-v" + std::to_string(kVersion) + "-" + std::to_string(n) + ".mdb";
    struct stat st {};
    // The version and n are both in the name, so n = 5000 looks for bench-v2-5000.mdb. An empty
    // file counts as missing.
    if (stat(path.c_str(), &st) == 0 && st.st_size > 0) return path;

    // The work goes on under another name, so an interrupted build never leaves a half-made file
    // under the final one. Both names are in the same directory, which lets the rename replace in
    // one step.
    const std::string partial = dir + "/partial-" + std::to_string(n) + ".mdb";
    std::remove(partial.c_str());
    const std::string command =
        "'" + builder + "' --synthetic " + std::to_string(n) + " --noise-level " +
        std::to_string(kNoiseLevel) + " --too-many-hits " + std::to_string(kTooManyHits) +
        " --weight-word-match " + std::to_string(kWeightWordMatch) +
        " --weight-noise-word-match " + std::to_string(kWeightNoiseWordMatch) + " '" + partial +
        "' >&2";
    // The builder's output goes to stderr, which leaves stdout to the caller's own output.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    AddPeerIndex(partial);
    if (std::rename(partial.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot rename " + partial);
    return path;
}

std::vector<Word> Words(const std::string& text) {
    std::vector<Word> words;
    std::string typed;
    // Ends the current word, if there is one: "Dogs" is kept as typed and indexed as DOG, while
    // "glass" stays GLASS because of its double S.
    auto flush = [&] {
        if (typed.empty()) return;
        std::string indexed;
        for (char ch : typed) indexed += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (indexed.size() > 1 && indexed.back() == 'S' && indexed[indexed.size() - 2] != 'S')
            indexed.pop_back();
        words.push_back({typed, indexed});
        typed.clear();
    };
    for (char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch))) typed += ch;
        else flush();
    }
    // The text may end inside a word, which no separator has closed.
    flush();
    return words;
}

std::vector<std::vector<std::string>> PickWords(const std::string& path,
                                               std::map<std::string, int>& counts) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    int32_t n = 0;
    sqlite3_stmt* s = Prepare(db, "select count(*) from BAD");
    if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    s = Prepare(db, "select WORD, WORD_COUNT from ENGLISH_BAD_WORD");
    while (sqlite3_step(s) == SQLITE_ROW)
        counts[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int(s, 1);
    sqlite3_finalize(s);

    struct Want {
        int inBand;
        double low, high;
        bool noise;
    };
    // With n = 40000 the first case takes counts from 100 up to, but not including, 400.
    const Want wants[] = {{1, n / 400.0, n / 100.0, false},
                          {2, n / 800.0, n / 200.0, false},
                          {3, n / 1600.0, n / 400.0, true}};
    std::vector<std::vector<std::string>> picked;
    for (const Want& want : wants) {
        std::vector<std::string> found;
        // Each failed pass over the descriptions doubles the band both ways, 100..400 becoming
        // 50..800, up to a factor of 32.
        for (double widen = 1; found.empty() && widen < 64; widen *= 2) {
            s = Prepare(db, "select ENGLISH_DESCRIPTION from BAD order by BAD_ID");
            while (found.empty() && sqlite3_step(s) == SQLITE_ROW) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                std::vector<std::string> band;
                std::string noise;
                for (const Word& w : Words(text ? text : "")) {
                    auto it = counts.find(w.indexed);
                    const int count = it == counts.end() ? 0 : it->second;
                    bool taken = false;
                    // A word repeated in the description counts once towards the band.
                    for (const std::string& b : band) taken = taken || b == w.typed;
                    if (!taken && count >= want.low / widen && count < want.high * widen &&
                        count < kNoiseLevel)
                        band.push_back(w.typed);
                    // A count of exactly kNoiseLevel is neither a band word nor a noise word.
                    if (count > kNoiseLevel && noise.empty()) noise = w.typed;
                }
                if (static_cast<int>(band.size()) >= want.inBand && (!want.noise || !noise.empty())) {
                    found.assign(band.begin(), band.begin() + want.inBand);
                    // The noise word goes second, after the first band word, so this case has four
                    // words in all.
                    if (want.noise) found.insert(found.begin() + 1, noise);
                }
            }
            sqlite3_finalize(s);
        }
        if (found.empty()) throw std::runtime_error("no description fits the bench case");
        picked.push_back(found);
    }
    sqlite3_close(db);
    return picked;
}

} // namespace benchdb
