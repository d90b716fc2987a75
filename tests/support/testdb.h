// Reference databases for tests, built from SQL text at test time.
#pragma once

#include <string>
#include <vector>

// Creates (or replaces) a SQLite database at path: tools/schema.sql, then each
// SQL script in order. Scripts are UTF-8 text; they are converted to
// Windows-1252 bytes before running, so every text lands as the engine
// expects it. All scripts run in one transaction (so they hold no BEGIN,
// COMMIT or VACUUM of their own). Throws std::runtime_error naming the script
// and SQLite's message on failure, and then leaves no file at path.
void BuildDatabase(const std::string& path, const std::vector<std::string>& sqlFiles);

// The shared engine test database (schema plus tests/data/testdb.sql),
// built into dir; returns its path.
std::string BuildTestDatabase(const std::string& dir);

// Writes orven.ini in dir with section Server and the given keys.
void WriteIni(const std::string& dir, const std::string& mdbFile,
              const std::string& debug = "0");

// UTF-8 text as Windows-1252 bytes; throws std::runtime_error on invalid
// UTF-8 or a character that Windows-1252 cannot hold.
std::string Utf8ToCp1252(const std::string& utf8);

// Path of a file of the source tree, e.g. SourcePath("tests/data/testdb.sql").
std::string SourcePath(const std::string& relative);
