/*
 * Builds SQLite databases from UTF-8 SQL scripts, each converted to Windows-1252 before SQLite
 * runs it, and writes the INI that names such a database. The schema runs first, then the caller's
 * scripts in their given order, so a later script can use or change what earlier ones made.
 */
#include "testdb.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sqlite3.h>

#include "cp1252.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read SQL script " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Exec(sqlite3* db, const std::string& sql, const std::string& what) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The text in error belongs to SQLite's allocator: it is copied into message before
        // sqlite3_free releases it.
        std::string message = what + ": " + (error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

} // namespace

std::string Utf8ToCp1252(const std::string& utf8) {
    std::string out, error;
    size_t at = 0;
    if (!Cp1252FromUtf8(utf8, out, error, at))
        throw std::runtime_error(error + " at byte " + std::to_string(at));
    return out;
}

void BuildDatabase(const std::string& path, const std::vector<std::string>& sqlFiles) {
    std::error_code ec;
    // sqlite3_open would reopen an existing file with its old tables, and the schema would then
    // run on top of them.
    std::filesystem::remove(path, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        std::string message = "cannot create " + path + ": " + sqlite3_errmsg(db);
        // A failed open can still hand back a handle, which holds the error text and needs closing
        // after that is read.
        sqlite3_close(db);
        throw std::runtime_error(message);
    }
    try {
        std::vector<std::string> scripts;
        scripts.push_back(SourcePath("tools/schema.sql"));
        scripts.insert(scripts.end(), sqlFiles.begin(), sqlFiles.end());
        // One transaction spans all scripts, so none may contain its own begin or commit: SQLite
        // refuses a nested begin, and an early commit would make the last one fail.
        Exec(db, "begin", "begin");
        for (const auto& file : scripts) {
            std::string sql;
            try {
                sql = Utf8ToCp1252(ReadText(file));
            } catch (const std::runtime_error& e) {
                // The conversion error gives only a byte offset, so the script's name is put
                // before it.
                throw std::runtime_error(file + ": " + e.what());
            }
            Exec(db, sql, file);
        }
        Exec(db, "commit", "commit");
    } catch (...) {
        sqlite3_close(db);
        std::filesystem::remove(path, ec); // never leave a half-built database
        throw;
    }
    sqlite3_close(db);
}

std::string BuildTestDatabase(const std::string& dir) {
    std::string path = dir + "/testdb.mdb";
    BuildDatabase(path, {SourcePath("tests/data/testdb.sql")});
    return path;
}

void WriteIni(const std::string& dir, const std::string& mdbFile, const std::string& debug) {
    std::ofstream out(dir + "/orven.ini", std::ios::binary | std::ios::trunc);
    out << "[Server]\nDebug=" << debug << "\nMDBFile=" << mdbFile << "\n";
    if (!out) throw std::runtime_error("cannot write " + dir + "/orven.ini");
}

std::string SourcePath(const std::string& relative) {
    return std::string(ORVEN_SOURCE_DIR) + "/" + relative;
}
