#include "benchdb.h"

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
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw std::runtime_error(std::string("bench database: ") + message);
    }
}

void AddPeerIndex(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    try {
        // External content: the index reads the texts from BAD itself, as a
        // user adding full-text search to this database would set it up.
        Exec(db, "create virtual table BAD_FTS using fts5(ENGLISH_DESCRIPTION, content='BAD', "
                 "content_rowid='BAD_ID', tokenize='unicode61 remove_diacritics 2')");
        Exec(db, "insert into BAD_FTS (BAD_FTS) values ('rebuild')");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace

std::string Ensure(const std::string& dir, int32_t n, const std::string& builder) {
    mkdir(dir.c_str(), 0755);
    const std::string path =
        dir + "/bench-v" + std::to_string(kVersion) + "-" + std::to_string(n) + ".mdb";
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && st.st_size > 0) return path;

    const std::string partial = dir + "/partial-" + std::to_string(n) + ".mdb";
    std::remove(partial.c_str());
    const std::string command =
        "'" + builder + "' --synthetic " + std::to_string(n) + " --noise-level " +
        std::to_string(kNoiseLevel) + " --too-many-hits " + std::to_string(kTooManyHits) +
        " --weight-word-match " + std::to_string(kWeightWordMatch) +
        " --weight-noise-word-match " + std::to_string(kWeightNoiseWordMatch) + " '" + partial +
        "' >&2";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    AddPeerIndex(partial);
    if (std::rename(partial.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot rename " + partial);
    return path;
}

} // namespace benchdb
