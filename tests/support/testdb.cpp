#include "testdb.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sqlite3.h>

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read SQL script " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Windows-1252 byte for the code points U+0100 and above that it holds.
int Cp1252Special(uint32_t cp) {
    static const struct { uint32_t cp; int byte; } map[] = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
        {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
        {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
        {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
        {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
        {0x017E, 0x9E}, {0x0178, 0x9F},
    };
    for (const auto& m : map)
        if (m.cp == cp) return m.byte;
    return -1;
}

void Exec(sqlite3* db, const std::string& sql, const std::string& what) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = what + ": " + (error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

} // namespace

std::string Utf8ToCp1252(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp;
        size_t n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; }
        else throw std::runtime_error("invalid UTF-8 at byte " + std::to_string(i));
        if (i + n > utf8.size())
            throw std::runtime_error("truncated UTF-8 at byte " + std::to_string(i));
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80)
                throw std::runtime_error("invalid UTF-8 at byte " + std::to_string(i));
            cp = (cp << 6) | (cc & 0x3F);
        }
        int byte;
        if (cp < 0x80) byte = static_cast<int>(cp);
        else if (cp >= 0xA0 && cp <= 0xFF) byte = static_cast<int>(cp);
        else byte = Cp1252Special(cp); // C1 controls and the rest have no byte
        if (byte < 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            throw std::runtime_error(std::string("character ") + hex + " at byte " +
                                     std::to_string(i) + " has no Windows-1252 byte");
        }
        out.push_back(static_cast<char>(byte));
        i += n;
    }
    return out;
}

void BuildDatabase(const std::string& path, const std::vector<std::string>& sqlFiles) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        std::string message = "cannot create " + path + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(message);
    }
    try {
        std::vector<std::string> scripts;
        scripts.push_back(SourcePath("tools/schema.sql"));
        scripts.insert(scripts.end(), sqlFiles.begin(), sqlFiles.end());
        Exec(db, "begin", "begin");
        for (const auto& file : scripts) {
            std::string sql;
            try {
                sql = Utf8ToCp1252(ReadText(file));
            } catch (const std::runtime_error& e) {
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
